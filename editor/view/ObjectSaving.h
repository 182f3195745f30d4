#pragma once
// Writing one selected object out of the page: a picture as a GIF, JPEG, BMP or PNG file, chosen by the
// file name's extension (letter case does not matter, and every extension the file dialog offers is
// one the writer knows); a text as plain text or HTML. Every file replaces its target only when it is
// written whole, and nothing of the object or the page changes.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <string>

class CGraphicObject;
class CImageBitmap;
class CTolvekObj;

// What the save dialog offers for a picture: the initial name ("untitled" with the default extension)
// and the filter, GIF first for a transparent or palette picture, JPEG first otherwise.
struct CPictureSaveOffer {
    CString defaultExtension; // with the point
    CString initialName;
    CString filter; // "text|pattern|...|" as the file dialogs take it
};
CPictureSaveOffer GetPictureSaveOffer(int transparency, int bitsPerPixel);

// The picture format an extension (with or without the point) names: imaging::kFormat..., or 0 for
// one that is no picture format the writer knows.
int GetPictureFormatOfExtension(const CString& extension);

// Writes the picture (a copy: a GIF reduces it to 256 colours) to the path in the format its extension
// names. FALSE when the extension names no known format or the file could not be written whole.
BOOL SavePictureCopy(CGraphicObject* owner, CImageBitmap& copy, const char* path);

// The picture-based object that decides a save among the selection, in selection order; null when
// there is none (the text objects are looked for by the caller).
CGraphicObject* FindSavablePicture(CTolvekObj* object);

// The name a text file gets: the extension is added when the name does not already end with it
// (compared without letter case).
CString EnsureExtension(const CString& path, const char* extension);

// Writes the bytes to the path, replacing it only when written whole. FALSE when that failed.
BOOL WriteWholeFile(const char* path, const std::string& bytes);

// Makes links to anchors of this page same-page links: every occurrence of the pattern (which ends
// with "#") loses what stands before the "#" after its opening href=". Case-sensitive.
void ReplaceAnchorLinks(CString& html, const CString& pattern);
