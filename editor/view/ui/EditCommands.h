#pragma once
// The page view's Edit commands (Undo and Redo aside, which the view takes itself): Cut, Copy, Paste,
// Paste in Place, Paste as Background, Copy Background, Clear, Select All, the four z-order commands
// and Remove Link, Remove Anchor and Change Link/Anchor, with their menu states; and the Insert menu's
// Picture, Background and Protected Graphic from File and Picture and Background from Scan. The system
// clipboard is installed as the editor's clipboard when the first page view is made.

#include "platform/ui/CmdTarget.h"

class CTolvekView;

class CEditCommands : public CCmdTarget {
public:
    explicit CEditCommands(CTolvekView& view);

private:
    void OnEditCommand(wxCommandEvent& event);
    void OnUpdateEditCommand(CCmdUI& update);
    void OnPictureFromFile(wxCommandEvent& event);
    void OnBackgroundFromFile(wxCommandEvent& event);
    // Also the state of the scan commands: on while a page is open.
    void OnUpdateFromFile(CCmdUI& update);
    void OnPictureFromScan(wxCommandEvent& event);
    void OnBackgroundFromScan(wxCommandEvent& event);
    void OnProtectedGraphicFromFile(wxCommandEvent& event);
    void OnUpdateProtectedGraphicFromFile(CCmdUI& update);
    // The file dialog of the insertion with the filter of the string id; FALSE when the user cancelled.
    void InsertFromFiles(DWORD contentKind, BOOL multiple, int kindFlag, BOOL offerShrink, UINT filterId);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
