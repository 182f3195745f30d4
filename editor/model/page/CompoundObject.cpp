/*
 * Keeps a set of page objects as one owned group and renders, stores and draws a small picture of
 * them. Building a group moves the objects in, draws them at full size on a white bitmap and
 * shrinks that to the thumbnail; the union of their positions comes out of the same step. Saving
 * writes the objects, the extent and the thumbnail as PNG. Loading reads them in the same order
 * and holds on to thumbnail bytes it could not turn into a bitmap, so that the next save can write
 * them again.
 */
#include "editor/model/page/CompoundObject.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/ObjectListRecord.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/paths/UniqueId.h"

#include "platform/core/Archive.h"
#include "platform/gfx/DC.h"

#include <memory>

IMPLEMENT_SERIAL(CCompoundObject, CTolvekObj, 0)

namespace {
constexpr int kThumbnailWidth = 74;
constexpr int kThumbnailHeight = 68;
// Thumbnails are small; a stored one claiming more is not decoded.
constexpr long long kMaxThumbnailPixels = 1LL << 24;

// Each position is normalized in a copy, so the objects stay as they are. Positions 0,0,10,10 and
// 20,5,30,40 give 0,0,30,40; a list without objects gives an empty rectangle.
CRect UnionOfPositions(const CObList& objects) {
    CRect all;
    bool first = true;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CTolvekObj*>(objects.GetNext(pos));
        if (!object)
            continue;
        CRect r = object->GetRect();
        r.NormalizeRect();
        if (first)
            all = r;
        else
            all.UnionRect(all, r);
        first = false;
    }
    return all;
}

// Switches the highlight frames off for a scope.
class CNoHighlights {
public:
    // The earlier state is remembered before the switch, and the destructor puts that state back,
    // also when drawing throws; nested scopes therefore work.
    CNoHighlights() : m_previous(IsHighlightDrawing()) { SetHighlightDrawing(FALSE); }
    ~CNoHighlights() { SetHighlightDrawing(m_previous); }

private:
    BOOL m_previous;
};
} // namespace

CBitmap* RenderObjectsToBitmap(const CObList& objects, CRect* bounds) {
    const CRect u = UnionOfPositions(objects);
    // Handed out before the early returns, so the caller learns the extent even when no bitmap can
    // be made.
    if (bounds)
        *bounds = u;
    if (u.Width() <= 0 || u.Height() <= 0)
        return nullptr;
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr))
        return nullptr;
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->CreateBitmap(u.Width(), u.Height(), 1, 32, nullptr))
        return nullptr;
    CBitmap* old = memory.SelectObject(bitmap.get());
    // The fill uses bitmap coordinates and so must come before the origin is moved. After that,
    // objects draw at their page coordinates: with a union starting at x 300, page x 300 falls on
    // pixel column 0.
    memory.FillSolidRect(CRect(0, 0, u.Width(), u.Height()), RGB(255, 255, 255));
    memory.SetWindowOrg(u.left, u.top);
    {
        CNoHighlights quiet;
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            auto* object = static_cast<CTolvekObj*>(objects.GetNext(pos));
            if (!object)
                continue;
            if (IsTextObject(object)) {
                // A text draws its laid-out form while it is moved; a locked one is not asked to move.
                const BOOL move = !object->GetPositionLock();
                if (move)
                    object->BeginMove();
                CRect own = object->GetRect();
                object->Draw(&memory, &own, TRUE);
                if (move)
                    object->EndMove();
            } else {
                object->Draw(&memory, nullptr, TRUE);
            }
        }
    }
    // The bitmap must leave this context before it is handed on, since a bitmap can be selected
    // into one device context at a time and the thumbnail code selects it into another.
    memory.SelectObject(old);
    return bitmap.release();
}

CBitmap* RenderGroupThumbnail(const CObList& objects, int maxWidth, int maxHeight, CRect* bounds) {
    CRect u;
    std::unique_ptr<CBitmap> full(RenderObjectsToBitmap(objects, &u));
    if (bounds)
        *bounds = u;
    if (!full)
        return nullptr;
    const long long uw = u.Width(), uh = u.Height();
    long long a = std::min<long long>(maxWidth, uw), b = std::min<long long>(maxHeight, uh);
    // Compares the proportions by cross products, without fractions. A 300 x 100 group in 74 x 68
    // starts as 74 x 68; 7400 is less than 20400, so the height becomes 7400 / 300 = 24.
    if (a * uh < b * uw)
        b = a * uh / uw;
    else if (b * uw < a * uh)
        a = b * uw / uh;
    // A very flat group can round down to nothing: 1000 x 5 in 74 x 68 gives a height of 370 /
    // 1000 = 0, and then there is no thumbnail.
    if (a <= 0 || b <= 0)
        return nullptr;
    CDC source, target;
    if (!source.CreateCompatibleDC(nullptr) || !target.CreateCompatibleDC(nullptr))
        return nullptr;
    auto thumbnail = std::make_unique<CBitmap>();
    if (!thumbnail->CreateBitmap(static_cast<int>(a), static_cast<int>(b), 1, 32, nullptr))
        return nullptr;
    CBitmap* oldSource = source.SelectObject(full.get());
    CBitmap* oldTarget = target.SelectObject(thumbnail.get());
    target.StretchBlt(0, 0, static_cast<int>(a), static_cast<int>(b), &source, 0, 0, static_cast<int>(uw),
                      static_cast<int>(uh), SRCCOPY);
    source.SelectObject(oldSource);
    target.SelectObject(oldTarget);
    return thumbnail.release();
}

CCompoundObject::CCompoundObject() {
    m_strName = MakeUniqueId("CMPOBJ");
}

CCompoundObject::CCompoundObject(CObList& objects) : CCompoundObject() {
    while (!objects.IsEmpty())
        m_objects.AddTail(objects.RemoveHead());
    // The extent is filled in even when no thumbnail results, so the position on the next line
    // does not depend on the rendering.
    m_pPicture = RenderGroupThumbnail(m_objects, kThumbnailWidth, kThumbnailHeight, &m_rectExtent);
    m_rect = m_rectExtent;
}

CCompoundObject::~CCompoundObject() {
    DeleteObjects();
    delete m_pPicture;
}

// The group owns its objects; each leaves the list before it is deleted, so the list holds no
// dangling pointer.
void CCompoundObject::DeleteObjects() {
    while (!m_objects.IsEmpty())
        delete static_cast<CTolvekObj*>(m_objects.RemoveHead());
}

void CCompoundObject::Serialize(CArchive& ar) {
    // Groups inside groups nest as deep as image maps may.
    CPageRecordLevel level(ar);
    CTolvekObj::Serialize(ar);
    if (ar.IsStoring()) {
        // A placeholder that loading reads and ignores; it has to stay to keep the record's
        // layout.
        ar << static_cast<DWORD>(0);
        WriteObjectList(ar, m_objects);
        ar << m_rectExtent;
        // Loading fills these bytes when it got no bitmap from them, so they go out as they came
        // in place of a new encoding.
        if (!m_undecodedPicture.empty()) {
            ar << static_cast<DWORD>(1) << static_cast<DWORD>(m_undecodedPicture.size());
            ar.Write(m_undecodedPicture.data(), static_cast<UINT>(m_undecodedPicture.size()));
            return;
        }
        std::vector<BYTE> png;
        if (m_pPicture) {
            CImageBitmap image;
            DWORD size = 0;
            if (image.FromDDB(nullptr, m_pPicture, nullptr) != imaging::kSuccess ||
                image.SaveToMemory(&png, imaging::kFormatPng, 0, -4, &size) != imaging::kSuccess)
                png.clear();
        }
        // With no picture, or one that failed to encode, the flag 0 ends the record and no size
        // follows.
        if (png.empty()) {
            ar << static_cast<DWORD>(0);
            return;
        }
        ar << static_cast<DWORD>(1) << static_cast<DWORD>(png.size());
        ar.Write(png.data(), static_cast<UINT>(png.size()));
        return;
    }
    // Loading replaces the content, so whatever the group already owns is freed first.
    DeleteObjects();
    delete m_pPicture;
    m_pPicture = nullptr;
    m_undecodedPicture.clear();
    DWORD reserved, hasPicture;
    ar >> reserved;
    ReadObjectList(ar, m_objects);
    ar >> m_rectExtent;
    CheckPageRect(m_rectExtent);
    // A group stored without a position stands where its objects were, rather than being purged as empty
    // when its page is read.
    if (m_rect.IsRectEmpty())
        m_rect = m_rectExtent;
    ar >> hasPicture;
    // Any flag other than 1 ends the record here, matching the branch that writes 0.
    if (hasPicture != 1)
        return;
    DWORD size;
    ar >> size;
    // Checked before the buffer is allocated, so a damaged size is not first turned into a huge
    // allocation.
    ar.CheckAvailable(size);
    std::vector<BYTE> bytes(size);
    if (size)
        ar.ReadExact(bytes.data(), size);
    imaging::FileInfo info;
    CImageBitmap image;
    // The dimensions are read and limited before anything is decoded. The product is formed in 64
    // bits: 8000 x 8000 is 64,000,000, above the limit of 16,777,216, so such a picture stays
    // undecoded.
    if (imaging::GetMemoryInfo(bytes.data(), bytes.size(), &info) == imaging::kSuccess && info.width > 0 &&
        info.height > 0 && static_cast<long long>(info.width) * info.height <= kMaxThumbnailPixels &&
        image.LoadFromMemory(bytes.data(), 0, 1, bytes.size()) == imaging::kSuccess)
        m_pPicture = image.ToDDB(nullptr);
    // A thumbnail that cannot be shown is still kept for the next save.
    if (!m_pPicture)
        m_undecodedPicture = std::move(bytes);
}

void CCompoundObject::DrawThumbnail(CDC* dc, const CRect& rect, int, UINT sizeFlags) {
    BITMAP bm;
    if (!dc || !m_pPicture || !m_pPicture->GetBitmap(&bm))
        return;
    const long long pw = bm.bmWidth, ph = bm.bmHeight;
    const CRect t = rect;
    CRect d(t.TopLeft(), CSize(0, 0));
    // Without flags the picture is shrunk to fit and not enlarged. A 74 x 24 picture in a 40 x 40
    // rectangle starts as 40 x 24; 960 is less than 1776, so the height becomes 960 / 74 = 12, and
    // centring moves it down by 14.
    long long dw = (sizeFlags & 1) ? pw : std::min<long long>(pw, t.Width());
    long long dh = (sizeFlags & 2) ? ph : std::min<long long>(ph, t.Height());
    if (ph * dw < pw * dh)
        dh = pw ? ph * dw / pw : 0;
    else if (pw * dh < ph * dw)
        dw = ph ? pw * dh / ph : 0;
    d.right = d.left + static_cast<LONG>(dw);
    d.bottom = d.top + static_cast<LONG>(dh);
    if (d.Height() < t.Height())
        d.OffsetRect(0, (t.Height() - d.Height()) / 2);
    // A side larger than the rectangle, possible when a size flag is set, is not centred: it
    // starts at the left or top edge and the clip below cuts off the rest.
    if (d.Width() < t.Width())
        d.OffsetRect((t.Width() - d.Width()) / 2, 0);
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(m_pPicture);
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&t);
    dc->StretchBlt(d.left, d.top, d.Width(), d.Height(), &memory, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    dc->RestoreDC(saved);
    // Takes the group's bitmap out of the temporary context before that context is destroyed,
    // leaving it free to be selected again at the next drawing.
    memory.SelectObject(old);
}
