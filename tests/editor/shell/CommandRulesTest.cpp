// The rules of the main window's and the application's commands, checked against prepared states: every
// command id with its enable and tick rule written out as the menus describe it, the text format
// toolbar's commands, the font size box, the idle cadence, the document and address routing, the help
// and web links, the version text and the text-format record.
#include "ShellFixture.h"

#include "editor/res/CommandIds.h"
#include "editor/shell/CommandRules.h"
#include "editor/shell/FormatCommands.h"
#include "editor/shell/PreviewUrl.h"
#include "editor/shell/ProgramIni.h"
#include "editor/shell/VersionInfo.h"
#include "editor/shell/WebLinks.h"
#include "editor/text/base/TextFormatState.h"
#include "platform/ui/StandardIds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {
// When a command is enabled, as the command table says it.
enum class Enabled {
    // These values are names for conditions on CCommandState; Expected below turns them into a
    // result, so a new value needs a branch there too.
    Always,
    Never,
    NoProject,
    ProjectOpen,
    PageView,
    // Holds for a view of another kind as well as a page view, but fails while the page view is
    // printing.
    AnyViewNotPrinting,
    RowSelected,
    // The three Tab values compare currentFirstTabKind with the number in their name.
    Tab5,
    Tab6,
    Tab8,
    NoRule, // no update rule: the handler's existence enables it
    // Enabled as long as the bar exists, shown or hidden. For a missing bar the update goes
    // unanswered.
    BarToggle,
    // Reads pageViewHasDocument alone, not whether the page view is active.
    PageViewWithDocument,
};
// What ticks it.
enum class Ticked {
    // None leaves the tick untouched, which is different from clearing it: the other values make
    // Expected set a tick state as well, except RowInLinks when no row gives an answer.
    None,
    Gallery,
    PageList,
    FormatBar,
    LayoutBar,
    SmallThumbs,
    Highlight,
    Sounds,
    RowInLinks
};

// One line of a rule table. The enable rule and the tick rule are independent, except that a
// BarToggle row must also name FormatBar or LayoutBar, since that is how its bar is chosen.
struct Rule {
    UINT id;
    Enabled enabled;
    Ticked ticked;
    int value; // the highlight value of a highlight command
};

// The set of ids here must equal the set GetFrameCommandIds returns, so a command added to the
// window needs a row as well. ID_FILE_PRINT_SETUP stands in this table and in the application's
// with different rules: here it depends on the active view, there it has no update rule.
const Rule kFrameRules[] = {
    {ID_NEW_PROJECT, Enabled::NoProject, Ticked::None, 0},
    {ID_OPEN_PROJECT, Enabled::NoProject, Ticked::None, 0},
    {ID_CLOSE_PROJECT, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_SAVE_PROJECT, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_SAVE_PROJECT_AS, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_FILE_PRINT, Enabled::AnyViewNotPrinting, Ticked::None, 0},
    {ID_FILE_PRINT_SETUP, Enabled::AnyViewNotPrinting, Ticked::None, 0},
    {ID_VIEW_GALLERIES, Enabled::Always, Ticked::Gallery, 0},
    {ID_VIEW_PAGE_LIST, Enabled::Always, Ticked::PageList, 0},
    {ID_VIEW_FORMAT_TOOLBAR, Enabled::BarToggle, Ticked::FormatBar, 0},
    {ID_VIEW_LAYOUT_TOOLBAR, Enabled::BarToggle, Ticked::LayoutBar, 0},
    {ID_SMALL_THUMBNAILS, Enabled::Always, Ticked::SmallThumbs, 0},
    {ID_HIGHLIGHT_NONE, Enabled::PageView, Ticked::Highlight, 0},
    {ID_HIGHLIGHT_MULTIMEDIA, Enabled::PageView, Ticked::Highlight, 1},
    {ID_HIGHLIGHT_LINKS, Enabled::PageView, Ticked::Highlight, 2},
    {ID_HIGHLIGHT_OVERLAP, Enabled::PageView, Ticked::Highlight, 3},
    {ID_HIGHLIGHT_TEXT_GRAPHICS, Enabled::PageView, Ticked::Highlight, 4},
    {ID_SOUND_ON_OFF, Enabled::Always, Ticked::Sounds, 0},
    {ID_CLEAR_UNDO_LISTS, Enabled::Always, Ticked::None, 0},
    {ID_CLOSE_ALL, Enabled::Always, Ticked::None, 0},
    {ID_MY_STUFF_GRAPHIC, Enabled::Tab6, Ticked::None, 0},
    {ID_MY_LINKS_LINK, Enabled::Tab5, Ticked::None, 0},
    {ID_DOWNLOAD_LINK, Enabled::Tab5, Ticked::None, 0},
    {ID_SOUND_FILE, Enabled::Never, Ticked::None, 0},
    {ID_WEB_CONTENT, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_WEB_CLIPART, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_NEW_PAGE, Enabled::Always, Ticked::None, 0},
    {ID_PAGELIST_ADD, Enabled::Always, Ticked::None, 0},
    {ID_DUPLICATE_PAGE, Enabled::Always, Ticked::None, 0},
    {ID_DELETE_PAGE, Enabled::PageView, Ticked::None, 0},
    {ID_PAGELIST_DELETE_ACTIVE, Enabled::Always, Ticked::None, 0},
    {ID_PAGELIST_DELETE_SELECTED, Enabled::RowSelected, Ticked::None, 0},
    {ID_HOME_PAGE, Enabled::RowSelected, Ticked::None, 0},
    {ID_PAGELIST_PREVIEW_PAGE, Enabled::RowSelected, Ticked::None, 0},
    {ID_TRIAL_HOST_PAGE, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_PAGELIST_SAVE_TO_INTERNET, Enabled::RowSelected, Ticked::None, 0},
    {ID_ADD_PAGE_TO_TEMPLATES, Enabled::Tab8, Ticked::None, 0},
    {ID_PAGELIST_CLOSE_PAGE, Enabled::RowSelected, Ticked::None, 0},
    {ID_RENAME_PAGE, Enabled::RowSelected, Ticked::None, 0},
    {ID_INCLUDE_IN_LINKS, Enabled::Always, Ticked::RowInLinks, 0},
    {ID_MOVE_PAGE_UP, Enabled::RowSelected, Ticked::None, 0},
    {ID_MOVE_PAGE_DOWN, Enabled::RowSelected, Ticked::None, 0},
    {ID_PAGELIST_PAGE_PROPERTIES, Enabled::RowSelected, Ticked::None, 0},
    {ID_SAVE_SITE_TO_INTERNET, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_TRIAL_HOST_SITE, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_SAVE_SITE_TO_DISK, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_SITE_PROPERTIES, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_PAGELIST_PROPERTIES, Enabled::Always, Ticked::None, 0},
    {ID_WHATS_NEW, Enabled::Always, Ticked::None, 0},
    {ID_DOCUMENTATION, Enabled::Always, Ticked::None, 0},
    {ID_ABOUT_PAGE, Enabled::Always, Ticked::None, 0},
    {ID_WEB_GETTING_STARTED, Enabled::Always, Ticked::None, 0},
    {ID_WEB_HOME, Enabled::Always, Ticked::None, 0},
    {ID_WEB_SUPPORT, Enabled::Always, Ticked::None, 0},
    {ID_WEB_HOSTING, Enabled::Always, Ticked::None, 0},
    {ID_WEB_RESOURCES, Enabled::Always, Ticked::None, 0},
    {ID_WEB_TUTORIALS, Enabled::Always, Ticked::None, 0},
    {ID_WEB_TEMPLATES, Enabled::NoRule, Ticked::None, 0},
    {ID_SHOPPING_CART, Enabled::Always, Ticked::None, 0},
    {ID_WEB_FAQS, Enabled::Always, Ticked::None, 0},
    {ID_WEB_FORUM, Enabled::Always, Ticked::None, 0},
    {ID_WEB_ARTICLES, Enabled::Always, Ticked::None, 0},
    {ID_WEB_NEWSLETTERS, Enabled::Always, Ticked::None, 0},
    {ID_HELP_FINDER, Enabled::NoRule, Ticked::None, 0},
    {ID_HELP_CONTENTS, Enabled::NoRule, Ticked::None, 0},
    {ID_DEBUG_BUILD_BROWSER, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_BROWSERS_FIRST, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_BROWSERS_BACKGROUNDS, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_BROWSERS_BUTTONS, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_BROWSERS_SIGNS, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_BROWSERS_DIVIDERS, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_BROWSERS_PHOTOS, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_BROWSERS_ANIMATIONS, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_BROWSERS_LAST, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_THUMBNAIL_TEMPLATES, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_SCAN_TEMPLATES, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_BUILD_ARTWORK, Enabled::Always, Ticked::None, 0},
    {ID_DEBUG_NOTHING, Enabled::Always, Ticked::None, 0},
};

// Checked against GetAppCommandUpdate and GetAppCommandIds in the same way as the table above. The
// states are shared by both tables, so a field added for one command is seen by the rules of both.
const Rule kAppRules[] = {
    {ID_HELP, Enabled::Always, Ticked::None, 0},
    {ID_PROGRAM_PREFERENCES, Enabled::Always, Ticked::None, 0},
    {ID_PREVIEW_SITE, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_PREVIEW_PAGE, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_OPEN_PAGE, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_OPEN_PAGE_NO_ADD, Enabled::ProjectOpen, Ticked::None, 0},
    {ID_ADD_PAGE_TO_DOCUMENT, Enabled::PageViewWithDocument, Ticked::None, 0},
    {ID_TIP_OF_THE_DAY, Enabled::NoRule, Ticked::None, 0},
    {ID_APP_ABOUT, Enabled::NoRule, Ticked::None, 0},
    {ID_FILE_PRINT_SETUP, Enabled::NoRule, Ticked::None, 0},
};

// The prepared states: each a name and the state the windows would report.
std::vector<std::pair<std::string, CCommandState>> PreparedStates() {
    // States are built by copying an earlier one and changing a few fields, so a change to an
    // early state reaches those derived from it. The name goes into the failure message, as the
    // state itself is not printed.
    std::vector<std::pair<std::string, CCommandState>> states;
    CCommandState none;
    states.emplace_back("no project", none);

    // One bar is shown and the other hidden, so that a mix-up of the two toggles shows as a wrong
    // tick.
    CCommandState open = none;
    open.projectOpen = TRUE;
    open.galleryVisible = TRUE;
    open.formatToolBar = BarState::Shown;
    open.layoutToolBar = BarState::Hidden;
    states.emplace_back("project open", open);

    CCommandState page = open;
    page.pageViewActive = TRUE;
    page.anyViewActive = TRUE;
    page.pageViewHasDocument = TRUE;
    // Of the five highlight commands just the one whose table value is 3 should be ticked; the
    // rows with 0, 1, 2 and 4 should be cleared.
    page.whatToHighlight = 3;
    page.thumbnailSize = 0;
    states.emplace_back("page view active", page);

    // Differs from the page view state in one flag, so the two print commands must turn off while
    // the page view commands stay on.
    CCommandState printing = page;
    printing.pageViewPrinting = TRUE;
    states.emplace_back("page view printing", printing);

    // Starts from the open project rather than from the page view: a view is active but
    // pageViewActive is not set. This separates the print commands, which accept any view, from
    // delete and highlight, which need a page view.
    CCommandState preview = open;
    preview.anyViewActive = TRUE;
    preview.playSounds = 0;
    states.emplace_back("preview view active", preview);

    CCommandState row = page;
    row.rowSelected = TRUE;
    row.selectedRowInLinks = 1;
    row.pageListVisible = TRUE;
    states.emplace_back("row selected, in links", row);

    // Takes the format bar away while the layout bar stays hidden, so one toggle must go
    // unanswered and the other must still be enabled without a tick.
    CCommandState rowOut = row;
    rowOut.selectedRowInLinks = 0;
    rowOut.formatToolBar = BarState::Missing;
    states.emplace_back("row selected, not in links, no format bar", rowOut);

    // Kinds 5, 6 and 8 each satisfy one of the Tab rules. Kind 3 satisfies none, so the commands
    // tied to a tab must all be disabled there.
    for (int kind : {5, 6, 8, 3}) {
        CCommandState tab = open;
        tab.currentFirstTabKind = kind;
        states.emplace_back("tab of kind " + std::to_string(kind) + " current", tab);
    }
    return states;
}

// Works out the answer from the table alone, without calling the code under test. The enable rule
// comes first because it may end the function: a command that gets no answer must not carry a tick
// either. The tick rule then adds to the same update.
CCommandUpdate Expected(const Rule& rule, const CCommandState& s) {
    CCommandUpdate u;
    u.answered = true;
    switch (rule.enabled) {
    case Enabled::Always:
        u.enabled = true;
        break;
    case Enabled::Never:
        u.enabled = false;
        break;
    case Enabled::NoProject:
        u.enabled = !s.projectOpen;
        break;
    case Enabled::ProjectOpen:
        u.enabled = s.projectOpen;
        break;
    case Enabled::PageView:
        u.enabled = s.pageViewActive;
        break;
    case Enabled::AnyViewNotPrinting:
        // In the printing state anyViewActive is still set, so it is the second half of the
        // condition that disables printing.
        u.enabled = s.anyViewActive && !s.pageViewPrinting;
        break;
    case Enabled::RowSelected:
        u.enabled = s.rowSelected;
        break;
    case Enabled::Tab5:
        u.enabled = s.currentFirstTabKind == 5;
        break;
    case Enabled::Tab6:
        u.enabled = s.currentFirstTabKind == 6;
        break;
    case Enabled::Tab8:
        u.enabled = s.currentFirstTabKind == 8;
        break;
    case Enabled::PageViewWithDocument:
        u.enabled = s.pageViewHasDocument;
        break;
    case Enabled::NoRule:
        // A default update stands for no answer, so the fields set at the top are dropped on
        // purpose.
        return CCommandUpdate{};
    case Enabled::BarToggle: {
        // Any tick rule other than FormatBar selects the layout bar here, so a BarToggle row with
        // a wrong tick rule would quietly be tested against that bar.
        BarState bar = rule.ticked == Ticked::FormatBar ? s.formatToolBar : s.layoutToolBar;
        if (bar == BarState::Missing)
            return CCommandUpdate{};
        u.enabled = true;
        break;
    }
    }
    switch (rule.ticked) {
    case Ticked::None:
        break;
    case Ticked::Gallery:
        u.setCheck = true;
        u.checked = s.galleryVisible;
        break;
    case Ticked::PageList:
        u.setCheck = true;
        u.checked = s.pageListVisible;
        break;
    case Ticked::FormatBar:
        u.setCheck = true;
        // A hidden bar gives an enabled command with a cleared tick. A missing one has already
        // returned above.
        u.checked = s.formatToolBar == BarState::Shown;
        break;
    case Ticked::LayoutBar:
        u.setCheck = true;
        u.checked = s.layoutToolBar == BarState::Shown;
        break;
    case Ticked::SmallThumbs:
        u.setCheck = true;
        u.checked = s.thumbnailSize == 0;
        break;
    case Ticked::Highlight:
        u.setCheck = true;
        // The highlight commands act as one group: whatToHighlight holds a single number, so at
        // most one of the values 0 to 4 in the table can match it.
        u.checked = s.whatToHighlight == rule.value;
        break;
    case Ticked::Sounds:
        u.setCheck = true;
        u.checked = s.playSounds != 0;
        break;
    case Ticked::RowInLinks:
        // Three outcomes: 1 sets the tick, 0 clears it, and a negative value leaves it alone
        // because setCheck stays false.
        u.setCheck = s.selectedRowInLinks >= 0;
        u.checked = s.selectedRowInLinks == 1;
        break;
    }
    return u;
}
} // namespace

// Compares whole updates, so a wrong answered flag or an unwanted tick fails as surely as a wrong
// enabled flag. Mismatches do not stop the loops; one run lists them with the command number and
// the state name.
TEST(CommandRules, EveryMainWindowCommandFollowsItsRuleInEveryPreparedState) {
    for (const auto& [name, state] : PreparedStates()) {
        for (const Rule& rule : kFrameRules) {
            EXPECT_EQ(GetFrameCommandUpdate(rule.id, state), Expected(rule, state))
                << "command " << rule.id << " in state \"" << name << "\"";
        }
    }
}

TEST(CommandRules, EveryApplicationCommandFollowsItsRule) {
    for (const auto& [name, state] : PreparedStates()) {
        for (const Rule& rule : kAppRules) {
            EXPECT_EQ(GetAppCommandUpdate(rule.id, state), Expected(rule, state))
                << "command " << rule.id << " in state \"" << name << "\"";
        }
    }
}

// Guards the two tests above against gaps. They visit just the ids in the tables, so a handled
// command without a row would pass unnoticed if the sets were not compared here.
TEST(CommandRules, TheHandledIdsAreExactlyTheTablesIds) {
    std::set<UINT> table;
    for (const Rule& rule : kFrameRules)
        table.insert(rule.id);
    int count = 0;
    const UINT* ids = GetFrameCommandIds(count);
    std::set<UINT> handled(ids, ids + count);
    EXPECT_EQ(handled, table);
    // The set has already merged duplicates, so a list that names an id twice has a count larger
    // than the set's size.
    EXPECT_EQ(static_cast<size_t>(count), handled.size()) << "an id is listed twice";

    std::set<UINT> appTable;
    for (const Rule& rule : kAppRules)
        appTable.insert(rule.id);
    // The same variable receives the new count, so it must be read after this call and not be
    // carried over from the frame's list.
    ids = GetAppCommandIds(count);
    EXPECT_EQ(std::set<UINT>(ids, ids + count), appTable);
    // Commands that belong to neither are left alone.
    CCommandState s;
    for (UINT other : std::initializer_list<UINT>{ID_FORMAT_BOLD, ID_EDIT_CUT, ID_SNAP_TO_GRID,
                                                  ID_CLOSE_WINDOW, ID_APP_EXIT})
        EXPECT_FALSE(GetFrameCommandUpdate(other, s).answered) << other;
}

// The text format toolbar.

TEST(FormatCommands, UpdateRulesReadTheTextsFormat) {
    // Left without any call, so its attributes keep the undetermined state -1. In the other record
    // 1 means on, 0 off and 2 mixed, as the cases below show.
    CTextFormatState undetermined;
    CTextFormatState editing;
    editing.SetBold(1);
    editing.SetItalic(0);
    editing.SetUnderline(2);
    // An alignment is stored as the id of its command together with a state, so Center can be
    // ticked while Left is enabled without a tick.
    editing.SetAlignment(ID_FORMAT_ALIGN_CENTER, 1);
    editing.SetFirstIndent(0);
    editing.SetIndentKind(INDENT_ALL_LINES);
    editing.SetBullets(0);
    editing.SetHyperlink(1);
    editing.SetHeading(1);
    struct {
        UINT id;
        const CTextFormatState* state;
        // Decides for Special Characters, which has no attribute in the text: it is enabled with
        // an undetermined record when this is TRUE and disabled with a full one when it is FALSE.
        // The other commands go by the record, so Increase Indent, which was not set above, is
        // disabled even with active text.
        BOOL activeText;
        CFormatUpdate expected;
    } const cases[] = {
        {ID_FORMAT_BOLD, &editing, TRUE, {true, true}},
        {ID_FORMAT_ITALIC, &editing, TRUE, {true, false}},
        {ID_FORMAT_UNDERLINE, &editing, TRUE, {true, false}}, // mixed: enabled, no tick
        {ID_FORMAT_BOLD, &undetermined, FALSE, {false, false}},
        {ID_FORMAT_ALIGN_CENTER, &editing, TRUE, {true, true}},
        {ID_FORMAT_ALIGN_LEFT, &editing, TRUE, {true, false}},
        {ID_FORMAT_ALIGN_FULL, &undetermined, FALSE, {false, false}},
        {ID_FORMAT_PARAGRAPH_INDENT, &editing, TRUE, {true, true}},
        {ID_FORMAT_FIRST_LINE_INDENT, &editing, TRUE, {true, false}},
        {ID_FORMAT_HANGING_INDENT, &undetermined, FALSE, {false, false}},
        {ID_FORMAT_BULLETS, &editing, TRUE, {true, false}},
        {ID_FORMAT_HYPERLINK, &editing, TRUE, {true, true}},
        {ID_FORMAT_HEADING, &editing, TRUE, {true, true}},
        {ID_FORMAT_HEADING_UP, &editing, TRUE, {true, true}},
        {ID_FORMAT_INCREASE_INDENT, &editing, TRUE, {false, false}},
        {ID_FORMAT_SPECIAL_CHARACTERS, &undetermined, TRUE, {true, false}},
        {ID_FORMAT_SPECIAL_CHARACTERS, &editing, FALSE, {false, false}},
    };
    for (const auto& c : cases) {
        const CFormatCommand* command = FindFormatCommand(c.id);
        // Must stop the test, as the next line dereferences the pointer.
        ASSERT_NE(command, nullptr) << c.id;
        EXPECT_EQ(GetFormatUpdate(*command, *c.state, c.activeText), c.expected) << c.id;
    }
    EXPECT_EQ(FindFormatCommand(ID_FORMAT_TEXT_COLOR), nullptr); // the page views answer it
}

TEST(FormatCommands, AClickAppliesTheNewTickAKeyInvertsTheTextsState) {
    const CFormatCommand& bold = *FindFormatCommand(ID_FORMAT_BOLD);
    const CFormatCommand& bullets = *FindFormatCommand(ID_FORMAT_BULLETS);
    const CFormatCommand& link = *FindFormatCommand(ID_FORMAT_HYPERLINK);
    // A toolbar click takes the button's tick as the wanted state, since the button has already
    // flipped it. A key or menu command ignores the tick and looks at the text: state 1 becomes 0,
    // while 0, mixed 2 and undetermined -1 become 1. Using the tick for a key would fail in the
    // row with tick 0 and current 1, where bold has to go off.
    struct {
        const CFormatCommand* command;
        int tick;
        CommandSource source;
        int current;
        int expected;
    } const cases[] = {
        // A click on the ticked Bold button clears the tick first: bold off.
        {&bold, 0, CommandSource::ToolbarButton, 1, 0},
        {&bold, 1, CommandSource::ToolbarButton, 0, 1},
        // Ctrl+B with bold showing ticked: bold off; with bold off or mixed: bold on.
        {&bold, 1, CommandSource::KeyOrMenu, 1, 0},
        {&bold, 0, CommandSource::KeyOrMenu, 0, 1},
        {&bold, 0, CommandSource::KeyOrMenu, 2, 1},
        // A tick that the idle refresh has not caught up with yet does not decide.
        {&bold, 0, CommandSource::KeyOrMenu, 1, 0},
        // Commands without a button act on the text's own state.
        {&bullets, 0, CommandSource::KeyOrMenu, 0, 1},
        {&bullets, 0, CommandSource::KeyOrMenu, 1, 0},
        {&link, 0, CommandSource::KeyOrMenu, 1, 0},
        {&link, 0, CommandSource::KeyOrMenu, -1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetNewToggleState(*c.command, c.tick, c.source, c.current), c.expected)
            << c.command->id << " tick " << c.tick << " current " << c.current;
    }
}

TEST(FormatCommands, EachCommandSendsItsOneAttribute) {
    // The toggle value matters just for the on and off commands. Alignment, indent and heading
    // rows are given 0 and still produce their own fixed state, for example 1 for Align Right and
    // -1 for Heading Down.
    struct {
        UINT id;
        int toggle;
        DWORD mask;
        DWORD bit;
        int state;
    } const cases[] = {
        {ID_FORMAT_BOLD, 1, TFS_BOLD, TFS_BOLD, 1},
        {ID_FORMAT_ITALIC, 0, TFS_ITALIC, TFS_ITALIC, 0},
        {ID_FORMAT_UNDERLINE, 1, TFS_UNDERLINE, TFS_UNDERLINE, 1},
        {ID_FORMAT_HYPERLINK, 1, TFS_HYPERLINK, TFS_HYPERLINK, 1},
        {ID_FORMAT_BULLETS, 0, TFS_BULLETS, TFS_BULLETS, 0},
        {ID_FORMAT_INCREASE_INDENT, 1, TFS_INCREASE_INDENT, TFS_INCREASE_INDENT, 1},
        {ID_FORMAT_DECREASE_INDENT, 1, TFS_DECREASE_INDENT, TFS_DECREASE_INDENT, 1},
        {ID_FORMAT_ALIGN_RIGHT, 0, TFS_ALIGNMENT, TFS_ALIGNMENT, 1},
        {ID_FORMAT_FIRST_LINE_INDENT, 0, TFS_INDENT, TFS_INDENT, INDENT_FIRST_LINE},
        {ID_FORMAT_HANGING_INDENT, 0, TFS_INDENT, TFS_INDENT, INDENT_HANGING},
        // Paragraph Indent indents every line, not all but the first.
        {ID_FORMAT_PARAGRAPH_INDENT, 0, TFS_INDENT, TFS_INDENT, INDENT_ALL_LINES},
        {ID_FORMAT_HEADING, 1, TFS_HEADING, TFS_HEADING, 1},
        {ID_FORMAT_HEADING_UP, 0, TFS_HEADING, TFS_HEADING, 1},
        {ID_FORMAT_HEADING_DOWN, 0, TFS_HEADING, TFS_HEADING, -1},
    };
    for (const auto& c : cases) {
        CTextFormatState change;
        ASSERT_TRUE(MakeFormatChange(*FindFormatCommand(c.id), c.toggle, change)) << c.id;
        // Needed beside the state check: Heading Down sends -1, the same number GetState returns
        // for an attribute that was not set. Only the mask tells the two apart.
        EXPECT_EQ(change.GetMask(), c.mask) << c.id;
        EXPECT_EQ(change.GetState(c.bit), c.state) << c.id;
        // Nothing else is set.
        for (DWORD other = 1; other <= TFS_HYPERLINK; other <<= 1) {
            // An extra attribute here would be applied to the text along with the wanted one, for
            // instance clearing italic when bold is clicked.
            if (other != c.bit) {
                EXPECT_EQ(change.GetState(other), -1) << c.id << " bit " << other;
            }
        }
    }
    CTextFormatState change;
    // The state 1 checked in the table does not say which alignment is sent, so the id is read
    // back separately.
    EXPECT_TRUE(MakeFormatChange(*FindFormatCommand(ID_FORMAT_ALIGN_RIGHT), 0, change));
    EXPECT_EQ(change.GetAlignment(), ID_FORMAT_ALIGN_RIGHT);
    // FALSE means there is no attribute to apply, so the caller has nothing to send to the text.
    EXPECT_FALSE(MakeFormatChange(*FindFormatCommand(ID_FORMAT_SPECIAL_CHARACTERS), 0, change));
}

// A valid selection wins; otherwise the number at the start of the text counts, after blanks and
// tabs. The found index refers to the list of sizes, where 12 is entry 4, 14 is entry 5 and 36 is
// entry 13. A size of 0 means nothing is applied, and it comes with the index -1.
TEST(FormatCommands, TheSizeBoxReadsAChoiceOrWhatWasTyped) {
    struct {
        int selection;
        const char* text;
        int size;
        int found;
    } const cases[] = {
        {5, "14", 14, 5},        // a chosen entry
        {-1, "13", 13, -1},      // not in the list: applied as typed
        {-1, "12", 12, 4},       // typed, and the list has it
        {-1, " \t36pt", 36, 13}, // blanks and tabs first, the number at the start
        {-1, "1", 1, -1},        // "1" is not shown as "10"
        {-1, "abc", 0, -1},      // letters apply nothing
        {-1, "", 0, -1},         {-1, "  ", 0, -1},
        {-1, "-5", 0, -1},       {16, "99", 99, -1}, // a selection beyond the list counts as none
    };
    for (const auto& c : cases) {
        // Starts at a value that no case expects, so a call that fails to write the index is
        // noticed.
        int found = -2;
        EXPECT_EQ(ReadFontSizeEntry(c.selection, c.text, &found), c.size) << '"' << c.text << '"';
        EXPECT_EQ(found, c.found) << '"' << c.text << '"';
    }
    // Sixteen entries make 15 the last valid selection, which is why the case with selection 16
    // falls back to the typed text.
    EXPECT_EQ(GetFontSizes().size(), 16u);
    EXPECT_EQ(GetFontSizes().front(), 8);
    EXPECT_EQ(GetFontSizes().back(), 72);
}

TEST(FormatCommands, TheNameBoxFindsTheFaceExactlyBeforeByItsBeginning) {
    // Arial Black stands before Arial on purpose: a search by beginning alone would return 0 for
    // "Arial" where the exact match at 1 is wanted.
    std::vector<CString> faces = {"Arial Black", "Arial", "Courier New", "Times New Roman"};
    EXPECT_EQ(FindFaceEntry(faces, "Arial"), 1);
    // Upper and lower case are treated alike.
    EXPECT_EQ(FindFaceEntry(faces, "arial black"), 0);
    EXPECT_EQ(FindFaceEntry(faces, "Times"), 3);
    EXPECT_EQ(FindFaceEntry(faces, "Verdana"), -1);
    // Empty text is the beginning of any name, so it needs its own answer; otherwise the first
    // face would be picked.
    EXPECT_EQ(FindFaceEntry(faces, ""), -1);
}

TEST(FormatCommands, TheIdleRefreshComesOnTheSecondPassThenEvery29th) {
    // The counter belongs to the class and not to an object, so passes made by earlier tests would
    // shift the result.
    CFormatIdleCadence::Reset();
    std::vector<int> refreshed;
    for (int pass = 1; pass <= 70; ++pass) {
        if (CFormatIdleCadence::OnIdlePass(false) == IdleRefresh::ButtonsAndBoxes)
            refreshed.push_back(pass);
    }
    // The first refresh comes at pass 2, then at 2 + 29 = 31 and 31 + 29 = 60. The next would be
    // pass 89, beyond the loop.
    EXPECT_EQ(refreshed, (std::vector<int>{2, 31, 60}));

    // While a box has the focus the buttons refresh on every pass and nothing is counted.
    CFormatIdleCadence::Reset();
    // Brings the counter to 1, one pass short of a full refresh. The five passes with focus leave
    // it there, so the next pass without focus is the one that refreshes the boxes too.
    CFormatIdleCadence::OnIdlePass(false);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CFormatIdleCadence::OnIdlePass(true), IdleRefresh::ButtonsOnly);
    EXPECT_EQ(CFormatIdleCadence::GetCounter(), 1);
    EXPECT_EQ(CFormatIdleCadence::OnIdlePass(false), IdleRefresh::ButtonsAndBoxes);
    // Directly after a full refresh a pass with focus has nothing to do.
    EXPECT_EQ(CFormatIdleCadence::OnIdlePass(true), IdleRefresh::Nothing);
    // Leaves the shared counter at its start for tests that run later.
    CFormatIdleCadence::Reset();
}

// The text-format record.

TEST(TextFormatState, StatesStartUndeterminedAndFaceAndSizeKeepOnlyKnownValues) {
    CTextFormatState state(TFS_FACE | TFS_SIZE);
    EXPECT_EQ(state.GetMask(), TFS_FACE | TFS_SIZE);
    // Shifting a single bit visits each attribute up to TFS_HYPERLINK. Face and size are in the
    // mask here and are still undetermined: the mask says what a record is about, not that a value
    // is known.
    for (DWORD bit = 1; bit <= TFS_HYPERLINK; bit <<= 1)
        EXPECT_EQ(state.GetState(bit), -1) << bit;
    EXPECT_EQ(state.GetState(0x4000), -1);
    state.SetFaceName("Arial", 1);
    EXPECT_EQ(state.GetFaceName(), "Arial");
    // A mixed state discards the name, even though one is passed. Otherwise the old or the new
    // name would look like the face of the whole text.
    state.SetFaceName("Arial", 2);
    EXPECT_EQ(state.GetFaceName(), "");
    state.SetSize(12, 1);
    EXPECT_EQ(state.GetSize(), 12);
    state.SetSize(12, 0);
    EXPECT_EQ(state.GetSize(), 0);
    // Mixed paragraphs have no common alignment, so the id reads back as 0.
    state.SetAlignment(ID_FORMAT_ALIGN_LEFT, 2);
    EXPECT_EQ(state.GetAlignment(), 0);
}

TEST(TextFormatState, TheCharacterFormatCarriesOnlyUniformAttributes) {
    // The character attributes only: list, heading and link bits travel whatever their state.
    CTextFormatState state(TFS_BOLD | TFS_ITALIC | TFS_UNDERLINE | TFS_COLOR | TFS_FACE | TFS_SIZE);
    state.SetBold(1);
    state.SetItalic(2);
    state.SetUnderline(0);
    state.SetSize(14, 1);
    state.SetFaceName("Liberation Serif", 1);
    state.SetColor(RGB(10, 20, 30), 1);
    CHARFORMAT cf;
    state.GetCharFormat(cf);
    // The fields come to 58 bytes: six of 4 bytes, two of 1 byte and a face name of 32. Alignment
    // rounds this up to 60.
    EXPECT_EQ(cf.cbSize, 60u);
    // Italic is missing because it is mixed, and sending it would make the whole text uniform.
    // Underline is present although it is off: with its mask bit set and its effect bit clear it
    // removes underlining.
    EXPECT_EQ(cf.dwMask, CFM_BOLD | CFM_UNDERLINE | CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET);
    EXPECT_EQ(cf.dwEffects, static_cast<DWORD>(CFE_BOLD));
    // Heights are in twips, twenty to a point, so 14 points give 280.
    EXPECT_EQ(cf.yHeight, 280);
    EXPECT_EQ(cf.crTextColor, RGB(10, 20, 30));
    EXPECT_STREQ(cf.szFaceName, "Liberation Serif");

    CTextFormatState back(TFS_ALL);
    // Set beforehand to show that reading a character format starts from a clean record and does
    // not merge into the old one.
    back.SetHeading(1);
    back.SetFromCharFormat(cf);
    EXPECT_EQ(back.GetState(TFS_HEADING), -1); // reset first
    EXPECT_EQ(back.GetState(TFS_BOLD), 1);
    // Italic had no mask bit in the format, so it comes back as undetermined, not as off.
    // Underline had one and comes back as 0.
    EXPECT_EQ(back.GetState(TFS_ITALIC), -1);
    EXPECT_EQ(back.GetState(TFS_UNDERLINE), 0);
    EXPECT_EQ(back.GetSize(), 14);
    EXPECT_EQ(back.GetFaceName(), "Liberation Serif");

    // A face name filling the whole field is read without running past it.
    CHARFORMAT full;
    full.dwMask = CFM_FACE;
    // Fills all 32 characters and leaves no terminating zero, so the length has to come from the
    // size of the field.
    std::memset(full.szFaceName, 'x', sizeof full.szFaceName);
    back.SetFromCharFormat(full);
    EXPECT_EQ(back.GetFaceName().GetLength(), 32);
}

// Documents and addresses.

TEST(OpenUrlRules, TheRouteFollowsTheTargetTheFlagAndWhatTheDesktopOffers) {
    // The three flags of the environment are, in order, a working web engine, the preview window
    // and a PDF reader. The reader is consulted first for PDF targets, even when the external
    // browser is forced. The extension decides, in either case of letters, so pdf.htm is an
    // ordinary page.
    struct {
        const char* target;
        BOOL force;
        CUrlEnvironment env;
        UrlRoute route;
    } const cases[] = {
        {"/opt/vantrel/Help/index.htm", FALSE, {TRUE, TRUE, TRUE}, UrlRoute::PreviewWindow},
        {"/opt/vantrel/Help/index.htm", TRUE, {TRUE, TRUE, TRUE}, UrlRoute::ExternalBrowser},
        // Without a working web engine, or without the preview window, the browser shows it anyway.
        {"https://example.org/", FALSE, {FALSE, TRUE, TRUE}, UrlRoute::ExternalBrowser},
        {"https://example.org/", FALSE, {TRUE, FALSE, TRUE}, UrlRoute::ExternalBrowser},
        // A PDF needs a reader, whatever the route.
        {"/opt/vantrel/Guide.PDF", FALSE, {TRUE, TRUE, FALSE}, UrlRoute::NoPdfReader},
        {"/opt/vantrel/Guide.pdf", TRUE, {TRUE, TRUE, FALSE}, UrlRoute::NoPdfReader},
        {"/opt/vantrel/Guide.pdf", FALSE, {TRUE, TRUE, TRUE}, UrlRoute::PreviewWindow},
        {"/opt/vantrel/pdf.htm", FALSE, {TRUE, TRUE, FALSE}, UrlRoute::PreviewWindow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideUrlRoute(c.target, c.force, c.env), c.route) << c.target << " force " << c.force;
}

// The target is one element of an argument list, so blanks, quotes and characters such as & or $
// need no escaping and must arrive unchanged. A target that starts with a dash gets "./" in front,
// or xdg-open would take it for an option.
TEST(OpenUrlRules, TheBrowserGetsTheTargetAsOneArgument) {
    struct {
        const char* target;
        std::vector<CString> argv;
    } const cases[] = {
        {"https://example.org/a?b=c&d=e", {"xdg-open", "https://example.org/a?b=c&d=e"}},
        {"/tmp/my site/index.htm", {"xdg-open", "/tmp/my site/index.htm"}},
        {"-rf page.htm", {"xdg-open", "./-rf page.htm"}},
        {"a\"b;c$(d)", {"xdg-open", "a\"b;c$(d)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeBrowserArguments(c.target), c.argv) << c.target;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class WebLinksTest : public ShellFixture {};

TEST_F(WebLinksTest, LinksResolveUnderTheProgramFolderOrTheWebHost) {
    struct {
        UINT id;
        const char* target;
        const char* title;
    } const cases[] = {
        {ID_WHATS_NEW, "/prog/Help/whatsnew.htm", "What's New in Vantrel"},
        {ID_DOCUMENTATION, "/prog/Help/index.htm", "Vantrel Documentation"},
        {ID_ABOUT_PAGE, "/prog/About.htm", "About Vantrel"},
        {ID_WEB_HOME, "https://host.example/", "Vantrel Home Page"},
        {ID_WEB_TEMPLATES, "https://host.example/site/redirect/templates.asp", "Vantrel Templates"},
        {ID_WEB_FAQS, "https://host.example/site/redirect/faqs.asp", "Vantrel Frequently Asked Questions"},
        {ID_SHOPPING_CART, "https://host.example/site/redirect/hostingcart.asp", "Vantrel Shopping Cart"},
        {ID_WEB_HOSTING, "https://host.example/site/redirect/hosting.asp", "Camberlee Home Page"},
        {ID_WEB_GETTING_STARTED, "https://host.example/site/redirect/gettingstarted.asp", nullptr},
        {ID_WEB_CONTENT, "https://host.example/site/redirect/content.asp", "Vantrel Online Content Gallery"},
    };
    for (const auto& c : cases) {
        const CWebLink* link = FindWebLink(c.id);
        ASSERT_NE(link, nullptr) << c.id;
        // The host is passed with a slash at its end, and the expected addresses show that it is
        // not doubled when a path follows.
        EXPECT_EQ(ResolveWebLink(*link, "/prog", "https://host.example/"), c.target) << c.id;
        // A null title is an allowed value, meaning the link has none, and has to be compared as a
        // pointer.
        if (c.title) {
            EXPECT_STREQ(link->title, c.title) << c.id;
        } else {
            EXPECT_EQ(link->title, nullptr) << c.id;
        }
    }
    EXPECT_EQ(GetWebLinks().size(), 16u);
    // A command that is no link gives null, which callers have to check before resolving.
    EXPECT_EQ(FindWebLink(ID_NEW_PROJECT), nullptr);
}

TEST_F(WebLinksTest, TheHostAndTheClipArtAddressAreSettingsOfTheProgram) {
    // Read before the settings file below is written, so this is the default host.
    EXPECT_EQ(GetWebHost(), "https://www.vantrel.example");
    WriteFile(m_program / "Vantrel.ini", "[Web]\r\nhost=https://mirror.example.net\r\nclipart= \r\n");
    // The settings were already used above, so they are reset to make the next call see the new
    // file.
    ResetProgramIni();
    EXPECT_EQ(GetWebHost(), "https://mirror.example.net");
    EXPECT_EQ(GetClipArtAddress(), "https://clipart.vantrel.example/"); // empty gives the default
}

TEST(PreviewUrl, TheBufferHoldsTheLastAddress) {
    SetPreviewUrl("file:///tmp/a.htm");
    EXPECT_EQ(GetPreviewUrl(), "file:///tmp/a.htm");
    // Null is accepted and clears the address, so the earlier one does not linger.
    SetPreviewUrl(nullptr);
    EXPECT_EQ(GetPreviewUrl(), "");
}

// The version resource.

TEST(VersionInfo, TheProgramsStringsAndVersionText) {
    CVersionInfo info;
    EXPECT_EQ(info.GetString("ProductName"), "Vantrel");
    EXPECT_EQ(info.GetString("CompanyName"), "Orlinsk");
    EXPECT_EQ(info.GetString("NoSuchName"), "");
    // The flag adds the build number to the version, as the next check shows.
    EXPECT_EQ(info.GetVersionText(FALSE), "4.0");
    EXPECT_EQ(info.GetVersionText(TRUE), "4.0 build 63");
}

TEST(VersionInfo, ABuildPartWithAHighWordOrNoTranslationTable) {
    CVersionResource resource;
    // The text is expected to stay "4.0" even though the flag asks for the build and the low word
    // holds 5.
    resource.dwProductVersionLS = 0x00010005; // high word set: no build shown
    // The key carries language 0407 and code page 04b0 in hexadecimal, and a string is found only
    // under the pair in use.
    resource.strings = {{"\\StringFileInfo\\040704b0\\ProductName", "Andere"}};
    CVersionInfo info(&resource);
    EXPECT_EQ(info.GetVersionText(TRUE), "4.0");
    // Without a translation table the language is US English with code page 1252.
    EXPECT_EQ(info.GetLanguage(), 0x0409);
    // In hexadecimal 1252 is 04E4, so the lookup below uses the pair 0409 and 04E4. The resource
    // has no string under it and the result is empty.
    EXPECT_EQ(info.GetCodePage(), 1252);
    EXPECT_EQ(info.GetString("ProductName"), "");
    // With this entry the pair becomes 0407 and 04B0, which matches the key above. A new object is
    // built so that it starts with the table in place.
    resource.translations = {{0x0407, 0x04B0}};
    EXPECT_EQ(CVersionInfo(&resource).GetString("ProductName"), "Andere");
}
