#pragma once
// What the main frame needs of the site project it holds for its whole life. The site subsystem makes
// the real project and registers its factory; until then the frame holds an empty project: no pages,
// so no project counts as open, and a project file cannot be opened.

#include "editor/model/Paths.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <memory>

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
};

using SiteProjectFactory = std::unique_ptr<ISiteProject> (*)();
// The site subsystem registers how its projects are made.
void SetSiteProjectFactory(SiteProjectFactory factory);
std::unique_ptr<ISiteProject> CreateSiteProject();
