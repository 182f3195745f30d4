#pragma once
// The document of one web page: its objects in drawing order, its background, geometry, colours, own
// HTML, meta data, file-type choices, undo history and the tables the HTML export fills. Inside a
// project the page leaves its modified state, its minimum size and its margins to the project.

#include "editor/model/page/HTMLColor.h"

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Document.h"
#include "platform/core/Geometry.h"

#include <unordered_map>

class AudioClipTable;
class CAnchorRow;
class CBackgroundObject;
class CDC;
class CGraphicObject;
class CView;
class CHyperLink;
class CMemFile;
class CPreloadScript;
class CTextBuffer;
class CTextOutStream;
class CSoundObject;
class CTolvekObj;
class CUndoHistoryBase;
class ISiteProject;
class ITextObjectEditor;

constexpr DWORD kPageFileVersion = 53;
// Outside a project a page is at least this large and keeps these margins.
constexpr CSize kDefaultPageSize{780, 600};
constexpr CSize kDefaultMargins{15, 15};

// The values a page file stores for its page, with the defaults of a new page. The page holds them as
// one part of itself, so a new page, a page read from a file and a page restored after a failed read
// take all of them at once; only the writer and the reader name each one, in the order of the file.
// The page name is the document's title; the background and the objects are records of their own.
struct PageRecordValues {
    DWORD m_dwFileVersion = kPageFileVersion;
    CString m_strPageId; // a new page gets a unique one, which the defaults leave alone
    DWORD m_dwPageKind = 0;
    CSize m_sizePage = kDefaultPageSize;
    CSize m_sizeLayout = kDefaultPageSize;
    CSize m_sizeGridSpacing = kDefaultMargins;
    BOOL m_bAutoSize = TRUE;
    CHTMLColor m_linkColor{RGB(0xFF, 0x00, 0x00)};        // red
    CHTMLColor m_visitedLinkColor{RGB(0x00, 0x80, 0x00)}; // green
    BOOL m_bBorderLinkedImages = FALSE;
    int m_nPageValue = 1;
    CString m_strHeadHtml;
    CString m_strBodyStartHtml;
    CString m_strBodyTagHtml;
    CString m_strHeadBodyHtml;
    CString m_strPageTitle;
    CString m_strKeywords;
    CString m_strDescription;
    CHTMLColor m_hoverLinkColor{RGB(0x80, 0x00, 0x00)}; // maroon
    CString m_strBeforeTagsHtml;
    BOOL m_bBuildWithTags = TRUE;
    int m_nWebFileType = 0;
    int m_nPreviewFileType = 0;
    CString m_strPassword;
    BOOL m_bVisitedLinkUnderline = TRUE;
    BOOL m_bHoverLinkUnderline = TRUE;
    BOOL m_bLinkUnderline = TRUE;
    BOOL m_bInVuraVeredLinks = TRUE;
    CString m_strMetaTags;
    BOOL m_bShowPageGuides = TRUE;
};

// The stored values are a base of the page, so the page's code names them as its own members.
class CTolvekDoc : public CDocument, private PageRecordValues {
    DECLARE_DYNCREATE(CTolvekDoc)
public:
    CTolvekDoc();
    ~CTolvekDoc() override;

    // Life cycle.
    void SetDefaults();
    BOOL OnNewDocument() override;
    void DeleteContents() override;
    // Inside a project the project releases the page first (writing it back when it changed); when it
    // refuses, the page stays open.
    void OnCloseDocument() override;
    // Closes without saving and without asking the project.
    void CloseDocument();
    void Serialize(CArchive& ar) override;
    // A copy through the page record; unless keepId, the copy gets a new page id with the same tag.
    // Exceptions pass on; the caller owns the copy.
    virtual CTolvekDoc* Clone(BOOL keepId);
    // 1 when the page file was read (unlike the HTML writers, which answer 0 on success); 0 when it could not
    // be opened or read (the page may then hold part of the file).
    int LoadFromFile(const char* path);

    // Modified state: a page inside a project never reports itself modified to the framework.
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL modified = TRUE) override;
    virtual BOOL GetModifiedState();
    BOOL IsPageModified() const { return m_bModified; }
    void SetPageModified(BOOL modified) { m_bModified = modified; }

    // Identity.
    virtual const CString& GetPageId() const { return m_strPageId; }
    void NewPageId();
    const CString& GetPageName() const { return GetTitle(); }
    void SetPageName(const char* name);
    DWORD GetPageKind() const { return m_dwPageKind; }
    void SetPageKind(DWORD kind) { m_dwPageKind = kind; }
    DWORD GetFileVersion() const { return m_dwFileVersion; }

    // Objects, back-most first.
    CObList& GetObjectList() { return m_objects; }
    const CObList& GetObjectList() const { return m_objects; }
    // position < 0 appends (top-most), 0 puts it behind all others, n inserts before the object now at
    // index n or appends. Returns the object's index.
    int InsertObject(CTolvekObj* object, int position = -1);
    // Takes the object off the page (it passes to the caller); -1 when it is not on the page.
    int RemoveObject(CTolvekObj* object);
    void DeleteAllObjects();
    CTolvekObj* ObjectAtPoint(CPoint point, BOOL skipMerged) const;
    CTolvekObj* ObjectAtRect(const CRect& rect, BOOL skipMerged) const;
    CTolvekObj* FindObjectByName(const char* name) const;
    // The object's place in the drawing order, 0 when it is not on the page. Between NumberDrawingOrder
    // and the next change of the list an answer takes constant time, so asking for every object of a
    // page being written stays linear; otherwise the list is walked.
    int GetDrawingIndex(const CTolvekObj* object) const;
    void NumberDrawingOrder();
    // The first text object being edited in place, or null.
    CTolvekObj* GetActiveTextObject() const;
    // The in-place editor of that text, or null.
    ITextObjectEditor* GetActiveTextControl() const;
    BOOL IsLinkInUse(const CHyperLink* link) const;
    BOOL IsAnchorInUse(const CHyperLink* anchor) const;
    BOOL IsSoundInUse(const CSoundObject* sound) const;
    void RegisterAnchors();
    void RefreshObjectsOnActivate();
    // Removes and deletes every object without width or height; TRUE when any went.
    BOOL PurgeEmptyObjects();

    // Geometry.
    const CSize& GetPageSize() const { return m_sizePage; }
    CSize GetProjectPageSize() const;
    CSize GetGrid() const;
    const CSize& GetGridSpacing() const { return m_sizeGridSpacing; }
    const CRect& GetPageRect() const { return m_rectPage; }
    const CSize& GetLayoutSize() const { return m_sizeLayout; }
    // Each value is raised to at least the project's page size.
    void SetPageSize(int cx, int cy);
    void SetLayoutSize(int cx, int cy);
    void SetLayoutSize(CSize size) { SetLayoutSize(size.cx, size.cy); }
    void SetGridSpacing(int cx, int cy);
    void ExtendExtent(const CRect& rect);
    const CRect& GetDrawingExtent() const { return m_rectExtent; }
    void UpdatePageExtent();
    CRect GetObjectsBounds() const;
    // Sizes the page to its objects plus twice the margins, never below the project's page size.
    void RecalcPageSize();
    // The size an old page (version < 40) takes on the target screen that its stored size fits.
    CSize ScreenFit(int cx, int cy);
    int GetTargetScreen() const { return m_nTargetScreen; }
    BOOL GetAutoSize() const { return m_bAutoSize; }
    void SetAutoSize(BOOL on) { m_bAutoSize = on; }

    // Background.
    CBackgroundObject* GetBackground() const { return m_pBackground; }
    // Paints the waiting drawing extent: background, grid, objects with the view's selection handles and
    // the page guides (view may be null: the page alone, as for a picture of it); the extent is emptied.
    void DrawBackgroundAndGrid(CDC* dc, CView* view);
    // The background takes a copy of the picture; null gives the white background.
    void SetBackgroundPicture(CGraphicObject* picture);
    COLORREF GetBackgroundColor() const;
    void SetBackgroundColor(COLORREF color);

    // Page values.
    CUndoHistoryBase* GetUndoHistory() const { return m_pUndoHistory; }
    void ResetUndoHistory();
    ISiteProject* GetSiteDoc() const { return m_pSiteDoc; }
    void SetSiteDoc(ISiteProject* project) { m_pSiteDoc = project; }
    const CHTMLColor& GetLinkColor() const { return m_linkColor; }
    void SetLinkColor(COLORREF color) { m_linkColor.SetColor(color); }
    const CHTMLColor& GetVisitedLinkColor() const { return m_visitedLinkColor; }
    void SetVisitedLinkColor(COLORREF color) { m_visitedLinkColor.SetColor(color); }
    const CHTMLColor& GetHoverLinkColor() const { return m_hoverLinkColor; }
    void SetHoverLinkColor(COLORREF color) { m_hoverLinkColor.SetColor(color); }
    BOOL GetLinkUnderline() const { return m_bLinkUnderline; }
    void SetLinkUnderline(BOOL on) { m_bLinkUnderline = on; }
    BOOL GetVisitedLinkUnderline() const { return m_bVisitedLinkUnderline; }
    void SetVisitedLinkUnderline(BOOL on) { m_bVisitedLinkUnderline = on; }
    BOOL GetHoverLinkUnderline() const { return m_bHoverLinkUnderline; }
    void SetHoverLinkUnderline(BOOL on) { m_bHoverLinkUnderline = on; }
    const CString& GetHeadHTML() const { return m_strHeadHtml; }
    void SetHeadHTML(const char* html) { m_strHeadHtml = html; }
    const CString& GetHeadBodyHTML() const { return m_strHeadBodyHtml; }
    void SetHeadBodyHTML(const char* html) { m_strHeadBodyHtml = html; }
    const CString& GetBodyStartHTML() const { return m_strBodyStartHtml; }
    void SetBodyStartHTML(const char* html) { m_strBodyStartHtml = html; }
    const CString& GetBodyTagHTML() const { return m_strBodyTagHtml; }
    void SetBodyTagHTML(const char* html) { m_strBodyTagHtml = html; }
    const CString& GetBeforeTagsHTML() const { return m_strBeforeTagsHtml; }
    void SetBeforeTagsHTML(const char* html) { m_strBeforeTagsHtml = html; }
    // The page's meta title; the document title is the page name.
    const CString& GetPageTitle() const { return m_strPageTitle; }
    void SetPageTitle(const char* title) { m_strPageTitle = title; }
    const CString& GetKeywords() const { return m_strKeywords; }
    void SetKeywords(const char* keywords) { m_strKeywords = keywords; }
    const CString& GetDescription() const { return m_strDescription; }
    void SetDescription(const char* description) { m_strDescription = description; }
    const CString& GetMetaTags() const { return m_strMetaTags; }
    void SetMetaTags(const char* tags) { m_strMetaTags = tags; }
    const CString& GetPassword() const { return m_strPassword; }
    void SetPassword(const char* password) { m_strPassword = password; }
    int GetWebFileType() const { return m_nWebFileType; }
    void SetWebFileType(int type) { m_nWebFileType = type; }
    int GetPreviewFileType() const { return m_nPreviewFileType; }
    void SetPreviewFileType(int type) { m_nPreviewFileType = type; }
    CString GetWebFileExtension() const { return GetPageFileExtension(m_nWebFileType); }
    CString GetPreviewFileExtension() const { return GetPageFileExtension(m_nPreviewFileType); }
    const CString& GetPageExtension() const { return m_strPageExtension; }
    BOOL IsBuiltWithTags() const { return m_bBuildWithTags; }
    void SetBuiltWithTags(BOOL on) { m_bBuildWithTags = on; }
    BOOL IsInVuraVeredLinks() const { return m_bInVuraVeredLinks; }
    void SetInVuraVeredLinks(BOOL on) { m_bInVuraVeredLinks = on; }
    BOOL GetShowPageGuides() const { return m_bShowPageGuides; }
    void SetShowPageGuides(BOOL on) { m_bShowPageGuides = on; }
    BOOL GetBorderLinkedImages() const { return m_bBorderLinkedImages; }
    void SetBorderLinkedImages(BOOL on) { m_bBorderLinkedImages = on; }
    int GetPageValue() const { return m_nPageValue; }
    const CString& GetPageFolder() const { return m_strPageFolder; }
    void SetPageFolder(const char* folder) { m_strPageFolder = folder; }
    const CString& GetBuildErrorText() const { return m_strBuildError; }
    void SetBuildErrorText(const char* text) { m_strBuildError = text; }
    DWORD GetLastAction() const { return m_dwLastAction; }
    void SetLastAction(DWORD code) { m_dwLastAction = code; }

    // The file extension of a page-file type; unknown types give ".html".
    static CString GetPageFileExtension(int type);

    // Questions the project answers (FALSE outside a project).
    BOOL UsesHtml40() const;
    BOOL UsesTableLayout() const;
    BOOL UsesPNG() const;
    BOOL GetSuppressScriptErrors() const;
    BOOL IsSnapToGrid() const;
    // Build progress: both end the export with CUserException once the user has cancelled.
    void CheckBuildCancel();
    void SetBuildProgress(const char* line1, const char* line2, const char* line3);

    // Tables of the HTML export.
    CObArray& GetLayoutRows() { return *m_pSharedPictures; }
    CObArray& GetAnchorRows() { return *m_pAnchorRows; }
    int GetAnchorRowCount() const { return m_pAnchorRows->GetSize(); }
    AudioClipTable& GetAudioClipTable() { return *m_pAudioClips; }
    BOOL HasAudioClips() const;
    void ClearSharedPictures();
    void ClearAnchorRows();
    void ClearCssClasses();
    // The class registered for exactly this style text, or empty.
    CString LookupCssClass(const char* style) const;
    // Registers a style under "parastyle" (kind 0), "iltextstyle" (1), "posstyle" (2) or no stem,
    // followed by the running counter; a text already registered keeps its class. Returns the class.
    CString RegisterCssClass(const char* style, int kind);
    const CMapStringToString& GetCssClasses() const { return m_cssClasses; }
    void ClearLayoutMarks();
    // Combines overlapping pictures before a table-layout export, since overlapping objects cannot share
    // one table grid.
    void MergeOverlappingObjects();

    // Writes the page as an HTML file named by the project into the output folder, with a folder of its
    // own (made anew) for its pictures. 0 on success; 1 on failure with the reason in the build error
    // text (empty when the user cancelled). A page that is written but shows objects only partly (the
    // layout table cannot place them all) answers 0 and names those objects in the build error text.
    virtual int WriteHtml(const char* outputFolder, BOOL previewSelected, BOOL forWeb);
    // The writer that collects the pictures to load ahead; exists only while the page is written.
    CPreloadScript* GetPreloadWriter() const { return m_pPreloadWriter; }

    // Steps of the export, each writing its part of the page file.
    void BuildSharedPictureTable(const CString& pageFolder, const CString& folderUrl);
    void WriteHead(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                   const CString& titleText, BOOL previewSelected, BOOL forWeb);
    void WriteScriptBlock(CTextOutStream& out);
    void WriteBodyTag(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl, int& number,
                      const CString& siteAddress);
    void WriteObjectsBeforeAllTags(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl);
    void WriteObjectsBeforeDocType(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl);
    void WriteObjectsHeadHtml(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl);
    void WriteCentringStart(CTextOutStream& out);
    void WriteCentringEnd(CTextOutStream& out);
    // A page with exactly one text gets a second, tiny one for the time it is written.
    BOOL AddDummyTextObject();
    void RemoveDummyTextObjects();
    // Replaces the placeholders that only the whole page can resolve; FALSE with the build error text set.
    BOOL ResolvePageLinks(const char* pageFile, const CString& folderUrl);
    BOOL ResolvePageLinksDhtml(const char* pageFile, const CString& folderUrl);
    // Replaces the selected placeholder line with the page's CSS classes; 0 on success.
    int WriteCssBlock(CTextBuffer& buffer, int level);

    // Anchor rows: the anchors of the page's objects beside a picture that shows them all.
    void CollectAnchorRows(const CObList& objects);
    // The rows cut the page's height into strips, one per anchor; a picture writer gives its own height,
    // so the rows never reach below the picture.
    void BuildAnchorRows();
    void BuildAnchorRows(LONG bottom);
    void WriteAnchorTableStart(CTextOutStream& out, int pictureWidth);
    void WriteAnchorRows(CTextOutStream& out);
    void WriteAnchorRow(CTextOutStream& out, const CAnchorRow& row);

private:
    void WritePageRecord(CArchive& ar);
    void ReadPageRecord(CArchive& ar);
    // Reading a page file is all or nothing: what the page held is set aside while it reads and comes
    // back whole when the file cannot be read.
    void ReadPageRecordAtomically(CArchive& ar);
    void AfterReading(DWORD version, CSize storedPageSize);
    // 0 on success, as WriteHtml (unlike LoadFromFile, which answers 1).
    int WriteHtmlFile(const CString& outputFolder, BOOL previewSelected, BOOL forWeb);
    BOOL ResolvePlaceholders(const char* pageFile, const CString& folderUrl, bool dhtml);
    BOOL ResolvePlaceholdersIn(CTextBuffer& buffer, const CString& folderUrl, bool dhtml);
    // Writes the page made in memory into its file, its placeholders resolved when a folder URL is given.
    void SavePageFile(CMemFile& memory, const CString& pageFile, const CString* folderUrl);

    CObList m_objects{10};
    CRect m_rectPage;
    CRect m_rectExtent;
    int m_nTargetScreen = -1;
    CBackgroundObject* m_pBackground = nullptr;
    CUndoHistoryBase* m_pUndoHistory = nullptr;
    CString m_strPageFolder;
    CString m_strBuildError;
    ISiteProject* m_pSiteDoc = nullptr;
    DWORD m_dwLastAction = 0x8000;
    CString m_strPageExtension = ".html";
    CObArray* m_pSharedPictures = nullptr;
    CObArray* m_pAnchorRows = nullptr;
    AudioClipTable* m_pAudioClips = nullptr;
    CPreloadScript* m_pPreloadWriter = nullptr;
    int m_nCssClassCounter = 0;
    CMapStringToString m_cssClasses{10};
    // The drawing order numbered by NumberDrawingOrder; emptied by every change of the list made here.
    std::unordered_map<const CObject*, int> m_drawingIndexes;
};
