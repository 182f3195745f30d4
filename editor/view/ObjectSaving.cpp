/*
 * Turns a picture or text into file bytes and writes them through SaveBytesSafely, reporting
 * failure as FALSE. SavePictureCopy picks the format from the file name's extension and encodes
 * into memory, except for PNG, which goes through a temporary file that is read back and then
 * written like the rest. The remaining functions prepare a save: they choose the dialog's offer,
 * find a picture that has an image, complete a file name and rewrite links in the HTML.
 */
#include "editor/view/ObjectSaving.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekObj.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SafeSaveFile.h"
#include "platform/gfx/Imaging.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {
bool EndsWithNoCase(const CString& text, const char* ending) {
    const CString end(ending);
    return text.GetLength() >= end.GetLength() && text.Right(end.GetLength()).CompareNoCase(end) == 0;
}

// A CFileException becomes FALSE here, so callers need no handler for a failed write; other
// exceptions pass through.
BOOL WriteBytes(const char* path, const void* data, size_t size) {
    try {
        SaveBytesSafely(path, data, size);
        return TRUE;
    } catch (const CFileException&) {
        return FALSE;
    }
}

// The PNG writer writes a file of its own; it is written beside nothing of the user's and then put in
// place whole.
BOOL SavePngSafely(CGraphicObject* owner, CImageBitmap& copy, const char* path) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    CString temporary;
    // The file is created at once under a unique name, readable and writable by its owner alone.
    // The descriptor is closed because the writers below open the file by name.
    const int fd = CreateUniqueFile(folder.c_str(), "vantrel-png-", ".png", temporary, 0600);
    if (fd < 0)
        return FALSE;
    ::close(fd);
    BOOL ok = FALSE;
    // Zero means success from here on. SaveFile reports success as 1, so its answer is turned
    // round to fit SaveAsPng's.
    int result = 1;
    if (owner)
        result = owner->SaveAsPng(&copy, temporary, FALSE);
    else
        result = copy.SaveFile(temporary, imaging::kFormatPng, 0, 0) == 1 ? 0 : 1;
    if (result == 0) {
        std::ifstream in(temporary.c_str(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // If the temporary file could not be opened, the stream is neither good nor at its end,
        // and the target stays untouched.
        ok = in.good() || in.eof() ? WriteBytes(path, bytes.data(), bytes.size()) : FALSE;
    }
    std::filesystem::remove(temporary.c_str(), error);
    return ok;
}
} // namespace

CPictureSaveOffer GetPictureSaveOffer(int transparency, int bitsPerPixel) {
    // Any transparency outweighs the depth: 24 bits with transparency 1 offers untitled.gif, 24
    // bits with 0 offers untitled.jpg.
    CPictureSaveOffer offer;
    // The filter names every format the writer knows, so what the user picks from it is written.
    if (transparency != 0 || bitsPerPixel <= 8) {
        offer.defaultExtension = ".gif";
        offer.filter =
            "GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|Bitmaps (*.bmp;*.dib)|*.bmp;*.dib|PNG (*.png)|*.png|";
    } else {
        offer.defaultExtension = ".jpg";
        offer.filter =
            "JPEG (*.jpg)|*.jpg|GIF (*.gif)|*.gif|Bitmaps (*.bmp;*.dib)|*.bmp;*.dib|PNG (*.png)|*.png|";
    }
    offer.initialName = "untitled" + offer.defaultExtension;
    return offer;
}

int GetPictureFormatOfExtension(const CString& extension) {
    CString ext = extension;
    ext.MakeLower();
    // "JPG", "jpg" and ".jpg" all end up as ".jpg". An empty extension stays empty and falls
    // through to 0.
    if (!ext.IsEmpty() && ext[0] != '.')
        ext = "." + ext;
    if (ext == ".jpg" || ext == ".jpeg")
        return imaging::kFormatJpeg;
    if (ext == ".gif")
        return imaging::kFormatGif;
    if (ext == ".bmp" || ext == ".dib")
        return imaging::kFormatBmp;
    if (ext == ".png")
        return imaging::kFormatPng;
    return 0;
}

BOOL SavePictureCopy(CGraphicObject* owner, CImageBitmap& copy, const char* path) {
    if (!path || !*path)
        return FALSE;
    // The extension is looked for in the last path component, so a point in a folder name does not
    // count: "my.pics/photo" has none and is refused, while "photo.old.JPG" is a JPEG.
    const std::string name = std::filesystem::path(path).filename().string();
    const size_t dot = name.rfind('.');
    const int format = dot == std::string::npos ? 0 : GetPictureFormatOfExtension(name.substr(dot).c_str());
    std::vector<BYTE> bytes;
    DWORD size = 0;
    int result = 0;
    switch (format) {
    case imaging::kFormatJpeg:
        result = copy.SaveToMemory(&bytes, imaging::kFormatJpeg, 24, 32, &size);
        break;
    case imaging::kFormatGif:
        // The reduction changes the bitmap handed in, which is why the caller must pass a copy.
        // Encoding follows only if it succeeded.
        result = copy.ReduceTo8Bits(FALSE, TRUE);
        if (result == 1)
            result = copy.SaveToMemory(&bytes, imaging::kFormatGif, 0, 0, &size);
        break;
    case imaging::kFormatBmp:
        result = copy.SaveToMemory(&bytes, imaging::kFormatBmp, 24, 0, &size);
        break;
    case imaging::kFormatPng:
        return SavePngSafely(owner, copy, path);
    default:
        return FALSE;
    }
    if (result != 1 || bytes.empty())
        return FALSE;
    // The reported size is used when it fits the buffer: 3000 of 4096 bytes writes 3000, while a
    // size of 0 or 5000 writes all 4096.
    return WriteBytes(path, bytes.data(), size && size <= bytes.size() ? size : bytes.size());
}

CGraphicObject* FindSavablePicture(CTolvekObj* object) {
    auto* picture = dynamic_cast<CGraphicObject*>(object);
    return picture && picture->HasImage() ? picture : nullptr;
}

CString EnsureExtension(const CString& path, const char* extension) {
    // With ".html", "page" becomes "page.html", "Page.HTML" stays, and "page.htm" becomes
    // "page.htm.html".
    return EndsWithNoCase(path, extension) ? path : path + extension;
}

BOOL WriteWholeFile(const char* path, const std::string& bytes) {
    return path && *path ? WriteBytes(path, bytes.data(), bytes.size()) : FALSE;
}

void ReplaceAnchorLinks(CString& html, const CString& pattern) {
    const std::string& text = html.str();
    const std::string find = pattern.str();
    if (find.empty() || find.back() != '#')
        return;
    // One pass: each occurrence becomes href=" followed by its "#"; what is put in never makes a new
    // occurrence, so this ends as repeating the search from the start would.
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
        out.append(text, from, at - from);
        out += "href=\"#";
        // The search resumes behind the whole pattern. With the pattern href="index.html# the text
        // href="index.html#top" becomes href="#top".
        from = at + find.size();
    }
    out.append(text, from, std::string::npos);
    html = CString(out.c_str());
}
