/*
 * Tells what a dropped gallery record is and picks the colour for a swatch. The dialog pointer and
 * the last colour are shared by the whole program, so the choice made for one swatch is the
 * starting colour of the next.
 */
#include "editor/view/GalleryItems.h"

#include "editor/model/page/TransferData.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/TransferReader.h"

namespace {
IItemColorDialog* g_colorDialog = nullptr;
COLORREF g_lastColor = 0;
} // namespace

BOOL IsColorItem(const CTransferData* record) {
    return record && record->GetFirstString() == kGalleryColorPrefix;
}

CString GetDroppedFontName(const CTransferReader& reader) {
    const CTransferData* record = reader.GetGalleryItemData();
    if (!record || record->GetHeader().GetKind() != transferObject ||
        record->GetFirstString() != kGalleryFontPrefix)
        return CString();
    return record->GetSecondString();
}

// A font record whose second string is empty counts as no font drop, because the name itself is
// the test.
BOOL IsFontItemDrop(const CTransferReader& reader) {
    return !GetDroppedFontName(reader).IsEmpty();
}

void SetItemColorDialog(IItemColorDialog* dialog) {
    g_colorDialog = dialog;
}

IItemColorDialog* GetItemColorDialog() {
    return g_colorDialog;
}

int ChooseItemColor(COLORREF& color) {
    if (IsKeyHeld(VK_CONTROL)) {
        color = g_lastColor;
        return 1;
    }
    COLORREF chosen = g_lastColor;
    // Without a dialog, or on Cancel, neither the last colour nor the caller's colour is written.
    if (!g_colorDialog || !g_colorDialog->AskColor(g_lastColor, chosen))
        return 0;
    g_lastColor = chosen;
    color = chosen;
    return 1;
}

COLORREF GetLastItemColor() {
    return g_lastColor;
}

void SetLastItemColor(COLORREF color) {
    g_lastColor = color;
}
