#pragma once
// The commands of a page document, routed after the page view's own: Save Page writes the page to a
// page file of the user's choice and leaves the page as it stands in the project. The page's Picture,
// HTML, Background and Text from File and Scan commands join these tables with the picture insertion and
// the text objects.

#include "platform/ui/CmdTarget.h"

class CTolvekDoc;

class CPageDocCommands : public CCmdTarget {
public:
    explicit CPageDocCommands(class CTolvekView& view) : m_view(view) {}

    // Writes the page to the path: a page file the page reads back as it is. FALSE after telling the user.
    static BOOL SavePageAs(CTolvekDoc& page, const char* path);

private:
    void OnSavePage(wxCommandEvent& event);
    void OnUpdateSavePage(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
