/*
 * Keeps the command numbers in one macro list and turns that list into compile-time constants. The
 * list macro takes the name of another macro and applies it to each pair of name and number, so
 * the enum at the end, or any other table built from the same pairs, cannot drift from it. The
 * constants then serve as keys: the string table files prompts under them, and some double as
 * control ids, so a click on such a control arrives under the command's own number. Changing a
 * number therefore affects everything filed under it, while code that uses the name follows on
 * recompiling.
 */
#pragma once
// The editor's command ids: menu items, toolbar buttons, keys, and the buttons of the page list whose
// clicks arrive as commands. A command's prompt in the string table ("status text\ntooltip") and its
// toolbar picture are filed under the same id. The framework's own commands (ID_FILE_PRINT,
// ID_EDIT_CUT, ...) are the platform's standard ids.

#include "platform/core/IdList.h"
#include "platform/core/Types.h"

// The whole list is one logical line: every line but the last ends in a backslash, even the blank
// ones, and an entry added after the last needs one put before it. Notes must be block comments,
// since a // comment would swallow the rest of the joined line. Values are explicit, so entries
// can move between groups without changing number. Pick an unused number that fits 16 bits, the
// width of a command id in a Windows command message. Keep ID_DEBUG_BROWSERS_FIRST to
// ID_DEBUG_BROWSERS_LAST contiguous, 32898 to 32905, so that range tests and offsets hold:
// dividers are 32902 - 32898 = 4.
#define VANTREL_COMMAND_IDS(COMMAND)                                                                         \
    /* File */                                                                                               \
    COMMAND(ID_NEW_PROJECT, 32843)                                                                           \
    COMMAND(ID_OPEN_PROJECT, 32844)                                                                          \
    COMMAND(ID_CLOSE_PROJECT, 32825)                                                                         \
    COMMAND(ID_SAVE_PROJECT, 32846)                                                                          \
    COMMAND(ID_SAVE_PROJECT_AS, 32847)                                                                       \
    COMMAND(ID_OPEN_PAGE, 32998)                                                                             \
    COMMAND(ID_SAVE_PAGE, 32823)                                                                             \
    COMMAND(ID_SAVE_ACTIVE_PAGE, 32999)                                                                      \
    COMMAND(ID_CLOSE_WINDOW, 32845) /* Close Page, Close Preview */                                          \
                                                                                                             \
    /* View */                                                                                               \
    COMMAND(ID_VIEW_FORMAT_TOOLBAR, 32876)                                                                   \
    COMMAND(ID_VIEW_LAYOUT_TOOLBAR, 33025)                                                                   \
    COMMAND(ID_VIEW_GALLERIES, 32811)                                                                        \
    COMMAND(ID_VIEW_PAGE_LIST, 32875)                                                                        \
    COMMAND(ID_SMALL_THUMBNAILS, 32802)                                                                      \
    COMMAND(ID_HIGHLIGHT_NONE, 32892)                                                                        \
    COMMAND(ID_HIGHLIGHT_MULTIMEDIA, 32792)                                                                  \
    COMMAND(ID_HIGHLIGHT_LINKS, 32793)                                                                       \
    COMMAND(ID_HIGHLIGHT_OVERLAP, 32894)                                                                     \
    COMMAND(ID_HIGHLIGHT_TEXT_GRAPHICS, 32893)                                                               \
    COMMAND(ID_SOUND_ON_OFF, 32791)                                                                          \
    COMMAND(ID_SNAP_TO_GRID, 33022)                                                                          \
    COMMAND(ID_GRID_SETTINGS, 33023)                                                                         \
    COMMAND(ID_SHOW_PAGE_GUIDES, 33029)                                                                      \
    COMMAND(ID_VIEW_PAGE_SOURCE, 33040)                                                                      \
    COMMAND(ID_PROGRAM_PREFERENCES, 33053)                                                                   \
                                                                                                             \
    /* Edit */                                                                                               \
    COMMAND(ID_PASTE_IN_PLACE, 32987)                                                                        \
    COMMAND(ID_PASTE_AS_BACKGROUND, 32858)                                                                   \
    COMMAND(ID_COPY_BACKGROUND, 33058)                                                                       \
    COMMAND(ID_SEARCH_REPLACE, 32776)                                                                        \
    COMMAND(ID_EDIT_HTML_SOURCE, 662)                                                                        \
    COMMAND(ID_CHECK_SPELLING, 32786)                                                                        \
    COMMAND(ID_CLEAR_UNDO_LISTS, 32986)                                                                      \
                                                                                                             \
    /* Insert */                                                                                             \
    COMMAND(ID_NEW_TEXT_OBJECT, 32984)                                                                       \
    COMMAND(ID_INSERT_VIDEO_FILE, 33067)                                                                     \
    COMMAND(ID_SOUND_FILE, 32853)                                                                            \
    COMMAND(ID_INSERT_FLASH_FILE, 33026)                                                                     \
    COMMAND(ID_INSERT_STACK_FILE, 33077)                                                                     \
    COMMAND(ID_INSERT_PROTECTED_GRAPHIC, 33038)                                                              \
    COMMAND(ID_MY_STUFF_GRAPHIC, 32828)                                                                      \
    COMMAND(ID_MY_LINKS_LINK, 32854)                                                                         \
    COMMAND(ID_DOWNLOAD_LINK, 33008)                                                                         \
    COMMAND(ID_WEB_CONTENT, 33000)                                                                           \
    COMMAND(ID_WEB_CLIPART, 33001)                                                                           \
                                                                                                             \
    /* Format: the text format toolbar and its commands without buttons */                                   \
    COMMAND(ID_FORMAT_BOLD, 32803)                                                                           \
    COMMAND(ID_FORMAT_ITALIC, 32804)                                                                         \
    COMMAND(ID_FORMAT_UNDERLINE, 32805)                                                                      \
    COMMAND(ID_FORMAT_TEXT_COLOR, 32806)                                                                     \
    COMMAND(ID_FORMAT_SPECIAL_CHARACTERS, 675)                                                               \
    COMMAND(ID_FORMAT_ALIGN_LEFT, 32861)                                                                     \
    COMMAND(ID_FORMAT_ALIGN_CENTER, 32862)                                                                   \
    COMMAND(ID_FORMAT_ALIGN_RIGHT, 32863)                                                                    \
    COMMAND(ID_FORMAT_ALIGN_FULL, 33064)                                                                     \
    COMMAND(ID_FORMAT_DECREASE_INDENT, 660)                                                                  \
    COMMAND(ID_FORMAT_INCREASE_INDENT, 661)                                                                  \
    COMMAND(ID_FORMAT_FIRST_LINE_INDENT, 32864)                                                              \
    COMMAND(ID_FORMAT_HANGING_INDENT, 32865)                                                                 \
    COMMAND(ID_FORMAT_PARAGRAPH_INDENT, 32866)                                                               \
    COMMAND(ID_FORMAT_HEADING, 33065)                                                                        \
    COMMAND(ID_FORMAT_HEADING_UP, 672)                                                                       \
    COMMAND(ID_FORMAT_HEADING_DOWN, 673)                                                                     \
    COMMAND(ID_FORMAT_BULLETS, 659)                                                                          \
    COMMAND(ID_FORMAT_HYPERLINK, 33066)                                                                      \
    COMMAND(ID_FORMAT_FONT_SIZE, 1194) /* also the font size box's control id */                             \
    COMMAND(ID_FORMAT_FONT_NAME, 1195) /* also the font box's control id */                                  \
    COMMAND(ID_TEXT_COLOR, 32860)                                                                            \
    COMMAND(ID_TEXT_BACKGROUND_COLOR, 32859)                                                                 \
    COMMAND(ID_TRANSPARENT_TEXT_BACKGROUND, 32790)                                                           \
                                                                                                             \
    /* Object */                                                                                             \
    COMMAND(ID_OBJECT_PROPERTIES, 32781)                                                                     \
    COMMAND(ID_TRANSPARENT, 32867)                                                                           \
    COMMAND(ID_TRANSPARENT_WHITE, 32868)                                                                     \
    COMMAND(ID_CHOOSE_TRANSPARENT_COLOR, 32870)                                                              \
    COMMAND(ID_SAVE_OBJECT_AS, 32908)                                                                        \
    COMMAND(ID_MERGE_OBJECTS, 32897)                                                                         \
    COMMAND(ID_TAKE_APART, 33028)                                                                            \
    COMMAND(ID_CONVERT_TO_PROTECTED_GRAPHIC, 33039)                                                          \
    COMMAND(ID_RESAMPLE_GRAPHIC, 33048)                                                                      \
    COMMAND(ID_SET_COMPRESSION, 33068)                                                                       \
    COMMAND(ID_CHANGE_LINK, 32779)                                                                           \
    COMMAND(ID_REMOVE_LINK, 32778)                                                                           \
    COMMAND(ID_REMOVE_ANCHOR, 33076)                                                                         \
                                                                                                             \
    /* Arrange: the main toolbar's order buttons and the page layout toolbar */                              \
    COMMAND(ID_BRING_TO_FRONT, 32808)                                                                        \
    COMMAND(ID_SEND_TO_BACK, 32809)                                                                          \
    COMMAND(ID_MOVE_FORWARD, 32812)                                                                          \
    COMMAND(ID_MOVE_BACKWARD, 32813)                                                                         \
    COMMAND(ID_ALIGN_LEFT, 32871)                                                                            \
    COMMAND(ID_ALIGN_RIGHT, 32872)                                                                           \
    COMMAND(ID_ALIGN_TOPS, 32873)                                                                            \
    COMMAND(ID_ALIGN_BOTTOMS, 32874)                                                                         \
    COMMAND(ID_CENTER_HORIZONTALLY, 32911)                                                                   \
    COMMAND(ID_CENTER_VERTICALLY, 33085)                                                                     \
    COMMAND(ID_CENTER_ON_PAGE, 32912)                                                                        \
    COMMAND(ID_SPACE_ACROSS, 32820)                                                                          \
    COMMAND(ID_SPACE_DOWN, 32821)                                                                            \
    COMMAND(ID_EQUAL_WIDTH, 32989)                                                                           \
    COMMAND(ID_EQUAL_HEIGHT, 32990)                                                                          \
    COMMAND(ID_EQUAL_SIZE, 32789)                                                                            \
                                                                                                             \
    /* Page */                                                                                               \
    COMMAND(ID_NEW_PAGE, 32855)                                                                              \
    COMMAND(ID_DUPLICATE_PAGE, 32985) /* also the page list's Duplicate button */                            \
    COMMAND(ID_DELETE_PAGE, 32856)                                                                           \
    COMMAND(ID_PAGE_PROPERTIES, 32782)                                                                       \
    COMMAND(ID_REMOVE_BACKGROUND_SOUND, 32780)                                                               \
    COMMAND(ID_REMOVE_BACKGROUND, 32895)                                                                     \
    COMMAND(ID_PREVIEW_PAGE, 32988)                                                                          \
    COMMAND(ID_SAVE_PAGE_TO_INTERNET, 32909)                                                                 \
    COMMAND(ID_SAVE_PAGE_AS_EMAIL, 33079)                                                                    \
    COMMAND(ID_TRIAL_HOST_PAGE, 33056)                                                                       \
                                                                                                             \
    /* The page list: its buttons (their control ids are these commands) and its context menu */             \
    COMMAND(ID_PAGELIST_ADD, 1034)                                                                           \
    COMMAND(ID_PAGELIST_PROPERTIES, 1119)                                                                    \
    COMMAND(ID_PAGELIST_DELETE_ACTIVE, 1193)                                                                 \
    COMMAND(ID_PAGELIST_DELETE_SELECTED, 1582)                                                               \
    COMMAND(ID_HOME_PAGE, 33003)                                                                             \
    COMMAND(ID_RENAME_PAGE, 33002)                                                                           \
    COMMAND(ID_INCLUDE_IN_LINKS, 33063)                                                                      \
    COMMAND(ID_MOVE_PAGE_UP, 33009)                                                                          \
    COMMAND(ID_MOVE_PAGE_DOWN, 33010)                                                                        \
    COMMAND(ID_PAGELIST_PREVIEW_PAGE, 33007)                                                                 \
    COMMAND(ID_PAGELIST_SAVE_TO_INTERNET, 33006)                                                             \
    COMMAND(ID_ADD_PAGE_TO_TEMPLATES, 33027)                                                                 \
    COMMAND(ID_PAGELIST_PAGE_PROPERTIES, 33004)                                                              \
    COMMAND(ID_PAGELIST_CLOSE_PAGE, 33005)                                                                   \
                                                                                                             \
    /* WebSite and WebHosting */                                                                             \
    COMMAND(ID_PREVIEW_SITE, 32783)                                                                          \
    COMMAND(ID_SAVE_SITE_TO_INTERNET, 32807)                                                                 \
    COMMAND(ID_TRIAL_HOST_SITE, 33057)                                                                       \
    COMMAND(ID_SAVE_SITE_TO_DISK, 32896)                                                                     \
    COMMAND(ID_SITE_PROPERTIES, 32857)                                                                       \
    COMMAND(ID_FRAME_PROPERTIES, 32983)                                                                      \
    COMMAND(ID_HOSTING_ACCOUNT_MANAGER, 32994)                                                               \
    COMMAND(ID_USE_HOSTING_SERVICE, 33031)                                                                   \
    COMMAND(ID_USE_OTHER_HOST, 33032)                                                                        \
                                                                                                             \
    /* Window */                                                                                             \
    COMMAND(ID_CLOSE_ALL, 33024)                                                                             \
                                                                                                             \
    /* Help and the web links */                                                                             \
    COMMAND(ID_HELP_CONTENTS, 32794)                                                                         \
    COMMAND(ID_TIP_OF_THE_DAY, 251)                                                                          \
    COMMAND(ID_WHATS_NEW, 32995)                                                                             \
    COMMAND(ID_DOCUMENTATION, 32996)                                                                         \
    COMMAND(ID_ABOUT_PAGE, 33070)                                                                            \
    COMMAND(ID_WEB_HOME, 32796)                                                                              \
    COMMAND(ID_WEB_TEMPLATES, 33078)                                                                         \
    COMMAND(ID_WEB_TUTORIALS, 32800)                                                                         \
    COMMAND(ID_WEB_FAQS, 33059)                                                                              \
    COMMAND(ID_WEB_FORUM, 33062)                                                                             \
    COMMAND(ID_WEB_ARTICLES, 33060)                                                                          \
    COMMAND(ID_WEB_NEWSLETTERS, 33061)                                                                       \
    COMMAND(ID_WEB_RESOURCES, 32799)                                                                         \
    COMMAND(ID_WEB_SUPPORT, 32797)                                                                           \
    COMMAND(ID_WEB_GETTING_STARTED, 32795)                                                                   \
    COMMAND(ID_SHOPPING_CART, 32771)                                                                         \
    COMMAND(ID_WEB_HOSTING, 32798)                                                                           \
                                                                                                             \
    /* Debug */                                                                                              \
    COMMAND(ID_DEBUG_BUILD_BROWSER, 32830)                                                                   \
    COMMAND(ID_DEBUG_BROWSERS_FIRST, 32898) /* All Graphic Browsers */                                       \
    COMMAND(ID_DEBUG_BROWSERS_BACKGROUNDS, 32899)                                                            \
    COMMAND(ID_DEBUG_BROWSERS_BUTTONS, 32900)                                                                \
    COMMAND(ID_DEBUG_BROWSERS_SIGNS, 32901)                                                                  \
    COMMAND(ID_DEBUG_BROWSERS_DIVIDERS, 32902)                                                               \
    COMMAND(ID_DEBUG_BROWSERS_PHOTOS, 32903)                                                                 \
    COMMAND(ID_DEBUG_BROWSERS_ANIMATIONS, 32904)                                                             \
    COMMAND(ID_DEBUG_BROWSERS_LAST, 32905) /* Clipart */                                                     \
    COMMAND(ID_DEBUG_THUMBNAIL_TEMPLATES, 32906)                                                             \
    COMMAND(ID_DEBUG_SCAN_TEMPLATES, 32801)                                                                  \
    COMMAND(ID_DEBUG_BUILD_ARTWORK, 32907)                                                                   \
    COMMAND(ID_DEBUG_NOTHING, 32822)                                                                         \
    COMMAND(ID_OPEN_PAGE_NO_ADD, 32824) /* Load Browser/Wizard */                                            \
    COMMAND(ID_ADD_PAGE_TO_DOCUMENT, 32826)                                                                  \
                                                                                                             \
    /* Keys of the page window without a menu item */                                                        \
    COMMAND(ID_PLAIN_TEXT, 32831)                                                                            \
    COMMAND(ID_SHOW_CARET, 32832)                                                                            \
    COMMAND(ID_GO_TO_TOP, 32841)                                                                             \
    COMMAND(ID_GO_TO_BOTTOM, 32842)                                                                          \
                                                                                                             \
    /* The preview window */                                                                                 \
    COMMAND(ID_GO_TO, 32785)                                                                                 \
    COMMAND(ID_BACK, 32817)                                                                                  \
    COMMAND(ID_FORWARD, 32816)                                                                               \
    COMMAND(ID_REFRESH, 32818)                                                                               \
    COMMAND(ID_STOP, 32819)                                                                                  \
    COMMAND(ID_BACK_TO_PREVIEW, 32784)                                                                       \
    COMMAND(ID_CLOSE_PREVIEW_WINDOW, 33082)                                                                  \
    COMMAND(ID_FILL_COLOR, 33073)                                                                            \
    COMMAND(ID_PICTURE_FROM_FILE, 32848)                                                                     \
    COMMAND(ID_BACKGROUND_FROM_FILE, 32850)                                                                  \
    COMMAND(ID_PICTURE_FROM_SCAN, 32849)                                                                     \
    COMMAND(ID_BACKGROUND_FROM_SCAN, 32851)                                                                  \
    /* Arranging objects: commands without a toolbar button */                                               \
    COMMAND(ID_PULL_OBJECTS_UP, 32991)                                                                       \
    COMMAND(ID_PUSH_OBJECTS_DOWN, 32992)                                                                     \
    COMMAND(ID_ARRANGE_ON_PAGE, 32993)                                                                       \
    COMMAND(ID_TEXT_FROM_FILE, 32852)                                                                        \
    COMMAND(ID_SAVE_AS_GRAPHIC, 32829)

// Expands the list into enumerators, so COMMAND(ID_STOP, 32819) yields ID_STOP with the value
// 32819. The entries have no separators of their own, so the macro passed in has to supply the
// comma. The enum is unnamed and unscoped: the names land in the enclosing scope, work as case
// labels and convert to UINT without a cast. A repeated name fails to compile, but a repeated
// number is accepted silently and makes two commands indistinguishable, showing up only where both
// are labels of one switch. The names also must not match a macro defined by a header included
// earlier.
enum : UINT { VANTREL_COMMAND_IDS(VANTREL_ID_ENUMERATOR) };
