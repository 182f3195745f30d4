// Strings of the text editing commands, the HTML editor and the Search / Replace dialog.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

// The clipboard header is exactly 174 bytes long once each %09d has become nine digits, and the
// three start offsets hold that number because they point just past it. Changing the length of any
// part, such as the SourceURL value, means counting again and updating all three. Placeholders are
// filled by position: IDS_SEARCH_REPLACED takes the count first, then the text searched for, then
// its replacement.
static const CStringTableRegistrar s_textCommandStrings = {
    {IDS_HTML_CLIPBOARD_HEADER,
     "Version:1.0\r\nStartHTML:000000174\r\nEndHTML:%09d\r\nStartFragment:000000174\r\nEndFragment:%09d\r\n"
     "StartSelection:000000174\r\nEndSelection:%09d\r\nSourceURL:about:blank\r\n"},
    {IDS_SEARCH_REPLACE_CAPTION, "Search / Replace"},
    {IDS_SEARCH_NO_MATCHES, "No matches found."},
    {IDS_SEARCH_REPLACED, "%d occurrences of \"%s\" were replaced with \"%s\"."},
    {IDS_SEARCH_ALL_FOUND, "All occurrences of \"%s\" have been found."},
    {IDS_REPLACE_TEXT, "Replace Text"},
    {IDS_INSERT_HYPERLINK, "Insert HyperLink"},
    {IDS_INSERT_ANCHOR, "Insert Anchor"},
    {IDS_SEARCH_TEXT_TOO_LONG, "The text would grow beyond %d characters. Nothing more was replaced."},
    {IDS_CLIPBOARD_BUSY, "The clipboard is in use by another program. Nothing was copied."},
    {IDS_PRINT_PREVIEW_FAILED, "The page could not be loaded for printing: %s"},
    {IDS_HTML_IMPORT_FAILED, "The file \"%s\" could not be imported: %s"},
    {IDS_HTML_TEXT_TOO_LONG, "The HTML text is longer than %d characters and cannot be saved to the object."},
};
