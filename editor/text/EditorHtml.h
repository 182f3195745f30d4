#pragma once
// The text of a text object as it is stored and published: the normaliser that every HTML text passes on
// its way into and out of the editor, the outer DIV that carries the text's base style, the indented form
// the page writer takes, and the rewrites publishing makes (picture files, page links). Headless, so the
// page file, the export and the tests use the same rules as the editor.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Types.h"

#include <vector>

class ISiteProject;

// Colour value meaning "no colour".
constexpr COLORREF kNoTextColor = 0xFF000000;

// The base style a text's outer DIV carries; a key missing from the DIV leaves its member as it was.
struct CTextBaseStyle {
    CString m_strFontSize = "10pt";
    CString m_strFaceName = "Times New Roman";
    CString m_strTextAlign;
    COLORREF m_crHTMLBack = kNoTextColor;
    COLORREF m_crText = 0;
    COLORREF m_crLink = kNoTextColor; // the page's link colour, when the DIV names one
};

// Points of the FONT sizes 1 to 7 and of the headings H1 to H6.
double FontSizePoints(int size);
double HeadingPoints(int level);

// The normaliser, in its order of steps. Text that arrives as another product's markup is converted when
// it is pasted, never here: a stored text must not depend on what the clipboard holds later.
void NormalizeHTML(CString& html);
// Its steps, each changing the text in place.
void ConvertFontSizes(CString& html);
void ConvertHeadings(CString& html);
void MoveTagsOutOfLinks(CString& html);
void CollapseDoubledTags(CString& html);
// Every character beyond ASCII becomes "&#N;" with its code point; a byte that starts no UTF-8 character
// becomes &#65533;, so a stored text is always plain ASCII.
void EncodeUTF8Characters(CString& html);
// Decodes "%2520" and the upper-case escapes of path characters; only ever applied to picture paths.
void DecodePicturePath(CString& path);

// Takes the outer DIV wrappers off the text and reads the base style from them.
void ReadWrapperStyles(CString& html, CTextBaseStyle& style);
// The stored form of a text: one outer DIV whose style carries the base style, around the content.
CString MakeStoredHTML(const CString& content, const CTextBaseStyle& style);
// A colour as "#rrggbb".
CString ColorToHtml(COLORREF color);
// The text between its outer DIV wrappers; the wrapper tags go to wrappers (for the HTML source editor).
CString StripWrappers(const CString& html, CString* wrappers);

// The stored text laid out on indented lines at the HTML writer's current level, which it leaves at the
// level reached at the end of the text.
CString GetIndentedHTML(const CString& stored);

// A picture reference of a text: the value of a SRC attribute (its quotes not included).
struct CPictureReference {
    int m_nStart = 0; // index of the value in the text
    int m_nLength = 0;
    CString m_strPath; // the file it names: "file://" taken off, escapes decoded, '\' as '/'
};
// The file a SRC value names: "file://" taken off, escapes decoded, '\' as '/'.
CString PicturePathOf(const CString& value);
// The SRC values of the text in order.
std::vector<CPictureReference> FindPictureReferences(const CString& html);
// TRUE when the path names a file directly inside the folder (which ends in '/'): no further separator
// and no "." or ".." name.
BOOL IsFileInFolder(const CString& path, const CString& folder);

// What publishing rewrites in a text: each picture that lies in one of the image folders is copied into
// the output folder under its own name and referred to as prefix + name; any other path, typed text and
// links stay as they are. The names copied are added to copied. A failed copy is ignored and the
// reference still rewritten.
void RewritePicturePaths(CString& html, const CStringArray& imageFolders, const CString& outputFolder,
                         const CString& prefix, CStringArray* copied);
// Page ids of the project's pages become their output file names.
void ReplacePageIds(CString& html, const ISiteProject* project);
