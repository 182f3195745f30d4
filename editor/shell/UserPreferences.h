#pragma once
// The editor's per-user settings: one object, loaded from the profile when first asked for and saved at
// exit (and by the commands that change a setting for good). Section "UserPreferences" holds most
// values; the recent-project list has its own section; "MainFrame" is the main window's placement as a
// 24-byte record.

#include "DockedBarState.h"
#include "RecentFileList.h"

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

class CAppProfile;

class CUserPreferences {
public:
    // Reads nothing yet; the profile stays the caller's.
    explicit CUserPreferences(CAppProfile& profile);
    ~CUserPreferences();
    CUserPreferences(const CUserPreferences&) = delete;
    CUserPreferences& operator=(const CUserPreferences&) = delete;

    void Load();
    void Save();
    // An empty recent list of the current capacity, written at once.
    void ClearRecentFiles();

    void LoadBarState(IBarStateFrame& frame, IDockedBarState* galleryBar, IDockedBarState* pageListBar);
    void SaveBarState(IBarStateFrame& frame, IDockedBarState* galleryBar, IDockedBarState* pageListBar);

    // A shell folder (CSIDL_ value) without a trailing separator; with the fall-back flag the program
    // folder when the folder cannot be found, else empty.
    static void GetSpecialFolder(CString& path, int csidl, BOOL fallBack);
    void GetLastDir(CString& path);
    // With stripFileName the path loses its last part; otherwise one trailing separator.
    void SetLastDir(const char* path, BOOL stripFileName);

    // The screen the window placement is checked against; (0, 0) until the window layer sets it.
    static void SetScreenSize(CSize size);
    static CSize GetScreenSize();

    // The placement record of "MainFrame"; FALSE (and nothing changed) for a record that is too short.
    static std::vector<BYTE> MakePlacementRecord(BOOL maximized, const CRect& rect);
    static BOOL ReadPlacementRecord(const std::vector<BYTE>& data, BOOL& maximized, CRect& rect);

    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

    // Fields, as the rest of the editor reads and changes them.
    int m_nPlaySounds = 1;
    int m_nThumbnailSize = 1;
    COLORREF m_crHighlight = 255;
    int m_nWhatToHighlight = 0;
    COLORREF m_crVisitedLink = 255;
    COLORREF m_crLink = 255;
    COLORREF m_crHoverLink = 255;
    int m_bVisitedLinkUnderline = 0;
    int m_bHoverLinkUnderline = 0;
    int m_bUnvisitedLinkUnderline = 0;
    int m_bDupeAddAnchor = 0;
    CString m_strLastDir;
    int m_nMRUCount = 0;
    int m_nMRUMax = 8;
    BOOL m_bMainFrameMaximized = TRUE;
    CRect m_rectMainFrame;
    int m_nHostChoice = 0;
    int m_bHostingNoticeSeen = 0;
    int m_bTimeSaveOn = 0;
    int m_nTimeSaveInterval = 0;
    int m_bDrawOffscreen = 0;
    int m_bShowOpeningDlg = 0;
    int m_bResample = 0;
    int m_nUndoLimit = 0;
    int m_nUndoType = 0;
    int m_bReopenPages = 0;
    int m_bMakeBackup = 0;

private:
    BOOL ValidateLastDir();

    CAppProfile& m_profile;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
};

// The one instance: the first call constructs it on the application profile and loads it.
CUserPreferences* GetUserPreferences();
// Drops the instance (tests); the next GetUserPreferences loads afresh.
void ResetUserPreferences();
