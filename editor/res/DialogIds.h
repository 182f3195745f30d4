/*
 * Holds the one list from which both the dialog numbers and the control numbers are generated as
 * compile-time constants. The list is a macro that takes two other macros as arguments, and the
 * two enums at the end expand it once each, keeping one kind of entry and dropping the other. The
 * dialog constants key the registrars in DialogTemplates.cpp, and the control constants mark the
 * items inside each template. Nothing here exists at run time, so changing a number takes effect
 * only in code compiled against the new header.
 */
#pragma once
// The editor's dialog templates and the ids of their controls. Each DIALOG entry is followed by the
// controls of that dialog: a control id need only be unique within its dialog, so the names carry the
// dialog's. OK and Cancel are IDOK and IDCANCEL; the error dialog is the platform's.

#include "platform/core/IdList.h"
#include "platform/core/Types.h"

// The whole list is one logical line, so each line but the last must end in a backslash, the
// blank-looking ones too; to append after IDC_SEARCH_MATCH_CASE, give that line a backslash first.
// Comments inside must be the slash-star kind, since a double slash would swallow all the entries
// after it. Numbers are explicit, so entries can be reordered without changing a value, and they
// don't always run in step: 600, 500 and 400 pixels are 1609, 1608 and 1597, so map each id by
// name, not by arithmetic. IDD_AUTO_SAVE lists no controls because its template uses only IDOK,
// IDCANCEL and -1.
#define VANTREL_DIALOG_IDS(DIALOG, CONTROL)                                                                  \
    DIALOG(IDD_OPENING, 560)                                                                                 \
    CONTROL(IDC_OPENING_NEW, 1041)                                                                           \
    CONTROL(IDC_OPENING_OPEN, 1047)                                                                          \
    CONTROL(IDC_OPENING_TEMPLATE, 1057)                                                                      \
    CONTROL(IDC_OPENING_OPEN_RECENT, 1199)                                                                   \
    CONTROL(IDC_OPENING_RECENT_LIST, 1200)                                                                   \
    CONTROL(IDC_OPENING_REMOVE, 1566)                                                                        \
    CONTROL(IDC_OPENING_QUIT, 1571) /* also what the dialog answers for Quit */                              \
                                                                                                             \
    DIALOG(IDD_PROJECT_PROGRESS, 558)                                                                        \
    CONTROL(IDC_PROJECT_PROGRESS_NAME, 1559)                                                                 \
    CONTROL(IDC_PROJECT_PROGRESS_BAR, 1560)                                                                  \
    CONTROL(IDC_PROJECT_PROGRESS_ACTION, 1584)                                                               \
    CONTROL(IDC_PROJECT_PROGRESS_WAIT, 1585)                                                                 \
                                                                                                             \
    DIALOG(IDD_TIP, 248)                                                                                     \
    CONTROL(IDC_TIP_STARTUP, 1002)                                                                           \
    CONTROL(IDC_TIP_NEXT, 1006)                                                                              \
    CONTROL(IDC_TIP_TEXT, 1587)                                                                              \
                                                                                                             \
    DIALOG(IDD_PRINT_OPTIONS, 376)                                                                           \
    CONTROL(IDC_PRINT_FIT_PAGE, 1042)                                                                        \
    CONTROL(IDC_PRINT_ACTUAL_SIZE, 1048)                                                                     \
                                                                                                             \
    DIALOG(IDD_PROGRESS, 704)                                                                                \
    CONTROL(IDC_PROGRESS_BAR, 1081)                                                                          \
    CONTROL(IDC_PROGRESS_STATUS1, 1082)                                                                      \
    CONTROL(IDC_PROGRESS_STATUS2, 1083)                                                                      \
    CONTROL(IDC_PROGRESS_STATUS3, 1118)                                                                      \
    CONTROL(IDC_PROGRESS_TITLE, 1657)                                                                        \
    CONTROL(IDC_PROGRESS_TIME_REMAINING, 1658)                                                               \
                                                                                                             \
    /* the folder picker keeps the open-file dialog's template number and control ids */                     \
    DIALOG(IDD_FOLDER, 1536)                                                                                 \
    CONTROL(IDC_FOLDER_TYPE_LABEL, 1089)                                                                     \
    CONTROL(IDC_FOLDER_NAME_LABEL, 1090)                                                                     \
    CONTROL(IDC_FOLDER_LOOK_IN_LABEL, 1091)                                                                  \
    CONTROL(IDC_FOLDER_LIST, 1121)                                                                           \
    CONTROL(IDC_FOLDER_FILE_TYPE, 1136)                                                                      \
    CONTROL(IDC_FOLDER_LOOK_IN, 1137)                                                                        \
    CONTROL(IDC_FOLDER_UP, 1138)                                                                             \
    CONTROL(IDC_FOLDER_FILE_NAME, 1152)                                                                      \
                                                                                                             \
    DIALOG(IDD_COLOR, 10)                                                                                    \
    CONTROL(IDC_COLOR_LUMSCROLL, 702)                                                                        \
    CONTROL(IDC_COLOR_HUE, 703)                                                                              \
    CONTROL(IDC_COLOR_SAT, 704)                                                                              \
    CONTROL(IDC_COLOR_LUM, 705)                                                                              \
    CONTROL(IDC_COLOR_RED, 706)                                                                              \
    CONTROL(IDC_COLOR_GREEN, 707)                                                                            \
    CONTROL(IDC_COLOR_BLUE, 708)                                                                             \
    CONTROL(IDC_COLOR_CURRENT, 709)                                                                          \
    CONTROL(IDC_COLOR_RAINBOW, 710)                                                                          \
    CONTROL(IDC_COLOR_ADD, 712)                                                                              \
    CONTROL(IDC_COLOR_BASIC, 720)                                                                            \
    CONTROL(IDC_COLOR_CUSTOM, 721)                                                                           \
                                                                                                             \
    DIALOG(IDD_FONT, 1543)                                                                                   \
    CONTROL(IDC_FONT_SAMPLE_GROUP, 1073)                                                                     \
    CONTROL(IDC_FONT_FACE_LABEL, 1088)                                                                       \
    CONTROL(IDC_FONT_STYLE_LABEL, 1089)                                                                      \
    CONTROL(IDC_FONT_SIZE_LABEL, 1090)                                                                       \
    CONTROL(IDC_FONT_SAMPLE, 1092)                                                                           \
    CONTROL(IDC_FONT_FACE_LIST, 1136)                                                                        \
    CONTROL(IDC_FONT_STYLE_LIST, 1137)                                                                       \
    CONTROL(IDC_FONT_SIZE_LIST, 1138)                                                                        \
    CONTROL(IDC_FONT_FACE_EDIT, 1152)                                                                        \
    CONTROL(IDC_FONT_STYLE_EDIT, 1153)                                                                       \
    CONTROL(IDC_FONT_SIZE_EDIT, 1154)                                                                        \
                                                                                                             \
    DIALOG(IDD_PREFERENCES, 553)                                                                             \
    CONTROL(IDC_PREFS_UNVISITED_SWATCH, 1141)                                                                \
    CONTROL(IDC_PREFS_UNVISITED_BUTTON, 1142)                                                                \
    CONTROL(IDC_PREFS_VISITED_SWATCH, 1143)                                                                  \
    CONTROL(IDC_PREFS_VISITED_BUTTON, 1144)                                                                  \
    CONTROL(IDC_PREFS_HOVER_SWATCH, 1148)                                                                    \
    CONTROL(IDC_PREFS_HOVER_BUTTON, 1149)                                                                    \
    CONTROL(IDC_PREFS_DRAW_OFFSCREEN, 1470)                                                                  \
    CONTROL(IDC_PREFS_SHOW_OPENING, 1471)                                                                    \
    CONTROL(IDC_PREFS_CLEAR_RECENT, 1480)                                                                    \
    CONTROL(IDC_PREFS_UNVISITED_UNDERLINE, 1490)                                                             \
    CONTROL(IDC_PREFS_VISITED_UNDERLINE, 1491)                                                               \
    CONTROL(IDC_PREFS_HOVER_UNDERLINE, 1492)                                                                 \
    CONTROL(IDC_PREFS_APPLY_TO_ALL, 1497)                                                                    \
    CONTROL(IDC_PREFS_REOPEN_PAGES, 1498)                                                                    \
    CONTROL(IDC_PREFS_RESAMPLE, 1596)                                                                        \
    CONTROL(IDC_PREFS_ADD_ANCHOR_ITEM, 1663)                                                                 \
                                                                                                             \
    DIALOG(IDD_VERSION_INFO, 102)                                                                            \
    CONTROL(IDC_VERSION_TEXT, 1190)                                                                          \
    CONTROL(IDC_VERSION_DETAILS, 1191)                                                                       \
                                                                                                             \
    DIALOG(IDD_DELETE_PAGE, 343)                                                                             \
    DIALOG(IDD_AUTO_SAVE, 551)                                                                               \
    DIALOG(IDD_OLD_PROJECT, 549)                                                                             \
    DIALOG(IDD_ANIMATION_HELP, 510)                                                                          \
    DIALOG(IDD_ROLLOVER_ERROR, 497)                                                                          \
    DIALOG(IDD_HTML_EMAIL_HELP, 709)                                                                         \
                                                                                                             \
    DIALOG(IDD_ANIMATION_DELAY, 509)                                                                         \
    CONTROL(IDC_ANIMATION_DELAY_SPIN, 1287)                                                                  \
    CONTROL(IDC_ANIMATION_DELAY, 1289)                                                                       \
                                                                                                             \
    DIALOG(IDD_ARRANGE_OBJECTS, 502)                                                                         \
    CONTROL(IDC_ARRANGE_WIDTH, 1014)                                                                         \
    CONTROL(IDC_ARRANGE_HEIGHT, 1117)                                                                        \
    CONTROL(IDC_ARRANGE_HORIZONTAL, 1273)                                                                    \
    CONTROL(IDC_ARRANGE_VERTICAL, 1274)                                                                      \
                                                                                                             \
    DIALOG(IDD_BULLET_STYLE, 682)                                                                            \
    CONTROL(IDC_BULLET_DOT, 683)                                                                             \
    CONTROL(IDC_BULLET_CIRCLE, 684)                                                                          \
    CONTROL(IDC_BULLET_SQUARE, 685)                                                                          \
    CONTROL(IDC_BULLET_REMOVE, 686)                                                                          \
                                                                                                             \
    DIALOG(IDD_BUILD_SITE_PROGRESS, 402)                                                                     \
    CONTROL(IDC_BUILD_SITE_STATUS1, 1082)                                                                    \
    CONTROL(IDC_BUILD_SITE_STATUS2, 1083)                                                                    \
    CONTROL(IDC_BUILD_SITE_STATUS3, 1118)                                                                    \
    CONTROL(IDC_BUILD_SITE_BAR, 1081)                                                                        \
                                                                                                             \
    DIALOG(IDD_MISSING_FILE, 554)                                                                            \
    CONTROL(IDC_MISSING_PREVIOUS_LOCATION, 1472)                                                             \
    CONTROL(IDC_MISSING_FILE_NAME, 1473)                                                                     \
    CONTROL(IDC_MISSING_PAGE_FILE_LOCATION, 1474)                                                            \
    CONTROL(IDC_MISSING_IGNORE, 1503)                                                                        \
    CONTROL(IDC_MISSING_IGNORE_ALL, 1504)                                                                    \
                                                                                                             \
    /* the sizes in the order the dialog lists them */                                                       \
    DIALOG(IDD_RESIZE_GRAPHICS, 687)                                                                         \
    CONTROL(IDC_RESIZE_NONE, 1593)                                                                           \
    CONTROL(IDC_RESIZE_600, 1609)                                                                            \
    CONTROL(IDC_RESIZE_500, 1608)                                                                            \
    CONTROL(IDC_RESIZE_400, 1597)                                                                            \
    CONTROL(IDC_RESIZE_300, 1607)                                                                            \
    CONTROL(IDC_RESIZE_200, 1606)                                                                            \
    CONTROL(IDC_RESIZE_100, 1596)                                                                            \
                                                                                                             \
    /* the scanner a scan comes from */                                                                      \
    DIALOG(IDD_SCAN_SOURCE, 48322)                                                                           \
    CONTROL(IDC_SCAN_SOURCE_LIST, 1000)                                                                      \
                                                                                                             \
    DIALOG(IDD_GRID_SIZE, 522)                                                                               \
    CONTROL(IDC_GRID_VERTICAL, 1302)                                                                         \
    CONTROL(IDC_GRID_HORIZONTAL, 1303)                                                                       \
                                                                                                             \
    DIALOG(IDD_HOME_PAGE_URL, 708)                                                                           \
    CONTROL(IDC_HOME_PAGE_ADDRESS, 1124)                                                                     \
                                                                                                             \
    DIALOG(IDD_PROJECT_NOT_FOUND, 710)                                                                       \
    CONTROL(IDC_NOT_FOUND_SECOND_TEXT, 1665)                                                                 \
    CONTROL(IDC_NOT_FOUND_FIRST_TEXT, 1666)                                                                  \
                                                                                                             \
    DIALOG(IDD_RENAME_PAGE, 512)                                                                             \
    CONTROL(IDC_RENAME_NEW_NAME, 1290)                                                                       \
                                                                                                             \
    DIALOG(IDD_COMPRESSION, 561)                                                                             \
    CONTROL(IDC_COMPRESSION_LEVEL, 1568)                                                                     \
                                                                                                             \
    DIALOG(IDD_VIEW_SOURCE, 536)                                                                             \
    CONTROL(IDC_VIEW_SOURCE_TEXT, 1150)                                                                      \
                                                                                                             \
    DIALOG(IDD_ADD_ANCHOR, 339)                                                                              \
    CONTROL(IDC_ANCHOR_TITLE, 1036)                                                                          \
    CONTROL(IDC_ANCHOR_DESCRIPTION, 1038)                                                                    \
                                                                                                             \
    /* Done is IDOK */                                                                                       \
    DIALOG(IDD_SPELL_CHECK, 437)                                                                             \
    CONTROL(IDC_SPELL_SUGGESTIONS, 1008)                                                                     \
    CONTROL(IDC_SPELL_WORD, 1178)                                                                            \
    CONTROL(IDC_SPELL_IGNORE, 1179)                                                                          \
    CONTROL(IDC_SPELL_IGNORE_ALL, 1180)                                                                      \
    CONTROL(IDC_SPELL_CHANGE, 1181)                                                                          \
    CONTROL(IDC_SPELL_ADD, 1182)                                                                             \
    CONTROL(IDC_SPELL_REPLACEMENT, 1183)                                                                     \
    CONTROL(IDC_SPELL_START, 1184)                                                                           \
    CONTROL(IDC_SPELL_CHANGE_ALL, 1185)                                                                      \
    CONTROL(IDC_SPELL_DELETE_WORD, 1186)                                                                     \
    CONTROL(IDC_SPELL_WORD_TITLE, 1187)                                                                      \
    CONTROL(IDC_SPELL_REPLACE_TITLE, 1188)                                                                   \
    DIALOG(IDD_COLOR_REDUCE, 383)                                                                            \
    CONTROL(IDC_REDUCE_DITHER, 1133)                                                                         \
    CONTROL(IDC_REDUCE_NETSCAPE, 1134)                                                                       \
    CONTROL(IDC_REDUCE_NEW_PANE, 1136)                                                                       \
    CONTROL(IDC_REDUCE_OLD_PANE, 1137)                                                                       \
    DIALOG(IDD_TRANSPARENCY_COLOR, 347)                                                                      \
    CONTROL(IDC_TRANSPARENCY_GROUP, 1076)                                                                    \
    CONTROL(IDC_TRANSPARENCY_PREVIEW, 1120)                                                                  \
    CONTROL(IDC_TRANSPARENCY_SWATCH, 1121)                                                                   \
    CONTROL(IDC_TRANSPARENCY_TABLE, 1122)                                                                    \
    DIALOG(IDD_GRAPHICAL_ALPHABET, 259)                                                                      \
    CONTROL(IDC_ALPHABET_MESSAGE, 1012)                                                                      \
    /* The HTML editor and Search / Replace */                                                               \
    DIALOG(IDD_HTML_EDITOR, 526)                                                                             \
    CONTROL(IDC_HTML_EDIT, 591)                                                                              \
    CONTROL(IDC_HTML_SAVE, 597)                                                                              \
    CONTROL(IDC_HTML_CANCEL, 598)                                                                            \
    CONTROL(IDC_HTML_IMPORT, 599)                                                                            \
    DIALOG(IDD_SEARCH_REPLACE, 528)                                                                          \
    CONTROL(IDC_SEARCH_FIND, 592)                                                                            \
    CONTROL(IDC_SEARCH_REPLACE_WITH, 593)                                                                    \
    CONTROL(IDC_SEARCH_REPLACE, 594)                                                                         \
    CONTROL(IDC_SEARCH_REPLACE_ALL, 595)                                                                     \
    CONTROL(IDC_SEARCH_MATCH_CASE, 596)

// First pass, dialogs only: DIALOG(IDD_TIP, 248) yields IDD_TIP as 248, while the three IDC_TIP
// entries after it yield nothing. The list has no commas between entries, so the enumerator macro
// has to supply its own. The unsigned type means a negative dialog number would not compile. Two
// dialogs given the same number would still compile, because an enum accepts repeated values, so
// check a new number against the other DIALOG entries by hand.
enum : UINT { VANTREL_DIALOG_IDS(VANTREL_ID_ENUMERATOR, VANTREL_ID_SKIP) };
// Second pass with the two macros swapped, so that CONTROL entries become constants and DIALOG
// entries vanish. The enum is unnamed and unscoped, so its names land in the enclosing scope and
// must differ across the whole list even where the values repeat: IDC_FOLDER_TYPE_LABEL and
// IDC_FONT_STYLE_LABEL are both 1089. A control value may also equal a dialog's, as 704 is both
// IDC_COLOR_SAT and IDD_PROGRESS, so a bare number doesn't tell which kind it is. The signed type
// matches the -1 that templates give to items without an id of their own.
enum : int { VANTREL_DIALOG_IDS(VANTREL_ID_SKIP, VANTREL_ID_ENUMERATOR) };
