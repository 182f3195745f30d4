/*
 * Defines the numeric ids under which the editor's texts are filed and looked up. One macro list
 * holds each name with its number, and the enum at the end expands that list into constants, so a
 * name and its value are written in a single place. The string files pair these constants with
 * their texts, and callers use the same constants to ask for them. An id added here has no text
 * until a string table entry supplies one. Since numbers are explicit, moving a row to another
 * group changes no value.
 */
#pragma once
// The editor's string ids. The string table also files a command's prompt under the command's id, a
// window's document strings under its menu id (MenuIds.h), a docked bar control's status text under the
// control's id, and the framework's texts under its standard ids; so these stay clear of all of them.

#include "platform/core/IdList.h"
#include "platform/core/Types.h"

// The list takes the name of another macro as STRING and applies it to each row, so the first row
// becomes a call with IDS_STARTUP_FAILED and 21. Rows have no separators; the macro passed in must
// add what its use needs. Each line except the last must end in a backslash, and notes must be
// block comments, because a line comment would run on through the joined lines and swallow the
// rows after it. Rows are grouped by use, not sorted, so search the whole list before taking a
// number. Values reach 48321, which fits 16 unsigned bits but not a signed short.
#define VANTREL_STRING_IDS(STRING)                                                                           \
    /* Start-up, the main window and the application */                                                      \
    STRING(IDS_STARTUP_FAILED, 21)                                                                           \
    STRING(IDS_PREVIEW_FAILED, 44)                                                                           \
    STRING(IDS_BACKGROUND_TILE, 63) /* the main window's background picture file */                          \
    STRING(IDS_RECENT_FILE_SECTION, 85)                                                                      \
    STRING(IDS_RECENT_FILE_ENTRY, 90)                                                                        \
    STRING(IDS_NEEDS_BROWSER, 184)                                                                           \
    STRING(IDS_ART_FILE_MISSING, 193)                                                                        \
    STRING(IDS_PALETTE_DISPLAY_WARNING, 217)                                                                 \
    STRING(IDS_SMALL_SCREEN_WARNING, 218)                                                                    \
    STRING(IDS_ERROR_OCCURRED, 253)                                                                          \
    STRING(IDS_SITE_PROPERTIES_CAPTION, 305)                                                                 \
    STRING(IDS_VERSION_NUMBER, 588)                                                                          \
    STRING(IDS_PRODUCT_NAME, 632)                                                                            \
    STRING(IDS_LIMITED_USER_TEXT, 701)                                                                       \
    STRING(IDS_LIMITED_USER_CAPTION, 702)                                                                    \
    STRING(IDS_CONTENT_PACK_KEY, 20063)                                                                      \
                                                                                                             \
    /* Toolbars */                                                                                           \
    STRING(IDS_CHARMAP_CAPTION, 138)                                                                         \
    STRING(IDS_CHARMAP_SOFTWARE_CENTRE, 139)                                                                 \
    STRING(IDS_CHARMAP_MISSING, 140)                                                                         \
    STRING(IDS_FORMAT_TOOLBAR_TITLE, 630)                                                                    \
    STRING(IDS_LAYOUT_TOOLBAR_TITLE, 631)                                                                    \
    STRING(IDS_MAIN_TOOLBAR_TITLE, 633)                                                                      \
                                                                                                             \
    /* The preview window */                                                                                 \
    STRING(IDS_NO_WEB_BROWSER, 652)                                                                          \
    STRING(IDS_NO_WEB_PAGE_FILE, 653)                                                                        \
    STRING(IDS_CANNOT_GO_BACK, 654)                                                                          \
    STRING(IDS_CANNOT_GO_FORWARD, 655)                                                                       \
    STRING(IDS_CANNOT_STOP, 656)                                                                             \
                                                                                                             \
    /* The docked bars */                                                                                    \
    STRING(IDS_BROWSERS_FOLDER, 89)                                                                          \
    STRING(IDS_GALLERY_MOVE_HINT, 104)                                                                       \
    STRING(IDS_GALLERY_SIZE_HINT, 134)                                                                       \
    STRING(IDS_GALLERY_CLOSE_HINT, 136)                                                                      \
    STRING(IDS_PAGELIST_MOVE_HINT, 117)                                                                      \
    STRING(IDS_PAGELIST_SIZE_HINT, 135)                                                                      \
    STRING(IDS_PAGELIST_CLOSE_HINT, 137)                                                                     \
    STRING(IDS_SITE_PROPERTIES, 172)                                                                         \
    STRING(IDS_DELETE_PAGE, 173)                                                                             \
    STRING(IDS_ADD_PAGE, 174)                                                                                \
    STRING(IDS_DUPLICATE_PAGE, 276)                                                                          \
    STRING(IDS_UNTITLED_PAGE, 131)                                                                           \
    STRING(IDS_PAGE_NAME_IN_USE, 197)                                                                        \
    STRING(IDS_PAGE_NAME_RESERVED_CHARS, 1066)                                                               \
    STRING(IDS_PAGE_NAME_INDEX, 1583)                                                                        \
    STRING(IDS_PAGE_NAME_NOT_A_FILE_NAME, 20100)                                                             \
                                                                                                             \
    /* The standard gallery tabs */                                                                          \
    STRING(IDS_TEXT_TAB_DESCRIPTION, 390)                                                                    \
    STRING(IDS_EFFECTS_TAB_DESCRIPTION, 392)                                                                 \
    STRING(IDS_MULTIMEDIA_TAB_DESCRIPTION, 393)                                                              \
    STRING(IDS_LINKS_TAB_DESCRIPTION, 395)                                                                   \
    STRING(IDS_MY_STUFF_TAB_DESCRIPTION, 397)                                                                \
    STRING(IDS_TEXT_TAB_TITLE, 399)                                                                          \
    STRING(IDS_EFFECTS_TAB_TITLE, 401)                                                                       \
    STRING(IDS_MULTIMEDIA_TAB_TITLE, 403)                                                                    \
    STRING(IDS_MY_STUFF_TAB_TITLE, 405)                                                                      \
    STRING(IDS_LINKS_TAB_TITLE, 407)                                                                         \
                                                                                                             \
    /* Dialogs */                                                                                            \
    STRING(IDS_SAVING_WAIT, 105)                                                                             \
    STRING(IDS_SAVING_ACTION, 118)                                                                           \
    STRING(IDS_OPENING_ACTION, 677)                                                                          \
    STRING(IDS_OPENING_WAIT, 679)                                                                            \
    STRING(IDS_SET_COMPRESSION, 232)                                                                         \
    STRING(IDS_TIP_NO_FILE, 256)                                                                             \
    STRING(IDS_TIP_TROUBLE, 258)                                                                             \
    STRING(IDS_CANCEL_QUESTION, 20038)                                                                       \
    STRING(IDS_CANCELLING, 20039)                                                                            \
    STRING(IDS_READABLE_FILE_TYPES, 640)                                                                     \
                                                                                                             \
    /* The page model */                                                                                     \
    STRING(IDS_GRAPHIC_PROPERTIES_TITLE, 68)                                                                 \
    STRING(IDS_BACKGROUND_PROPERTIES_TITLE, 70)                                                              \
    STRING(IDS_OBJECT_PROPERTIES_TITLE, 322)                                                                 \
    STRING(IDS_BITMAP_TOO_BIG, 121)                                                                          \
    STRING(IDS_UNTITLED, 165)                                                                                \
    STRING(IDS_SOUND_CANNOT_OPEN, 167)                                                                       \
    STRING(IDS_SOUND_CANNOT_READ, 168)                                                                       \
    STRING(IDS_SOUND_NO_MEMORY, 169)                                                                         \
    STRING(IDS_EDIT_LINK, 183)                                                                               \
    STRING(IDS_READ_ERROR, 175)                                                                              \
    STRING(IDS_SAVE_ERROR, 176)                                                                              \
    STRING(IDS_MERGING, 358)                                                                                 \
    STRING(IDS_SELECTED_OBJECT_STATUS, 566)                                                                  \
    STRING(IDS_OBJECT_STATUS, 568)                                                                           \
    STRING(IDS_GRAPHIC_STATUS, 577)                                                                          \
    STRING(IDS_RESIZE_LOCKED_CAPTION, 103)                                                                   \
    STRING(IDS_RESIZE_LOCKED_TEXT, 106)                                                                      \
    STRING(IDS_MOVE_LOCKED_CAPTION, 109)                                                                     \
    STRING(IDS_MOVE_LOCKED_TEXT, 113)                                                                        \
                                                                                                             \
    /* HTML output and the page export */                                                                    \
    STRING(IDS_SPACER_GIF, 292)                                                                              \
    STRING(IDS_CREATION_DATE_FORMAT, 657)                                                                    \
    STRING(IDS_CREATING_FOLDER, 92)                                                                          \
    STRING(IDS_SITE_NAME_PLACEHOLDER, 196)                                                                   \
    STRING(IDS_PAGE_URL_PLACEHOLDER, 307)                                                                    \
    STRING(IDS_DHTML_PAGE_URL_PLACEHOLDER, 309)                                                              \
    STRING(IDS_GENERATOR, 315)                                                                               \
    STRING(IDS_CSS_PLACEHOLDER, 324)                                                                         \
    STRING(IDS_CANNOT_LINK, 330)                                                                             \
    STRING(IDS_CANNOT_INSERT_CSS, 331)                                                                       \
    STRING(IDS_IMAGE_TABLE_MEMORY, 332)                                                                      \
    STRING(IDS_IMAGE_TABLE_FILES, 333)                                                                       \
    STRING(IDS_IMAGE_TABLE, 335)                                                                             \
    STRING(IDS_MERGING_OBJECTS, 348)                                                                         \
    STRING(IDS_BUILDING_IMAGES, 350)                                                                         \
    STRING(IDS_BUILDING_AUDIO, 351)                                                                          \
    STRING(IDS_GENERATING, 353)                                                                              \
    STRING(IDS_BUILDING_HEADER, 354)                                                                         \
    STRING(IDS_BUILDING_BODY, 355)                                                                           \
    STRING(IDS_RESOLVING, 356)                                                                               \
    STRING(IDS_FOLDER_URL_PLACEHOLDER, 360)                                                                  \
    STRING(IDS_NO_LAYOUT, 48001)                                                                             \
    STRING(IDS_OBJECTS_LEFT_OUT, 48002)                                                                      \
    STRING(IDS_OBJECTS_OUT_OF_RANGE, 48003)                                                                  \
                                                                                                             \
    /* The page editor */                                                                                    \
    STRING(IDS_SPECIAL_EFFECT, 171)                                                                          \
    STRING(IDS_COPY_OBJECTS, 146)                                                                            \
    STRING(IDS_COPY_OBJECT, 147)                                                                             \
    STRING(IDS_UNDO_PREFIX, 150)                                                                             \
    STRING(IDS_REDO_PREFIX, 153)                                                                             \
    STRING(IDS_UNDO_KEY, 154)                                                                                \
    STRING(IDS_RESIZE, 163)                                                                                  \
    STRING(IDS_MOVE, 164)                                                                                    \
    STRING(IDS_PAGE_BACKGROUND_STATUS, 569)                                                                  \
    STRING(IDS_REDO_KEY, 700)                                                                                \
                                                                                                             \
    /* Text editing */                                                                                       \
    STRING(IDS_SELECTED_TEXT_STATUS, 565)                                                                    \
    STRING(IDS_TEXT_STATUS, 567)                                                                             \
    STRING(IDS_TEXT_PUBLISH_ERROR, 33090)                                                                    \
                                                                                                             \
    /* Spelling */                                                                                           \
    STRING(IDS_SPELL_USER_LEX, 368)                                                                          \
    STRING(IDS_SPELL_DUPLICATE_WORD, 374)                                                                    \
    STRING(IDS_SPELL_WORD_NOT_FOUND, 375)                                                                    \
    STRING(IDS_SPELL_REPLACE_WITH, 378)                                                                      \
    STRING(IDS_SPELL_SUMMARY, 647)                                                                           \
    STRING(IDS_SPELL_NO_DICTIONARY, 48101)                                                                   \
    STRING(IDS_SPELL_USER_DICTIONARY_FAILED, 48102)                                                          \
                                                                                                             \
    /* Text editing: what each web-safety class of fonts means */                                            \
    STRING(IDS_FONT_WEB_SAFE, 427)                                                                           \
    STRING(IDS_FONT_REASONABLY_WEB_SAFE, 428)                                                                \
    STRING(IDS_FONT_CAUTIONARY, 429)                                                                         \
    STRING(IDS_FONT_AS_GRAPHIC, 430)                                                                         \
                                                                                                             \
    /* The site project */                                                                                   \
    STRING(IDS_BACKUP_NO_FOLDER, 102)                                                                        \
    STRING(IDS_BACKUP_CREATE_FOLDER, 108)                                                                    \
    STRING(IDS_BACKUP_NO_LOCATION, 294)                                                                      \
    STRING(IDS_SAVE_PROJECT_QUESTION, 651)                                                                   \
                                                                                                             \
    /* The site build */                                                                                     \
    STRING(IDS_CANCELING_BUILD, 91)                                                                          \
    STRING(IDS_BUILD_FAILED, 180)                                                                            \
    STRING(IDS_SPACER_COPY_FAILED, 192)                                                                      \
    STRING(IDS_RESOURCE_FOLDER, 291)                                                                         \
    STRING(IDS_CONFIRM_CANCEL_BUILD, 342)                                                                    \
    STRING(IDS_BUILD_CANCELLED, 344)                                                                         \
    STRING(IDS_BUILDING_PAGE, 346)                                                                           \
    STRING(IDS_COPYING_SUPPORT_FILES, 357)                                                                   \
    STRING(IDS_BUILD_FILE_MISSING, 48201)                                                                    \
    STRING(IDS_BUILD_PAGE_FAILED, 48202)                                                                     \
    STRING(IDS_CHANGE_TRANSPARENCY, 53)                                                                      \
    STRING(IDS_REMOVE_BACKGROUND, 62)                                                                        \
    STRING(IDS_SET_OBJECT_NAME, 64)                                                                          \
    STRING(IDS_SET_OBJECT_GROUP, 65)                                                                         \
    STRING(IDS_TEXT_OBJECT_PROPERTIES, 69)                                                                   \
    STRING(IDS_SET_OBJECT_PROPERTIES, 72)                                                                    \
    STRING(IDS_MERGE_WARNING, 99)                                                                            \
    STRING(IDS_OBJECT_MERGE, 100)                                                                            \
    STRING(IDS_SET_LINK, 166)                                                                                \
    STRING(IDS_TEXT_BACKGROUND_COLOR, 235)                                                                   \
    STRING(IDS_TRANSPARENT_TEXT_BACKGROUND, 238)                                                             \
    STRING(IDS_TRANSPARENT_COLOR, 239)                                                                       \
    STRING(IDS_REMOVE_PAGE_SOUND, 245)                                                                       \
    STRING(IDS_REMOVE_SOUND, 246)                                                                            \
    STRING(IDS_RESAMPLE_GRAPHIC, 290)                                                                        \
    STRING(IDS_READ_GRAPHIC_FAILED, 2)                                                                       \
    STRING(IDS_INSERT_GRAPHIC_OBJECT, 11)                                                                    \
    STRING(IDS_INSERT_GRAPHIC_OBJECTS, 12)                                                                   \
    STRING(IDS_PASTE_GRAPHIC_OBJECT, 17)                                                                     \
    STRING(IDS_PASTE_GRAPHIC_OBJECTS, 18)                                                                    \
    STRING(IDS_PASTE_BACKGROUND, 19)                                                                         \
    STRING(IDS_COPY_TEXT_MENU, 33)                                                                           \
    STRING(IDS_CUT_TEXT_MENU, 34)                                                                            \
    STRING(IDS_PASTE_TEXT_MENU, 35)                                                                          \
    STRING(IDS_CLEAR_TEXT_MENU, 36)                                                                          \
    STRING(IDS_COPY_MENU, 37)                                                                                \
    STRING(IDS_CUT_MENU, 38)                                                                                 \
    STRING(IDS_CLEAR_MENU, 39)                                                                               \
    STRING(IDS_PASTE_MENU, 40)                                                                               \
    STRING(IDS_CUT_ACTION, 148)                                                                              \
    STRING(IDS_CLEAR_ACTION, 149)                                                                            \
    STRING(IDS_PASTE_ACTION, 156)                                                                            \
    STRING(IDS_SET_BACKGROUND, 157)                                                                          \
    STRING(IDS_SEND_TO_FRONT_ACTION, 159)                                                                    \
    STRING(IDS_SEND_TO_BACK_ACTION, 160)                                                                     \
    STRING(IDS_MOVE_FORWARD_ACTION, 161)                                                                     \
    STRING(IDS_MOVE_BACK_ACTION, 162)                                                                        \
    STRING(IDS_ALL_PICTURE_FILES, 1)                                                                         \
    STRING(IDS_TRANSFER_DATA_DAMAGED, 48210)                                                                 \
    STRING(IDS_ANIMATED_BACKGROUND, 48211)                                                                   \
    /* Pictures from a scanner */                                                                            \
    STRING(IDS_SCANNER_SOFTWARE_MISSING, 22)                                                                 \
    STRING(IDS_SCANNER_LOW_MEMORY, 23)                                                                       \
    STRING(IDS_SCANNER_BUSY, 24)                                                                             \
    STRING(IDS_SCANNER_NOT_FOUND, 25)                                                                        \
    STRING(IDS_SCAN_FAILED, 26)                                                                              \
    STRING(IDS_SCANNING_TITLE, 48320)                                                                        \
    STRING(IDS_SCANNING_PROGRESS, 48321)                                                                     \
    /* Arranging objects and the page view's pointer help */                                                 \
    STRING(IDS_ALIGN_RIGHT_SIDES, 47)                                                                        \
    STRING(IDS_ALIGN_LEFT_SIDES, 48)                                                                         \
    STRING(IDS_ALIGN_TOPS, 49)                                                                               \
    STRING(IDS_ALIGN_BOTTOMS, 50)                                                                            \
    STRING(IDS_SPACE_ACROSS, 51)                                                                             \
    STRING(IDS_SPACE_DOWN, 52)                                                                               \
    STRING(IDS_RESIZE_OBJECTS, 194)                                                                          \
    STRING(IDS_CENTERING_TO_PAGE, 268)                                                                       \
    STRING(IDS_CENTERING_OBJECTS, 270)                                                                       \
    STRING(IDS_TEXT_SELECTED_STATUS, 570)                                                                    \
    STRING(IDS_TEXT_EDITING_STATUS, 571)                                                                     \
    /* New text objects and the graphical alphabet */                                                        \
    STRING(IDS_ADD_TEXT_OBJECT, 4)                                                                           \
    STRING(IDS_ADD_TEXT_OBJECTS, 6)                                                                          \
    STRING(IDS_INSERT_TEXT_OBJECT, 9)                                                                        \
    STRING(IDS_INSERT_TEXT_OBJECTS, 10)                                                                      \
    STRING(IDS_PASTE_TEXT_OBJECT, 15)                                                                        \
    STRING(IDS_PASTE_TEXT_OBJECTS, 16)                                                                       \
    STRING(IDS_TEXT_FILE_UNREADABLE, 42)                                                                     \
    STRING(IDS_TEXT_FILE_NO_MEMORY, 43)                                                                      \
    STRING(IDS_ADD_FROM_GALLERY, 158)                                                                        \
    STRING(IDS_TEXT_TOO_WIDE, 48301)                                                                         \
    STRING(IDS_ALPHABET_NO_LETTERS, 48302)                                                                   \
    STRING(IDS_SET_SOUND, 170)                                                                               \
    STRING(IDS_DISK_WRITE_FAILED, 46)                                                                        \
    STRING(IDS_PAGE_TOO_LARGE_FOR_PICTURE, 48230)                                                            \
    STRING(IDS_PRINT_PAGE_FAILED, 48231)                                                                     \
    STRING(IDS_SAVE_AS_GRAPHIC_FAILED, 48232)                                                                \
    STRING(IDS_PHOTO_WIZARD_CAPTION, 642)                                                                    \
    STRING(IDS_TAKE_APART_OBJECT, 287)                                                                       \
    STRING(IDS_INSERT_FLASH_ANIMATION, 579)                                                                  \
    STRING(IDS_FLASH_FILES_FILTER, 286)                                                                      \
    STRING(IDS_PROTECTED_GRAPHIC_FILTER, 289)                                                                \
    STRING(IDS_INSERT_STACK, 48313)                                                                          \
    STRING(IDS_TURN_INTO_PROTECTED_GRAPHIC, 48314)                                                           \
    STRING(IDS_REMOVE_LINK_ACTION, 697)                                                                      \
    STRING(IDS_REMOVE_ANCHOR_ACTION, 696)                                                                    \
    STRING(IDS_ADD_EDIT_LINK_ACTION, 699)                                                                    \
    /* Text editing commands, the HTML editor and Search / Replace */                                        \
    STRING(IDS_HTML_CLIPBOARD_HEADER, 119)                                                                   \
    STRING(IDS_SEARCH_REPLACE_CAPTION, 152)                                                                  \
    STRING(IDS_SEARCH_NO_MATCHES, 155)                                                                       \
    STRING(IDS_SEARCH_REPLACED, 237)                                                                         \
    STRING(IDS_SEARCH_ALL_FOUND, 241)                                                                        \
    STRING(IDS_REPLACE_TEXT, 244)                                                                            \
    STRING(IDS_INSERT_HYPERLINK, 201)                                                                        \
    STRING(IDS_INSERT_ANCHOR, 698)                                                                           \
    STRING(IDS_SEARCH_TEXT_TOO_LONG, 48306)                                                                  \
    STRING(IDS_CLIPBOARD_BUSY, 48307)                                                                        \
    STRING(IDS_PRINT_PREVIEW_FAILED, 48303)                                                                  \
    STRING(IDS_HTML_IMPORT_FAILED, 48304)                                                                    \
    STRING(IDS_HTML_TEXT_TOO_LONG, 48305)                                                                    \
    STRING(IDS_PAGE_FILE_PROGRESS_TITLE, 48310)                                                              \
    STRING(IDS_PAGE_SAVE_PROGRESS, 48311)                                                                    \
    STRING(IDS_PAGE_LOAD_PROGRESS, 48312)                                                                    \
    STRING(IDS_ADD_ANCHOR_ACTION, 227)                                                                       \
    STRING(IDS_PASTE_TEXT_OBJECT_ACTION, 249)                                                                \
    STRING(IDS_VIDEO_FILE_FILTER, 377)                                                                       \
    STRING(IDS_SOUND_FILE_FILTER, 288)

// Turns each row into an enumerator, with VANTREL_ID_ENUMERATOR deciding how a name and number are
// written. The enum is unnamed and unscoped, so the ids are used as plain names and convert to
// integers without a cast; UINT is fixed as the underlying type. A name listed twice fails to
// compile, but two names with the same number are legal in an enum and pass silently here, leaving
// two texts to compete for one id. The same holds for a clash with a command, menu or control id,
// so uniqueness has to be checked by hand when a row is added.
enum : UINT { VANTREL_STRING_IDS(VANTREL_ID_ENUMERATOR) };
