#pragma once
// The page view's commands that change properties of the selected objects or of the page: transparency
// and the transparent colour, fill colour, text background, sounds, object properties, the page
// background and merging. Each shows its dialog when it has one and records its change as one undo
// step through the headless operations of SelectionProperties.

#include "platform/ui/CmdTarget.h"

class CTolvekView;

class CObjectPropertyCommands : public CCmdTarget {
public:
    explicit CObjectPropertyCommands(CTolvekView& view);

    // Choose Color: a detached copy of the first selected picture in the transparency colour dialog;
    // after OK what changed is recorded.
    void ChooseTransparentColor();

private:
    void OnTransparent(wxCommandEvent& event);
    void OnTransparentWhite(wxCommandEvent& event);
    void OnChooseTransparentColor(wxCommandEvent& event);
    void OnFillColor(wxCommandEvent& event);
    void OnTextBackgroundColor(wxCommandEvent& event);
    void OnTransparentTextBackground(wxCommandEvent& event);
    void OnRemoveSounds(wxCommandEvent& event);
    void OnObjectProperties(wxCommandEvent& event);
    void OnPageProperties(wxCommandEvent& event);
    void OnRemoveBackground(wxCommandEvent& event);
    void OnMergeObjects(wxCommandEvent& event);
    void OnInsertVideo(wxCommandEvent& event);
    void OnInsertSound(wxCommandEvent& event);
    void InsertMedia(UINT filterId);
    void OnResampleGraphic(wxCommandEvent& event);
    void OnSetCompression(wxCommandEvent& event);

    void OnUpdateTransparent(CCmdUI& update);
    void OnUpdateTransparentWhite(CCmdUI& update);
    void OnUpdateChooseTransparentColor(CCmdUI& update);
    void OnUpdateFillColor(CCmdUI& update);
    void OnUpdateTextBackground(CCmdUI& update);
    void OnUpdateRemoveSounds(CCmdUI& update);
    void OnUpdateObjectProperties(CCmdUI& update);
    void OnUpdatePageProperties(CCmdUI& update);
    void OnUpdateRemoveBackground(CCmdUI& update);
    void OnUpdateMergeObjects(CCmdUI& update);
    void OnUpdateInsertMedia(CCmdUI& update);
    void OnUpdateAlwaysEnabled(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
