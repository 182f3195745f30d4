#pragma once
// What the site project asks of the program's windows: page windows, its progress displays and dialogs,
// the Save As file dialog and the main window's title. The window layer installs the real one; without
// it the project works without windows (pages are bare documents, nothing is shown, Save As is
// cancelled), which is how tests and tools use it.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CTolvekDoc;

class IProjectHost {
public:
    virtual ~IProjectHost() = default;

    // A new page document with its window (the page template opened with no file); null on failure.
    virtual CTolvekDoc* CreatePageWindow() = 0;
    // Closes the page with its window. The page asks its project first (which writes it back when it
    // changed); FALSE when the project refused and the page stays open.
    virtual BOOL ClosePage(CTolvekDoc* page) = 0;
    // The page's window shows what the page now holds: its name and its objects.
    virtual void ShowPage(CTolvekDoc* page) = 0;
    // TRUE when the page has a window of its own; a page document without one (a copy just made) is
    // opened from the project into a window when it is asked for.
    virtual BOOL HasPageWindow(const CTolvekDoc* page) = 0;

    // The project progress dialog: "Opening Project: " or, when saving, "Saving Page:" with the text.
    virtual void BeginProjectProgress(int steps, const char* text, BOOL saving) = 0;
    virtual void StepProjectProgress(const char* text) = 0;
    virtual void EndProjectProgress() = 0;
    // The progress bar in the main window's status bar, one step per page.
    virtual void CreateStatusProgress(int count) = 0;
    virtual void StepStatusProgress() = 0;
    virtual void DestroyStatusProgress() = 0;
    // The "Building Site" dialog: three lines of what is happening, a bar of the given steps and Cancel.
    // Without windows there is nothing to show and nobody to cancel.
    virtual void CreateBuildProgress(int /*steps*/) {}
    // A null line is left as it is.
    virtual void SetBuildProgressText(const char* /*line1*/, const char* /*line2*/, const char* /*line3*/) {}
    virtual void StepBuildProgress() {}
    // TRUE once the user has confirmed Cancel; the dialog keeps the interface alive while it is asked.
    virtual BOOL PollBuildCancel() { return FALSE; }
    virtual void DestroyBuildProgress() {}
    // "Save Web Site to Hard Drive": the folder the user accepted and the state of "Test the web site after
    // saving"; FALSE when the user cancelled. Without windows nobody chooses, which is a cancel.
    virtual BOOL AskBuildFolder(CString& /*folder*/, BOOL& /*testAfterSaving*/) { return FALSE; }
    // Opens a built page in the user's own web browser; without windows nothing is opened.
    virtual void OpenInBrowser(const char* /*path*/) {}
    // Locks the main window against redrawing, with the wait cursor, while a long operation runs.
    virtual void LockMainWindow(BOOL lock) = 0;

    // "Project from Previous Version of Vantrel": IDOK to convert, IDCANCEL not to open.
    virtual int AskConvertOldProject() = 0;
    // "Cannot Find Your Project File".
    virtual void ShowProjectNotFound(const char* fileName, const char* path) = 0;
    // The Save As file dialog for project files, starting at the suggested path; FALSE when cancelled.
    virtual BOOL AskSaveAsPath(const char* suggested, CString& path) = 0;
    // The project's title may have changed (3 open, 4 save, 7 close).
    virtual void UpdateTitle(int code) = 0;
    // The user holds Shift: the project opens without reopening its pages.
    virtual BOOL IsShiftDown() = 0;
};

// The caller keeps ownership; nullptr brings back the host without windows.
void SetProjectHost(IProjectHost* host);
IProjectHost& GetProjectHost();
