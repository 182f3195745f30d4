#pragma once
// The preview window's view: the browser control fills it and shows the address the preview was opened
// with (the preview address), with Back, Forward, Stop, Refresh, Go to, Back to Preview and Print.

#include "editor/shell/PageViewCommands.h"
#include "platform/ui/ViewWnd.h"

class CWebDoc;
class wxWebViewEvent;

// The address the control opens for a preview target: a file path becomes a file:// address, an
// address stays as it is.
CString MakePreviewAddress(const char* target);

class CWebView : public CViewWnd, public IPreviewViewCommands {
    DECLARE_DYNCREATE(CWebView)
public:
    CWebView() = default;

    // Fails (after telling the user) when the control cannot be made or no preview address is stored.
    BOOL Create(wxWindow* parentFrame, CCreateContext* context) override;
    void OnInitialUpdate() override;

    CWebDoc* GetWebDoc() const;
    // Shows the preview address; FALSE (after telling the user) when none is stored.
    BOOL NavigateToTarget();
    void PrintPage() override;

    void OnBack(wxCommandEvent& event);
    void OnForward(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnGoTo(wxCommandEvent& event);
    void OnBackToPreview(wxCommandEvent& event);

private:
    // Creation failed: FALSE.
    BOOL Refuse();
    void ShowLocation();
    void ShowStatusText(const CString& text);
    void OnIgnoredCommand(wxCommandEvent& event);
    void OnBeforeNavigate(wxWebViewEvent& event);
    void OnTitleChange(wxWebViewEvent& event);
    void OnSize(wxSizeEvent& event);
    wxDECLARE_EVENT_TABLE();
};
