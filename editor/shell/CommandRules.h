#pragma once
// When the main window's and the application's commands are enabled and ticked. The windows gather the
// state of the moment into CCommandState; the rules themselves need no window, so every rule can be
// checked against prepared states.

#include "platform/core/Types.h"

// Command ids of the main window and the application.
enum : UINT {
    ID_TIP_OF_THE_DAY = 251,
    ID_PAGELIST_ADD = 1034,
    ID_PAGELIST_PROPERTIES = 1119,
    ID_PAGELIST_DELETE_ACTIVE = 1193,
    ID_PAGELIST_DELETE_SELECTED = 1582,
    ID_SHOPPING_CART = 32771,
    ID_PREVIEW_SITE = 32783,
    ID_HIGHLIGHT_MULTIMEDIA = 32792,
    ID_HIGHLIGHT_LINKS = 32793,
    ID_HELP_CONTENTS = 32794,
    ID_WEB_GETTING_STARTED = 32795,
    ID_WEB_HOME = 32796,
    ID_WEB_SUPPORT = 32797,
    ID_WEB_HOSTING = 32798,
    ID_WEB_RESOURCES = 32799,
    ID_WEB_TUTORIALS = 32800,
    ID_DEBUG_SCAN_TEMPLATES = 32801,
    ID_SMALL_THUMBNAILS = 32802,
    ID_SAVE_SITE_TO_INTERNET = 32807,
    ID_VIEW_GALLERIES = 32811,
    ID_DEBUG_NOTHING = 32822,
    ID_OPEN_PAGE_NO_ADD = 32824,
    ID_CLOSE_PROJECT = 32825,
    ID_ADD_PAGE_TO_DOCUMENT = 32826,
    ID_MY_STUFF_GRAPHIC = 32828,
    ID_DEBUG_BUILD_BROWSER = 32830,
    ID_NEW_PROJECT = 32843,
    ID_OPEN_PROJECT = 32844,
    ID_SAVE_PROJECT = 32846,
    ID_SAVE_PROJECT_AS = 32847,
    ID_SOUND_FILE = 32853,
    ID_MY_LINKS_LINK = 32854,
    ID_NEW_PAGE = 32855,
    ID_DELETE_PAGE = 32856,
    ID_SITE_PROPERTIES = 32857,
    ID_VIEW_PAGE_LIST = 32875,
    ID_VIEW_FORMAT_TOOLBAR = 32876,
    ID_HIGHLIGHT_NONE = 32892,
    ID_HIGHLIGHT_TEXT_GRAPHICS = 32893,
    ID_HIGHLIGHT_OVERLAP = 32894,
    ID_SAVE_SITE_TO_DISK = 32896,
    ID_DEBUG_BROWSERS_FIRST = 32898,
    ID_DEBUG_BROWSERS_LAST = 32905,
    ID_DEBUG_THUMBNAIL_TEMPLATES = 32906,
    ID_DEBUG_BUILD_ARTWORK = 32907,
    ID_DUPLICATE_PAGE = 32985,
    ID_CLEAR_UNDO_LISTS = 32986,
    ID_PREVIEW_PAGE = 32988,
    ID_WHATS_NEW = 32995,
    ID_DOCUMENTATION = 32996,
    ID_OPEN_PAGE = 32998,
    ID_WEB_CONTENT = 33000,
    ID_WEB_CLIPART = 33001,
    ID_RENAME_PAGE = 33002,
    ID_HOME_PAGE = 33003,
    ID_PAGELIST_PAGE_PROPERTIES = 33004,
    ID_PAGELIST_CLOSE_PAGE = 33005,
    ID_PAGELIST_SAVE_TO_INTERNET = 33006,
    ID_PAGELIST_PREVIEW_PAGE = 33007,
    ID_DOWNLOAD_LINK = 33008,
    ID_MOVE_PAGE_UP = 33009,
    ID_MOVE_PAGE_DOWN = 33010,
    ID_CLOSE_ALL = 33024,
    ID_VIEW_LAYOUT_TOOLBAR = 33025,
    ID_ADD_PAGE_TO_TEMPLATES = 33027,
    ID_PROGRAM_PREFERENCES = 33053,
    ID_TRIAL_HOST_PAGE = 33056,
    ID_TRIAL_HOST_SITE = 33057,
    ID_WEB_FAQS = 33059,
    ID_WEB_ARTICLES = 33060,
    ID_WEB_NEWSLETTERS = 33061,
    ID_WEB_FORUM = 33062,
    ID_INCLUDE_IN_LINKS = 33063,
    ID_ABOUT_PAGE = 33070,
    ID_WEB_TEMPLATES = 33078,
    ID_SOUND_ON_OFF = 32791,
};

// Whether a bar exists and shows.
enum class BarState { Missing, Hidden, Shown };

// What the rules read, as it is at the moment of the update.
struct CCommandState {
    BOOL projectOpen = FALSE;    // the project holds at least one page
    BOOL pageViewActive = FALSE; // the active page window's view is a page view
    BOOL anyViewActive = FALSE;  // the active child has a view of any kind (a preview counts)
    BOOL pageViewPrinting = FALSE;
    BOOL rowSelected = FALSE;
    // The content kind of the gallery's current tab when it is the first tab of its kind; -1 otherwise.
    int currentFirstTabKind = -1;
    BOOL galleryVisible = FALSE;
    BOOL pageListVisible = FALSE;
    BarState formatToolBar = BarState::Missing;
    BarState layoutToolBar = BarState::Missing;
    int thumbnailSize = 1;
    int whatToHighlight = 0;
    int playSounds = 1;
    // The include-in-links flag of the selected row's page; -1 when no row is selected.
    int selectedRowInLinks = -1;
    // The active view is a page view that has a document (Add Page to Document).
    BOOL pageViewHasDocument = FALSE;
};

// What an update rule answers. A command that no rule answers follows its handler: enabled.
struct CCommandUpdate {
    bool answered = false;
    bool enabled = false;
    bool setCheck = false;
    bool checked = false;
    bool operator==(const CCommandUpdate&) const = default;
};

// The main window's rules.
CCommandUpdate GetFrameCommandUpdate(UINT id, const CCommandState& state);
// The application's rules (help, preferences, previews, pages, tip, version, print set-up).
CCommandUpdate GetAppCommandUpdate(UINT id, const CCommandState& state);
// Every id the main window handles, and every id the application handles.
const UINT* GetFrameCommandIds(int& count);
const UINT* GetAppCommandIds(int& count);
