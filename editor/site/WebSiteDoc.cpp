// The project's settings, their defaults and the site-information record.
#include "WebSiteDoc.h"

#include "ProjectHost.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/UnsafeChars.h"
#include "editor/res/StringIds.h"
#include "editor/shell/UserPreferences.h"

#include "platform/core/Archive.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/store/CompoundFile.h"

#include <algorithm>

// Holds the site's settings and turns them, the page list and the frame set into one versioned
// binary record and back. ResetToDefaults gives the state of a new project; setters change it, and
// many of them also set the modified flag that IsModified combines with the flags of the page
// entries. Serialize works in both directions: the order of fields when storing is the file
// format, and reading walks the same order, skipping what the file's version did not have yet.
// Reading throws on a damaged or newer record, but returns normally when the user declines a
// conversion, so a caller has to look at the cancelled flag too.
IMPLEMENT_DYNCREATE(CWebSiteDoc, CDocument)

CWebSiteDoc::CWebSiteDoc() {
    ResetToDefaults();
}

CWebSiteDoc::~CWebSiteDoc() {
    // Pages still open close with the project, unwritten, so that none is left pointing at it.
    DeleteContents();
    ReleaseStorage();
}

void CWebSiteDoc::ResetToDefaults() {
    m_bClosed = FALSE;
    m_pRoot.reset();
    // Assigning a fresh base part resets every record field at once. It has to come before the
    // title, link colours and host kind below, which would otherwise be overwritten by the plain
    // defaults.
    static_cast<SiteRecordValues&>(*this) = SiteRecordValues{};
    m_strSiteTitle = LoadStringById(IDS_UNTITLED);
    SetTitle(m_strSiteTitle);
    m_strErrorText.Empty();
    m_strBuildFolder.Empty();
    m_pageList.RemoveAll();
    CUserPreferences* prefs = GetUserPreferences();
    m_linkColor.SetColor(prefs->m_crLink);
    m_visitedLinkColor.SetColor(prefs->m_crVisitedLink);
    m_hoverLinkColor.SetColor(prefs->m_crHoverLink);
    m_nHostKind = prefs->m_nHostChoice;
    m_frameSet.Reset();
    m_bBuildingForWeb = FALSE;
    m_bBuildCancelled = FALSE;
    m_strHomePageUrl.Empty();
    m_bStackWritten = FALSE;
    m_strPreviewFileName.Empty();
    m_bLoadModified = FALSE;
    m_bOldPageStorage = FALSE;
    m_bIgnoreMissingFiles = FALSE;
    m_bSameAsLoad = TRUE;
    m_reopenIds.clear();
    m_nPageNumber = 0;
}

// Setters that mark the project modified.

void CWebSiteDoc::SetAuthor(const char* text) {
    m_strAuthor = text;
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetSearchKeywords(const char* text) {
    m_strSearchKeywords = text;
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetSearchDescription(const char* text) {
    m_strSearchDescription = text;
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetUseHTML40(BOOL on) {
    m_bUseHTML40 = on;
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetUseTableLayout(BOOL on) {
    m_bUseTables = on;
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetUsePNG(BOOL on) {
    m_bUsePNG = on;
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetSuppressScriptErrors(BOOL on) {
    m_bSuppressScriptErrors = on;
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetUploadLocation(BOOL asRoot) {
    m_bUploadAsRoot = asRoot;
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetLinkColor(COLORREF color) {
    m_linkColor.SetColor(color);
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetVisitedLinkColor(COLORREF color) {
    m_visitedLinkColor.SetColor(color);
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetHoverLinkColor(COLORREF color) {
    m_hoverLinkColor.SetColor(color);
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetPageSize(int cx, int cy) {
    if (cx > 0 && cy > 0)
        m_sizePage = CSize(cx, cy);
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetMarginGuides(int cx, int cy) {
    if (cx >= 0 && cy >= 0)
        m_sizeMargins = CSize(cx, cy);
    SetModifiedFlag(TRUE);
}

void CWebSiteDoc::SetAutoSizePages(BOOL) {
    m_bAutoSizePages = TRUE;
    SetModifiedFlag(TRUE);
}

// Null or an empty id clears the home page. An id that no page in the list has leaves the present
// home page as it was.
void CWebSiteDoc::SetHomePage(const char* pageId) {
    if (!pageId || !*pageId)
        m_strHomePageId.Empty();
    else if (FindPageByID(pageId) >= 0)
        m_strHomePageId = pageId;
    SetModifiedFlag(TRUE);
}

// The title is cleaned by the file naming rules in force at this moment; changing the rules later
// does not clean it again. Unlike the setters above, this one leaves the modified flag alone.
void CWebSiteDoc::SetSiteTitle(const char* title) {
    CString safe = title;
    RemoveUnsafeChars(safe, m_nFileNamingRules);
    m_strSiteTitle = safe;
    SetTitle(safe);
}

// Each side is brought into 6 to 144 separately, so 0 by 200 becomes 6 by 144. Reading a project
// relies on this as well.
void CWebSiteDoc::SetGridSize(int cx, int cy) {
    m_sizeGrid = CSize(std::clamp(cx, 6, 144), std::clamp(cy, 6, 144));
}

BOOL CWebSiteDoc::GetCenterPages() const {
    return m_frameSet.UsesFrames() ? FALSE : m_bCenterPages;
}

// Index 1 and any unknown index give 800 by 600. Index 7 gives 0 by 0, which sets no minimum
// height in FitWidthToTargetSize.
CSize CWebSiteDoc::GetTargetPageSize() const {
    switch (m_nTargetSizeIndex) {
    case 0:
        return {640, 480};
    case 2:
        return {1024, 768};
    case 3:
        return {1152, 864};
    case 4:
        return {1280, 768};
    case 5:
        return {1280, 1024};
    case 6:
        return {1600, 1200};
    case 7:
        return {0, 0};
    default:
        return {800, 600};
    }
}

// Picks the first step whose limit lies above cx, stores its target index and returns the width of
// that step with at least the height of that target. A width of 700 is below 800, so index 1 is
// stored and the result is 780 wide and at least 600 high. The limits are exclusive: 640 already
// goes to the 800 step. From 1600 up no step matches, so the width and the stored index stay as
// they are.
CSize CWebSiteDoc::FitWidthToTargetSize(int cx, int cy) {
    static const struct {
        int below;
        int index;
        int width;
    } kSteps[] = {{640, 0, 640},   {800, 1, 780},   {1024, 2, 1004},
                  {1152, 3, 1132}, {1280, 4, 1260}, {1600, 6, 1580}};
    int width = cx;
    for (const auto& step : kSteps) {
        if (cx < step.below) {
            m_nTargetSizeIndex = step.index;
            width = step.width;
            break;
        }
    }
    return CSize(width, std::max<LONG>(cy, GetTargetPageSize().cy));
}

// An entry carries its own flag, so a changed page makes the project modified even when no setting
// was touched.
BOOL CWebSiteDoc::IsModified() {
    if (m_bModified)
        return TRUE;
    for (CObject* ob : m_pageList)
        if (static_cast<CDocListEntry*>(ob)->m_bModified)
            return TRUE;
    return FALSE;
}

// Frames are numbered 0 header, 1 navigation, 2 footer. On FALSE pageName is left untouched. The
// range test has to stay ahead of the array lookup.
BOOL CWebSiteDoc::GetFramePage(int frame, CString& pageName) const {
    const CFrameObject& f = m_frameSet;
    const BOOL added[] = {f.HasHeader(), f.HasNav(), f.HasFooter()};
    if (frame < 0 || frame > 2 || !added[frame])
        return FALSE;
    pageName = frame == 0 ? f.GetHeaderPage() : frame == 1 ? f.GetNavPage() : f.GetFooterPage();
    return TRUE;
}

// The site-information record.

void CWebSiteDoc::SerializePageList(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_pageList.GetSize()));
        for (CObject* ob : m_pageList)
            ar << ob;
        return;
    }
    DWORD count = ar.ReadCount();
    // Every entry takes at least a class-index tag and its three smallest fields.
    ar.CheckAvailable(count, 2 + 4 + 1 + 1);
    // Entries are held here until the whole list has been read, so a throw halfway frees them and
    // leaves the present page list intact.
    std::vector<std::unique_ptr<CDocListEntry>> read;
    read.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        // The archive can hand back an object it has already read. Storing that pointer twice
        // would give it two owners and delete it twice, hence the comparison before it is taken
        // over.
        CObject* ob = ar.ReadObject(RUNTIME_CLASS(CDocListEntry));
        // An entry may appear once; a back reference or an empty slot means a damaged list.
        for (const auto& earlier : read)
            if (earlier.get() == ob)
                AfxThrowArchiveException(CArchiveException::badIndex);
        if (!ob)
            AfxThrowArchiveException(CArchiveException::badIndex);
        read.emplace_back(static_cast<CDocListEntry*>(ob));
    }
    // Nothing read from the archive can fail from here on, so the old entries can go and ownership
    // passes to the page list.
    ClearPageList();
    for (auto& entry : read)
        m_pageList.Add(entry.release());
}

void CWebSiteDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_nVersion = kSiteInfoVersion;
        ar << m_nVersion << m_strSiteTitle << m_nReserved1 << m_strAuthor << m_strSearchKeywords
           << m_strSearchDescription << static_cast<LONG>(m_bUseHTML40) << static_cast<LONG>(m_bUsePNG)
           << static_cast<LONG>(m_bUseTables) << static_cast<LONG>(m_bSuppressScriptErrors)
           << static_cast<LONG>(m_bUploadAsRoot) << m_sizePage << m_sizeMargins
           << static_cast<LONG>(m_bAutoSizePages);
        m_linkColor.Serialize(ar);
        m_visitedLinkColor.Serialize(ar);
        ar << m_strHomePageId;
        SerializePageList(ar);
        m_frameSet.Serialize(ar);
        ar << m_nReserved3 << static_cast<LONG>(m_bCenterPages) << static_cast<LONG>(m_nHostKind)
           << static_cast<LONG>(m_nTargetSizeIndex) << m_sizeGrid << static_cast<LONG>(m_bSnapToGrid)
           << static_cast<LONG>(m_nHomePageKind) << static_cast<LONG>(m_nFileNamingRules) << m_strBackupFolder
           << static_cast<LONG>(m_bBackupOnSave) << static_cast<LONG>(m_bConvertRedFonts)
           << static_cast<LONG>(m_bConvertYellowFonts) << static_cast<LONG>(m_bKeepThinGraphics)
           << m_nReserved2 << m_strEmailPagePath;
        ar << static_cast<DWORD>(m_attachedFiles.GetSize());
        for (const CString& file : m_attachedFiles)
            ar << file;
        return;
    }

    // Flags and small numbers are stored as LONG, so each is read at that width and then narrowed
    // to int.
    auto readInt = [&ar]() {
        LONG value = 0;
        ar >> value;
        return static_cast<int>(value);
    };
    m_bConversionCancelled = 0;
    DWORD version = 0;
    ar >> version;
    // A later version's layout is unknown: its fields would be misread.
    if (version > kSiteInfoVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_nVersion = version;
    // Declining leaves the remaining fields unread and raises no exception; only the flag tells
    // this apart from a complete read.
    if (version < 19 && GetProjectHost().AskConvertOldProject() != IDOK) {
        m_bConversionCancelled = 1;
        return;
    }
    ar >> m_strSiteTitle >> m_nReserved1 >> m_strAuthor >> m_strSearchKeywords >> m_strSearchDescription;
    m_bUseHTML40 = readInt();
    m_bUsePNG = readInt();
    m_bUseTables = readInt();
    // The two options exclude each other when a file has both set, and HTML 4.0 wins.
    if (m_bUseHTML40 && m_bUseTables)
        m_bUseTables = FALSE;
    m_bSuppressScriptErrors = readInt();
    m_bUploadAsRoot = version >= 15 ? readInt() : FALSE;
    ar >> m_sizePage >> m_sizeMargins;
    // The stored auto-size value is read only to keep the stream in step; the option is on
    // whatever the file says.
    readInt();
    m_bAutoSizePages = TRUE;
    m_linkColor.Serialize(ar);
    m_visitedLinkColor.Serialize(ar);
    ar >> m_strHomePageId;
    SerializePageList(ar);
    // Each version test below must match the point where its field entered the format, or all
    // later fields shift. A version 17 file, for example, has the frame set and the centring
    // option, but gets host kind 1 and home page kind 0 without reading them.
    if (version > 15)
        m_frameSet.Serialize(ar);
    m_frameSet.CheckFramePages();
    m_nReserved3 = version > 15 ? readInt() : 0;
    m_bCenterPages = version > 16 ? readInt() : FALSE;
    m_nHostKind = version > 17 ? readInt() : 1;
    if (version < 14)
        m_bOldPageStorage = TRUE;
    if (version <= 18) {
        m_nHomePageKind = 0;
    } else {
        m_nTargetSizeIndex = readInt();
        CSize grid;
        ar >> grid;
        // A grid outside the range the views can draw is brought into it.
        SetGridSize(grid.cx, grid.cy);
        m_bSnapToGrid = readInt();
        m_nHomePageKind = readInt();
        m_nFileNamingRules = readInt();
    }
    if (version > 19) {
        ar >> m_strBackupFolder;
        m_bBackupOnSave = readInt();
    }
    if (version > 21) {
        m_bConvertRedFonts = readInt();
        m_bConvertYellowFonts = readInt();
    }
    // Files up to version 22 get these values, which differ from the FALSE and 1 of a new project.
    m_bKeepThinGraphics = TRUE;
    m_nReserved2 = 0;
    if (version > 22) {
        m_bKeepThinGraphics = readInt();
        ar >> m_nReserved2;
    }
    // Files are appended below, so names already in the list must go first, also for versions that
    // store none.
    m_attachedFiles.RemoveAll();
    if (version > 23) {
        ar >> m_strEmailPagePath;
        DWORD count = 0;
        ar >> count;
        // A damaged count is caught before the loop, as every stored string takes at least one
        // byte.
        ar.CheckAvailable(count, 1);
        for (DWORD i = 0; i < count; ++i) {
            CString file;
            ar >> file;
            m_attachedFiles.Add(file);
        }
    }
    // The values now have the current layout, whatever version was read.
    m_nVersion = kSiteInfoVersion;
}
