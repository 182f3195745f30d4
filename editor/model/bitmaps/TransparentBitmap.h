#pragma once
// The drawer every page object owns for drawing itself with one colour transparent. The object draws
// its content into an off-screen picture filled with the transparent colour, and the picture reaches
// the target without that colour: by a colour-keyed transfer, or, with mask drawing, through a cached
// monochrome mask and image that are combined with the target (so an unchanged object is drawn again
// with four transfers and is not rendered again).

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

#include <functional>

class CDC;
class CBitmap;

class CTransparentBitmap : public CObject {
public:
    using DrawContentFn = std::function<void(CDC*, const CRect&)>;

    CTransparentBitmap();
    ~CTransparentBitmap() override;
    CTransparentBitmap(const CTransparentBitmap&) = delete;
    CTransparentBitmap& operator=(const CTransparentBitmap&) = delete;

    // Whether the platform lacks a colour-keyed transfer; it has one here, so FALSE.
    static BOOL NeedsMaskDrawing();
    BOOL GetMaskDrawing() const { return m_bMaskDrawing; }
    // Mask drawing needs a target whose pixels can be read (a memory DC); it keeps a cache.
    void SetMaskDrawing(BOOL maskDrawing);

    void FreeBitmaps();
    // Bytes the cached mask and image take.
    DWORD GetMemorySize() const;
    BOOL HasCache() const { return m_pMask && m_pImage; }

    // Paints the content into the rectangle with the colour left out. TRUE when it failed (the failure
    // is noted for ShowPaintErrors, never shown during the paint), FALSE on success.
    BOOL Draw(CDC* target, const CRect& rect, COLORREF transparent, const DrawContentFn& drawContent);
    // The page-object form: the object's own content drawing.
    template <class TObject>
    BOOL Draw(CDC* target, const CRect& rect, COLORREF transparent, TObject* object) {
        return Draw(target, rect, transparent,
                    [object](CDC* dc, const CRect& r) { object->DrawContent(dc, r); });
    }

private:
    BOOL m_bMaskDrawing;
    CBitmap* m_pMask = nullptr;
    CBitmap* m_pImage = nullptr;
};
