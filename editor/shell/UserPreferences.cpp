/*
 * Moves the editor's settings between the profile and the public fields of one object created on
 * first use. Load fills the fields, replaces an unusable recent-list capacity, last folder or
 * window rectangle, and builds the recent-file list; Save writes the fields back under the same
 * keys. The dock state of the two bars bypasses the fields and goes straight between the profile
 * and the bars. The screen size is shared by all instances and has to be set before Load, which
 * tests the stored window rectangle against it.
 */
#include "UserPreferences.h"

#include "AppProfile.h"

#include "editor/res/StringIds.h"
#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/StringTable.h"
#include "platform/store/Folders.h"
#include "platform/store/Profile.h"

#include <cstring>
#include <unistd.h>

namespace {
const char* const kSection = "UserPreferences";
constexpr size_t kPlacementBytes = 24;
constexpr int kDefaultRecentCapacity = 8;
// The framework keeps at most this many recent files; a larger stored capacity is damage.
constexpr int kMaxRecentCapacity = 16;

CSize g_screenSize;
std::unique_ptr<CUserPreferences> g_preferences;

// Writes the low byte first whatever the machine's own byte order, so the record stays portable.
// The unsigned copy keeps the shifts well defined for negative coordinates: -2 is stored as FE FF
// FF FF. The vector must already reach offset + 4 bytes.
void PutLong(std::vector<BYTE>& data, size_t offset, LONG value) {
    auto v = static_cast<DWORD>(value);
    for (int i = 0; i < 4; ++i)
        data[offset + static_cast<size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
}

// Inverse of PutLong. It does no length check, so the caller makes sure that four bytes exist at
// the offset, as ReadPlacementRecord does with its size test.
LONG GetLong(const std::vector<BYTE>& data, size_t offset) {
    DWORD v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<DWORD>(data[offset + static_cast<size_t>(i)]) << (8 * i);
    return static_cast<LONG>(v);
}

// Exactly one of the four side bits must be set; 0 and combinations such as 0x3000 are refused.
bool IsDockSide(DWORD side) {
    return side == 0x1000 || side == 0x2000 || side == 0x4000 || side == 0x8000;
}

// The dock side archived as a one-byte 0 and the 32-bit side; FALSE for a record that cannot be one.
BOOL ReadDockSide(const std::vector<BYTE>& data, DWORD& side) {
    // An exception raised while reading a damaged record ends as FALSE. The output is assigned
    // only after the value has passed the check, so the caller's variable keeps its old content on
    // failure.
    try {
        CMemFile file(data.data(), data.size());
        CArchive ar(&file, CArchive::load);
        BYTE zero = 0;
        DWORD value = 0;
        ar >> zero >> value;
        if (!IsDockSide(value))
            return FALSE;
        side = value;
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    }
}

std::vector<BYTE> WriteDockSide(DWORD side) {
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, 4096);
        // The leading zero byte matches the one ReadDockSide reads and discards; the two must
        // change together or stored sides no longer read back.
        ar << static_cast<BYTE>(0) << side;
        // Closing pushes the archive's buffered bytes into the memory file, so it has to happen
        // before Detach takes the file's buffer.
        ar.Close();
    }
    return file.Detach();
}

CString NormalizeFolder(const CString& path) {
    CString folder = path;
    folder.Replace('\\', '/');
    return folder;
}
} // namespace

CUserPreferences::CUserPreferences(CAppProfile& profile) : m_profile(profile) {}

CUserPreferences::~CUserPreferences() = default;

void CUserPreferences::SetScreenSize(CSize size) {
    g_screenSize = size;
}

CSize CUserPreferences::GetScreenSize() {
    return g_screenSize;
}

// Bytes 0 to 3 stay zero; the maximized flag follows at 4, then left, top, right and bottom at 8,
// 12, 16 and 20, four bytes each, which makes 24.
std::vector<BYTE> CUserPreferences::MakePlacementRecord(BOOL maximized, const CRect& rect) {
    std::vector<BYTE> data(kPlacementBytes, 0);
    PutLong(data, 4, maximized);
    PutLong(data, 8, rect.left);
    PutLong(data, 12, rect.top);
    PutLong(data, 16, rect.right);
    PutLong(data, 20, rect.bottom);
    return data;
}

BOOL CUserPreferences::ReadPlacementRecord(const std::vector<BYTE>& data, BOOL& maximized, CRect& rect) {
    // Only a short record is refused; a longer one is read and its extra bytes are ignored.
    if (data.size() < kPlacementBytes)
        return FALSE;
    maximized = GetLong(data, 4);
    rect = CRect(GetLong(data, 8), GetLong(data, 12), GetLong(data, 16), GetLong(data, 20));
    return TRUE;
}

// Tests the stored folder by entering it, so success also changes the current directory of the
// whole process. An empty, relative or unreachable path empties the field, which Load takes as the
// sign to fall back. "C:\Sites" becomes "C:/Sites", fails the test for a leading slash and is
// emptied.
BOOL CUserPreferences::ValidateLastDir() {
    // Paths are case-sensitive here: the folder is entered as stored, never changed in case.
    m_strLastDir = NormalizeFolder(m_strLastDir);
    if (m_strLastDir.IsEmpty() || m_strLastDir[0] != '/' || ::chdir(m_strLastDir.c_str()) != 0) {
        m_strLastDir.Empty();
        return FALSE;
    }
    return TRUE;
}

void CUserPreferences::Load() {
    CAppProfile& p = m_profile;
    m_nPlaySounds = static_cast<int>(p.GetProfileInt(kSection, "PlaySounds", 1));
    // Load and Save must use this exact key spelling, or the stored value is no longer found and
    // the default of 1 comes back.
    m_nThumbnailSize = static_cast<int>(p.GetProfileInt(kSection, "ThumnailSize", 1));
    m_crHighlight = p.GetProfileInt(kSection, "HighlightColor", 255);
    m_nWhatToHighlight = static_cast<int>(p.GetProfileInt(kSection, "WhatToHighlight", 0));
    m_strLastDir = p.GetProfileString(kSection, "lastDir", "");
    m_nHostChoice = static_cast<int>(p.GetProfileInt(kSection, "Brellin", 0));
    m_bHostingNoticeSeen = static_cast<int>(p.GetProfileInt(kSection, "BrellinRecovery", 0));
    m_bTimeSaveOn = static_cast<int>(p.GetProfileInt(kSection, "TimeSaveOn", 0));
    m_nTimeSaveInterval = static_cast<int>(p.GetProfileInt(kSection, "TimeSaveInc", 0));
    m_bDrawOffscreen = static_cast<int>(p.GetProfileInt(kSection, "DrawOffscreen", 0));
    m_bShowOpeningDlg = static_cast<int>(p.GetProfileInt(kSection, "ShowOpeningDlg", 0));
    m_bResample = static_cast<int>(p.GetProfileInt(kSection, "Resample", 0));
    m_crLink = p.GetProfileInt(kSection, "LinkColor", 255);
    m_crHoverLink = p.GetProfileInt(kSection, "HoverLinkColor", 255);
    m_crVisitedLink = p.GetProfileInt(kSection, "VisitedLinkColor", 255);
    m_bVisitedLinkUnderline = static_cast<int>(p.GetProfileInt(kSection, "visitedLinkUnderline", 0));
    m_bHoverLinkUnderline = static_cast<int>(p.GetProfileInt(kSection, "hoverLinkUnderline", 0));
    m_bUnvisitedLinkUnderline = static_cast<int>(p.GetProfileInt(kSection, "unvisitedLinkUnderline", 0));
    m_bReopenPages = static_cast<int>(p.GetProfileInt(kSection, "OpenPages", 0));
    m_bMakeBackup = static_cast<int>(p.GetProfileInt(kSection, "MakeBackup", 0));
    m_nUndoLimit = static_cast<int>(p.GetProfileInt(kSection, "NumUndoRedo", 0));
    m_nUndoType = static_cast<int>(p.GetProfileInt(kSection, "UndoType", 0));
    m_nMRUMax = static_cast<int>(p.GetProfileInt(kSection, "MRUMax", 0));
    m_bDupeAddAnchor = static_cast<int>(p.GetProfileInt(kSection, "DupeAddAnchor", 0));

    // A missing value reads as 0 and becomes 8, as does a stored 40; 16 still passes. This has to
    // come before the count and the list below, which both take the capacity from this field.
    if (m_nMRUMax <= 0 || m_nMRUMax > kMaxRecentCapacity)
        m_nMRUMax = kDefaultRecentCapacity;

    if (!m_strLastDir.IsEmpty())
        ValidateLastDir();
    // Reached when nothing was stored or when validation has just emptied the field. The documents
    // folder goes through the same test, so the field ends up either as a folder that could be
    // entered or empty.
    if (m_strLastDir.IsEmpty()) {
        GetSpecialFolder(m_strLastDir, CSIDL_PERSONAL, TRUE);
        ValidateLastDir();
    }

    m_nMRUCount = static_cast<int>(p.GetProfileInt(kSection, "MRUCount", m_nMRUMax));

    m_pRecentFileList = std::make_unique<CRecentFileList>(
        0, LoadStringById(IDS_RECENT_FILE_SECTION), LoadStringById(IDS_RECENT_FILE_ENTRY), m_nMRUMax, 30);
    m_pRecentFileList->ReadList(p);

    std::vector<BYTE> placement;
    BOOL maximized = TRUE;
    CRect rect;
    if (p.GetProfileBinary(kSection, "MainFrame", placement) &&
        ReadPlacementRecord(placement, maximized, rect)) {
        m_bMainFrameMaximized = maximized;
        CRect visible;
        // The rectangle is kept unclipped when at least 10 by 10 pixels of it lie on the screen,
        // otherwise it is replaced by an empty one. On a screen 1920 wide, a window from 1915 to
        // 2500 shows 5 pixels and is dropped; one from 1900 shows 20 and, if tall enough, is kept.
        // With the screen size still (0, 0) no rectangle passes.
        visible.IntersectRect(rect, CRect(0, 0, g_screenSize.cx, g_screenSize.cy));
        m_rectMainFrame = (visible.Width() < 10 || visible.Height() < 10) ? CRect() : rect;
    } else {
        // Missing, or shorter than a whole record: as on a first start.
        m_bMainFrameMaximized = TRUE;
        m_rectMainFrame = CRect();
    }
}

void CUserPreferences::Save() {
    // The capacity is stored as 8 whatever was loaded. The field changes too, so a
    // ClearRecentFiles after a save builds a list of 8, while the list already in memory is left
    // alone.
    m_nMRUMax = kDefaultRecentCapacity;
    CAppProfile& p = m_profile;
    p.WriteProfileInt(kSection, "PlaySounds", m_nPlaySounds);
    p.WriteProfileInt(kSection, "ThumnailSize", m_nThumbnailSize);
    p.WriteProfileInt(kSection, "HighlightColor", static_cast<int>(m_crHighlight));
    p.WriteProfileInt(kSection, "WhatToHighlight", m_nWhatToHighlight);
    p.WriteProfileString(kSection, "lastDir", m_strLastDir);
    p.WriteProfileInt(kSection, "MRUCount", m_nMRUCount);
    p.WriteProfileInt(kSection, "Brellin", m_nHostChoice);
    p.WriteProfileInt(kSection, "BrellinRecovery", m_bHostingNoticeSeen);
    p.WriteProfileInt(kSection, "TimeSaveOn", m_bTimeSaveOn);
    p.WriteProfileInt(kSection, "TimeSaveInc", m_nTimeSaveInterval);
    p.WriteProfileInt(kSection, "DrawOffscreen", m_bDrawOffscreen);
    p.WriteProfileInt(kSection, "ShowOpeningDlg", m_bShowOpeningDlg);
    p.WriteProfileInt(kSection, "Resample", m_bResample);
    p.WriteProfileInt(kSection, "VisitedLinkColor", static_cast<int>(m_crVisitedLink));
    p.WriteProfileInt(kSection, "LinkColor", static_cast<int>(m_crLink));
    p.WriteProfileInt(kSection, "HoverLinkColor", static_cast<int>(m_crHoverLink));
    p.WriteProfileInt(kSection, "visitedLinkUnderline", m_bVisitedLinkUnderline);
    p.WriteProfileInt(kSection, "hoverLinkUnderline", m_bHoverLinkUnderline);
    p.WriteProfileInt(kSection, "unvisitedLinkUnderline", m_bUnvisitedLinkUnderline);
    p.WriteProfileInt(kSection, "NumUndoRedo", m_nUndoLimit);
    p.WriteProfileInt(kSection, "UndoType", m_nUndoType);
    p.WriteProfileInt(kSection, "OpenPages", m_bReopenPages);
    p.WriteProfileInt(kSection, "MakeBackup", m_bMakeBackup);
    p.WriteProfileInt(kSection, "DupeAddAnchor", m_bDupeAddAnchor);
    p.WriteProfileInt(kSection, "MRUMax", m_nMRUMax);
    // The list exists only after Load or ClearRecentFiles; a save before either leaves the stored
    // list untouched.
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList(p);
    // The record is built from the fields and not from a window, so they must be current before
    // Save runs.
    std::vector<BYTE> placement = MakePlacementRecord(m_bMainFrameMaximized, m_rectMainFrame);
    p.WriteProfileBinary(kSection, "MainFrame", placement.data(), static_cast<UINT>(placement.size()));
}

// Replaces the list object instead of emptying it, so a pointer obtained earlier from
// GetRecentFileList is no longer valid.
void CUserPreferences::ClearRecentFiles() {
    m_pRecentFileList = std::make_unique<CRecentFileList>(
        0, LoadStringById(IDS_RECENT_FILE_SECTION), LoadStringById(IDS_RECENT_FILE_ENTRY), m_nMRUMax, 30);
    m_pRecentFileList->WriteList(m_profile);
}

// Works in passes over both bars: store the sides, dock, ask for saved sizes, then set the
// stacking order. Either bar may be null and is then skipped.
void CUserPreferences::LoadBarState(IBarStateFrame& frame, IDockedBarState* galleryBar,
                                    IDockedBarState* pageListBar) {
    frame.LoadToolBarState("ToolBarState");
    std::vector<BYTE> data;
    DWORD side = 0;
    // A missing or damaged record leaves the bar with the side it already has. The variables are
    // reused for the second bar, but a side is stored only after its own record was read, so the
    // first bar's side cannot leak into the second.
    if (galleryBar && m_profile.GetProfileBinary(kSection, "Gallery", data) && ReadDockSide(data, side))
        galleryBar->StoreDockSide(side);
    if (pageListBar && m_profile.GetProfileBinary(kSection, "PageList", data) && ReadDockSide(data, side))
        pageListBar->StoreDockSide(side);

    // Any value but 0, or no value, puts the gallery first; SaveBarState writes 0 when the page
    // list was on top.
    bool galleryFirst = m_profile.GetProfileInt(kSection, "Yurtle", 1) != 0;
    IDockedBarState* first = galleryFirst ? galleryBar : pageListBar;
    IDockedBarState* second = galleryFirst ? pageListBar : galleryBar;
    for (IDockedBarState* bar : {first, second}) {
        if (bar)
            bar->SetDockSide(bar->GetDockSide(), TRUE);
    }
    // A separate pass, so both bars are docked before a hidden one is asked for its saved size.
    for (IDockedBarState* bar : {first, second}) {
        if (bar && !bar->IsBarVisible())
            bar->RequestSavedSize();
    }
    // The first bar ends on top, so the order saved at exit is the order restored here.
    for (IDockedBarState* bar : {second, first}) {
        if (bar)
            bar->RaiseToTop();
    }
}

void CUserPreferences::SaveBarState(IBarStateFrame& frame, IDockedBarState* galleryBar,
                                    IDockedBarState* pageListBar) {
    frame.SaveToolBarState("ToolBarState");
    if (galleryBar) {
        std::vector<BYTE> data = WriteDockSide(galleryBar->GetDockSide());
        m_profile.WriteProfileBinary(kSection, "Gallery", data.data(), static_cast<UINT>(data.size()));
    }
    if (pageListBar) {
        std::vector<BYTE> data = WriteDockSide(pageListBar->GetDockSide());
        m_profile.WriteProfileBinary(kSection, "PageList", data.data(), static_cast<UINT>(data.size()));
    }
    // Only a page list found on top writes 0. The gallery on top, or no bar at all, writes 1,
    // which is also the default on loading.
    const IDockedBarState* top = frame.FirstInZOrder(galleryBar, pageListBar);
    m_profile.WriteProfileInt(kSection, "Yurtle", top && top == pageListBar ? 0 : 1);
}

void CUserPreferences::GetSpecialFolder(CString& path, int csidl, BOOL fallBack) {
    path = GetShellFolder(csidl);
    if (!path.IsEmpty()) {
        // The length test keeps the root folder "/" from turning into an empty path; "/data/docs/"
        // becomes "/data/docs".
        if (path.GetLength() > 1 && (path[path.GetLength() - 1] == '/' || path[path.GetLength() - 1] == '\\'))
            path = path.Left(path.GetLength() - 1);
        return;
    }
    path = fallBack ? GetProgramFolder() : CString();
}

void CUserPreferences::GetLastDir(CString& path) {
    // The fallback is kept in the field, so later calls and the next Save see the same folder. It
    // is not entered or tested here as it is in Load.
    if (m_strLastDir.IsEmpty())
        GetSpecialFolder(m_strLastDir, CSIDL_PERSONAL, TRUE);
    path = m_strLastDir;
}

void CUserPreferences::SetLastDir(const char* path, BOOL stripFileName) {
    CString folder = path ? path : "";
    if (stripFileName) {
        // Whichever separator comes last decides, so mixed paths work: "/a/b\c.htm" gives "/a/b".
        // "/c.htm" cuts at 0 and keeps the slash; a bare "c.htm" has no separator and stays whole.
        int cut = std::max(folder.ReverseFind('/'), folder.ReverseFind('\\'));
        if (cut == 0)
            folder = folder.Left(1); // a file in the root folder
        else if (cut > 0)
            folder = folder.Left(cut);
    } else if (folder.GetLength() > 1 &&
               (folder[folder.GetLength() - 1] == '/' || folder[folder.GetLength() - 1] == '\\')) {
        folder = folder.Left(folder.GetLength() - 1);
    }
    // Stored without a test that the folder exists; the check comes when a later Load reads it
    // back.
    m_strLastDir = folder;
}

CUserPreferences* GetUserPreferences() {
    // The pointer is set before Load runs, so a nested call during loading gets this same object
    // instead of starting a second load.
    if (!g_preferences) {
        g_preferences = std::make_unique<CUserPreferences>(GetAppProfile());
        g_preferences->Load();
    }
    return g_preferences.get();
}

void ResetUserPreferences() {
    // Pointers handed out earlier dangle after this, and changes not yet saved are lost, since
    // destruction writes nothing. The screen size survives because it lives outside the object.
    g_preferences.reset();
}
