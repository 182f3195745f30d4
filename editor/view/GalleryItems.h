#pragma once
// Gallery items that are instructions rather than ready-made objects (a colour swatch, a graphical
// alphabet, a font, a thumbnail, an animation, a rollover button, a Flash movie) travel as gallery-item
// records whose first string is a four-character kind prefix. This is the sending side, the small tests
// other drop targets make on such a record, and the colour a swatch asks for.

#include "editor/model/page/TransferData.h"

#include "platform/core/CString.h"
#include "platform/gfx/GdiTypes.h"

class CTransferReader;

// The kind prefixes.
constexpr const char kGalleryColorPrefix[] = "RGB?";
constexpr const char kGalleryAlphabetPrefix[] = "GRA_";
constexpr const char kGalleryFontPrefix[] = "FNT_";
constexpr const char kGalleryRolloverPrefix[] = "ROLL";
constexpr const char kGalleryThumbnailPrefix[] = "THMB";
constexpr const char kGalleryAnimationPrefix[] = "ANIM";
constexpr const char kGalleryFlashPrefix[] = "FLSH";
constexpr const char kGalleryHtmlFlashPrefix[] = "HTME";

// The accepted prefixes as one text (GetGalleryItemPrefixes) and the records' data sources
// (CreateGalleryItemDataSource) live with the records, where page objects reach them too.

// The record is a colour swatch; FALSE without a record.
BOOL IsColorItem(const CTransferData* record);

// The font's string form when the reader holds a gallery-item record of header kind 1 whose prefix is
// "FNT_"; otherwise empty.
CString GetDroppedFontName(const CTransferReader& reader);
BOOL IsFontItemDrop(const CTransferReader& reader);

// The standard colour dialog, installed by the page view's window part; without it every choice counts
// as cancelled.
class IItemColorDialog {
public:
    virtual ~IItemColorDialog() = default;
    // Shows the dialog starting at the colour; TRUE with the chosen colour after OK.
    virtual BOOL AskColor(COLORREF initial, COLORREF& chosen) = 0;
};
// The caller keeps ownership; nullptr removes the dialog.
void SetItemColorDialog(IItemColorDialog* dialog);
IItemColorDialog* GetItemColorDialog();

// The colour of a swatch: with Ctrl held the last colour chosen, without asking; otherwise the colour
// dialog starting at it, whose choice becomes the last colour. 1 with the colour, 0 on Cancel.
int ChooseItemColor(COLORREF& color);
// The last colour chosen, for the run of the program; black until the first choice.
COLORREF GetLastItemColor();
void SetLastItemColor(COLORREF color);
