#pragma once
// The application's commands that belong to no window: help, program preferences, the two previews,
// Open Page, adding the active page to the project, tip of the day, version information and print
// set-up; and how a document or address is shown (CVantrelApp::OpenUrl).

#include "editor/shell/CommandRules.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/ui/CmdTarget.h"

class CDocument;
class CVantrelApp;
class wxPrintData;

class CAppCommands : public CCmdTarget {
public:
    explicit CAppCommands(CVantrelApp& app);
    ~CAppCommands() override;

    // Shows the address or file in the preview window, or in the desktop's browser (forced, or when the
    // preview window cannot be had); the preview's document, else null.
    CDocument* OpenUrl(const char* target, BOOL forceExternal, BOOL quoteEquals);
    // Closes the open preview document, if any.
    void ClosePreviewDocument();
    // The help's front page (nothing when the program has no help).
    void OpenHelpFile();
    void PreviewSite();
    void PreviewPage();
    // flag 0 adds the page's objects to the project as a new page; 1 only opens the file.
    void OpenPage(int flag);
    // The printer settings print set-up changes and printing uses.
    wxPrintData& GetPrintData();

private:
    // The preview template can make preview windows (its document and view exist).
    BOOL IsPreviewAvailable() const;
    // A new preview window showing the preview address, titled; null when none could be made.
    CDocument* OpenPreviewWindow(const CString& title);
    void PreviewBuilt(const CStringArray* pageIds, const CString& titlePrefix, const CString& titleName);

    void OnUpdate(CCmdUI& ui);
    void OnHelp(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnPreviewSite(wxCommandEvent& event);
    void OnPreviewPage(wxCommandEvent& event);
    void OnOpenPage(wxCommandEvent& event);
    void OnAddPageToDocument(wxCommandEvent& event);
    void OnTipOfTheDay(wxCommandEvent& event);
    void OnVersionInfo(wxCommandEvent& event);
    void OnPrintSetup(wxCommandEvent& event);

    CVantrelApp& m_app;
    wxPrintData* m_pPrintData = nullptr;
    wxDECLARE_EVENT_TABLE();
};
