#pragma once
// The web-site project: the settings of the whole site, the ordered list of its pages and the open
// project file. The main frame holds exactly one for its whole life. Pages are documents of their own
// that are open only while the user works on them; a closed page lives only in the project file, whose
// root is held open and transacted: closing a changed page writes it into the root, and only Save
// Project puts the root on disk.

#include "editor/site/DocListEntry.h"
#include "editor/site/FrameObject.h"

#include "editor/model/page/HTMLColor.h"
#include "editor/model/paths/SiteProject.h"

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Document.h"
#include "platform/core/Geometry.h"

#include <memory>
#include <utility>
#include <vector>

class CCompoundFile;
class CStorage;
class CTolvekDoc;

constexpr DWORD kSiteInfoVersion = 24;
// Names of the site-information storage and of its stream.
constexpr const char* kSiteInfoName = "WebSiteInternalInfo";

// What the site-information record stores, with the defaults of a new project (before the user's
// preferences give the link colours and the host kind). A project being opened is read into values of
// its own and takes them whole only when the whole file could be read.
struct SiteRecordValues {
    DWORD m_nVersion = kSiteInfoVersion;
    CString m_strSiteTitle;
    LONG m_nReserved1 = 0;
    CString m_strAuthor;
    CString m_strSearchKeywords;
    CString m_strSearchDescription;
    BOOL m_bUseHTML40 = TRUE;
    BOOL m_bUseTables = FALSE;
    BOOL m_bUsePNG = FALSE;
    BOOL m_bSuppressScriptErrors = TRUE;
    BOOL m_bUploadAsRoot = TRUE;
    CString m_strHomePageId;
    int m_nHostKind = 0;
    BOOL m_bConvertRedFonts = TRUE;
    BOOL m_bConvertYellowFonts = TRUE;
    BOOL m_bKeepThinGraphics = FALSE;
    LONG m_nReserved2 = 1;
    int m_nTargetSizeIndex = 1;
    CSize m_sizePage{780, 600};
    CSize m_sizeMargins{15, 15};
    BOOL m_bAutoSizePages = TRUE;
    CHTMLColor m_linkColor;
    CHTMLColor m_visitedLinkColor;
    CHTMLColor m_hoverLinkColor;
    LONG m_nReserved3 = 0;
    BOOL m_bCenterPages = FALSE;
    CSize m_sizeGrid{36, 36};
    BOOL m_bSnapToGrid = FALSE;
    int m_nHomePageKind = 0;
    int m_nFileNamingRules = 2;
    BOOL m_bBackupOnSave = FALSE;
    CString m_strBackupFolder;
    CString m_strEmailPagePath;
    CStringArray m_attachedFiles;
};

class CWebSiteDoc : public CDocument, public ISiteProject, private SiteRecordValues {
    DECLARE_DYNCREATE(CWebSiteDoc)
public:
    CWebSiteDoc();
    ~CWebSiteDoc() override;

    // Document.
    void Serialize(CArchive& ar) override;
    BOOL IsModified() override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    // Refuses (telling the user, naming the file) a file that cannot be read whole; the project that was
    // open stays open and the file is not changed.
    BOOL OnOpenDocument(const char* path) override;
    BOOL OnSaveDocument(const char* path) override;
    void OnCloseDocument() override;
    BOOL DoSave(const char* path, BOOL replace);
    BOOL DoFileSave();
    BOOL OnFileSave() override { return DoFileSave(); }
    BOOL OnFileSaveAs() override { return DoSave(nullptr, TRUE); }
    void ResetToDefaults();

    // The project file.
    int WriteStorage(CCompoundFile& root, BOOL allPages);
    BYTE ReadStorage(CCompoundFile& root, const char* title);
    BOOL WriteSiteInfo(CStorage& storage);
    BOOL ReadSiteInfo(CStorage& storage);
    BOOL WritePage(CStorage& storage, CTolvekDoc* page);
    BOOL WritePageToStorage(CStorage& storage, const char* pageId);
    BOOL LoadPageFromStorage(CStorage& storage, const char* pageId);
    // A new page document without window, owned by the caller; null when the page's storage or stream
    // is missing. Read errors pass on as exceptions.
    CTolvekDoc* ReadPageDocument(const CStorage& storage, const char* pageId);
    BOOL MovePageStorage(const char* pageName);
    void ReleaseStorage();
    // The open root, null before the first New or Open.
    CCompoundFile* GetStorage() const { return m_pRoot.get(); }

    // Settings.
    CString GetSiteTitle() const override { return m_strSiteTitle; }
    void SetSiteTitle(const char* title);
    CString GetAuthor() const override { return m_strAuthor; }
    void SetAuthor(const char* text);
    CString GetSearchKeywords() const override { return m_strSearchKeywords; }
    void SetSearchKeywords(const char* text);
    CString GetSearchDescription() const override { return m_strSearchDescription; }
    void SetSearchDescription(const char* text);
    BOOL GetUseHTML40() const override { return m_bUseHTML40; }
    void SetUseHTML40(BOOL on);
    BOOL GetUseTableLayout() const override { return m_bUseTables; }
    void SetUseTableLayout(BOOL on);
    BOOL GetUsePNG() const override { return m_bUsePNG; }
    void SetUsePNG(BOOL on);
    BOOL GetSuppressScriptErrors() const override { return m_bSuppressScriptErrors; }
    void SetSuppressScriptErrors(BOOL on);
    BOOL GetUploadLocation() const { return m_bUploadAsRoot; }
    void SetUploadLocation(BOOL asRoot);
    void SetLinkColor(COLORREF color);
    void SetVisitedLinkColor(COLORREF color);
    void SetHoverLinkColor(COLORREF color);
    const CHTMLColor& GetLinkColor() const { return m_linkColor; }
    const CHTMLColor& GetVisitedLinkColor() const { return m_visitedLinkColor; }
    const CHTMLColor& GetHoverLinkColor() const { return m_hoverLinkColor; }
    const CSize& GetPageSize() const override { return m_sizePage; }
    void SetPageSize(int cx, int cy);
    const CSize& GetMarginGuides() const override { return m_sizeMargins; }
    void SetMarginGuides(int cx, int cy);
    BOOL GetAutoSizePages() const { return m_bAutoSizePages; }
    void SetAutoSizePages(BOOL on);
    CString GetHomePage() const override { return m_strHomePageId; }
    void SetHomePage(const char* pageId) override;
    CString GetHomePageBaseName() const { return m_nHomePageKind == 1 ? "default" : "index"; }
    CString GetFramesetFileName() const override { return GetHomePageBaseName() + ".html"; }
    BOOL IsClosed() const override { return m_bClosed; }
    int GetHostKind() const override { return m_nHostKind; }
    void SetHostKind(int kind) { m_nHostKind = kind; }
    BOOL GetConvertRedFonts() const { return m_bConvertRedFonts; }
    void SetConvertRedFonts(BOOL on) { m_bConvertRedFonts = on; }
    BOOL GetConvertYellowFonts() const { return m_bConvertYellowFonts; }
    void SetConvertYellowFonts(BOOL on) { m_bConvertYellowFonts = on; }
    BOOL GetKeepThinGraphicsInPlace() const { return m_bKeepThinGraphics; }
    void SetKeepThinGraphicsInPlace(BOOL on) { m_bKeepThinGraphics = on; }
    BOOL GetDontAdjustThinGraphics() const override { return m_bKeepThinGraphics; }
    int GetTargetSizeIndex() const { return m_nTargetSizeIndex; }
    void SetTargetSizeIndex(int index) { m_nTargetSizeIndex = index; }
    int GetTargetScreen() const override { return m_nTargetSizeIndex; }
    CSize GetTargetPageSize() const;
    CSize FitWidthToTargetSize(int cx, int cy);
    CSize GetGridSize() const override { return m_sizeGrid; }
    void SetGridSize(int cx, int cy);
    BOOL GetSnapToGrid() const override { return m_bSnapToGrid; }
    void SetSnapToGrid(BOOL on) { m_bSnapToGrid = on; }
    BOOL GetCenterPagesOption() const { return m_bCenterPages; }
    void SetCenterPages(BOOL on) { m_bCenterPages = on; }
    // The option, except that a site in frames is never centred.
    BOOL GetCenterPages() const override;
    int GetHomePageKind() const { return m_nHomePageKind; }
    void SetHomePageKind(int kind) { m_nHomePageKind = kind; }
    int GetFileNamingRules() const override { return m_nFileNamingRules; }
    void SetFileNamingRules(int rules) { m_nFileNamingRules = rules; }
    CString GetBackupFolder() const override { return m_strBackupFolder; }
    void SetBackupFolder(const char* folder) { m_strBackupFolder = folder; }
    BOOL GetBackupOnSave() const { return m_bBackupOnSave; }
    void SetBackupOnSave(BOOL on) { m_bBackupOnSave = on; }
    CFrameObject& GetFrameSettings() { return m_frameSet; }
    const CFrameObject& GetFrameSettings() const { return m_frameSet; }
    BOOL IsBuildingForWeb() const { return m_bBuildingForWeb; }
    void SetBuildingForWeb(BOOL on) { m_bBuildingForWeb = on; }
    CString GetErrorText() const override { return m_strErrorText; }
    CString GetBuildFolder() const { return m_strBuildFolder; }
    BOOL IsIgnoringMissingFiles() const override { return m_bIgnoreMissingFiles; }
    void SetIgnoreMissingFiles(BOOL ignore) override { m_bIgnoreMissingFiles = ignore; }
    CString GetHomePageUrl() const override { return m_strHomePageUrl; }
    void SetHomePageUrl(const char* url) { m_strHomePageUrl = url; }
    CString GetEmailPagePath() const { return m_strEmailPagePath; }
    void SetEmailPagePath(const char* path) { m_strEmailPagePath = path; }
    CString GetPreviewFileName() const { return m_strPreviewFileName; }
    BOOL GetStackWritten() const { return m_bStackWritten; }
    void SetStackWritten(BOOL on) { m_bStackWritten = on; }
    DWORD GetVersion() const { return m_nVersion; }
    CString GetProjectPath() const { return GetPathName(); }
    CStringArray& GetAttachedFiles() { return m_attachedFiles; }
    const CStringArray& GetAttachedFiles() const { return m_attachedFiles; }
    BYTE IsConversionCancelled() const { return m_bConversionCancelled; }
    BOOL IsOldPageStorage() const { return m_bOldPageStorage; }
    void MarkLoadModified() { m_bLoadModified = TRUE; }
    BOOL UsesFrames() const override { return m_frameSet.UsesFrames(); }
    BOOL IsFramePage(const CString& pageName) const override { return m_frameSet.IsFramePage(pageName); }
    BOOL GetFramePage(int frame, CString& pageName) const override;

    // Pages: lookups (linear, first match; an index out of range gives none, empty or -1).
    int GetPageCount() const override { return m_pageList.GetSize(); }
    CDocListEntry* GetPageEntry(int index) const;
    CString GetPageName(int index) const override;
    CString GetPageIdAt(int index) const;
    CString GetPageId(int index) const override { return GetPageIdAt(index); }
    // The page of exactly this name, else one whose name differs only in letter case.
    int FindPage(const char* name) const override;
    int FindPageByID(const char* pageId) const override;
    int FindPageByDoc(const CTolvekDoc* page) const;
    CString GetPageNameByID(const char* pageId) const;
    CString GetPageIDByName(const char* name) const;
    BOOL IsPageLoaded(int index) const;
    BOOL IsPageLoadedById(const char* pageId) const;
    CView* GetPageView(int index, BOOL open);
    CTolvekDoc* GetPageDocument(int index, BOOL open);
    CTolvekDoc* GetPageDocument(int index) const override;
    CTolvekDoc* GetPageDocByName(const char* name, BOOL open);
    CTolvekDoc* GetPageDocById(const char* pageId, BOOL open);
    CString GetPageFileName(const CString& pageId, int kind) const override;
    void SetPageModified(CTolvekDoc* page, BOOL modified) override;
    BOOL IsPageModified(const CTolvekDoc* page) const override;
    BOOL IsIncludedInLinks(int index) const override;
    void SetIncludedInLinks(int index, BOOL included) override;
    void SetEntryModified(int index, BOOL modified) override;
    int NextPageNumber() override { return ++m_nPageNumber; }

    // Pages: changes.
    BOOL OpenPage(int index) override;
    BOOL LoadPageById(const char* pageId);
    BOOL LoadPage(int index, const char* pageId);
    BOOL AddPage(CTolvekDoc* page, BOOL writeNow) override;
    BOOL CreateNewPage(const char* name) override;
    BOOL ReleasePage(CTolvekDoc* page) override;
    BOOL DeletePage(const char* name, BOOL leaveClosed) override;
    BOOL RenamePage(const char* oldName, const char* newName) override;
    void MovePageUp(int index) override;
    void MovePageDown(int index) override;
    void RemovePageEntry(int index);
    void DetachPageEntry(int index);
    void ApplySettingsToAllPages() override;
    void ApplyLinkStyleToAllPages() override;
    void SetAllPageFileTypes(int webType, int previewType);
    void RefreshOpenPages() override;
    CObject* FindObjectInPages(const char* name);
    void CreateStatusProgress(int count);
    void StepStatusProgress();
    void DestroyStatusProgress();

    // The site build: every page, or the listed ids, into the folder (null: the site's own Preview or
    // Upload folder), then the spacer picture, the attached files, the frame set and the home page. A
    // whole-site build starts from an empty folder, but only a folder inside the program's Upload or
    // Preview folder is ever cleared. 0 on success, else the reason is GetErrorText.
    int BuildSite(BOOL upload, const char* folder, const CStringArray* pageIds) override;
    int BuildSite(BOOL forWeb, const char* folder, const CStringArray* pageIds, BOOL clear);
    // Copies the attached files into the folder, asking for missing ones; a second file of a name
    // already published goes under a new name. FALSE when the build must stop (the reason in the error
    // text, or the user cancelled).
    BOOL CopySupportFiles(const char* folder);
    static BOOL ListContains(const CStringArray* pageIds, const char* pageId);
    // The file name of the last build's home page, and its whole path (process-wide, so that an address
    // opened between a build and an upload cannot change it); empty before the first build.
    static CString GetHomePageFileName();
    static CString GetHomePagePath();
    CString GetBuiltHomePageName() const override { return GetHomePageFileName(); }
    BOOL HasPluginContent() const override { return m_bStackWritten; }
    void CreateBuildProgress(int steps);
    void SetBuildProgressText(const char* line1, const char* line2, const char* line3) override;
    void StepBuildProgress();
    // The page writers call this at each checkpoint of a page: one step of the bar.
    void ClearBuildProgress() override { StepBuildProgress(); }
    BOOL PollBuildCancel() override;
    void DestroyBuildProgress();
    int OnSaveWebSiteToInternet() override { return BuildSite(TRUE, nullptr, nullptr); }
    int OnTrialHostWebSite() override { return BuildSite(TRUE, nullptr, nullptr); }
    // Builds the site for the web into a folder the user chooses, keeping what the folder held, and opens
    // its "index.html" in the browser when the user asked to test it (also after a failed build). 0 when
    // the user chose no folder.
    int OnSaveWebSiteToHardDrive() override;
    BOOL AskBuildFolder(CString& folder, BOOL& openHomePage);
    int OnTrialHostThisPage(const char*, CTolvekDoc*) override { return BuildSite(TRUE, nullptr, nullptr); }

private:
    // Takes over a project read into another document.
    void TakeProjectFrom(CWebSiteDoc& other);
    void ReportOpenFailure(const char* path, const std::exception& e);
    void ReportSaveFailure(const char* path, const std::exception& e);
    BOOL SaveModifiedForOpen();
    void MakeBackup();
    void ClearPageList();
    // Writes every page into a new root: open pages from their documents, closed ones copied.
    BOOL WriteAllPages(CCompoundFile& root);
    void SerializePageList(CArchive& ar);
    BOOL MovePageStorage(CStorage& root, const char* pageName);
    int FindPageExact(const char* name) const;
    enum class BuildEnd { Done, Failed, Cancelled };
    BuildEnd RunBuild(BOOL forWeb, const CString& folder, const CStringArray* pageIds, BOOL clear);
    BuildEnd BuildPage(int index, BOOL forWeb, const CString& folder, BOOL singlePreview);
    // The attached file under a name no other attached file of this build took.
    CString PublishedName(const CString& source);

    CFrameObject m_frameSet{this};
    CObArray m_pageList; // owned CDocListEntry
    std::unique_ptr<CCompoundFile> m_pRoot;
    BOOL m_bClosed = FALSE;
    BOOL m_bBuildingForWeb = FALSE;
    BOOL m_bBuildCancelled = FALSE;
    BOOL m_bBuildProgress = FALSE; // the Building Site dialog is up
    // File names published by this build's attached files, lower case, with their sources.
    std::vector<std::pair<CString, CString>> m_published;
    CString m_strErrorText;
    CString m_strBuildFolder;
    BYTE m_bConversionCancelled = 0;
    CString m_strHomePageUrl;
    BOOL m_bStackWritten = FALSE;
    CString m_strPreviewFileName;
    BOOL m_bLoadModified = FALSE;
    BOOL m_bOldPageStorage = FALSE;
    BOOL m_bIgnoreMissingFiles = FALSE;
    BOOL m_bSameAsLoad = TRUE;
    int m_nPageNumber = 0;
    // Pages opened again after a project is read (set while it is read).
    std::vector<CString> m_reopenIds;
};
