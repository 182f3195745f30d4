#pragma once
// The page view's Flash Animation from File, HyperStudio Stack from File and Turn into a
// ProtectedGraphic, with their menu states.

#include "platform/ui/CmdTarget.h"

class CTolvekView;

class CObjectKindCommands : public CCmdTarget {
public:
    explicit CObjectKindCommands(CTolvekView& view) : m_view(view) {}

private:
    void OnInsertFlashFile(wxCommandEvent& event);
    void OnUpdateInsertFlashFile(CCmdUI& update);
    void OnInsertStackFile(wxCommandEvent& event);
    void OnUpdateInsertStackFile(CCmdUI& update);
    void OnConvertToProtectedGraphic(wxCommandEvent& event);
    void OnUpdateConvertToProtectedGraphic(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
