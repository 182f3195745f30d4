#pragma once
// Show Page Guides of the page view: the page's own switch for the guides of the site's screen size and
// margins, which the page keeps in its file.

#include "platform/ui/CmdTarget.h"

class CTolvekDoc;
class CTolvekView;

class CPageGuideCommands : public CCmdTarget {
public:
    explicit CPageGuideCommands(CTolvekView& view) : m_view(view) {}

    // Inverts the switch, repaints the page's views and marks the page changed.
    static void TogglePageGuides(CTolvekDoc& page);

private:
    void OnShowPageGuides(wxCommandEvent& event);
    void OnUpdateShowPageGuides(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
