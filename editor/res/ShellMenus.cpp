// Menus and accelerator tables of the main window, the page windows, the preview window and the page
// list's context menu, and the preview window's toolbar. The Debug popup is the last of each menu bar;
// start-up removes it unless the program's settings file asks for it.
#include "editor/res/BarIds.h"
#include "editor/res/CommandIds.h"
#include "editor/res/MenuIds.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StandardIds.h"

namespace {
// Builds the menu trees and key tables as plain data and registers them under resource ids during
// static initialisation. Small functions assemble the popups that several bars share, with flags
// for what differs between windows, and the registrars below combine them with popups of their
// own. A menu item and a key are linked only by sending the same command id: the text after the
// tab in a label is just display, so changing a shortcut means editing both the label and the key
// table. CHECK goes on items that can show a check mark for an on or off state.
constexpr UINT CHECK = MF_CHECKABLE;

// Starts from the entries common to all windows and appends the rest, so the order of the
// push_back calls is the order on screen. The main bar passes false for both flags, the page bar
// sets the first and the preview bar the second. Setting both would give two close items with the
// same command id. With (true, false) the popup ends up with 16 entries, with (false, true) 14 and
// with (false, false) 12, separators included.
CMenuItemDef FilePopup(bool pageWindow, bool previewWindow) {
    // These eight entries, two of them separators, are the same in each bar. The list ends with
    // Open Page and no separator, because the window-specific items that may follow belong to the
    // same group.
    CMenuItemDef file = MenuPopup("&File", {
                                               MenuItem(ID_NEW_PROJECT, "&New Project...\tCtrl+N"),
                                               MenuItem(ID_OPEN_PROJECT, "&Open Project...\tCtrl+O"),
                                               MenuItem(ID_CLOSE_PROJECT, "&Close Project"),
                                               MenuSeparator(),
                                               MenuItem(ID_SAVE_PROJECT, "&Save Project\tCtrl+S"),
                                               MenuItem(ID_SAVE_PROJECT_AS, "Save Project &As...\tF12"),
                                               MenuSeparator(),
                                               MenuItem(ID_OPEN_PAGE, "Open Page..."),
                                           });
    // Saving and closing a page need a page window to act on, so these items are left out of the
    // other bars altogether instead of being shown greyed.
    if (pageWindow) {
        file.m_popup.push_back(MenuItem(ID_SAVE_PAGE, "Save Page..."));
        file.m_popup.push_back(MenuItem(ID_SAVE_AS_GRAPHIC, "Save as Graphic"));
        file.m_popup.push_back(MenuItem(ID_CLOSE_WINDOW, "Close Page\tCtrl+W"));
    }
    // The preview's close item sends the same ID_CLOSE_WINDOW as the page's, with only the label
    // changed, so Ctrl+W can be bound to one command in both key tables.
    if (previewWindow)
        file.m_popup.push_back(MenuItem(ID_CLOSE_WINDOW, "Close Preview\tCtrl+W"));
    // Added after the optional items so that it closes their group whichever of them were added.
    // Without page or preview items it directly follows Open Page.
    file.m_popup.push_back(MenuSeparator());
    // Printing needs something on show to print; with neither flag set the group holds Print Setup
    // alone.
    if (pageWindow || previewWindow)
        file.m_popup.push_back(MenuItem(ID_FILE_PRINT, "&Print Page...\tCtrl+P"));
    file.m_popup.push_back(MenuItem(ID_FILE_PRINT_SETUP, "P&rint Setup..."));
    file.m_popup.push_back(MenuSeparator());
    file.m_popup.push_back(MenuItem(ID_APP_EXIT, "E&xit"));
    return file;
}

// Used by the main bar and the page bar; the preview bar spells out its own View popup, since it
// puts browser navigation first. The flag adds the items that act on an open page and the Alt+B
// hint on the Galleries label. The result has 10 entries for the main bar and 16 for the page bar,
// separators included.
CMenuItemDef ViewPopup(bool pageWindow) {
    CMenuItemDef view = MenuPopup(
        "&View", {
                     MenuItem(ID_VIEW_TOOLBAR, "&Main Toolbar", CHECK),
                     MenuItem(ID_VIEW_FORMAT_TOOLBAR, "&Format Toolbar", CHECK),
                     MenuItem(ID_VIEW_LAYOUT_TOOLBAR, "Layout Toobar", CHECK),
                     MenuItem(ID_VIEW_STATUS_BAR, "&Status Bar", CHECK),
                     MenuSeparator(),
                     MenuItem(ID_VIEW_GALLERIES, pageWindow ? "&Galleries\tAlt+B" : "&Galleries", CHECK),
                     MenuItem(ID_VIEW_PAGE_LIST, "Page &List\tAlt+P", CHECK),
                     MenuItem(ID_SMALL_THUMBNAILS, "Small &Thumbnails", CHECK),
                 });
    // The grid, guide, highlight and source items concern the page being edited, so they appear
    // only where there is one. They open with their own separator, which keeps the main bar from
    // getting two separators in a row.
    if (pageWindow) {
        view.m_popup.push_back(MenuSeparator());
        // A popup is itself a menu item, so nesting one is the same push_back as adding a command.
        // The four highlight choices have separate command ids and each can carry a check mark.
        view.m_popup.push_back(MenuPopup(
            "&Highlight Objects", {
                                      MenuItem(ID_HIGHLIGHT_NONE, "&No Highlighting", CHECK),
                                      MenuItem(ID_HIGHLIGHT_LINKS, "With &Links", CHECK),
                                      MenuItem(ID_HIGHLIGHT_OVERLAP, "That &Overlap", CHECK),
                                      MenuItem(ID_HIGHLIGHT_TEXT_GRAPHICS,
                                               "&Text Objects converted to Graphics on your Web Page", CHECK),
                                  }));
        view.m_popup.push_back(MenuItem(ID_SNAP_TO_GRID, "Snap to Grid", CHECK));
        view.m_popup.push_back(MenuItem(ID_GRID_SETTINGS, "Grid Settings..."));
        view.m_popup.push_back(MenuItem(ID_SHOW_PAGE_GUIDES, "Show Page Guides", CHECK));
        view.m_popup.push_back(MenuItem(ID_VIEW_PAGE_SOURCE, "View Page Source..."));
    }
    // Preferences belong to the program and not to a window, so they come last in both forms, set
    // apart from whatever group precedes them.
    view.m_popup.push_back(MenuSeparator());
    view.m_popup.push_back(MenuItem(ID_PROGRAM_PREFERENCES, "Program Preferences..."));
    return view;
}

// Appends the gallery and online entries to an Insert popup begun by the caller and returns it.
// The parameter is taken by value, so the function works on its own copy and the result must be
// used; calling it and dropping the return value changes nothing. The main bar passes an empty
// popup and gets just these five entries. The page bar passes eleven commands and a separator and
// gets 17 entries. No separator is added at the front, because the empty popup would then open
// with one; a caller with items of its own ends its list with one.
CMenuItemDef GalleryInsertItems(CMenuItemDef insert) {
    insert.m_popup.push_back(MenuItem(ID_MY_STUFF_GRAPHIC, "My &Stuff Gallery Graphic..."));
    insert.m_popup.push_back(MenuItem(ID_MY_LINKS_LINK, "My &Links Gallery Link..."));
    insert.m_popup.push_back(MenuItem(ID_DOWNLOAD_LINK, "Downloadable File Link..."));
    insert.m_popup.push_back(MenuSeparator());
    insert.m_popup.push_back(MenuItem(ID_WEB_CONTENT, "Content from Vantrel &Online..."));
    return insert;
}

// Shared by the three bars. These commands concern the whole web site, so they are offered even
// when no page window is active. Its F5 hint holds in each bar because the three key tables all
// bind VK_F5 to ID_PREVIEW_SITE.
CMenuItemDef WebSitePopup(bool pageWindow) {
    CMenuItemDef site =
        MenuPopup("&WebSite", {
                                  MenuItem(ID_PREVIEW_SITE, "&Preview Web Site\tF5"),
                                  MenuSeparator(),
                                  MenuItem(ID_SAVE_SITE_TO_INTERNET, "Save Web Site to &Internet..."),
                                  MenuItem(ID_TRIAL_HOST_SITE, "Trial Host Web Site..."),
                                  MenuItem(ID_SAVE_SITE_TO_DISK, "Save Web Site to &Hard Drive..."),
                                  MenuSeparator(),
                                  MenuItem(ID_SITE_PROPERTIES, "Web Si&te Properties..."),
                              });
    // Frame Properties joins the site properties group at the end, giving 8 entries for the page
    // bar against 7 elsewhere.
    if (pageWindow)
        site.m_popup.push_back(MenuItem(ID_FRAME_PROPERTIES, "Frame Properties..."));
    return site;
}

// A function although it takes no argument, so that each bar gets its own copy of the popup. The
// page list's context menu sends the same ID_CLOSE_ALL.
CMenuItemDef WindowPopup() {
    return MenuPopup("&Window", {MenuItem(ID_CLOSE_ALL, "Close All")});
}

// The FAQ label is a parameter because the page bar words it differently from the other two; all
// else in the popup is common. The callers pass string literals, which live as long as the
// program, so the pointer stays valid even if it is kept. The command id is the same whatever the
// label says.
CMenuItemDef HelpPopup(const char* faqText) {
    return MenuPopup("&Help", {
                                  MenuItem(ID_HELP_FINDER, "&Help Topics"),
                                  MenuItem(ID_TIP_OF_THE_DAY, "&Tip of the Day"),
                                  MenuSeparator(),
                                  MenuItem(ID_WHATS_NEW, "What's New in Vantrel 4.0"),
                                  MenuItem(ID_DOCUMENTATION, "Vantrel Documentation"),
                                  MenuSeparator(),
                                  MenuItem(ID_WEB_HOME, "&Official Vantrel Website"),
                                  MenuItem(ID_WEB_TEMPLATES, "Downloadable Templates"),
                                  MenuItem(ID_WEB_TUTORIALS, "Vantrel On-Line Tutorials"),
                                  MenuItem(ID_WEB_FAQS, faqText),
                                  MenuItem(ID_WEB_FORUM, "Vantrel On-Line Forum"),
                                  MenuItem(ID_WEB_ARTICLES, "Vantrel On-Line Articles"),
                                  MenuItem(ID_WEB_NEWSLETTERS, "Vantrel On-Line Newsletters"),
                                  MenuItem(ID_WEB_RESOURCES, "Vantrel On-Line Resources"),
                                  MenuItem(ID_WEB_SUPPORT, "Vantrel Customer Support"),
                                  MenuSeparator(),
                                  MenuItem(ID_SHOPPING_CART, "Vantrel Shopping Cart..."),
                                  MenuItem(ID_WEB_HOSTING, "Camberlee Web Site Services"),
                                  MenuSeparator(),
                                  MenuItem(ID_APP_ABOUT, "Vantrel Version Info..."),
                                  MenuItem(ID_ABOUT_PAGE, "About Vantrel..."),
                              });
}

// Each bar calls this as its last entry, and that position has to be kept when popups are added,
// since start-up removes the popup unless told to keep it. A new popup therefore goes before this
// call. The artwork commands are nested one level down so that the outer list stays short.
CMenuItemDef DebugPopup() {
    return MenuPopup("&Debug", {
                                   MenuItem(ID_DEBUG_BUILD_BROWSER, "Build Browser..."),
                                   MenuPopup("Graphic Browsers",
                                             {
                                                 MenuItem(ID_DEBUG_BROWSERS_FIRST, "All Graphic Browsers"),
                                                 MenuItem(ID_DEBUG_BROWSERS_BACKGROUNDS, "Backgrounds"),
                                                 MenuItem(ID_DEBUG_BROWSERS_BUTTONS, "Buttons"),
                                                 MenuItem(ID_DEBUG_BROWSERS_SIGNS, "Signs"),
                                                 MenuItem(ID_DEBUG_BROWSERS_DIVIDERS, "Dividers"),
                                                 MenuItem(ID_DEBUG_BROWSERS_PHOTOS, "Photos"),
                                                 MenuItem(ID_DEBUG_BROWSERS_ANIMATIONS, "Animations"),
                                                 MenuItem(ID_DEBUG_BROWSERS_LAST, "Clipart"),
                                             }),
                                   MenuItem(ID_DEBUG_THUMBNAIL_TEMPLATES, "Thumbnail Templates"),
                                   MenuItem(ID_DEBUG_SCAN_TEMPLATES, "Scan All Templates"),
                                   MenuItem(ID_DEBUG_BUILD_ARTWORK, "Build Artwork DataBases..."),
                                   MenuSeparator(),
                                   MenuItem(ID_OPEN_PAGE_NO_ADD, "Load Browser/Wizard"),
                                   MenuItem(ID_ADD_PAGE_TO_DOCUMENT, "Add Page to Document"),
                               });
}

// The bar shown under the main frame's id, with seven popups and no Edit, Format or Object, as
// those need a page to work on. Its registrar is built during static initialisation and calls the
// popup functions then, so these functions may rely only on constants such as CHECK and not on
// objects set up in other files, whose construction order the language leaves open.
const CMenuRegistrar s_mainMenu(IDR_MAINFRAME, {
                                                   FilePopup(false, false),
                                                   ViewPopup(false),
                                                   GalleryInsertItems(MenuPopup("&Insert", {})),
                                                   WebSitePopup(false),
                                                   WindowPopup(),
                                                   HelpPopup("Vantrel On-Link FAQs"),
                                                   DebugPopup(),
                                               });

// The bar for page windows and the fullest of the three, with thirteen popups. It passes true to
// the shared functions to get their page items, and writes out the popups that no other bar has.
// The order of the list is the order across the bar, with Debug kept at the end. An ampersand in a
// label marks the letter that opens it with Alt, so "For&mat" answers to Alt+M and leaves Alt+F to
// File. Within one popup, a letter used twice makes Windows move between the items instead of
// running one at once.
const CMenuRegistrar s_pageMenu(
    IDR_PAGE_TYPE,
    {
        FilePopup(true, false),
        MenuPopup("&Edit",
                  {
                      MenuItem(ID_EDIT_UNDO, "&Undo\tCtrl+Z"),
                      MenuItem(ID_EDIT_REDO, "&Redo\tCtrl+Y"),
                      MenuSeparator(),
                      MenuItem(ID_EDIT_CUT, "Cu&t\tCtrl+X"),
                      MenuItem(ID_EDIT_COPY, "&Copy\tCtrl+C"),
                      MenuItem(ID_EDIT_PASTE, "&Paste\tCtrl+V"),
                      MenuItem(ID_PASTE_IN_PLACE, "Paste in Place"),
                      MenuItem(ID_PASTE_AS_BACKGROUND, "Paste as &Background"),
                      MenuItem(ID_COPY_BACKGROUND, "Copy Background"),
                      MenuItem(ID_EDIT_CLEAR, "Cle&ar"),
                      MenuItem(ID_EDIT_SELECT_ALL, "Select A&ll\tCtrl+A"),
                      MenuSeparator(),
                      MenuItem(ID_SEARCH_REPLACE, "Search/Replace\tCtrl+F"),
                      MenuItem(ID_EDIT_HTML_SOURCE, "Edit HTML Source\tCtrl+E"),
                      MenuItem(ID_CHECK_SPELLING, "Check &Spelling..."),
                      MenuSeparator(),
                      MenuItem(ID_CLEAR_UNDO_LISTS, "Clear Undo Lists"),
                  }),
        ViewPopup(true),
        GalleryInsertItems(MenuPopup("&Insert",
                                     {
                                         MenuItem(ID_NEW_TEXT_OBJECT, "New Text Object"),
                                         MenuItem(ID_PICTURE_FROM_FILE, "&Picture from File..."),
                                         MenuItem(ID_BACKGROUND_FROM_FILE, "&Background from File..."),
                                         MenuItem(ID_PICTURE_FROM_SCAN, "Pi&cture from Scan..."),
                                         MenuItem(ID_BACKGROUND_FROM_SCAN, "Bac&kground from Scan..."),
                                         MenuItem(ID_TEXT_FROM_FILE, "&Text from File..."),
                                         MenuItem(ID_INSERT_VIDEO_FILE, "Video File onto Page..."),
                                         MenuItem(ID_SOUND_FILE, "Sound File into Object or onto Page..."),
                                         MenuItem(ID_INSERT_FLASH_FILE, "Flash Animation from File..."),
                                         MenuItem(ID_INSERT_STACK_FILE, "HyperStudio Stack from File..."),
                                         MenuItem(ID_INSERT_PROTECTED_GRAPHIC,
                                                  "Protected Graphic From File..."),
                                         MenuSeparator(),
                                     })),
        MenuPopup("For&mat",
                  {
                      MenuItem(ID_FORMAT_FONT, "&Font...\tCtrl+D"),
                      MenuItem(ID_TEXT_COLOR, "&Text Color..."),
                      MenuItem(ID_TEXT_BACKGROUND_COLOR, "Text &Background Color.."),
                      MenuItem(ID_TRANSPARENT_TEXT_BACKGROUND, "&Transparent Text Background", CHECK),
                  }),
        MenuPopup("&Object",
                  {
                      MenuItem(ID_OBJECT_PROPERTIES, "&Object Properties..."),
                      MenuPopup("Transparency",
                                {
                                    MenuItem(ID_TRANSPARENT, "Trans&parent\tCtrl+T", CHECK),
                                    MenuItem(ID_TRANSPARENT_WHITE, "&Transparent White"),
                                    MenuItem(ID_CHOOSE_TRANSPARENT_COLOR, "&Choose Color..."),
                                }),
                      MenuItem(ID_SAVE_OBJECT_AS, "Save Selected Object As..."),
                      MenuItem(ID_MERGE_OBJECTS, "M&erge Selected Objects"),
                      MenuItem(ID_TAKE_APART, "Take Object Apart"),
                      MenuItem(ID_CONVERT_TO_PROTECTED_GRAPHIC, "Turn into a ProtectedGraphic..."),
                      MenuItem(ID_RESAMPLE_GRAPHIC, "Resample Graphic"),
                      MenuItem(ID_SET_COMPRESSION, "Set Compression..."),
                      MenuSeparator(),
                      MenuItem(ID_CHANGE_LINK, "Change Link/Anchor"),
                      MenuItem(ID_REMOVE_LINK, "Remove Link"),
                      MenuItem(ID_REMOVE_ANCHOR, "Remove Anchor"),
                  }),
        MenuPopup("&Arrange",
                  {
                      MenuItem(ID_BRING_TO_FRONT, "Bring Selected Objects to the &Front"),
                      MenuItem(ID_SEND_TO_BACK, "Send Selected Objects to the Bac&k"),
                      MenuItem(ID_MOVE_FORWARD, "Move Selected Objects For&ward"),
                      MenuItem(ID_MOVE_BACKWARD, "Move Selected Objects Backwar&d"),
                      MenuSeparator(),
                      MenuItem(ID_ALIGN_TOPS, "Align &Tops"),
                      MenuItem(ID_ALIGN_BOTTOMS, "Align &Bottoms"),
                      MenuItem(ID_ALIGN_LEFT, "Align &Left Sides"),
                      MenuItem(ID_ALIGN_RIGHT, "Align &Right Sides"),
                      MenuSeparator(),
                      MenuItem(ID_CENTER_HORIZONTALLY, "Center Selected Objects Horizontally"),
                      MenuItem(ID_CENTER_VERTICALLY, "Center Selected Object Vertically"),
                      MenuItem(ID_CENTER_ON_PAGE, "Center on Page"),
                      MenuSeparator(),
                      MenuItem(ID_SPACE_ACROSS, "Space Evenly &Across"),
                      MenuItem(ID_SPACE_DOWN, "Space Evenly Dow&n"),
                      MenuPopup("Make Equal",
                                {
                                    MenuItem(ID_EQUAL_SIZE, "Make Equal Si&ze"),
                                    MenuItem(ID_EQUAL_WIDTH, "Make Equal Width"),
                                    MenuItem(ID_EQUAL_HEIGHT, "Make Equal Height"),
                                }),
                      MenuSeparator(),
                      MenuItem(ID_PUSH_OBJECTS_DOWN, "Push Objects Down"),
                      MenuItem(ID_PULL_OBJECTS_UP, "Pull Objects Up"),
                      MenuItem(ID_ARRANGE_ON_PAGE, "Arrange on Page...\tCtrl+Alt+A"),
                  }),
        MenuPopup("&Page",
                  {
                      MenuItem(ID_NEW_PAGE, "N&ew Page"),
                      MenuItem(ID_DUPLICATE_PAGE, "Duplicate Page"),
                      MenuItem(ID_DELETE_PAGE, "&Delete Page"),
                      MenuSeparator(),
                      MenuItem(ID_PAGE_PROPERTIES, "Pa&ge Properties..."),
                      MenuItem(ID_REMOVE_BACKGROUND_SOUND, "Remove Background &Sound"),
                      MenuItem(ID_REMOVE_BACKGROUND, "Remo&ve Background"),
                      MenuSeparator(),
                      MenuItem(ID_PREVIEW_PAGE, "Preview This Page\tF6"),
                      MenuItem(ID_SAVE_PAGE_TO_INTERNET, "Save This Page to Internet..."),
                      MenuItem(ID_SAVE_PAGE_AS_EMAIL, "Save This Page as an HTML E-Mail..."),
                      MenuItem(ID_TRIAL_HOST_PAGE, "Trial Host This Page..."),
                  }),
        WebSitePopup(true),
        MenuPopup("WebHosting",
                  {
                      MenuItem(ID_HOSTING_ACCOUNT_MANAGER, "Camberlee Account Manager..."),
                      MenuSeparator(),
                      MenuItem(ID_USE_HOSTING_SERVICE, "Use Camberlee for this site", CHECK),
                      MenuItem(ID_USE_OTHER_HOST, "Use another host for this site", CHECK),
                  }),
        WindowPopup(),
        HelpPopup("Vantrel On-Line FAQs"),
        DebugPopup(),
    });

// The bar for the preview window, with six popups. Its View popup begins with the browser
// commands, which send the same ids as the preview toolbar's buttons, so a handler for ID_BACK or
// ID_STOP serves both. The toggles below them reuse the ids of the main View popup. Galleries
// shows no shortcut here, in step with s_previewKeys, which has no Alt+B. The site popup is asked
// for without the frame item, as there is no page being edited.
const CMenuRegistrar s_previewMenu(IDR_PREVIEW_TYPE,
                                   {
                                       FilePopup(false, true),
                                       MenuPopup("&View",
                                                 {
                                                     MenuItem(ID_BACK, "&Back"),
                                                     MenuItem(ID_FORWARD, "&Forward"),
                                                     MenuItem(ID_REFRESH, "&Refresh"),
                                                     MenuItem(ID_STOP, "&Stop"),
                                                     MenuItem(ID_GO_TO, "&Go to..."),
                                                     MenuItem(ID_BACK_TO_PREVIEW, "Bac&k to Preview"),
                                                     MenuSeparator(),
                                                     MenuItem(ID_VIEW_TOOLBAR, "&Main Toolbar", CHECK),
                                                     MenuItem(ID_VIEW_STATUS_BAR, "&Status Bar", CHECK),
                                                     MenuItem(ID_VIEW_GALLERIES, "&Galleries", CHECK),
                                                     MenuItem(ID_VIEW_PAGE_LIST, "Page &List\tAlt+P", CHECK),
                                                 }),
                                       WebSitePopup(false),
                                       WindowPopup(),
                                       HelpPopup("Vantrel On-Link FAQs"),
                                       DebugPopup(),
                                   });

// A context menu is shown from a popup and not from a bar, so the entries sit inside one outer
// popup, whose title merely names it. Duplicate, Trial Host and Close All send the same ids as in
// the page bar. Add, delete, preview, save to Internet, properties and close have ids of their
// own, which lets them be handled apart from the page bar's commands for the active page. A change
// to one of those actions may therefore need making under two ids. The Alt+PageUp and Alt+PageDown
// hints match entries in s_pageKeys.
const CMenuRegistrar
    s_pageListMenu(IDR_PAGE_LIST_MENU,
                   {
                       MenuPopup("PageList Context Menu",
                                 {
                                     MenuItem(ID_PAGELIST_ADD, "Add New Page"),
                                     MenuItem(ID_DUPLICATE_PAGE, "Duplicate Page"),
                                     MenuItem(ID_PAGELIST_DELETE_SELECTED, "Delete Page"),
                                     MenuSeparator(),
                                     MenuItem(ID_HOME_PAGE, "Home Page"),
                                     MenuItem(ID_RENAME_PAGE, "Rename Page"),
                                     MenuItem(ID_INCLUDE_IN_LINKS, "Include in VuraVered Links", CHECK),
                                     MenuItem(ID_MOVE_PAGE_UP, "Move Up\tAlt+PageUp"),
                                     MenuItem(ID_MOVE_PAGE_DOWN, "Move Down\tAlt+PageDown"),
                                     MenuSeparator(),
                                     MenuItem(ID_PAGELIST_PREVIEW_PAGE, "Preview This Page\tF6"),
                                     MenuItem(ID_TRIAL_HOST_PAGE, "Trial Host This Page..."),
                                     MenuItem(ID_PAGELIST_SAVE_TO_INTERNET, "Save This Page to Internet..."),
                                     MenuItem(ID_ADD_PAGE_TO_TEMPLATES, "Add This Page to Templates Gallery"),
                                     MenuItem(ID_PAGELIST_PAGE_PROPERTIES, "Pa&ge Properties..."),
                                     MenuSeparator(),
                                     MenuItem(ID_PAGELIST_CLOSE_PAGE, "Close Page"),
                                     MenuItem(ID_CLOSE_ALL, "Close All"),
                                 }),
                   });

// The preview window's toolbar; its pictures come with the toolbar icons.
const CToolBarRegistrar s_previewToolBar(IDR_PREVIEW_TOOLBAR,
                                         CToolBarDef{20,
                                                     20,
                                                     {ID_PREVIEW_SITE, ID_GO_TO, ID_BACK, ID_FORWARD,
                                                      ID_REFRESH, 0, ID_STOP, ID_CLOSE_PREVIEW_WINDOW}});

// Shortens the flag needed by each key entry below. With FVIRTKEY the second value is a virtual
// key code and not a character, which is what lets FCONTROL, FSHIFT and FALT be combined with it.
// Letters work because the codes of A to Z equal their capital ASCII values: 'N' is 0x4E, the N
// key. A small 'n' is 0x6E, which is the decimal key of the number pad, so letters here must be
// capitals.
constexpr BYTE V = FVIRTKEY;

// Registered under the same id as the main menu bar, so that menu and keys can be loaded together
// for one window. The table covers the shortcuts its bar displays and adds F1, which has no hint
// in any menu. Print and close keys are absent, as the main bar has no such items.
const CAcceleratorRegistrar s_mainKeys(IDR_MAINFRAME, {
                                                          {V | FCONTROL, 'N', ID_NEW_PROJECT},
                                                          {V | FCONTROL, 'O', ID_OPEN_PROJECT},
                                                          {V | FCONTROL, 'S', ID_SAVE_PROJECT},
                                                          {V, VK_F12, ID_SAVE_PROJECT_AS},
                                                          {V | FALT, 'B', ID_VIEW_GALLERIES},
                                                          {V | FALT, 'P', ID_VIEW_PAGE_LIST},
                                                          {V, VK_F5, ID_PREVIEW_SITE},
                                                          {V, VK_F1, ID_HELP},
                                                      });

// Holds each binding of s_mainKeys again and adds the editing keys, so a change to a shared
// shortcut has to be made in both tables and in s_previewKeys. Windows compares the modifiers
// exactly, so one letter can serve several commands whatever the order of the entries: P alone
// gives print with Ctrl, the page list with Alt and hanging indent with Ctrl and Alt. Cut, copy
// and paste each have a second, older key pair, such as Shift+Delete for cut. Bold, italic,
// bullets and some others are bound here without having an item in the page bar.
const CAcceleratorRegistrar s_pageKeys(IDR_PAGE_TYPE,
                                       {
                                           {V | FCONTROL, 'N', ID_NEW_PROJECT},
                                           {V | FCONTROL, 'O', ID_OPEN_PROJECT},
                                           {V | FCONTROL, 'S', ID_SAVE_PROJECT},
                                           {V, VK_F12, ID_SAVE_PROJECT_AS},
                                           {V | FCONTROL, 'P', ID_FILE_PRINT},
                                           {V | FCONTROL, 'W', ID_CLOSE_WINDOW},
                                           {V | FALT, 'B', ID_VIEW_GALLERIES},
                                           {V | FALT, 'P', ID_VIEW_PAGE_LIST},
                                           {V, VK_F5, ID_PREVIEW_SITE},
                                           {V, VK_F6, ID_PREVIEW_PAGE},
                                           {V, VK_F1, ID_HELP},
                                           {V | FCONTROL, 'Z', ID_EDIT_UNDO},
                                           {V | FCONTROL, 'Y', ID_EDIT_REDO},
                                           {V | FCONTROL, 'X', ID_EDIT_CUT},
                                           {V | FSHIFT, VK_DELETE, ID_EDIT_CUT},
                                           {V | FCONTROL, 'C', ID_EDIT_COPY},
                                           {V | FCONTROL, VK_INSERT, ID_EDIT_COPY},
                                           {V | FCONTROL, 'V', ID_EDIT_PASTE},
                                           {V | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
                                           {V | FCONTROL | FALT, 'V', ID_PASTE_IN_PLACE},
                                           {V | FALT, VK_DELETE, ID_EDIT_CLEAR},
                                           {V | FCONTROL, 'A', ID_EDIT_SELECT_ALL},
                                           {V | FALT, VK_OEM_6, ID_BRING_TO_FRONT},
                                           {V | FALT, VK_OEM_4, ID_SEND_TO_BACK},
                                           {V | FALT, VK_OEM_PLUS, ID_MOVE_FORWARD},
                                           {V | FCONTROL, 'F', ID_SEARCH_REPLACE},
                                           {V | FCONTROL, 'E', ID_EDIT_HTML_SOURCE},
                                           {V | FCONTROL, 'D', ID_FORMAT_FONT},
                                           {V | FCONTROL, 'T', ID_TRANSPARENT},
                                           {V | FCONTROL, 'B', ID_FORMAT_BOLD},
                                           {V | FCONTROL, 'I', ID_FORMAT_ITALIC},
                                           {V | FCONTROL, 'U', ID_FORMAT_UNDERLINE},
                                           {V | FCONTROL | FALT, 'P', ID_FORMAT_HANGING_INDENT},
                                           {V | FCONTROL, 'K', ID_FORMAT_HYPERLINK},
                                           {V | FCONTROL | FSHIFT, 'L', ID_FORMAT_BULLETS},
                                           {V | FCONTROL, VK_SPACE, ID_PLAIN_TEXT},
                                           {V | FCONTROL | FSHIFT, 'A', ID_SHOW_CARET},
                                           {V | FCONTROL, VK_HOME, ID_GO_TO_TOP},
                                           {V | FCONTROL, VK_END, ID_GO_TO_BOTTOM},
                                           {V | FALT, VK_PRIOR, ID_MOVE_PAGE_UP},
                                           {V | FALT, VK_NEXT, ID_MOVE_PAGE_DOWN},
                                           {V | FALT, VK_LEFT, ID_ALIGN_LEFT},
                                           {V | FALT, VK_RIGHT, ID_ALIGN_RIGHT},
                                           {V | FALT, VK_UP, ID_ALIGN_TOPS},
                                           {V | FALT, VK_DOWN, ID_ALIGN_BOTTOMS},
                                           {V | FCONTROL | FALT, 'A', ID_ARRANGE_ON_PAGE},
                                       });

// Covers the shortcuts displayed in the preview bar, plus F1. It has print and close like the page
// table, but none of the editing keys, and it leaves out F6, since previewing a single page starts
// from a page window. Ctrl+C and its like are not turned into commands by this table while the
// preview is active.
const CAcceleratorRegistrar s_previewKeys(IDR_PREVIEW_TYPE, {
                                                                {V | FCONTROL, 'N', ID_NEW_PROJECT},
                                                                {V | FCONTROL, 'O', ID_OPEN_PROJECT},
                                                                {V | FCONTROL, 'S', ID_SAVE_PROJECT},
                                                                {V, VK_F12, ID_SAVE_PROJECT_AS},
                                                                {V | FCONTROL, 'P', ID_FILE_PRINT},
                                                                {V | FCONTROL, 'W', ID_CLOSE_WINDOW},
                                                                {V | FALT, 'P', ID_VIEW_PAGE_LIST},
                                                                {V, VK_F5, ID_PREVIEW_SITE},
                                                                {V, VK_F1, ID_HELP},
                                                            });
} // namespace
