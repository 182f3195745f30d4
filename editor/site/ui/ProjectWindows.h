#pragma once
// The project's windows in the program: page windows from the page template, the project progress
// dialog, the status-bar progress, the project dialogs and the Save As file dialog. Installed for the
// project when the program starts.

#include "editor/site/ProjectHost.h"

#include <memory>

class CBuildSiteProgressDialog;
class CProgressCtrl;
class CProjectProgressDialog;

class CProjectWindows : public IProjectHost {
public:
    CProjectWindows();
    ~CProjectWindows() override;

    CTolvekDoc* CreatePageWindow() override;
    BOOL ClosePage(CTolvekDoc* page) override;
    void ShowPage(CTolvekDoc* page) override;
    BOOL HasPageWindow(const CTolvekDoc* page) override;
    void BeginProjectProgress(int steps, const char* text, BOOL saving) override;
    void StepProjectProgress(const char* text) override;
    void EndProjectProgress() override;
    void CreateStatusProgress(int count) override;
    void StepStatusProgress() override;
    void DestroyStatusProgress() override;
    void CreateBuildProgress(int steps) override;
    void SetBuildProgressText(const char* line1, const char* line2, const char* line3) override;
    void StepBuildProgress() override;
    BOOL PollBuildCancel() override;
    void DestroyBuildProgress() override;
    void LockMainWindow(BOOL lock) override;
    BOOL AskBuildFolder(CString& folder, BOOL& testAfterSaving) override;
    void OpenInBrowser(const char* path) override;
    int AskConvertOldProject() override;
    void ShowProjectNotFound(const char* fileName, const char* path) override;
    BOOL AskSaveAsPath(const char* suggested, CString& path) override;
    void UpdateTitle(int code) override;
    BOOL IsShiftDown() override;

private:
    std::unique_ptr<CProjectProgressDialog> m_pProgress;
    std::unique_ptr<CBuildSiteProgressDialog> m_pBuildProgress;
    CProgressCtrl* m_pStatusProgress = nullptr;
    int m_nLocks = 0;
};
