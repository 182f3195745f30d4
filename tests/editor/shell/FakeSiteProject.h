#pragma once
// A site project for the shell's tests. The main frame makes its project from the class the site
// subsystem registers with the class factory as "CWebSiteDoc"; the tests register this class under that
// name and choose what each new project is. Until a test's project says otherwise it answers as a
// project without pages: nothing can be made, opened or built.

#include "editor/model/paths/SiteProject.h"
#include "platform/core/Object.h"

#include <functional>
#include <utility>

class CFakeSiteProject : public CObject, public ISiteProject {
public:
    BOOL OnNewDocument() override { return FALSE; }
    BOOL OnOpenDocument(const char*) override { return FALSE; }
    BOOL OnFileSave() override { return FALSE; }
    BOOL OnFileSaveAs() override { return FALSE; }
    void OnCloseDocument() override {}
    BOOL IsClosed() const override { return TRUE; }

    CString GetSiteTitle() const override { return "Untitled"; }
    CString GetAuthor() const override { return {}; }
    CString GetSearchDescription() const override { return {}; }
    CString GetSearchKeywords() const override { return {}; }
    const CSize& GetPageSize() const override { return m_pageSize; }
    const CSize& GetMarginGuides() const override { return m_margins; }
    CSize GetGridSize() const override { return {36, 36}; }
    BOOL GetSnapToGrid() const override { return FALSE; }
    int GetTargetScreen() const override { return 1; }
    BOOL GetUseHTML40() const override { return TRUE; }
    BOOL GetUseTableLayout() const override { return FALSE; }
    BOOL GetUsePNG() const override { return FALSE; }
    BOOL GetSuppressScriptErrors() const override { return FALSE; }
    BOOL GetCenterPages() const override { return FALSE; }
    BOOL GetDontAdjustThinGraphics() const override { return FALSE; }
    int GetFileNamingRules() const override { return 2; }
    int GetHostKind() const override { return 0; }
    CString GetHomePageUrl() const override { return {}; }
    CString GetBackupFolder() const override { return {}; }
    BOOL UsesFrames() const override { return FALSE; }
    BOOL IsFramePage(const CString&) const override { return FALSE; }
    BOOL GetFramePage(int, CString&) const override { return FALSE; }
    void SetIgnoreMissingFiles(BOOL) override {}

    int GetPageCount() const override { return 0; }
    CString GetPageName(int) const override { return {}; }
    CString GetPageId(int) const override { return {}; }
    int FindPage(const char*) const override { return -1; }
    int FindPageByID(const char*) const override { return -1; }
    CString GetPageFileName(const CString&, int) const override { return {}; }
    CString GetHomePage() const override { return {}; }
    void SetHomePage(const char*) override {}
    BOOL IsIncludedInLinks(int) const override { return FALSE; }
    void SetIncludedInLinks(int, BOOL) override {}
    void SetEntryModified(int, BOOL) override {}
    int NextPageNumber() override { return 1; }
    BOOL CreateNewPage(const char*) override { return FALSE; }
    BOOL AddPage(CTolvekDoc*, BOOL) override { return FALSE; }
    BOOL OpenPage(int) override { return FALSE; }
    CTolvekDoc* GetPageDocument(int) const override { return nullptr; }
    BOOL DeletePage(const char*, BOOL) override { return FALSE; }
    BOOL RenamePage(const char*, const char*) override { return FALSE; }
    void MovePageUp(int) override {}
    void MovePageDown(int) override {}
    void RefreshOpenPages() override {}
    void ApplySettingsToAllPages() override {}
    void ApplyLinkStyleToAllPages() override {}

    BOOL IsPageModified(const CTolvekDoc*) const override { return TRUE; }
    void SetPageModified(CTolvekDoc*, BOOL) override {}
    BOOL ReleasePage(CTolvekDoc*) override { return FALSE; }

    int BuildSite(BOOL, const char*, const CStringArray*) override { return 1; }
    CString GetErrorText() const override { return {}; }
    CString GetBuiltHomePageName() const override { return {}; }
    BOOL HasPluginContent() const override { return FALSE; }
    void SetBuildProgressText(const char*, const char*, const char*) override {}
    void ClearBuildProgress() override {}
    BOOL PollBuildCancel() override { return FALSE; }
    int OnSaveWebSiteToInternet() override { return 1; }
    int OnTrialHostWebSite() override { return 1; }
    int OnSaveWebSiteToHardDrive() override { return 1; }
    int OnTrialHostThisPage(const char*, CTolvekDoc*) override { return 1; }

private:
    CSize m_pageSize{780, 600};
    CSize m_margins{15, 15};
};

inline std::function<CFakeSiteProject*()>& FakeProjectMaker() {
    static std::function<CFakeSiteProject*()> maker;
    return maker;
}

// The main frame's next projects come from make; with null the frame falls back to the editor's own
// empty project.
inline void MakeProjectsWith(std::function<CFakeSiteProject*()> make) {
    static const CRuntimeClass projectClass = {
        "CWebSiteDoc", static_cast<int>(sizeof(CFakeSiteProject)), 0xFFFF,
        +[]() -> CObject* { return FakeProjectMaker() ? FakeProjectMaker()() : nullptr; },
        CObject::GetThisClass()};
    CRuntimeClass::Register(&projectClass);
    FakeProjectMaker() = std::move(make);
}

template <class Project> void MakeProjectsOf() {
    MakeProjectsWith([] { return new Project; });
}
