/*
 * Paints a page's background and writes it as attributes of an open HTML tag. Drawing and HTML
 * follow the same order: a picture comes first, and the colour counts when there is none, which is
 * why setting a colour drops the picture. Both HTML wrappers end in the same code, which refers to
 * a shared picture by name or exports the file itself. Loading adds the older record forms to what
 * the base class reads.
 */
#include "editor/model/page/BackgroundObject.h"

#include "editor/model/bitmaps/DIBHelpers.h"
#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/html/HtmlWriter.h"
#include "editor/model/html/SharedPicture.h"
#include "editor/model/page/HTMLColor.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/model/paths/UniqueId.h"

#include "platform/core/Archive.h"
#include "platform/core/TextOutStream.h"
#include "platform/gfx/DC.h"

#include <memory>

IMPLEMENT_SERIAL(CBackgroundObject, CGraphicObject, 0)

CBackgroundObject::CBackgroundObject() {
    m_strName = MakeUniqueId("BKGOBJ");
    InitDefaults();
}

// Delegates to the default constructor, so the unique name and the defaults are in place before
// the position is set.
CBackgroundObject::CBackgroundObject(const CRect& position) : CBackgroundObject() {
    m_rect = position;
}

void CBackgroundObject::InitDefaults() {
    m_nTransparency = 0;
    CTolvekObj::SetBackgroundColor(RGB(255, 255, 255));
    m_nPlaySoundOnHover = 2;
}

// The picture has to go first: while HasImage() holds, neither Draw nor the HTML looks at the
// colour.
void CBackgroundObject::SetColor(COLORREF color) {
    FreeImage();
    CTolvekObj::SetBackgroundColor(color);
}

// The requested mode is ignored and 0 is stored, but the object is still invalidated.
void CBackgroundObject::SetTransparency(int) {
    m_nTransparency = 0;
    Invalidate();
}

void CBackgroundObject::OnDoubleClick() {
    if (CSoundObject* sound = GetSound())
        sound->Play();
    else
        CGraphicObject::OnDoubleClick();
}

CString CBackgroundObject::GetImageFileName(int number) const {
    return MakeNumberedName("BKIM", static_cast<UINT>(number));
}

void CBackgroundObject::Serialize(CArchive& ar) {
    CGraphicObject::Serialize(ar);
    if (ar.IsStoring())
        return;
    // Records below version 22 carry a colour after the picture object's part. It must be read
    // here, or whatever follows in the archive would be read from the wrong place.
    const DWORD version = GetArchiveVersion(ar);
    if (version < 22) {
        CHTMLColor color;
        color.Serialize(ar);
        CTolvekObj::SetBackgroundColor(color.GetColor());
    }
    // Replaces the trigger the base class has just loaded, so this must come after its Serialize.
    if (version < 19)
        m_nPlaySoundOnHover = 2;
}

CTolvekObj* CBackgroundObject::Clone(BOOL keepName) {
    // The smart pointer frees the copy if copying the picture throws; on return the caller owns
    // it.
    auto copy = std::make_unique<CBackgroundObject>(m_rect);
    CopyPictureInto(*copy, keepName);
    return copy.release();
}

// Lays the tiles from the top-left corner of the position, row by row, and leaves out those that
// miss the clip. A tile that meets the clip is painted whole, not cut to it.
void CBackgroundObject::Draw(CDC* dc, const CRect* clip, BOOL) {
    if (!dc || (clip && !Intersects(*clip, FALSE)))
        return;
    CRect bounds = m_rect;
    bounds.NormalizeRect();
    if (!HasImage()) {
        if (HasBackgroundColor())
            dc->FillSolidRect(clip ? *clip : bounds, GetBackgroundColor());
        return;
    }
    // Tiles are drawn from the DIB; on palette displays from the display copy with its palette.
    const BOOL displayCopy = UpdateDisplayCopy();
    std::unique_ptr<CImageBitmap> copy;
    std::unique_ptr<CPalette> palette;
    CPalette* oldPalette = nullptr;
    if (displayCopy) {
        copy.reset(CopyImage());
        palette.reset(copy ? copy->CreatePalette(dc) : nullptr);
        if (palette) {
            oldPalette = dc->SelectPalette(palette.get(), TRUE);
            dc->RealizePalette();
        }
    }
    if (GetImageKind() != dibImage)
        ConvertToDIB();
    const CSize tile = GetNativeSize();
    CDIBObject* holder = GetDIBHolder();
    // A tile size of zero would keep the loops below from advancing.
    if (tile.cx > 0 && tile.cy > 0 && holder) {
        for (LONG y = bounds.top; y < bounds.bottom; y += tile.cy) {
            for (LONG x = bounds.left; x < bounds.right; x += tile.cx) {
                CRect place(x, y, x + tile.cx, y + tile.cy);
                CRect meets;
                if (clip && !meets.IntersectRect(place, *clip))
                    continue;
                CRect destination;
                // Cuts the last column and row at the edge: with bounds 250 wide and tiles of 100,
                // the third tile starts at 200 and its destination is 50 wide.
                destination.IntersectRect(place, bounds);
                if (displayCopy && copy) {
                    const int saved = dc->SaveDC();
                    // The display copy is painted with the full tile rectangle, so the clip region
                    // holds it inside the bounds. Saving and restoring around each tile keeps
                    // these clips from outlasting it.
                    dc->IntersectClipRect(&bounds);
                    copy->Paint(dc, nullptr, nullptr, &place, &destination, SRCCOPY);
                    dc->RestoreDC(saved);
                } else {
                    // The source has the size of the cut destination, so an edge tile is cropped
                    // and not squeezed. It starts at 0,0 because a tile is cut at its right and
                    // bottom, not at its left or top.
                    CRect source(0, 0, destination.Width(), destination.Height());
                    PaintRect(*holder, dc, destination, source);
                }
            }
        }
    }
    // The old palette goes back before the temporary one is destroyed at the end of the function;
    // the device context must not be left holding a deleted palette.
    if (palette)
        dc->SelectPalette(oldPalette, TRUE);
}

void CBackgroundObject::WriteTableCellWrapper(CTextOutStream& out, const CString& pageFolder,
                                              const CString& folderUrl, int number, const CString&) {
    if (HasImage()) {
        CString value;
        CTolvekDoc* page = GetDocument();
        const int shared = GetSharedIndex();
        // Without a page, or with an index outside its layout rows, the picture is exported as if
        // it were not shared.
        if (shared >= 0 && page && shared < page->GetLayoutRows().GetSize()) {
            value = static_cast<CNamedRect*>(page->GetLayoutRows()[shared])->GetName();
        } else {
            CString name = GetImageFileName(number);
            CString folder = pageFolder;
            ExportImage(folder, name, FALSE);
            value = folderUrl + name;
        }
        out << " BACKGROUND=\"" << EscapeHtmlAttribute(value) << '"';
        return;
    }
    if (HasBackgroundColor()) {
        CHTMLColor color;
        color.SetColor(GetBackgroundColor());
        out << " BGCOLOR=\"" << color.GetHtmlName() << '"';
    }
}

void CBackgroundObject::WritePositionedWrapper(CTextOutStream& out, const CString& pageFolder,
                                               const CString& folderUrl, int number,
                                               const CString& siteAddress, int) {
    // A background has no layer of its own, so the positioned form writes the same tag attributes
    // and ignores the vertical offset.
    WriteTableCellWrapper(out, pageFolder, folderUrl, number, siteAddress);
}

void CBackgroundObject::WriteBackgroundSound(CTextOutStream& out, const CString& pageFolder, const CString&) {
    // The page's file lies beside its folder: the sound's "_RefFiles" goes there too.
    if (CSoundObject* sound = GetSound())
        sound->WriteBackgroundSoundHtml(out, pageFolder);
}
