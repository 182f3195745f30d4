#pragma once
// The site project as the rest of the editor sees it: its file, its settings, its page list, the pages
// it keeps and its build. The site subsystem's project document implements it. The main frame holds the
// one project of the program for its whole life and registers it here; each page of the project keeps
// a pointer to it (not owned). Members that only read are const.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CTolvekDoc;

class ISiteProject {
public:
    virtual ~ISiteProject() = default;

    // The project file. Each answers FALSE after telling the user why not.
    // Starts an empty project.
    virtual BOOL OnNewDocument() = 0;
    virtual BOOL OnOpenDocument(const char* path) = 0;
    virtual BOOL OnFileSave() = 0;
    // Asks for a name first.
    virtual BOOL OnFileSaveAs() = 0;
    // Asks whether to save a changed project and closes it; Cancel leaves it open.
    virtual void OnCloseDocument() = 0;
    // TRUE when the last close really closed the project.
    virtual BOOL IsClosed() const = 0;

    // Settings ("Untitled" is the title of a new project).
    virtual CString GetSiteTitle() const = 0;
    virtual CString GetAuthor() const = 0;
    virtual CString GetSearchDescription() const = 0;
    virtual CString GetSearchKeywords() const = 0;
    virtual const CSize& GetPageSize() const = 0;
    virtual const CSize& GetMarginGuides() const = 0;
    virtual CSize GetGridSize() const = 0;
    virtual BOOL GetSnapToGrid() const = 0;
    // 0 to 6 a screen size the page guides mark, 7 no guides.
    virtual int GetTargetScreen() const = 0;
    virtual BOOL GetUseHTML40() const = 0;
    virtual BOOL GetUseTableLayout() const = 0;
    virtual BOOL GetUsePNG() const = 0;
    virtual BOOL GetSuppressScriptErrors() const = 0;
    // Whether texts in fonts of the cautionary (2) and the picture-only (3) web-safety classes are
    // published as pictures; a project that keeps no such switches converts none.
    virtual BOOL GetConvertYellowFonts() const { return FALSE; }
    virtual BOOL GetConvertRedFonts() const { return FALSE; }
    virtual BOOL GetCenterPages() const = 0;
    virtual BOOL GetDontAdjustThinGraphics() const = 0;
    // 1 the old rules (14 characters), 2 the current rules (31), other values no rules.
    virtual int GetFileNamingRules() const = 0;
    // The host the site is published to: 0 and 2 the hosting service.
    virtual int GetHostKind() const = 0;
    // The grid, snap and host settings as the page view changes them; a project that keeps none
    // ignores them.
    virtual void SetSnapToGrid(BOOL) {}
    virtual void SetGridSize(int, int) {}
    virtual void SetHostKind(int) {}
    // The home page's address, under which page references are made; empty unless set.
    virtual CString GetHomePageUrl() const = 0;
    // Sets that address (the link base of an HTML e-mail while its page is built); a project that keeps
    // none ignores it.
    virtual void SetHomePageUrl(const char*) {}
    // The site's remembered home page address for HTML e-mails, kept with the project; empty unless set.
    virtual CString GetEmailPagePath() const { return CString(); }
    virtual void SetEmailPagePath(const char*) {}
    // Empty when no backup folder was chosen.
    virtual CString GetBackupFolder() const = 0;
    // The frame set: whether the site shows its pages in frames, whether the named page is shown in one
    // of the frame set's own frames, and the page of a frame (0 header, 1 navigation, 2 footer; FALSE
    // when the frame set has no such frame).
    virtual BOOL UsesFrames() const = 0;
    virtual BOOL IsFramePage(const CString& pageName) const = 0;
    virtual BOOL GetFramePage(int frame, CString& pageName) const = 0;
    // The "Ignore All" answer to a missing file: the rest of the build ignores missing files.
    virtual void SetIgnoreMissingFiles(BOOL ignore) = 0;
    // While it is on, a missing file of a page is ignored without asking. A project that keeps no such
    // switch always asks.
    virtual BOOL IsIgnoringMissingFiles() const { return FALSE; }

    // The page list, in project order. Names and ids are empty for an index out of range; a find
    // answers -1 when no page matches.
    virtual int GetPageCount() const = 0;
    virtual CString GetPageName(int index) const = 0;
    virtual CString GetPageId(int index) const = 0;
    // Compared without case.
    virtual int FindPage(const char* name) const = 0;
    virtual int FindPageByID(const char* pageId) const = 0;
    // Mode 2 "[ name ]", mode 3 the bare name, modes 0 and 1 the output file name; empty when no page
    // has the id.
    virtual CString GetPageFileName(const CString& pageId, int mode) const = 0;
    // The home page's page id, empty when there is none; null or empty clears it.
    virtual CString GetHomePage() const = 0;
    virtual void SetHomePage(const char* pageId) = 0;
    // The file the frame set is written to, for preview and web alike; a page opened outside the frame
    // set loads it.
    virtual CString GetFramesetFileName() const { return "index.html"; }
    virtual BOOL IsIncludedInLinks(int index) const = 0;
    virtual void SetIncludedInLinks(int index, BOOL included) = 0;
    virtual void SetEntryModified(int index, BOOL modified) = 0;
    // Counts the project's page numbers on and answers the new one.
    virtual int NextPageNumber() = 0;
    // A new page with the project's settings, not shown; FALSE when it cannot be made.
    virtual BOOL CreateNewPage(const char* name) = 0;
    // Adds an open page (or rebinds the entry of the same page id).
    virtual BOOL AddPage(CTolvekDoc* page, BOOL flag) = 0;
    // Opens the page's window, or activates it.
    virtual BOOL OpenPage(int index) = 0;
    // The page's document, null when it is not open.
    virtual CTolvekDoc* GetPageDocument(int index) const = 0;
    // Closes the page (without saving) and removes it; the home page goes with it.
    virtual BOOL DeletePage(const char* name, BOOL mayBeClosed) = 0;
    virtual BOOL RenamePage(const char* oldName, const char* newName) = 0;
    virtual void MovePageUp(int index) = 0;
    virtual void MovePageDown(int index) = 0;
    // Every open page recomputes its rectangle and redraws.
    virtual void RefreshOpenPages() = 0;
    // Every page takes the project's settings again, or the link colours and underlines of the user's
    // preferences.
    virtual void ApplySettingsToAllPages() = 0;
    virtual void ApplyLinkStyleToAllPages() = 0;

    // The project keeps the modified state of its pages (TRUE for a page it does not list) and writes a
    // changed page back when its window closes; FALSE from ReleasePage keeps the page open (writing it
    // back failed, or the project does not list it).
    virtual BOOL IsPageModified(const CTolvekDoc* page) const = 0;
    virtual void SetPageModified(CTolvekDoc* page, BOOL modified) = 0;
    virtual BOOL ReleasePage(CTolvekDoc* page) = 0;

    // Builds every page (pageIds null) or the listed ones into the folder; 0 on success, else the reason
    // is GetErrorText. The preview address is left in the preview buffer.
    virtual int BuildSite(BOOL upload, const char* folder, const CStringArray* pageIds) = 0;
    virtual CString GetErrorText() const = 0;
    // The home page's file name written by the last build, relative to its folder.
    virtual CString GetBuiltHomePageName() const = 0;
    // The last build met content that only a browser with plug-ins shows.
    virtual BOOL HasPluginContent() const = 0;
    // The "Building Site" progress dialog; a null line is left as it is. PollBuildCancel answers non-zero
    // once the user has cancelled.
    virtual void SetBuildProgressText(const char* line1, const char* line2, const char* line3) = 0;
    virtual void ClearBuildProgress() = 0;
    virtual BOOL PollBuildCancel() = 0;
    // Publishing; 0 on success, else the reason is GetErrorText.
    virtual int OnSaveWebSiteToInternet() = 0;
    virtual int OnTrialHostWebSite() = 0;
    virtual int OnSaveWebSiteToHardDrive() = 0;
    virtual int OnTrialHostThisPage(const char* buildFolder, CTolvekDoc* page) = 0;
};

// The project the main frame holds; null before the main frame exists. The caller keeps ownership.
void SetOpenProject(ISiteProject* project);
ISiteProject* GetOpenProject();
