#pragma once
// Save This Page as an HTML E-Mail: asks for the site's home page address, writes the page's HTML with
// its pictures and links under the published site to a file of the user's choice, publishes the page
// and puts the HTML on the clipboard.

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/ui/CmdTarget.h"

class CTolvekView;
class CTolvekViewBase;
class wxWindow;

class CHtmlEmailCommands : public CCmdTarget {
public:
    explicit CHtmlEmailCommands(CTolvekView& view) : m_view(view) {}

    // The command with the address already asked: FALSE when it stopped (no site, no address, no file
    // chosen, or a file that could not be written, which the user is told). The site's link base is
    // empty again afterwards in every case.
    static BOOL SaveHtmlEmail(CTolvekViewBase& view, wxWindow* parent, const CString& address);
    // The HTML as the clipboard's "HTML Format" data, with nothing before it; FALSE when the clipboard
    // could not be had.
    static BOOL PutHtmlOnClipboard(const CString& html);

private:
    void OnSaveHtmlEmail(wxCommandEvent& event);
    void OnUpdateSaveHtmlEmail(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
