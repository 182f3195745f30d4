/*
 * Answers the whole project interface with constants, so callers can use a project pointer without
 * first testing for null. Page queries agree with a count of zero: lookups give -1, names are
 * empty and documents are null. Setters discard their arguments, so a value set here is not read
 * back. The page counter is the only state that changes after construction.
 */
#pragma once
// The project of a program without the site subsystem: no pages, so no project counts as open, and no
// project can be made, opened or built. The main frame holds one when no site project class is linked
// in, and the tests' projects start from it.

#include "editor/model/paths/SiteProject.h"

class CEmptySiteProject : public ISiteProject {
public:
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    // Saving fails silently, unlike OnNewDocument and OnOpenDocument, which show a message before
    // they return FALSE.
    BOOL OnFileSave() override { return FALSE; }
    BOOL OnFileSaveAs() override { return FALSE; }
    void OnCloseDocument() override {}
    // Constant, so it stays TRUE whatever was called before, including a refused new or open.
    BOOL IsClosed() const override { return TRUE; }

    CString GetSiteTitle() const override;
    CString GetAuthor() const override { return {}; }
    CString GetSearchDescription() const override { return {}; }
    CString GetSearchKeywords() const override { return {}; }
    // Returns a reference to a member, as GetMarginGuides does, so the result is valid only while
    // this project lives. GetGridSize returns by value and needs no field.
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
    // The output string is left as the caller passed it; only the FALSE result tells that there is
    // no frame page.
    BOOL GetFramePage(int, CString&) const override { return FALSE; }
    void SetIgnoreMissingFiles(BOOL) override {}

    int GetPageCount() const override { return 0; }
    CString GetPageName(int) const override { return {}; }
    CString GetPageId(int) const override { return {}; }
    // -1 cannot be mistaken for an index, whereas 0 would look like the first page.
    int FindPage(const char*) const override { return -1; }
    int FindPageByID(const char*) const override { return -1; }
    CString GetPageFileName(const CString&, int) const override { return {}; }
    CString GetHomePage() const override { return {}; }
    void SetHomePage(const char*) override {}
    BOOL IsIncludedInLinks(int) const override { return FALSE; }
    void SetIncludedInLinks(int, BOOL) override {}
    void SetEntryModified(int, BOOL) override {}
    // Counts up before returning, so the first call gives 1 and the next 2. Nothing resets it, and
    // a refused CreateNewPage or AddPage does not give a number back.
    int NextPageNumber() override { return ++m_nPageNumber; }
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

    // TRUE for any page, null included. SetPageModified stores nothing, so clearing the flag
    // through it does not change this answer.
    BOOL IsPageModified(const CTolvekDoc*) const override { return TRUE; }
    void SetPageModified(CTolvekDoc*, BOOL) override {}
    BOOL ReleasePage(CTolvekDoc*) override { return FALSE; }

    // Returns 1 at once, without reading its arguments or showing a prompt; the caller can get the
    // explanation from GetErrorText.
    int BuildSite(BOOL, const char*, const CStringArray*) override { return 1; }
    CString GetErrorText() const override;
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
    // These two are fields because their getters return references, which must not point at
    // temporaries. No method changes them.
    CSize m_pageSize{780, 600};
    CSize m_margins{15, 15};
    int m_nPageNumber = 0;
};
