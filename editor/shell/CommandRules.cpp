/*
 * Decides from a prepared state snapshot whether a command is enabled and ticked. Each of the two
 * rule functions maps an id to an answer built by the small helpers, and an id without a rule gets
 * a default CCommandUpdate whose answered flag is false. The id tables are separate from the
 * switches, so a new command has to be added to its table and, if it needs a rule, to the matching
 * switch. Nothing here changes state, so the same id and snapshot give the same answer.
 */
#include "CommandRules.h"

#include "editor/res/CommandIds.h"
#include "platform/ui/StandardIds.h"

#include <iterator>

namespace {
// Answers the enabled state only; setCheck stays false, which tells the caller to leave the tick
// alone.
CCommandUpdate Enable(bool enabled) {
    CCommandUpdate u;
    u.answered = true;
    u.enabled = enabled;
    return u;
}

// Sets setCheck even when the item is to be unticked, because otherwise a false value in checked
// could not be told from no answer about the tick.
CCommandUpdate EnableAndTick(bool enabled, bool checked) {
    CCommandUpdate u = Enable(enabled);
    u.setCheck = true;
    u.checked = checked;
    return u;
}

// A bar toggle: ticked while the bar shows; without the bar the request goes on unanswered.
CCommandUpdate BarToggle(BarState bar) {
    // The default answer has enabled false but also answered false, so it must not be read as a
    // request to disable the command.
    if (bar == BarState::Missing)
        return CCommandUpdate{};
    return EnableAndTick(true, bar == BarState::Shown);
}

// The highlight commands act as a radio group: whatToHighlight holds one value, so at most one of
// them is ticked. The tick is still reported when no page view is active and the item is disabled.
CCommandUpdate Highlight(const CCommandState& s, int value) {
    return EnableAndTick(s.pageViewActive != FALSE, s.whatToHighlight == value);
}

// A gallery without a suitable current tab reports -1, which equals none of the kinds asked for
// here, so the commands that depend on a tab are disabled.
bool TabCurrent(const CCommandState& s, int kind) {
    return s.currentFirstTabKind == kind;
}

// Being listed here does not imply a rule: ID_WEB_TEMPLATES, ID_HELP_FINDER and ID_HELP_CONTENTS
// reach the default branch of GetFrameCommandUpdate and come back unanswered.
const UINT kFrameIds[] = {
    // File
    ID_NEW_PROJECT, ID_OPEN_PROJECT, ID_CLOSE_PROJECT, ID_SAVE_PROJECT, ID_SAVE_PROJECT_AS, ID_FILE_PRINT,
    ID_FILE_PRINT_SETUP,
    // View
    ID_VIEW_GALLERIES, ID_VIEW_PAGE_LIST, ID_VIEW_FORMAT_TOOLBAR, ID_VIEW_LAYOUT_TOOLBAR, ID_SMALL_THUMBNAILS,
    ID_HIGHLIGHT_NONE, ID_HIGHLIGHT_LINKS, ID_HIGHLIGHT_OVERLAP, ID_HIGHLIGHT_TEXT_GRAPHICS,
    ID_HIGHLIGHT_MULTIMEDIA, ID_SOUND_ON_OFF,
    // Edit, Window
    ID_CLEAR_UNDO_LISTS, ID_CLOSE_ALL,
    // Insert
    ID_MY_STUFF_GRAPHIC, ID_MY_LINKS_LINK, ID_DOWNLOAD_LINK, ID_SOUND_FILE, ID_WEB_CONTENT, ID_WEB_CLIPART,
    // Page and page list
    ID_NEW_PAGE, ID_PAGELIST_ADD, ID_DUPLICATE_PAGE, ID_DELETE_PAGE, ID_PAGELIST_DELETE_ACTIVE,
    ID_PAGELIST_DELETE_SELECTED, ID_HOME_PAGE, ID_PAGELIST_PREVIEW_PAGE, ID_TRIAL_HOST_PAGE,
    ID_PAGELIST_SAVE_TO_INTERNET, ID_ADD_PAGE_TO_TEMPLATES, ID_PAGELIST_CLOSE_PAGE, ID_RENAME_PAGE,
    ID_INCLUDE_IN_LINKS, ID_MOVE_PAGE_UP, ID_MOVE_PAGE_DOWN, ID_PAGELIST_PAGE_PROPERTIES,
    // WebSite
    ID_SAVE_SITE_TO_INTERNET, ID_TRIAL_HOST_SITE, ID_SAVE_SITE_TO_DISK, ID_SITE_PROPERTIES,
    ID_PAGELIST_PROPERTIES,
    // Help and web links
    ID_WHATS_NEW, ID_DOCUMENTATION, ID_ABOUT_PAGE, ID_WEB_GETTING_STARTED, ID_WEB_HOME, ID_WEB_SUPPORT,
    ID_WEB_HOSTING, ID_WEB_RESOURCES, ID_WEB_TUTORIALS, ID_WEB_TEMPLATES, ID_WEB_FAQS, ID_WEB_FORUM,
    ID_WEB_ARTICLES, ID_WEB_NEWSLETTERS, ID_SHOPPING_CART, ID_HELP_FINDER, ID_HELP_CONTENTS,
    // Debug
    ID_DEBUG_BUILD_BROWSER, ID_DEBUG_BROWSERS_FIRST, ID_DEBUG_BROWSERS_BACKGROUNDS, ID_DEBUG_BROWSERS_BUTTONS,
    ID_DEBUG_BROWSERS_SIGNS, ID_DEBUG_BROWSERS_DIVIDERS, ID_DEBUG_BROWSERS_PHOTOS,
    ID_DEBUG_BROWSERS_ANIMATIONS, ID_DEBUG_BROWSERS_LAST, ID_DEBUG_THUMBNAIL_TEMPLATES,
    ID_DEBUG_SCAN_TEMPLATES, ID_DEBUG_BUILD_ARTWORK, ID_DEBUG_NOTHING};

// ID_FILE_PRINT_SETUP is in both tables, but only the frame's switch has a rule for it.
const UINT kAppIds[] = {ID_HELP,      ID_PROGRAM_PREFERENCES, ID_PREVIEW_SITE,         ID_PREVIEW_PAGE,
                        ID_OPEN_PAGE, ID_OPEN_PAGE_NO_ADD,    ID_ADD_PAGE_TO_DOCUMENT, ID_TIP_OF_THE_DAY,
                        ID_APP_ABOUT, ID_FILE_PRINT_SETUP};
} // namespace

CCommandUpdate GetFrameCommandUpdate(UINT id, const CCommandState& s) {
    const bool project = s.projectOpen != FALSE;
    const bool row = s.rowSelected != FALSE;
    switch (id) {
    case ID_NEW_PROJECT:
    case ID_OPEN_PROJECT:
        // A project must be closed before another is created or opened, so these two are the exact
        // opposite of the project commands below.
        return Enable(!project);
    case ID_CLOSE_PROJECT:
    case ID_SAVE_PROJECT:
    case ID_SAVE_PROJECT_AS:
    case ID_WEB_CONTENT:
    case ID_WEB_CLIPART:
    case ID_TRIAL_HOST_PAGE:
    case ID_SAVE_SITE_TO_INTERNET:
    case ID_TRIAL_HOST_SITE:
    case ID_SAVE_SITE_TO_DISK:
    case ID_SITE_PROPERTIES:
        return Enable(project);
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_SETUP:
        // The printing flag counts only together with an active page view. A preview, with
        // anyViewActive set and pageViewActive clear, can be printed whatever the flag says; a
        // page view that is already printing cannot.
        return Enable(s.anyViewActive && !(s.pageViewActive && s.pageViewPrinting));

    case ID_VIEW_GALLERIES:
        // The galleries and the page list are always enabled and untick when hidden, unlike the
        // two toolbars, which may be missing altogether.
        return EnableAndTick(true, s.galleryVisible != FALSE);
    case ID_VIEW_PAGE_LIST:
        return EnableAndTick(true, s.pageListVisible != FALSE);
    case ID_VIEW_FORMAT_TOOLBAR:
        return BarToggle(s.formatToolBar);
    case ID_VIEW_LAYOUT_TOOLBAR:
        return BarToggle(s.layoutToolBar);
    case ID_SMALL_THUMBNAILS:
        // Size 0 is the small one; the default of 1 leaves the item unticked.
        return EnableAndTick(true, s.thumbnailSize == 0);
    case ID_HIGHLIGHT_NONE:
        // These numbers are the stored whatToHighlight values and do not follow the order of the
        // ids in the table, so they must not be renumbered to match it.
        return Highlight(s, 0);
    case ID_HIGHLIGHT_MULTIMEDIA:
        return Highlight(s, 1);
    case ID_HIGHLIGHT_LINKS:
        return Highlight(s, 2);
    case ID_HIGHLIGHT_OVERLAP:
        return Highlight(s, 3);
    case ID_HIGHLIGHT_TEXT_GRAPHICS:
        return Highlight(s, 4);
    case ID_SOUND_ON_OFF:
        return EnableAndTick(true, s.playSounds != 0);

    case ID_MY_STUFF_GRAPHIC:
        // The current tab has to be the first tab of its kind. A second tab of kind 6 is reported
        // as -1 and leaves this command disabled.
        return Enable(TabCurrent(s, 6));
    case ID_MY_LINKS_LINK:
    case ID_DOWNLOAD_LINK:
        return Enable(TabCurrent(s, 5));
    case ID_ADD_PAGE_TO_TEMPLATES:
        return Enable(TabCurrent(s, 8));
    case ID_SOUND_FILE:
        // Disabled in every state.
        return Enable(false);

    case ID_DELETE_PAGE:
        // Depends on the active page view, while the page list commands below depend on the
        // selected row; the two can refer to different pages.
        return Enable(s.pageViewActive != FALSE);
    case ID_PAGELIST_DELETE_SELECTED:
    case ID_HOME_PAGE:
    case ID_PAGELIST_PREVIEW_PAGE:
    case ID_PAGELIST_SAVE_TO_INTERNET:
    case ID_PAGELIST_CLOSE_PAGE:
    case ID_RENAME_PAGE:
    case ID_MOVE_PAGE_UP:
    case ID_MOVE_PAGE_DOWN:
    case ID_PAGELIST_PAGE_PROPERTIES:
        return Enable(row);
    case ID_INCLUDE_IN_LINKS:
        // Without a selected row the tick stays as it was.
        if (s.selectedRowInLinks < 0)
            return Enable(true);
        // A flag of 0 shows the item unticked and a positive value ticks it; the item is enabled
        // either way.
        return EnableAndTick(true, s.selectedRowInLinks != 0);

    case ID_CLEAR_UNDO_LISTS:
    case ID_CLOSE_ALL:
    case ID_NEW_PAGE:
    case ID_PAGELIST_ADD:
    case ID_DUPLICATE_PAGE:
    case ID_PAGELIST_DELETE_ACTIVE:
    case ID_PAGELIST_PROPERTIES:
    case ID_WHATS_NEW:
    case ID_DOCUMENTATION:
    case ID_ABOUT_PAGE:
    case ID_WEB_GETTING_STARTED:
    case ID_WEB_HOME:
    case ID_WEB_SUPPORT:
    case ID_WEB_HOSTING:
    case ID_WEB_RESOURCES:
    case ID_WEB_TUTORIALS:
    case ID_SHOPPING_CART:
    case ID_WEB_FAQS:
    case ID_WEB_FORUM:
    case ID_WEB_ARTICLES:
    case ID_WEB_NEWSLETTERS:
    case ID_DEBUG_BUILD_BROWSER:
    case ID_DEBUG_THUMBNAIL_TEMPLATES:
    case ID_DEBUG_SCAN_TEMPLATES:
    case ID_DEBUG_BUILD_ARTWORK:
    case ID_DEBUG_NOTHING:
        // These do not look at the state at all, so their handlers must cope with having no
        // project, page view or selected row.
        return Enable(true);
    default:
        // The range test covers the gallery debug ids without naming them, so any id placed
        // between the first and last values is enabled as well.
        if (id >= ID_DEBUG_BROWSERS_FIRST && id <= ID_DEBUG_BROWSERS_LAST)
            return Enable(true);
        // Downloadable Templates and the help file have no rule: their handler enables them.
        return CCommandUpdate{};
    }
}

// Answers far fewer ids than the frame does; print set-up is left unanswered here although the
// frame has a rule for it.
CCommandUpdate GetAppCommandUpdate(UINT id, const CCommandState& s) {
    switch (id) {
    case ID_HELP:
    case ID_PROGRAM_PREFERENCES:
        return Enable(true);
    case ID_PREVIEW_SITE:
    case ID_PREVIEW_PAGE:
    case ID_OPEN_PAGE:
    case ID_OPEN_PAGE_NO_ADD:
        return Enable(s.projectOpen != FALSE);
    case ID_ADD_PAGE_TO_DOCUMENT:
        // Needs a page view with a document rather than merely an open project, so it can be
        // disabled while the commands above are enabled.
        return Enable(s.pageViewHasDocument != FALSE);
    default:
        // Tip of the day, version information and print set-up follow their handlers.
        return CCommandUpdate{};
    }
}

// The returned pointer refers to a static table that the caller must not free; count is
// overwritten with the table's length.
const UINT* GetFrameCommandIds(int& count) {
    count = static_cast<int>(std::size(kFrameIds));
    return kFrameIds;
}

const UINT* GetAppCommandIds(int& count) {
    count = static_cast<int>(std::size(kAppIds));
    return kAppIds;
}
