#pragma once
// What the main frame needs of the site project it holds for its whole life. The site subsystem makes
// the real project and registers its factory; until then the frame holds an empty project: no pages,
// so no project counts as open, and a project file cannot be opened.

#include "editor/model/paths/Paths.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Types.h"

#include <memory>

class CTolvekDoc;

class ISiteProject : public IOpenProjectInfo {
public:
    // Opens a project file; FALSE after telling the user why not.
    virtual BOOL OnOpenDocument(const char* path) = 0;
    // Asks whether to save a changed project and closes it; Cancel leaves it open.
    virtual void OnCloseDocument() = 0;
    // TRUE when the last close really closed the project.
    virtual BOOL IsClosed() const = 0;
    virtual int GetPageCount() const = 0;
    // Empty for an index out of range.
    virtual CString GetPageName(int index) const = 0;
    virtual CString GetPageId(int index) const = 0;
    // The index of the named page, -1 when none.
    virtual int FindPage(const char* name) const = 0;
    // The home page's page id, empty when there is none.
    virtual CString GetHomePage() const = 0;

    // What the main window's and the application's commands ask of the project.
    // Starts an empty project; FALSE after telling the user why not.
    virtual BOOL OnNewDocument() = 0;
    virtual BOOL OnFileSave() = 0;
    virtual BOOL OnFileSaveAs() = 0;
    virtual int FindPageByID(const char* pageId) const = 0;
    // Counts the project's page numbers on and answers the new one.
    virtual int NextPageNumber() = 0;
    // A new page with the project's settings, not shown; FALSE when it cannot be made.
    virtual BOOL CreateNewPage(const char* name) = 0;
    // Adds an open page (or rebinds the entry of the same page id).
    virtual BOOL AddPage(CTolvekDoc* page, BOOL flag) = 0;
    // Null or empty clears the home page.
    virtual void SetHomePage(const char* pageId) = 0;
    virtual BOOL IsIncludedInLinks(int index) const = 0;
    virtual void SetIncludedInLinks(int index, BOOL included) = 0;
    virtual void SetEntryModified(int index, BOOL modified) = 0;
    // Opens the page's window, or activates it; the page's document, null when it is not open.
    virtual BOOL OpenPage(int index) = 0;
    virtual CTolvekDoc* GetPageDocument(int index) const = 0;
    // Closes the page (without saving) and removes it; the home page goes with it.
    virtual BOOL DeletePage(const char* name, BOOL mayBeClosed) = 0;
    virtual BOOL RenamePage(const char* oldName, const char* newName) = 0;
    virtual void MovePageUp(int index) = 0;
    virtual void MovePageDown(int index) = 0;
    virtual void RefreshOpenPages() = 0;
    virtual BOOL GetUseTableLayout() const = 0;
    // Builds every page (pageIds null) or the listed ones into the folder; 0 on success, else the
    // reason is GetErrorText. The preview address is left in the preview buffer (PreviewUrl.h).
    virtual int BuildSite(BOOL upload, const char* folder, const CStringArray* pageIds) = 0;
    virtual CString GetErrorText() const = 0;
    // The home page's file name written by the last build, relative to its folder.
    virtual CString GetBuiltHomePageName() const = 0;
    // The last build met content that only a browser with plug-ins shows.
    virtual BOOL HasPluginContent() const = 0;
    // Publishing; 0 on success, else the reason is GetErrorText.
    virtual int OnSaveWebSiteToInternet() = 0;
    virtual int OnTrialHostWebSite() = 0;
    virtual int OnSaveWebSiteToHardDrive() = 0;
    virtual int OnTrialHostThisPage(const char* buildFolder, CTolvekDoc* page) = 0;

    // The page the project's frame set shows in one of its own frames (0 header, 1 navigation, 2 footer);
    // FALSE when the frame set has no such frame. A project without a frame set has none.
    virtual BOOL GetFramePage(int frame, CString& pageName) const {
        (void)frame;
        (void)pageName;
        return FALSE;
    }
};

// The project of a program without the site subsystem.
class CEmptySiteProject : public ISiteProject {
public:
    CString GetSiteTitle() const override;
    int GetFileNamingRules() const override { return 2; }
    CString GetBackupFolder() const override { return CString(); }
    BOOL OnOpenDocument(const char* path) override;
    void OnCloseDocument() override {}
    BOOL IsClosed() const override { return TRUE; }
    int GetPageCount() const override { return 0; }
    CString GetPageName(int) const override { return CString(); }
    CString GetPageId(int) const override { return CString(); }
    int FindPage(const char*) const override { return -1; }
    CString GetHomePage() const override { return CString(); }
    BOOL OnNewDocument() override;
    BOOL OnFileSave() override { return FALSE; }
    BOOL OnFileSaveAs() override { return FALSE; }
    int FindPageByID(const char*) const override { return -1; }
    int NextPageNumber() override { return ++m_nPageNumber; }
    BOOL CreateNewPage(const char*) override { return FALSE; }
    BOOL AddPage(CTolvekDoc*, BOOL) override { return FALSE; }
    void SetHomePage(const char*) override {}
    BOOL IsIncludedInLinks(int) const override { return FALSE; }
    void SetIncludedInLinks(int, BOOL) override {}
    void SetEntryModified(int, BOOL) override {}
    BOOL OpenPage(int) override { return FALSE; }
    CTolvekDoc* GetPageDocument(int) const override { return nullptr; }
    BOOL DeletePage(const char*, BOOL) override { return FALSE; }
    BOOL RenamePage(const char*, const char*) override { return FALSE; }
    void MovePageUp(int) override {}
    void MovePageDown(int) override {}
    void RefreshOpenPages() override {}
    BOOL GetUseTableLayout() const override { return FALSE; }
    int BuildSite(BOOL, const char*, const CStringArray*) override;
    CString GetErrorText() const override;
    CString GetBuiltHomePageName() const override { return CString(); }
    BOOL HasPluginContent() const override { return FALSE; }
    int OnSaveWebSiteToInternet() override { return BuildSite(TRUE, nullptr, nullptr); }
    int OnTrialHostWebSite() override { return BuildSite(TRUE, nullptr, nullptr); }
    int OnSaveWebSiteToHardDrive() override { return BuildSite(FALSE, nullptr, nullptr); }
    int OnTrialHostThisPage(const char*, CTolvekDoc*) override { return BuildSite(TRUE, nullptr, nullptr); }

private:
    int m_nPageNumber = 0;
};

using SiteProjectFactory = std::unique_ptr<ISiteProject> (*)();
// The site subsystem registers how its projects are made.
void SetSiteProjectFactory(SiteProjectFactory factory);
std::unique_ptr<ISiteProject> CreateSiteProject();
