/*
 * Saves the current page as an HTML file for e-mailing, then publishes the page and copies the
 * HTML to the clipboard. The menu handler asks for the home page address and passes it to
 * SaveHtmlEmail, which does the rest and can also be called directly with an address. While the
 * HTML is built, the site temporarily carries a link base that a scope guard clears again. The
 * order matters: the file is written first, and publishing and copying follow only once that has
 * worked.
 */
#include "editor/view/ui/HtmlEmailCommands.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/res/CommandIds.h"
#include "editor/res/DialogIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ui/dialogs/HomePageUrlDialog.h"
#include "editor/view/HtmlEmail.h"
#include "editor/view/ObjectSaving.h"
#include "editor/view/PageSource.h"
#include "editor/view/ui/SaveFileChooser.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/Dialog.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

wxBEGIN_EVENT_TABLE(CHtmlEmailCommands, CCmdTarget)
    ON_COMMAND(ID_SAVE_PAGE_AS_EMAIL, CHtmlEmailCommands::OnSaveHtmlEmail)
    ON_UPDATE_COMMAND_UI(ID_SAVE_PAGE_AS_EMAIL, CHtmlEmailCommands::OnUpdateSaveHtmlEmail)
wxEND_EVENT_TABLE()

namespace {
// The link base is in force only while the e-mail's page is built.
class CEmailLinkBase {
public:
    CEmailLinkBase(ISiteProject& site, const CString& base) : m_site(site) { m_site.SetHomePageUrl(base); }
    // Clears the base rather than restoring an earlier value, so guards must not be nested on one
    // site.
    ~CEmailLinkBase() { m_site.SetHomePageUrl(""); }

private:
    ISiteProject& m_site;
};
} // namespace

BOOL CHtmlEmailCommands::PutHtmlOnClipboard(const CString& html) {
    // Opens the clipboard and closes it on leaving the function; it tests false when the clipboard
    // could not be opened.
    wxClipboardLocker locker;
    if (!locker)
        return FALSE;
    // Allocated with new and never deleted here because wxClipboard takes ownership of the data
    // passed to SetData.
    auto* data = new wxCustomDataObject(wxDataFormat("HTML Format"));
    // The text and its terminating zero.
    data->SetData(static_cast<size_t>(html.GetLength()) + 1, html.c_str());
    wxTheClipboard->Clear();
    return wxTheClipboard->SetData(data) ? TRUE : FALSE;
}

BOOL CHtmlEmailCommands::SaveHtmlEmail(CTolvekViewBase& view, wxWindow* parent, const CString& address) {
    CTolvekDoc* page = view.GetPageDocument();
    ISiteProject* site = page ? page->GetSiteDoc() : nullptr;
    if (!site)
        return FALSE;
    if (address.IsEmpty()) {
        GetUserPrompts().MessageBox(
            "You have to enter the URL to your site's home page to create an HTML Email.",
            "You didn't enter the Home Page URL", MB_OK);
        return FALSE;
    }
    // Set before the file dialog and held until the function returns, so each return below clears
    // the base. The page source must be fetched while it is alive.
    CEmailLinkBase linkBase(*site,
                            MakeEmailLinkBase(address, GetSiteOutputFolder(FALSE, site->GetSiteTitle(),
                                                                           site->GetFileNamingRules())));
    CString path;
    int filter = 1;
    if (!ChooseFileToSave(parent, "HTML (*.html)|*.html|HTML (*.htm)|*.htm|", "", "", path, filter))
        return FALSE;
    // The chosen filter decides the extension: the second entry gives .htm, anything else .html.
    path = EnsureExtension(path, filter == 2 ? ".htm" : ".html");

    CString html = GetPageSourceText(*page);
    // Works on the HTML text in place, so it has to run before the text is written and copied;
    // file and clipboard then hold the same links.
    MakeSamePageLinks(html, page->GetPageName(), site->GetFileNamingRules());
    // A file that cannot be written ends the command: nothing is published or put on the clipboard
    // for an e-mail the user does not have.
    if (!WriteWholeFile(path, html.str())) {
        GetUserPrompts().ShowError(LoadStringById(IDS_DISK_WRITE_FAILED));
        return FALSE;
    }
    view.OnSavePageToInternet();
    // The address is remembered only after the file was written, so a cancelled or failed save
    // leaves the stored one as it was.
    site->SetEmailPagePath(address);
    // The result is not used: the command counts as done once the file exists, even if the
    // clipboard was busy.
    PutHtmlOnClipboard(html);
    return TRUE;
}

void CHtmlEmailCommands::OnSaveHtmlEmail(wxCommandEvent&) {
    CTolvekDoc* page = m_view.GetPageDocument();
    ISiteProject* site = page ? page->GetSiteDoc() : nullptr;
    if (!site)
        return;
    // The help appears as long as the site has no stored address, which means until a first save
    // has gone through.
    if (site->GetEmailPagePath().IsEmpty()) {
        CDialog help(IDD_HTML_EMAIL_HELP, &m_view);
        help.DoModal();
    }
    CHomePageUrlDialog dialog(&m_view);
    dialog.m_strAddress = site->GetEmailPagePath();
    if (dialog.DoModal() != IDOK)
        return;
    SaveHtmlEmail(m_view, &m_view, dialog.m_strAddress);
}

void CHtmlEmailCommands::OnUpdateSaveHtmlEmail(CCmdUI& update) {
    CTolvekDoc* page = m_view.GetPageDocument();
    update.Enable(page && page->GetSiteDoc());
}
