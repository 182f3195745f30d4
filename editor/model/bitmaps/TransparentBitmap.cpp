/*
 * Draws content supplied by a callback so that the target shows through wherever the content has
 * one chosen colour. Draw renders the content into a memory bitmap filled with that colour, then
 * either transfers it with TransparentBlt or splits it into a mask and an image that are combined
 * with the target's pixels. The mask route keeps both bitmaps, owned by the object, for later
 * draws. A CException raised on the way ends in ReportPaintError and does not leave Draw.
 */
#include "editor/model/bitmaps/TransparentBitmap.h"

#include "editor/model/bitmaps/PaintErrors.h"

#include "platform/core/Exceptions.h"
#include "platform/gfx/DC.h"

#include <cstring>
#include <memory>

CTransparentBitmap::CTransparentBitmap() : m_bMaskDrawing(NeedsMaskDrawing()) {}

CTransparentBitmap::~CTransparentBitmap() {
    FreeBitmaps();
}

BOOL CTransparentBitmap::NeedsMaskDrawing() {
    return FALSE;
}

void CTransparentBitmap::SetMaskDrawing(BOOL maskDrawing) {
    // Only the mask route uses kept bitmaps, so a change of route drops them.
    if (m_bMaskDrawing != maskDrawing)
        FreeBitmaps();
    m_bMaskDrawing = maskDrawing;
}

void CTransparentBitmap::FreeBitmaps() {
    delete m_pMask;
    m_pMask = nullptr;
    delete m_pImage;
    m_pImage = nullptr;
}

DWORD CTransparentBitmap::GetMemorySize() const {
    DWORD total = 0;
    for (const CBitmap* b : {m_pMask, m_pImage}) {
        BITMAP bm;
        if (b && b->GetBitmap(&bm))
            total += static_cast<DWORD>(bm.bmWidthBytes) * static_cast<DWORD>(bm.bmHeight) * bm.bmPlanes;
    }
    return total;
}

// Answers TRUE for failure and FALSE for success. The callback gets a rectangle that starts at 0,
// 0, not at the target's position.
BOOL CTransparentBitmap::Draw(CDC* target, const CRect& rect, COLORREF transparent,
                              const DrawContentFn& drawContent) {
    if (!target || !drawContent)
        return TRUE;
    CRect r = rect;
    r.NormalizeRect();
    const int w = r.Width(), h = r.Height();
    // Nothing to paint is no failure.
    if (w <= 0 || h <= 0)
        return FALSE;
    const CRect zero(0, 0, w, h);
    // The mask is combined with the target's pixels, so a target without readable pixels (a printer
    // or the screen) takes the colour-keyed transfer.
    const bool maskDrawing = m_bMaskDrawing && target->HasPixels();
    bool failed = false;
    try {
        CDC maskDC, imageDC;
        if (maskDrawing) {
            maskDC.CreateCompatibleDC(target);
            imageDC.CreateCompatibleDC(target);
        } else {
            FreeBitmaps();
        }
        // A kept pair is drawn again without calling drawContent, so it has to be freed when the
        // content, size or transparent colour changes.
        if (!(maskDrawing && m_pMask && m_pImage)) {
            FreeBitmaps();
            CDC memDC;
            memDC.CreateCompatibleDC(target);
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            info.bmiHeader.biWidth = w;
            info.bmiHeader.biHeight = h;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            void* bits = nullptr;
            std::unique_ptr<CBitmap> section(CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits));
            if (!section)
                AfxThrowResourceException();
            CBitmap* oldSection = memDC.SelectObject(section.get());
            memDC.FillSolidRect(&zero, transparent);
            drawContent(&memDC, zero);
            if (!maskDrawing) {
                if (!target->TransparentBlt(r.left, r.top, w, h, &memDC, 0, 0, w, h, transparent))
                    AfxThrowResourceException();
                // The section is declared after memDC and therefore deleted before it, so it must
                // be deselected first.
                memDC.SelectObject(oldSection);
                return FALSE;
            }
            auto mask = std::make_unique<CBitmap>();
            if (!mask->CreateBitmap(w, h, 1, 1, nullptr))
                AfxThrowResourceException();
            maskDC.SelectObject(mask.get());
            // A copy from colour to one bit per pixel makes pixels of the source's background
            // colour white and the rest black. That gives the mask: white where transparent, black
            // where the object is.
            memDC.SetBkColor(transparent);
            maskDC.BitBlt(0, 0, w, h, &memDC, 0, 0, SRCCOPY);
            auto image = std::make_unique<CBitmap>();
            if (!image->CreateCompatibleBitmap(target, w, h))
                AfxThrowResourceException();
            imageDC.SelectObject(image.get());
            imageDC.BitBlt(0, 0, w, h, &memDC, 0, 0, SRCCOPY);
            // The XOR during composing leaves the target unchanged only where the image is zero,
            // so the image must be black wherever the mask is white.
            imageDC.BitBlt(0, 0, w, h, &maskDC, 0, 0, 0x00220326);
            memDC.SelectObject(oldSection);
            // Ownership passes only once both bitmaps are complete, so the object never keeps half
            // a pair.
            m_pMask = mask.release();
            m_pImage = image.release();
        } else {
            maskDC.SelectObject(m_pMask);
            imageDC.SelectObject(m_pImage);
        }
        // Composing: the target's pixels, blacked out where the object is, then the object added.
        CDC compose;
        compose.CreateCompatibleDC(target);
        CBitmap work;
        if (!work.CreateCompatibleBitmap(target, w, h))
            AfxThrowResourceException();
        compose.SelectObject(&work);
        if (!compose.BitBlt(0, 0, w, h, target, r.left, r.top, SRCCOPY))
            AfxThrowResourceException();
        compose.BitBlt(0, 0, w, h, &maskDC, 0, 0, SRCAND);
        compose.BitBlt(0, 0, w, h, &imageDC, 0, 0, SRCINVERT);
        if (!target->BitBlt(r.left, r.top, w, h, &compose, 0, 0, SRCCOPY))
            AfxThrowResourceException();
    } catch (const CException& e) {
        CString text = e.GetErrorText();
        if (text.GetLength() > 255)
            text = text.Left(255);
        ReportPaintError(text.IsEmpty() ? CString("A page object could not be drawn.") : text);
        failed = true;
    }
    // After a failure nothing is kept, and the next Draw renders the content again.
    if (failed)
        FreeBitmaps();
    return failed ? TRUE : FALSE;
}
