/*
 * Registers the text layer's handler for dropped gallery items during static initialization and
 * passes each drop to the free function that does the work, turning its result into 1 or 0.
 */
#include "editor/text/ui/GalleryTextItems.h"

#include "editor/text/NewTextObjects.h"
#include "editor/text/ui/GraphicalAlphabetDialog.h"

#include "platform/store/Folders.h"

namespace {
// Declared before g_install, so it is constructed earlier and destroyed later than the object that
// registers it.
CGalleryTextItems g_items;
struct CInstall {
    CInstall() { SetGalleryTextItems(&g_items); }
    ~CInstall() {
        if (GetGalleryTextItems() == &g_items)
            SetGalleryTextItems(nullptr);
    }
} g_install;
} // namespace

CString CGalleryTextItems::AlphabetFolder(const CString& alphabet) {
    if (!alphabet.IsEmpty() && alphabet[0] == '/')
        return alphabet;
    // An empty name gives "/Alphabets/Classic" under the program folder.
    return GetProgramFolder() + "/Alphabets/" + (alphabet.IsEmpty() ? CString("Classic") : alphabet);
}

int CGalleryTextItems::InsertGraphicalAlphabet(CTolvekViewBase& view, CPoint point, const CString& alphabet) {
    // The leading :: picks the free function; without it the name would find this member.
    return ::InsertGraphicalAlphabet(&view, point, AlphabetFolder(alphabet)) ? 1 : 0;
}

int CGalleryTextItems::InsertTextObjectWithFont(CTolvekViewBase& view, CPoint point, CSize size,
                                                BOOL /*select*/, const CString& font) {
    return ::InsertTextObjectWithFont(&view, point, size, font) ? 1 : 0;
}
