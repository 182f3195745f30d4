/*
 * Sorts a dropped file into one kind by its extension alone. Picture, Flash, stack and video types
 * are fixed lists here, while sound types come from the sound object, HTML types from a filter
 * string resource and text types from the installed text service.
 */
#include "DroppedFiles.h"

#include "DropServices.h"

#include "editor/model/page/SoundObject.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"

#include "platform/core/StringTable.h"

#include <initializer_list>
#include <string>

namespace {

// A null extension becomes an empty string, so the tests here accept null.
CString Lower(const char* extension) {
    CString ext = extension ? extension : "";
    ext.MakeLower();
    return ext;
}

// Only the extension is lowered, so the listed types must be lower case and start with their
// point.
BOOL OneOf(const char* extension, std::initializer_list<const char*> known) {
    const CString ext = Lower(extension);
    if (ext.IsEmpty())
        return FALSE;
    for (const char* k : known)
        if (ext == k)
            return TRUE;
    return FALSE;
}

} // namespace

BOOL IsImageFileType(const char* extension) {
    return OneOf(extension,
                 {".bmp", ".jpg", ".gif", ".cmp", ".tif", ".dib", ".ico", ".cur", ".pcx", ".dcx", ".pcd",
                  ".fpx", ".dic", ".wmf", ".psd", ".png", ".tga", ".eps", ".ras", ".wpg", ".pct"});
}

BOOL IsFlashFileType(const char* extension) {
    return OneOf(extension, {".swf"});
}

BOOL IsStackFileType(const char* extension) {
    return OneOf(extension, {".stk"});
}

BOOL IsVideoFileType(const char* extension) {
    return OneOf(extension, {".rm", ".ram", ".asx", ".moov", ".mov", ".movie", ".mpe", ".avi", ".mpg",
                             ".mpeg", ".qt", ".wmv"});
}

BOOL IsSoundFileType(const char* extension) {
    return CSoundObject::IsSoundFileExtension(Lower(extension));
}

BOOL IsHtmlExtension(const char* extension) {
    const CString ext = Lower(extension);
    if (ext.GetLength() < 2 || ext[0] != '.')
        return FALSE;
    // Every "*.type" of the filter, whole: the filter's descriptions and "*.*" name no type.
    const std::string filter = LoadStringById(IDS_READABLE_FILE_TYPES).c_str();
    // With a filter such as "Web (*.htm;*.html)|*.htm;*.html" the pieces are "Web (*.htm",
    // "*.html)", "*.htm" and "*.html"; ".htm" matches the third.
    size_t start = 0;
    while (start <= filter.size()) {
        size_t end = filter.find_first_of(";|", start);
        // The last piece has no separator after it; ending it at the filter's size puts the next
        // start past the end and stops the loop.
        if (end == std::string::npos)
            end = filter.size();
        CString item = filter.substr(start, end - start).c_str();
        item.Trim();
        item.MakeLower();
        if (item.GetLength() > 2 && item[0] == '*' && item != "*.*" && item.Mid(1) == ext)
            return TRUE;
        start = end + 1;
    }
    return FALSE;
}

BOOL IsTextFileType(const char* extension) {
    ITextDrops* text = GetTextDrops();
    const CString ext = Lower(extension);
    // Without a text service no extension counts as text.
    return text && !ext.IsEmpty() && text->IsTextFileType(ext);
}

int ClassifyDroppedFile(const char* path) {
    // The first match wins, so the order matters: an extension that both the HTML filter and a
    // text converter know is classified as HTML. "A.PNG" is lowered to ".png" and returns as a
    // picture at the first test.
    const CString ext = Lower(GetExtension(path));
    if (IsImageFileType(ext))
        return DROPPED_PICTURE;
    if (IsFlashFileType(ext))
        return DROPPED_FLASH;
    if (IsStackFileType(ext))
        return DROPPED_STACK;
    if (IsVideoFileType(ext))
        return DROPPED_VIDEO;
    if (IsSoundFileType(ext))
        return DROPPED_SOUND;
    if (IsHtmlExtension(ext))
        return DROPPED_HTML;
    if (IsTextFileType(ext))
        return DROPPED_TEXT;
    return DROPPED_OTHER;
}
