/*
 * Spells a message in letter pictures and puts the result on a page as one object.
 * BuildGraphicalAlphabet loads a picture per letter, sets each at a running x position and has
 * RenderObjectsToImage paint them into one bitmap, which a new object takes over.
 * InsertGraphicalAlphabetMessage places that object at the drop point, through the undo history
 * when the page has one. A unique_ptr holds each new object until it is handed on.
 */
#include "editor/text/GraphicalAlphabet.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <algorithm>
#include <memory>

namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// An empty folder leaves the bare name, and either kind of separator at the end is accepted, so
// none is doubled.
CString InFolder(const CString& folder, const CString& name) {
    if (folder.IsEmpty())
        return name;
    const char last = folder[folder.GetLength() - 1];
    return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

std::unique_ptr<CGraphicObject> LoadPicture(const CString& path) {
    auto picture = std::make_unique<CGraphicObject>();
    if (!picture->LoadFile(path, 0) || !picture->HasImage())
        return nullptr;
    return picture;
}

// Normalised, so left is not beyond right and the widths that place the letters cannot be
// negative.
CRect BoundsOf(const CGraphicObject& object) {
    CRect bounds;
    object.GetBounds(bounds, FALSE);
    bounds.NormalizeRect();
    return bounds;
}

} // namespace

CString AlphabetLetterFile(char letter) {
    if (!IsLetter(letter))
        return {};
    CString name;
    // Only letters get this far, so anything from 'a' upwards is a small one: 'B' gives "B.bmp",
    // 'b' gives "_b.bmp".
    if (letter >= 'a')
        name += '_';
    name += letter;
    return name + ".bmp";
}

CImageBitmap* RenderObjectsToImage(const std::vector<CGraphicObject*>& objects, const CRect& rect) {
    auto image = std::make_unique<CImageBitmap>();
    if (rect.Width() <= 0 || rect.Height() <= 0 ||
        image->Create(1, rect.Width(), rect.Height(), 24, 1, nullptr, 0) != 1 ||
        image->Fill(RGB(255, 255, 255)) != 1)
        return nullptr;
    CDC* dc = image->GetDC();
    if (!dc)
        return nullptr;
    for (CGraphicObject* object : objects) {
        std::unique_ptr<CImageBitmap> copy(object ? object->CopyImage() : nullptr);
        if (!copy)
            continue;
        // White is the letters' background: only the rest is painted.
        copy->SetColorRegion(RGB(255, 255, 255), 6);
        // Columns count from the left of rect: with rect.left 20, an object at 50 is painted at
        // column 30. The object's own top is not used.
        copy->PaintAt(dc, BoundsOf(*object).left - rect.left, 0, TRUE);
    }
    image->ReleaseDC(dc);
    return image.release();
}

CGraphicObject* BuildGraphicalAlphabet(const CString& message, const CString& folder) {
    // Stays 0 when "i.bmp" does not load; blanks then take no room.
    int spaceWidth = 0;
    if (std::unique_ptr<CGraphicObject> space = LoadPicture(InFolder(folder, "i.bmp")))
        spaceWidth = BoundsOf(*space).Width();

    std::vector<std::unique_ptr<CGraphicObject>> letters;
    std::vector<CGraphicObject*> placed;
    // The characters up to the last letter: trailing blanks and punctuation widen nothing.
    int end = message.GetLength();
    while (end > 0 && !IsLetter(message[end - 1]))
        --end;
    // x is where the next character starts, right the edge of the last letter drawn. With letters
    // 10 wide and a space of 4, "A B" puts A at 0 to 10 and B at 14 to 24, so the image is 24
    // wide.
    LONG x = 0, height = 0, right = 0;
    for (int i = 0; i < end; ++i) {
        const char c = message[i];
        std::unique_ptr<CGraphicObject> letter =
            IsLetter(c) ? LoadPicture(InFolder(folder, AlphabetLetterFile(c))) : nullptr;
        if (!letter) {
            x += spaceWidth;
            continue;
        }
        CRect bounds = BoundsOf(*letter);
        bounds.OffsetRect(x - bounds.left, -bounds.top);
        letter->SetRect(bounds);
        height = std::max<LONG>(height, bounds.Height());
        x = right = bounds.right;
        // placed only borrows the pointers, so letters must live until the rendering below is
        // done.
        placed.push_back(letter.get());
        letters.push_back(std::move(letter));
    }
    if (placed.empty())
        return nullptr;
    std::unique_ptr<CImageBitmap> image(RenderObjectsToImage(placed, CRect(0, 0, right, height)));
    if (!image)
        return nullptr;
    auto picture = std::make_unique<CGraphicObject>();
    if (picture->AttachImage(image.get()) != 0)
        return nullptr;
    // The picture has the image once AttachImage returns 0; on the failure path above, the
    // unique_ptr still frees it.
    image.release();
    picture->SetContentType(0, 0);
    return picture.release();
}

BOOL InsertGraphicalAlphabetMessage(CTolvekViewBase* view, CPoint drop, const CString& folder,
                                    const CString& message) {
    CTolvekDoc* page = view ? view->GetPageDocument() : nullptr;
    if (!page)
        return FALSE;
    std::unique_ptr<CGraphicObject> picture(
        BuildGraphicalAlphabet(message.Left(kAlphabetMessageLimit), folder));
    if (!picture) {
        GetUserPrompts().ShowError(LoadStringById(IDS_ALPHABET_NO_LETTERS));
        return FALSE;
    }
    picture->SetDocument(page);
    CRect bounds = BoundsOf(*picture);
    bounds.OffsetRect(drop.x - bounds.left, drop.y - bounds.top);
    const LONG pageWidth = page->GetPageSize().cx;
    // Only the right edge moves, so the height stays: a picture 900 wide on a page of 800 with a
    // grid step of 10 becomes 790.
    if (bounds.Width() > pageWidth)
        bounds.right = bounds.left + pageWidth - page->GetGridSpacing().cx;
    picture->SetRect(bounds);
    CGraphicObject* added = picture.get();
    if (CUndoHistory* history = GetPageHistory(page)) {
        auto action =
            std::make_unique<CInsertObjectAction>(added, LoadStringById(IDS_ADD_FROM_GALLERY).c_str());
        // The picture is let go once the action holds it, and the action once the history has it.
        // added stays in use after both, for the redraw and the selection.
        picture.release();
        history->AddAndExecute(action.get(), TRUE);
        action.release();
    } else {
        page->InsertObject(picture.release(), -1);
        page->SetModifiedFlag();
    }
    // The page grows to hold the picture, and its picture is drawn again where the new one stands.
    page->RecalcPageSize();
    added->Invalidate();
    view->Select(added, FALSE);
    page->UpdateAllViews(nullptr, 0, nullptr);
    return TRUE;
}
