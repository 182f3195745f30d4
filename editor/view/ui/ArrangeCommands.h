#pragma once
// The arrangement commands of a page view on the toolkit: the Arrange menu, the page layout toolbar,
// Alt+arrow keys and the right-click menus reach them here. Arrange on Page asks for the cell size and
// spacing first. Shift and Ctrl are read as the keyboard holds them when the command arrives.

#include "editor/shell/ui/dialogs/ArrangeObjectsDialog.h"

#include "platform/ui/CmdTarget.h"

class CTolvekView;

class CArrangeCommands : public CCmdTarget, public IArrangeObjectsTarget {
public:
    explicit CArrangeCommands(CTolvekView& view) : m_view(view) {}

    void ArrangeObjects(int maxWidth, int maxHeight, UINT horizontalSpacing, UINT verticalSpacing) override;

private:
    void OnArrange(wxCommandEvent& event);
    void OnArrangeOnPage(wxCommandEvent& event);
    void OnUpdateArrange(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
