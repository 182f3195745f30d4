#pragma once
// The text layer's answers to gallery items dropped on a page: a graphical alphabet spells a typed
// message in letter pictures, a font makes a new text object in it. Installed at start-up.

#include "editor/view/GalleryItemDrop.h"

class CGalleryTextItems : public IGalleryTextItems {
public:
    // The alphabet names its folder: an absolute path as it is, otherwise a folder under the program
    // folder's "Alphabets" (empty: the program's own "Classic").
    int InsertGraphicalAlphabet(CTolvekViewBase& view, CPoint point, const CString& alphabet) override;
    int InsertTextObjectWithFont(CTolvekViewBase& view, CPoint point, CSize size, BOOL select,
                                 const CString& font) override;

    static CString AlphabetFolder(const CString& alphabet);
};
