#pragma once
// When the main window's and the application's commands are enabled and ticked. The windows gather the
// state of the moment into CCommandState; the rules themselves need no window, so every rule can be
// checked against prepared states.

#include "platform/core/Types.h"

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
