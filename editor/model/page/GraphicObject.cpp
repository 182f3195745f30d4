/*
 * Holds a picture in one of three forms, with m_nImageKind telling which pointer is live;
 * conversions go through the imaging form, and arriving pictures end up as a DIB. Loading puts a
 * grey box in place of data it cannot decode but keeps the bytes for the next save, and it keeps
 * good PNG data with a content stamp so an unchanged picture need not be encoded again. Drawing
 * works from the held form, through a transparent drawer, or through a display copy on palette
 * devices. Those two are caches: code that changes pixels or transparency has to call
 * ClearImageCache.
 */
#include "editor/model/page/GraphicObject.h"

#include "editor/model/bitmaps/DIBHelpers.h"
#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/bitmaps/PaletteHelpers.h"
#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/UniqueId.h"
#include "editor/res/StringIds.h"
#include "platform/core/ArchiveCopy.h"

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CGraphicObject, CTolvekObj, 0)

namespace {
constexpr COLORREF kGreyBox = 0x808080;
// Pictures this large are not decoded from a page file: a few bytes of PNG data can claim any size.
constexpr long long kMaxStoredPixels = 1LL << 26;
// About a million pixels, or roughly 3 MB at 24 bits.
constexpr double kMaxGreyBoxPixels = 1 << 20;
constexpr const char* kCorruptGraphicText =
    "Error Reading a Graphic:\nUnable to retrieve a corrupted graphic for the page: \"%s\".\nA gray box "
    "will appear in its place.";

// A count rather than a flag, so nested CQuietPictureErrors objects work: after two are made and
// one is gone it is still 1. Being thread-local, it silences the thread that asked and no other.
thread_local int t_quietPictureErrors = 0;

DWORD LoadDword(const BYTE* p) {
    // Copied bytewise because the pointer need not be aligned for a DWORD.
    DWORD v;
    std::memcpy(&v, p, 4);
    return v;
}

void StoreDword(BYTE* p, DWORD v) {
    std::memcpy(p, &v, 4);
}

bool IsSuccess(int rc) {
    return rc == imaging::kSuccess;
}
} // namespace

CQuietPictureErrors::CQuietPictureErrors() {
    ++t_quietPictureErrors;
}

CQuietPictureErrors::~CQuietPictureErrors() {
    --t_quietPictureErrors;
}

BOOL CQuietPictureErrors::IsQuiet() {
    return t_quietPictureErrors > 0;
}

CGraphicObject::CGraphicObject() {
    m_strName = MakeUniqueId("SGROBJ");
    SetDefaults();
}

CGraphicObject::CGraphicObject(const CRect& position) : CGraphicObject() {
    m_rect = position;
}

CGraphicObject::~CGraphicObject() {
    ReleasePicture();
    DropDisplayCopy();
}

// Resets the fields without freeing anything. With a picture still held, the kind would no longer
// match the live pointer, so FreeImage calls ReleasePicture first.
void CGraphicObject::SetDefaults() {
    m_nImageKind = noImage;
    m_nSharedIndex = -1;
    m_bCloning = FALSE;
    m_nTransparency = 0;
    m_nCompression = 1;
    m_nOutputFormat = 0;
    SetContentType(0, 0);
}

// Drops the picture in whichever form it is, together with the undecoded and PNG bytes that belong
// to it. Transparency, compression and content type stay, and so do the drawing caches, which
// callers clear themselves.
void CGraphicObject::ReleasePicture() {
    delete m_pBitmap;
    m_pBitmap = nullptr;
    delete m_pDIB;
    m_pDIB = nullptr;
    delete m_pImage;
    m_pImage = nullptr;
    m_nImageKind = noImage;
    m_undecoded.clear();
    m_dwUndecodedKind = 0;
    m_storedPng.clear();
    m_storedPng.shrink_to_fit();
    // Zero means that no PNG data matches the picture; GetStoredPng tests for it.
    m_nStoredPngStamp = 0;
}

// Also puts transparency, compression, output format and content type back to their defaults.
// Callers that want to keep those must set them again afterwards.
void CGraphicObject::FreeImage() {
    ReleasePicture();
    SetDefaults();
}

void CGraphicObject::DropDisplayCopy() {
    delete m_pDisplayCopy;
    m_pDisplayCopy = nullptr;
    m_nDisplayDepth = 0;
}

void CGraphicObject::ClearImageCache() {
    m_transparentDrawer.FreeBitmaps();
    DropDisplayCopy();
}

int CGraphicObject::GetBitsPerPixel() const {
    switch (m_nImageKind) {
    case deviceBitmap: {
        BITMAP bm;
        return m_pBitmap && m_pBitmap->GetBitmap(&bm) ? bm.bmBitsPixel : 0;
    }
    case dibImage:
        return m_pDIB ? m_pDIB->GetBitCount() : 0;
    case imagingBitmap:
        return m_pImage ? m_pImage->GetBitsPerPixel() : 0;
    default:
        return 0;
    }
}

CSize CGraphicObject::GetNativeSize() const {
    switch (m_nImageKind) {
    case deviceBitmap:
        return m_pBitmap ? m_pBitmap->GetSize() : CSize();
    case dibImage:
        return m_pDIB ? m_pDIB->GetSize() : CSize();
    case imagingBitmap:
        return m_pImage ? CSize(m_pImage->GetWidth(), m_pImage->GetHeight()) : CSize();
    default:
        return CSize();
    }
}

// Storage forms -----------------------------------------------------------------------------------------

std::unique_ptr<CImageBitmap> CGraphicObject::ImageFromHolder() const {
    // Builds a separate picture that the caller owns; the DIB and the object's form are left
    // alone, so its content stamp is not disturbed.
    if (!m_pDIB || !m_pDIB->HasDIB())
        return nullptr;
    auto image = std::make_unique<CImageBitmap>();
    if (!IsSuccess(image->FromDIB(m_pDIB->GetHandle())))
        return nullptr;
    return image;
}

// Returns 0 for success. An unknown kind also returns 0 and changes nothing, so callers that
// depend on the form check m_nImageKind.
int CGraphicObject::ConvertStorage(int kind) {
    switch (kind) {
    case deviceBitmap:
        return ConvertToDDB();
    case dibImage:
        return ConvertToDIB();
    case imagingBitmap:
        return ConvertToImage();
    default:
        return 0;
    }
}

// The new form is complete before the old one is deleted, so a failure leaves the object as it
// was. Without a picture the result is 0 although m_pImage is null, which is why callers test the
// pointer as well.
int CGraphicObject::ConvertToImage() {
    switch (m_nImageKind) {
    case deviceBitmap: {
        auto image = std::make_unique<CImageBitmap>();
        if (!m_pBitmap || !IsSuccess(image->FromDDB(nullptr, m_pBitmap, nullptr)))
            return 1;
        delete m_pBitmap;
        m_pBitmap = nullptr;
        m_pImage = image.release();
        m_nImageKind = imagingBitmap;
        return 0;
    }
    case dibImage: {
        std::unique_ptr<CImageBitmap> image = ImageFromHolder();
        if (!image)
            return 1;
        delete m_pDIB;
        m_pDIB = nullptr;
        m_pImage = image.release();
        m_nImageKind = imagingBitmap;
        return 0;
    }
    default:
        return 0;
    }
}

int CGraphicObject::ConvertToDIB() {
    if (m_nImageKind == dibImage)
        return 0;
    // The imaging form is the common step. If the second half fails for a device bitmap, the
    // picture is not lost but remains in the imaging form.
    int rc = ConvertToImage();
    // An object without a picture reports success here and still has no DIB.
    if (rc || !HasImage())
        return rc;
    CPackedDIB dib = m_pImage->ToDIB();
    if (dib.empty())
        return 1;
    auto holder = std::make_unique<CDIBObject>();
    if (holder->SetDIB(std::move(dib)))
        return 1;
    delete m_pImage;
    m_pImage = nullptr;
    m_pDIB = holder.release();
    m_nImageKind = dibImage;
    return 0;
}

int CGraphicObject::ConvertToDDB() {
    if (m_nImageKind == deviceBitmap)
        return 0;
    int rc = ConvertToImage();
    if (rc || !HasImage())
        return rc;
    // Made before m_pImage is deleted, for the same reason as in ConvertToDIB.
    CBitmap* bitmap = m_pImage->ToDDB(nullptr);
    if (!bitmap)
        return 1;
    delete m_pImage;
    m_pImage = nullptr;
    m_pBitmap = bitmap;
    m_nImageKind = deviceBitmap;
    return 0;
}

// Pictures arriving ------------------------------------------------------------------------------------

int CGraphicObject::AttachImage(CImageBitmap* image) {
    // Clears the old settings, so the transparency below comes from the new picture alone. On
    // success the object owns the image and has already deleted it while converting; on failure it
    // still belongs to the caller.
    FreeImage();
    if (!image)
        return 1;
    m_pImage = image;
    m_nImageKind = imagingBitmap;
    SetTransparency(image->IsTransparent() ? 1 : 0);
    SetTransparentColor(image->ResolveColor(image->GetTransparentColor()));
    if (ConvertToDIB()) {
        // The caller keeps the picture it could not give away.
        m_pImage = nullptr;
        m_nImageKind = noImage;
        return 1;
    }
    FitToImageSize();
    Invalidate();
    ClearImageCache();
    return 0;
}

int CGraphicObject::SetImageFromBitmap(CBitmap* bitmap, CPalette* palette) {
    FreeImage();
    auto image = std::make_unique<CImageBitmap>();
    // The caller's bitmap is read and not taken over.
    if (!bitmap || !IsSuccess(image->FromDDB(nullptr, bitmap, palette)))
        return 1;
    if (AttachImage(image.get()))
        return 1;
    // AttachImage has deleted this picture by now, its pixels living on in the DIB; letting the
    // unique_ptr free it would delete it twice.
    image.release();
    return 0;
}

// The old picture goes before the new one is examined, so a refused DIB leaves the object empty.
// SetDIB puts its old picture aside first for that reason.
int CGraphicObject::SetImageFromDIB(CPackedDIB dib) {
    FreeImage();
    if (dib.empty())
        return 1;
    auto holder = std::make_unique<CDIBObject>();
    if (holder->SetDIB(std::move(dib)))
        return 1;
    m_pDIB = holder.release();
    m_nImageKind = dibImage;
    FitToImageSize();
    Invalidate();
    ClearImageCache();
    return 0;
}

int CGraphicObject::CopyImageFrom(CGraphicObject* other) {
    // Frees this object's picture before looking at the other one, so the two must be different
    // objects.
    FreeImage();
    if (!other || !other->HasImage())
        return 1;
    bool copied = false;
    switch (other->m_nImageKind) {
    case deviceBitmap: {
        BITMAP bm;
        if (!other->m_pBitmap || !other->m_pBitmap->GetBitmap(&bm))
            break;
        // Rows times bytes per row times planes. CreateBitmapIndirect copies the bits, so this
        // buffer may go at the end of the case.
        std::vector<BYTE> bits(static_cast<size_t>(bm.bmHeight) * static_cast<size_t>(bm.bmWidthBytes) *
                               bm.bmPlanes);
        other->m_pBitmap->GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
        bm.bmBits = bits.data();
        auto bitmap = std::make_unique<CBitmap>();
        if (!bitmap->CreateBitmapIndirect(&bm))
            break;
        m_pBitmap = bitmap.release();
        m_nImageKind = deviceBitmap;
        copied = true;
        break;
    }
    case dibImage:
        // This route also fits the rectangle to the picture, which the other two cases do not.
        copied = other->m_pDIB && SetImageFromDIB(other->m_pDIB->CopyDIB()) == 0;
        break;
    case imagingBitmap: {
        std::unique_ptr<CImageBitmap> image(other->m_pImage ? other->m_pImage->Clone() : nullptr);
        if (!image)
            break;
        m_pImage = image.release();
        m_nImageKind = imagingBitmap;
        copied = true;
        break;
    }
    default:
        break;
    }
    if (!copied)
        return 1;
    // Whatever form the source had, the copy ends as a DIB or empty.
    if (ConvertToDIB()) {
        FreeImage();
        return 1;
    }
    // Set last because FreeImage, which the DIB route runs a second time, resets the transparency.
    m_nTransparency = other->m_nTransparency;
    m_crTransparent = other->m_crTransparent;
    ClearImageCache();
    return 0;
}

CPackedDIB CGraphicObject::GetDIB() {
    if (!HasImage())
        return {};
    // Getting the DIB may change the object's own form, which is why this method is not const. A
    // picture that was not a DIB before is put in the imaging form afterwards.
    const int before = m_nImageKind;
    if (ConvertToDIB())
        return {};
    CPackedDIB copy = m_pDIB->CopyDIB();
    if (before != m_nImageKind)
        ConvertToImage();
    return copy;
}

void CGraphicObject::SetDIB(CPackedDIB dib) {
    if (dib.empty())
        return;
    Invalidate();
    const int before = m_nImageKind;
    ConvertToDIB();
    // Detached from m_pDIB so that the FreeImage call inside SetImageFromDIB does not delete the
    // picture that may have to come back.
    CDIBObject* old = m_nImageKind == dibImage ? m_pDIB : nullptr;
    const int oldKind = m_nImageKind;
    if (old)
        m_pDIB = nullptr;
    // Put aside as well, since releasing the picture clears them. Once the new DIB is accepted
    // they lapse with the locals, and the next save writes the new picture instead of the damaged
    // data.
    const DWORD undecodedKind = m_dwUndecodedKind;
    std::vector<BYTE> undecoded = std::move(m_undecoded);
    if (SetImageFromDIB(std::move(dib))) {
        // Refused: the old picture comes back.
        m_pDIB = old;
        m_nImageKind = old ? dibImage : oldKind;
        m_undecoded = std::move(undecoded);
        m_dwUndecodedKind = undecodedKind;
    } else {
        delete old;
        if (before == imagingBitmap)
            ConvertToImage();
    }
    ClearImageCache();
    Invalidate();
}

// Gives the rectangle the picture's own size, keeping its upper left corner and its mirroring. For
// a picture 100 wide, left 50 and right 10 become left 110 and right 10.
void CGraphicObject::FitToImageSize() {
    CRect r = m_rect;
    const CSize native = GetNativeSize();
    const CSize oldSize = GetSize();
    const bool mirroredX = r.right < r.left;
    const bool mirroredY = r.bottom < r.top;
    r.NormalizeRect();
    r.right = r.left + native.cx;
    r.bottom = r.top + native.cy;
    if (mirroredX)
        std::swap(r.left, r.right);
    if (mirroredY)
        std::swap(r.top, r.bottom);
    const LONG left = std::min(r.left, r.right);
    const LONG top = std::min(r.top, r.bottom);
    // Pushes the rectangle back onto the page: a left edge of -20 moves everything right by 20.
    if (left < 0)
        r.OffsetRect(-left, 0);
    if (top < 0)
        r.OffsetRect(0, -top);
    m_rect = r;
    // The drawer's bitmaps are made for one size and are of no use after a change.
    if (GetSize() != oldSize)
        m_transparentDrawer.FreeBitmaps();
}

// Copies, replacement and hue ----------------------------------------------------------------------------

CImageBitmap* CGraphicObject::CopyImage() {
    std::unique_ptr<CImageBitmap> copy;
    if (m_nImageKind == dibImage) {
        // The DIB gives the same copy without leaving its form.
        copy = ImageFromHolder();
    } else {
        // Outside the DIB form the object has to pass through the imaging form to be cloned; a
        // device bitmap comes out of this as a DIB.
        const int before = m_nImageKind;
        if (ConvertToImage() || !m_pImage)
            return nullptr;
        copy.reset(m_pImage->Clone());
        if (before != m_nImageKind)
            ConvertToDIB();
    }
    if (!copy)
        return nullptr;
    // The lowest bit decides: modes 1 and 3 mark the copy as transparent, 0 and 2 do not.
    copy->SetTransparent(m_nTransparency & 1);
    // The object's colour goes through the copy's own palette first, so the copy gets a colour
    // that fits its pixels. The object's m_crTransparent is unchanged.
    const COLORREF color = copy->ResolveColor(copy->MatchPaletteColor(m_crTransparent));
    copy->SetTransparentColor(color);
    copy->SetTransparencyMode(2);
    return copy.release();
}

// Swaps the pixels and leaves m_undecoded alone. DrawHueShifted relies on that: it exchanges the
// picture for one drawing and must not lose the damaged bytes kept for saving.
void CGraphicObject::ExchangeImage(const CImageBitmap* picture, BOOL takeColor) {
    if (!HasImage() || !picture)
        return;
    const int before = m_nImageKind;
    if (ConvertToImage() || !m_pImage)
        return;
    // The held picture is emptied before the copy, so the argument must not be m_pImage itself.
    m_pImage->Free();
    m_pImage->Initialize(1, 1, 1);
    if (IsSuccess(m_pImage->Copy(*picture)) && takeColor) {
        m_pImage->RebuildPalette();
        m_crTransparent = m_pImage->ResolveColor(m_pImage->GetTransparentColor());
    }
    // An object that was not in the imaging form goes to the DIB form.
    if (before != m_nImageKind)
        ConvertToDIB();
    ClearImageCache();
}

void CGraphicObject::ReplaceImage(const CImageBitmap* picture, BOOL takeColor) {
    if (!HasImage())
        return;
    Invalidate();
    // The picture shown is the one saved from now on.
    m_undecoded.clear();
    m_dwUndecodedKind = 0;
    ExchangeImage(picture, takeColor);
    Invalidate();
}

void CGraphicObject::ChangeHue(int angle) {
    if (angle == 0)
        return;
    // The hue is turned on a copy, so a failure leaves the object's picture as it was. On success
    // the transparent colour is taken from the turned copy, to keep matching its pixels.
    std::unique_ptr<CImageBitmap> copy(CopyImage());
    if (copy && IsSuccess(copy->ChangeHue(angle)))
        ReplaceImage(copy.get(), TRUE);
}

CImageBitmap* CGraphicObject::GetExportImage() {
    return CopyImage();
}

BOOL CGraphicObject::HasLinkTarget(BOOL force) const {
    if (!HasLink() || GetLink()->GetHref(2).IsEmpty())
        return FALSE;
    // Force makes up for a state value of 0, but not for a missing or empty link, which has
    // already returned FALSE.
    return GetStateValue() != 0 || force;
}

// Transparency ---------------------------------------------------------------------------------------

void CGraphicObject::SetTransparency(int mode) {
    // Compared before the base class stores the new mode; afterwards the two would be equal and
    // the cache would stay stale.
    if (mode != m_nTransparency)
        ClearImageCache();
    CTolvekObj::SetTransparency(mode);
}

void CGraphicObject::SetTransparentColor(COLORREF color) {
    // As with the mode, the comparison has to come before the base call.
    if (color != m_crTransparent)
        ClearImageCache();
    CTolvekObj::SetTransparentColor(color);
}

// The page file ------------------------------------------------------------------------------------

void CGraphicObject::Serialize(CArchive& ar) {
    CTolvekObj::Serialize(ar);
    if (ar.IsStoring()) {
        WritePicture(ar);
        ar << static_cast<DWORD>(m_nCompression) << static_cast<DWORD>(m_nOutputFormat);
        return;
    }
    const DWORD version = GetArchiveVersion(ar);
    DWORD kind;
    ar >> kind;
    // Read to step over them: old files have these three values between the kind and the picture
    // data, which is why the kind is read here and not in ReadPicture.
    if (version < 17) {
        CString obsoleteText;
        DWORD obsolete1, obsolete2;
        ar >> obsoleteText >> obsolete1 >> obsolete2;
    }
    // Only the picture goes: the fields just read (transparency, content type) stay.
    ReleasePicture();
    DropDisplayCopy();
    m_transparentDrawer.FreeBitmaps();
    ReadPicture(ar, kind, version);
    bool repaired = false;
    // ConvertToImage returns 0 on success, so the block runs with an imaging picture at hand. The
    // old colour is handed to the picture before its palette is rebuilt and read back after, when
    // it is resolved against the new palette.
    if (version < 35 && GetBitsPerPixel() == 8 && !ConvertToImage() && m_pImage) {
        // Old files kept the transparent colour as a palette index of a palette since rebuilt.
        m_pImage->SetTransparentColor(m_crTransparent);
        m_pImage->RebuildPalette();
        m_crTransparent = m_pImage->ResolveColor(m_pImage->GetTransparentColor());
        repaired = true;
    }
    ConvertToDIB();
    // The PNG data just read shows the picture as it is now held, unless the repair above changed it: the
    // next save writes the data again as it came.
    if (m_nImageKind == dibImage && !m_storedPng.empty() && !repaired)
        m_nStoredPngStamp = m_pDIB->GetContentStamp();
    else
        m_storedPng.clear();
    // Older files have no level, and the object keeps the one it had. The output format is reset
    // to 0 instead when it is absent.
    if (version >= 47) {
        DWORD level;
        ar >> level;
        m_nCompression = static_cast<int>(level);
    }
    m_nOutputFormat = 0;
    if (version >= 49) {
        DWORD format;
        ar >> format;
        m_nOutputFormat = static_cast<int>(format);
    }
}

void CGraphicObject::ReadPicture(CArchive& ar, DWORD kind, DWORD) {
    // The stored bytes are read whole first (their size checked against the file), then decoded.
    std::vector<BYTE> bytes;
    // The buffer includes the header of the record, 24 bytes for a device bitmap and a 4-byte
    // length for the other kinds. WritePicture can then return a damaged picture as the kind
    // followed by exactly these bytes.
    switch (kind) {
    case deviceBitmap: {
        BYTE record[24];
        ar.ReadExact(record, sizeof record);
        // The last DWORD of the header is the number of bytes of pixels that follow.
        const DWORD n = LoadDword(record + 20);
        ar.CheckAvailable(n);
        bytes.resize(sizeof record + n);
        std::memcpy(bytes.data(), record, sizeof record);
        if (n)
            ar.ReadExact(bytes.data() + sizeof record, n);
        break;
    }
    case dibImage:
    case imagingBitmap: {
        DWORD n;
        ar >> n;
        ar.CheckAvailable(n);
        bytes.resize(4 + static_cast<size_t>(n));
        StoreDword(bytes.data(), n);
        if (n)
            ar.ReadExact(bytes.data() + 4, n);
        break;
    }
    // No data follows a kind that is not listed, so nothing is read and the object stays without a
    // picture.
    default:
        return;
    }
    // On success PNG data is kept without its 4-byte length, since WritePicture puts the length in
    // front itself. Serialize then decides whether the data still matches the picture.
    if (!DecodeStoredPicture(kind, bytes))
        ShowGreyBox(kind, std::move(bytes), ar);
    else if (kind == imagingBitmap)
        m_storedPng.assign(bytes.begin() + 4, bytes.end());
}

BOOL CGraphicObject::DecodeStoredPicture(DWORD kind, const std::vector<BYTE>& bytes) {
    switch (kind) {
    case deviceBitmap: {
        // Fields are taken at fixed offsets, because the structure in memory has padding and a
        // pointer that the 24-byte record does not have.
        BITMAP bm{};
        std::memcpy(&bm.bmType, bytes.data(), 4);
        std::memcpy(&bm.bmWidth, bytes.data() + 4, 4);
        std::memcpy(&bm.bmHeight, bytes.data() + 8, 4);
        std::memcpy(&bm.bmWidthBytes, bytes.data() + 12, 4);
        std::memcpy(&bm.bmPlanes, bytes.data() + 16, 2);
        std::memcpy(&bm.bmBitsPixel, bytes.data() + 18, 2);
        const long long n = static_cast<long long>(bytes.size()) - 24;
        const bool knownDepth = bm.bmBitsPixel == 1 || bm.bmBitsPixel == 8 || bm.bmBitsPixel == 16 ||
                                bm.bmBitsPixel == 24 || bm.bmBitsPixel == 32;
        // The area is multiplied as long long, since two sides of 65535 would overflow 32 bits.
        // The limit is 67,108,864 pixels, so 8192 by 8192 just passes.
        if (!knownDepth || bm.bmWidth <= 0 || bm.bmHeight <= 0 || bm.bmWidth > 65535 || bm.bmHeight > 65535 ||
            bm.bmPlanes != 1 || static_cast<long long>(bm.bmWidth) * bm.bmHeight > kMaxStoredPixels)
            return FALSE;
        // A row must have room for its pixels, and the rows together must fit in the bytes read.
        // Otherwise creating the bitmap would read past the end of the buffer.
        if (bm.bmWidthBytes < CBitmap::WidthBytes(bm.bmWidth, bm.bmBitsPixel) ||
            static_cast<long long>(bm.bmWidthBytes) * bm.bmHeight > n)
            return FALSE;
        // The structure wants a writable pointer, but creating the bitmap just reads from it.
        bm.bmBits = const_cast<BYTE*>(bytes.data()) + 24;
        auto bitmap = std::make_unique<CBitmap>();
        if (!bitmap->CreateBitmapIndirect(&bm))
            return FALSE;
        m_pBitmap = bitmap.release();
        m_nImageKind = deviceBitmap;
        return TRUE;
    }
    case dibImage: {
        auto holder = std::make_unique<CDIBObject>();
        // The holder reads the record with its length in front, in the same layout that it writes.
        // An exception from damaged data becomes FALSE here, so one bad picture does not stop the
        // page from loading.
        try {
            CMemFile file(bytes.data(), bytes.size());
            CArchive record(&file, CArchive::load);
            holder->Serialize(record);
        } catch (const CException&) {
            return FALSE;
        }
        m_pDIB = holder.release();
        m_nImageKind = dibImage;
        return TRUE;
    }
    case imagingBitmap: {
        const BYTE* data = bytes.data() + 4;
        const size_t size = bytes.size() - 4;
        imaging::FileInfo info;
        // The claimed size is taken from the header before anything is decoded, so an oversized
        // picture is refused before memory is spent on its pixels.
        if (!IsSuccess(imaging::GetMemoryInfo(data, size, &info)) || info.width <= 0 || info.height <= 0 ||
            static_cast<long long>(info.width) * info.height > kMaxStoredPixels)
            return FALSE;
        auto image = std::make_unique<CImageBitmap>();
        if (!IsSuccess(image->LoadFromMemory(data, 0, 1, size)))
            return FALSE;
        m_pImage = image.release();
        m_nImageKind = imagingBitmap;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CGraphicObject::ShowGreyBox(DWORD kind, std::vector<BYTE> bytes, const CArchive& ar) {
    CSize size = GetSize();
    // The box is stretched over the object when drawn: a damaged file that makes its object huge gets a
    // smaller box of the same proportions rather than hundreds of megabytes of grey.
    const double pixels = static_cast<double>(size.cx) * static_cast<double>(size.cy);
    // An object without a positive size still gets one pixel, so that there is a picture to hold.
    if (size.cx <= 0 || size.cy <= 0) {
        size = CSize(1, 1);
    } else if (pixels > kMaxGreyBoxPixels) {
        // The square root spreads the reduction over both sides. An object of 4096 by 1024 has
        // four times the limit, the scale is 0.5, and the box becomes 2048 by 512. The max keeps a
        // very thin object from losing a side altogether.
        const double scale = std::sqrt(kMaxGreyBoxPixels / pixels);
        size = CSize(std::max<LONG>(1, static_cast<LONG>(size.cx * scale)),
                     std::max<LONG>(1, static_cast<LONG>(size.cy * scale)));
    }
    auto box = std::make_unique<CImageBitmap>();
    if (!IsSuccess(box->Create(1, size.cx, size.cy, 24, 1, nullptr, 0)) || !IsSuccess(box->Fill(kGreyBox)))
        AfxThrowMemoryException();
    m_pImage = box.release();
    m_nImageKind = imagingBitmap;
    // While these bytes are kept, WritePicture saves them and not the grey box.
    m_dwUndecodedKind = kind;
    m_undecoded = std::move(bytes);
    // Silence affects the message alone; the box and the kept bytes are already in place.
    if (CQuietPictureErrors::IsQuiet())
        return;
    CString pageName;
    // An archive that belongs to no page leaves the name in the message empty.
    if (auto* page = DYNAMIC_DOWNCAST(CTolvekDoc, ar.m_pDocument))
        pageName = page->GetPageName();
    CString text;
    text.Format(kCorruptGraphicText, pageName.c_str());
    AfxMessageBox(text, MB_OK);
}

const std::vector<BYTE>* CGraphicObject::GetStoredPng() const {
    // The PNG bytes count while the DIB has the stamp noted when they were read or written. A
    // different stamp means other content, and the bytes are then ignored.
    const bool fits = m_nImageKind == dibImage && m_pDIB && m_nStoredPngStamp != 0 &&
                      m_nStoredPngStamp == m_pDIB->GetContentStamp();
    return fits && !m_storedPng.empty() ? &m_storedPng : nullptr;
}

void CGraphicObject::WritePicture(CArchive& ar) {
    if (!m_undecoded.empty()) {
        // Written back as it came, so nothing of it is lost.
        ar << m_dwUndecodedKind;
        ar.Write(m_undecoded.data(), static_cast<UINT>(m_undecoded.size()));
        return;
    }
    const int before = m_nImageKind;
    // Cloning keeps the present form, which spares encoding a PNG just to decode it again. A real
    // save uses PNG, except for a document of page kind 1, which gets a DIB.
    int target = before;
    if (!m_bCloning && before != noImage)
        target = m_pDocument && m_pDocument->GetPageKind() == 1 ? dibImage : imagingBitmap;

    std::vector<BYTE> encoded;
    // Points at whichever buffer holds the PNG data; an empty one means that there is none to
    // write.
    const std::vector<BYTE>* png = &encoded;
    if (target == imagingBitmap && before == dibImage && GetStoredPng()) {
        // Unchanged since it was read or last written: encoding it again would give these bytes.
        png = &m_storedPng;
    } else if (target == imagingBitmap) {
        // A DIB is encoded from a temporary picture, so it keeps its own form and bytes.
        std::unique_ptr<CImageBitmap> temporary;
        CImageBitmap* image = nullptr;
        if (before == dibImage) {
            temporary = ImageFromHolder();
            image = temporary.get();
        } else if (!ConvertToImage()) {
            image = m_pImage;
        }
        DWORD size = 0;
        if (!image || !IsSuccess(image->SaveToMemory(&encoded, imaging::kFormatPng, 0, 0, &size)))
            encoded.clear();
        // The fresh data is kept for the next save. It is moved out of encoded, so png has to be
        // pointed at its new home.
        if (before == dibImage && !encoded.empty()) {
            m_storedPng = std::move(encoded);
            m_nStoredPngStamp = m_pDIB->GetContentStamp();
            png = &m_storedPng;
        }
        // A picture the PNG writer cannot take is kept in the DIB form rather than lost.
        if (png->empty())
            target = dibImage;
    }
    // Writing may need the picture in another form for a while. The form it had is restored after
    // a normal end and after an exception, so a failed save does not leave the object changed.
    try {
        if (target == dibImage || target == deviceBitmap)
            ConvertStorage(target);
        if (target == imagingBitmap && !png->empty()) {
            ar << static_cast<DWORD>(imagingBitmap) << static_cast<DWORD>(png->size());
            ar.Write(png->data(), static_cast<UINT>(png->size()));
        } else {
            // Records the form the picture is really in, not the target: after a failed conversion
            // the two differ, and the data below follows this kind. An empty object writes the
            // kind and nothing more.
            ar << static_cast<DWORD>(m_nImageKind);
            switch (m_nImageKind) {
            case deviceBitmap: {
                BITMAP bm;
                m_pBitmap->GetBitmap(&bm);
                std::vector<BYTE> bits(static_cast<size_t>(bm.bmHeight) *
                                       static_cast<size_t>(bm.bmWidthBytes) * bm.bmPlanes);
                m_pBitmap->GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
                BYTE record[24];
                // The same 24-byte layout that DecodeStoredPicture takes apart; both have to
                // change together.
                std::memcpy(record, &bm.bmType, 4);
                std::memcpy(record + 4, &bm.bmWidth, 4);
                std::memcpy(record + 8, &bm.bmHeight, 4);
                std::memcpy(record + 12, &bm.bmWidthBytes, 4);
                std::memcpy(record + 16, &bm.bmPlanes, 2);
                std::memcpy(record + 18, &bm.bmBitsPixel, 2);
                StoreDword(record + 20, static_cast<DWORD>(bits.size()));
                ar.Write(record, sizeof record);
                ar.Write(bits.data(), static_cast<UINT>(bits.size()));
                break;
            }
            case dibImage:
                m_pDIB->Serialize(ar);
                break;
            case imagingBitmap: {
                DWORD size = 0;
                std::vector<BYTE> bytes;
                // There is no further form to fall back on, so the save fails rather than writing
                // a record without its picture.
                if (!IsSuccess(m_pImage->SaveToMemory(&bytes, imaging::kFormatPng, 0, 0, &size)))
                    AfxThrowMemoryException();
                ar << static_cast<DWORD>(bytes.size());
                ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
                break;
            }
            default:
                break;
            }
        }
    } catch (const CException&) {
        if (m_nImageKind != before)
            ConvertStorage(before);
        throw;
    }
    if (m_nImageKind != before)
        ConvertStorage(before);
}

// Drawing --------------------------------------------------------------------------------------------

void CGraphicObject::Draw(CDC* dc, const CRect* clip, BOOL transparent) {
    if (clip && !Intersects(*clip, FALSE))
        return;
    CRect r = m_rect;
    // The picture is painted upright even when the rectangle is mirrored.
    r.NormalizeRect();
    DrawHueShifted(dc, r, transparent, 0);
    CTolvekObj::Draw(dc, clip, transparent);
}

void CGraphicObject::DrawHueShifted(CDC* dc, const CRect& rect, BOOL transparent, int hueAngle) {
    if (!dc)
        return;
    // Whole turns fall away, so 360 costs no copy; 370 becomes 10 and -370 becomes -10.
    const int angle = hueAngle % 360;
    std::unique_ptr<CImageBitmap> saved;
    if (angle != 0) {
        // For a turned drawing the object's own picture is exchanged and put back at the end, so
        // the paths below need to know nothing about hue. If the turn fails, saved is emptied and
        // the picture is drawn unturned.
        saved.reset(CopyImage());
        std::unique_ptr<CImageBitmap> turned(saved ? saved->Clone() : nullptr);
        if (turned && IsSuccess(turned->ChangeHue(angle)))
            ExchangeImage(turned.get(), TRUE);
        else
            saved.reset();
    }
    const bool transparentDrawing = m_nTransparency != 0 && transparent;
    if (UpdateDisplayCopy()) {
        // The palette has to be selected and realized before painting, or the colour indexes would
        // refer to the device's previous palette. It is deselected again below before the
        // unique_ptr deletes it.
        std::unique_ptr<CPalette> palette(m_pDisplayCopy->CreatePalette(dc));
        CPalette* oldPalette = palette ? dc->SelectPalette(palette.get(), TRUE) : nullptr;
        if (palette)
            dc->RealizePalette();
        CRect box;
        dc->GetClipBox(&box);
        CRect visible;
        visible.IntersectRect(box, rect);
        // PaintRegion leaves out the pixels of the transparent colour, using the region that
        // UpdateDisplayCopy set.
        if (transparentDrawing)
            m_pDisplayCopy->PaintRegion(dc, nullptr, nullptr, &rect, &visible, SRCCOPY);
        else
            m_pDisplayCopy->Paint(dc, nullptr, nullptr, &rect, &visible, SRCCOPY);
        if (palette)
            dc->SelectPalette(oldPalette, TRUE);
    } else if (transparentDrawing) {
        // A nonzero result means the drawer failed; the picture is then painted opaque rather than
        // not at all.
        if (m_transparentDrawer.Draw(dc, rect, m_crTransparent, this))
            DrawContent(dc, rect);
    } else {
        DrawContent(dc, rect);
    }
    // Puts back the pixels and the transparent colour, since the turned picture replaced both. The
    // exchange clears the caches too, so nothing turned is left for the next drawing.
    if (saved)
        ExchangeImage(saved.get(), TRUE);
}

void CGraphicObject::DrawContent(CDC* dc, const CRect& rect) {
    if (!dc)
        return;
    CRect r = rect;
    r.NormalizeRect();
    switch (m_nImageKind) {
    case deviceBitmap: {
        CDC memory;
        if (!m_pBitmap || !memory.CreateCompatibleDC(dc))
            return;
        CBitmap* old = memory.SelectObject(m_pBitmap);
        const CSize size = m_pBitmap->GetSize();
        // This mode drops rows and columns instead of mixing them, so shrinking creates no new
        // colours around the edges of a transparent area.
        const int mode = dc->SetStretchBltMode(COLORONCOLOR);
        dc->StretchBlt(r.left, r.top, r.Width(), r.Height(), &memory, 0, 0, size.cx, size.cy, SRCCOPY);
        dc->SetStretchBltMode(mode);
        // The bitmap must leave the memory context before that is destroyed, because the object
        // goes on using it.
        memory.SelectObject(old);
        break;
    }
    case dibImage:
        if (m_pDIB)
            PaintHueShifted(*m_pDIB, dc, r, 0);
        break;
    case imagingBitmap:
        if (m_pImage)
            m_pImage->Paint(dc, nullptr, nullptr, &r, nullptr, SRCCOPY);
        break;
    default:
        break;
    }
}

void CGraphicObject::DrawFitted(CDC* dc, const CRect& rect, BOOL transparent, int hueAngle) {
    const CSize native = GetNativeSize();
    CRect fitted(0, 0, native.cx, native.cy);
    // Without a picture the native size is empty, so nothing is drawn.
    if (fitted.IsRectEmpty())
        return;
    FitRectKeepAspect(fitted, rect, TRUE);
    DrawHueShifted(dc, fitted, transparent, hueAngle);
}

void CGraphicObject::DrawThumbnail(CDC* dc, const CRect& rect, int hueAngle, UINT sizeFlags) {
    if (!dc)
        return;
    // A ready thumbnail is preferred; otherwise the picture itself is scaled, with the object's
    // bounds giving the proportions.
    CDIBObject* thumbnail = GetThumbnail() && GetThumbnail()->HasDIB() ? GetThumbnail() : nullptr;
    CRect p;
    if (thumbnail)
        p = CRect(CPoint(0, 0), thumbnail->GetSize());
    else
        GetBounds(p, FALSE);
    const CRect g = rect;
    CRect t = g;
    // Bit 1 lets the width, and bit 2 the height, keep its natural size even if it exceeds the
    // frame. Without them a side is cut to the frame, and a smaller picture is not enlarged.
    t.right = t.left + ((sizeFlags & 1) ? p.Width() : std::min(p.Width(), t.Width()));
    t.bottom = t.top + ((sizeFlags & 2) ? p.Height() : std::min(p.Height(), t.Height()));
    const long long pw = p.Width(), ph = p.Height(), tw = t.Width(), th = t.Height();
    if (pw > 0 && ph > 0) {
        // Cross products compare the proportions without dividing. For a picture of 400 by 200 in
        // a frame of 100 by 100, 20000 is less than 40000, so the height becomes 20000 / 400 = 50.
        // The step below then centres it with 25 above.
        if (ph * tw < pw * th)
            t.bottom = t.top + static_cast<LONG>(ph * tw / pw);
        else if (pw * th < ph * tw)
            t.right = t.left + static_cast<LONG>(pw * th / ph);
    }
    if (t.Height() < g.Height())
        t.OffsetRect(0, (g.Height() - t.Height()) / 2);
    if (t.Width() < g.Width())
        t.OffsetRect((g.Width() - t.Width()) / 2, 0);
    const int saved = dc->SaveDC();
    // The size flags may make the target larger than the frame, so drawing is clipped to it.
    dc->IntersectClipRect(&g);
    if (thumbnail)
        PaintHueShifted(*thumbnail, dc, t, hueAngle);
    else
        DrawHueShifted(dc, t, TRUE, hueAngle);
    dc->RestoreDC(saved);
}

BOOL CGraphicObject::UpdateDisplayCopy() {
    if (!IsPaletteDevice()) {
        DropDisplayCopy();
        return FALSE;
    }
    const int depth = GetColorDepth();
    // A copy reduced for one colour depth is wrong for another and is made anew.
    if (depth != m_nDisplayDepth)
        DropDisplayCopy();
    if (m_pDisplayCopy)
        return TRUE;
    m_pDisplayCopy = CopyImage();
    if (!m_pDisplayCopy)
        return FALSE;
    auto mask = std::make_unique<CImageBitmap>();
    bool masked = false;
    // The transparent colour is looked for at 24 bits, before the reduction to the device's depth
    // can shift it or merge it with its neighbours. The mask carries the result across that
    // reduction, and the region is set from it afterwards.
    if (m_pDisplayCopy->GetBitsPerPixel() < 24)
        m_pDisplayCopy->ChangeColorResolution(m_pDisplayCopy, 24, 0);
    if (IsSuccess(m_pDisplayCopy->SetColorRegion(m_crTransparent, imaging::kRegionSetNot)))
        masked = IsSuccess(m_pDisplayCopy->RegionToMask(mask.get()));
    m_pDisplayCopy->ChangeColorResolution(m_pDisplayCopy, depth, 0x10040);
    if (masked)
        m_pDisplayCopy->SetRegionFromMask(imaging::kRegionSet, mask.get(), 0);
    m_nDisplayDepth = depth;
    return TRUE;
}

void CGraphicObject::SetRect(const CRect& rect) {
    const CSize old = GetSize();
    CTolvekObj::SetRect(rect);
    // A mere move keeps the drawer's bitmaps, since they depend on the size and not on the place.
    if (GetSize() != old)
        m_transparentDrawer.FreeBitmaps();
}

// Comparing, copying, merging -------------------------------------------------------------------------

BOOL CGraphicObject::IsSameImage(CTolvekObj* other) {
    auto* picture = DYNAMIC_DOWNCAST(CGraphicObject, other);
    if (!picture || picture->HasComposedImage())
        return FALSE;
    if (picture->m_nTransparency != m_nTransparency)
        return FALSE;
    // The colour matters just when the pictures are transparent; otherwise a difference in it does
    // not show.
    if (m_nTransparency && picture->m_crTransparent != m_crTransparent)
        return FALSE;
    if (picture->m_nCompression != m_nCompression || picture->m_nImageKind != m_nImageKind)
        return FALSE;
    if (m_nImageKind == noImage)
        return TRUE;
    // Pixels are compared in the DIB form alone, so two pictures in another form count as
    // different even if they look alike.
    if (m_nImageKind != dibImage || !m_pDIB || !picture->m_pDIB)
        return FALSE;
    // Sizes are compared first, so the byte comparison does not run past the shorter of the two.
    const DWORD size = m_pDIB->GetDIBSize();
    return size == picture->m_pDIB->GetDIBSize() &&
           BytesEqual(m_pDIB->GetHandle().data(), picture->m_pDIB->GetHandle().data(), size);
}

void CGraphicObject::CopyPictureInto(CGraphicObject& copy, BOOL keepName) {
    // While the flag is set, WritePicture keeps the picture's present form. The destructor clears
    // it even if copying throws; left set, it would make later saves skip the PNG form.
    struct CloningMark {
        BOOL& flag;
        explicit CloningMark(BOOL& f) : flag(f) { flag = TRUE; }
        ~CloningMark() { flag = FALSE; }
    } mark(m_bCloning);
    // The original already told the user about a picture it could not decode.
    CQuietPictureErrors quiet;
    CopyInto(copy, keepName);
    if (!keepName && copy.GetAnchorMember())
        copy.RetireAnchor();
}

CTolvekObj* CGraphicObject::Clone(BOOL keepName) {
    auto copy = std::make_unique<CGraphicObject>(m_rect);
    CopyPictureInto(*copy, keepName);
    return copy.release();
}

DWORD CGraphicObject::GetMemorySize() const {
    DWORD size = CTolvekObj::GetMemorySize();
    switch (m_nImageKind) {
    case deviceBitmap: {
        BITMAP bm;
        if (m_pBitmap && m_pBitmap->GetBitmap(&bm))
            size += static_cast<DWORD>(bm.bmHeight) * static_cast<DWORD>(bm.bmWidthBytes) * bm.bmPlanes;
        break;
    }
    case dibImage:
        if (m_pDIB)
            size += static_cast<DWORD>(m_pDIB->GetHandle().size());
        break;
    case imagingBitmap:
        if (m_pImage)
            size += static_cast<DWORD>(m_pImage->GetDataSize());
        break;
    default:
        break;
    }
    // The display copy exists after a drawing on a palette device and is counted on top of the
    // picture.
    if (m_pDisplayCopy)
        size += static_cast<DWORD>(m_pDisplayCopy->GetDataSize());
    return size;
}

CTolvekObj* CGraphicObject::MergeWith(CTolvekObj* other) {
    if (!other)
        return nullptr;
    CRect mine, theirs, u;
    GetBounds(mine, FALSE);
    other->GetBounds(theirs, FALSE);
    // The result covers both objects: from 10 to 50 and from 40 to 90 gives 10 to 90.
    u.UnionRect(mine, theirs);
    if (u.Width() <= 0 || u.Height() <= 0)
        return nullptr;

    // This object's transparent colour comes first, then the other's, then white. Gaps between the
    // two pictures are filled with it, so they become transparent in the result if either part
    // was.
    COLORREF background = RGB(255, 255, 255);
    if (GetTransparency())
        background = GetTransparentColor();
    else if (other->GetTransparency())
        background = other->GetTransparentColor();
    const int transparency = GetTransparency() | other->GetTransparency();

    auto merged = std::make_unique<CImageBitmap>();
    if (!IsSuccess(merged->Create(1, u.Width(), u.Height(), 24, 1, nullptr, 0)) ||
        !IsSuccess(merged->Fill(background)))
        return nullptr;
    CDC* dc = merged->GetDC();
    if (!dc)
        return nullptr;
    // This object is painted first and the other over it. A part that is no picture adds no
    // pixels, but its link, anchor or sound is still carried over below.
    for (CTolvekObj* part : {static_cast<CTolvekObj*>(this), other}) {
        auto* picture = DYNAMIC_DOWNCAST(CGraphicObject, part);
        std::unique_ptr<CImageBitmap> copy(picture ? picture->CopyImage() : nullptr);
        if (!copy)
            continue;
        const bool partTransparent = part->GetTransparency() != 0;
        // The region excludes the part's transparent colour, so what lies beneath shows through.
        if (partTransparent)
            copy->SetColorRegion(part->GetTransparentColor(), imaging::kRegionSetNot);
        CRect destination;
        part->GetBounds(destination, FALSE);
        // From page coordinates to those of the merged picture: with the union starting at 30, a
        // part at 50 is painted at 20.
        destination.OffsetRect(-u.left, -u.top);
        std::unique_ptr<CPalette> palette(copy->CreatePalette(dc));
        CPalette* oldPalette = palette ? dc->SelectPalette(palette.get(), TRUE) : nullptr;
        if (palette)
            dc->RealizePalette();
        if (partTransparent)
            copy->PaintRegionToHDC(dc, nullptr, nullptr, &destination, nullptr, SRCCOPY);
        else
            copy->PaintToHDC(dc, nullptr, nullptr, &destination, nullptr, SRCCOPY);
        if (palette)
            dc->SelectPalette(oldPalette, TRUE);
    }
    // The picture's context is given back before AttachImage converts it.
    merged->ReleaseDC(dc);

    auto result = std::make_unique<CGraphicObject>(u);
    if (result->AttachImage(merged.get()))
        return nullptr;
    merged.release();
    // Set after AttachImage, which overwrites both fields from the plain merged picture.
    result->m_crTransparent = background;
    result->m_nTransparency = transparency;
    result->SetDocument(m_pDocument);

    // The reverse of the painting order, so the object on top hands over its area first; where
    // areas of an HTML map overlap, the earlier one wins.
    for (CTolvekObj* part : {other, static_cast<CTolvekObj*>(this)}) {
        CRect bounds;
        part->GetBounds(bounds, FALSE);
        // A link on the whole object becomes a rectangle of its own. An object with a link map has
        // its map moved over below instead.
        const bool linkArea = part->HasLink() && !part->HasLinkMap();
        if (linkArea || part->HasAnchor() || part->HasSound()) {
            CRect place = bounds;
            place.OffsetRect(-u.left, -u.top);
            auto area = std::make_unique<CDrawRect>(place);
            // Cloned, as are the anchor and the sound, because both source objects keep their own.
            if (linkArea)
                area->SetLink(part->GetLink()->Clone());
            if (part->HasAnchor())
                area->SetAnchor(part->GetAnchor()->Clone());
            if (part->HasSound()) {
                area->SetSound(part->GetSound()->Clone());
                area->SetSoundOwner(part->GetSoundOwner());
                area->SetPlaySoundOnHover(part->GetPlaySoundOnHover());
            }
            // A TRUE result means the new object has taken the area over; otherwise the unique_ptr
            // frees it.
            if (result->AttachArea(area.get()))
                area.release();
        }
        if (part->HasLinkMap() && !part->HasLink()) {
            std::unique_ptr<CTolvekObj> map(part->GetLinkMap()->Clone(FALSE));
            // The map was placed relative to its own picture and has to shift by that picture's
            // offset in the union.
            map->MoveBy(bounds.left - u.left, bounds.top - u.top);
            result->AttachArea(map.get());
        }
    }
    // The user's HTML of both parts is kept, this object's text first.
    result->SetHtmlBeforeObject(GetHtmlBeforeObject() + other->GetHtmlBeforeObject());
    result->SetHtmlInsideTag(GetHtmlInsideTag() + other->GetHtmlInsideTag());
    result->SetHtmlAfterObject(GetHtmlAfterObject() + other->GetHtmlAfterObject());
    result->SetHtmlInsideDiv(GetHtmlInsideDiv() + other->GetHtmlInsideDiv());
    return result.release();
}

// Queries ------------------------------------------------------------------------------------------

CString CGraphicObject::GetStatusText() const {
    return LoadStringById(IDS_GRAPHIC_STATUS);
}

BOOL CGraphicObject::AcceptsDropKind(int kind) const {
    return kind == 3 || kind == 4 || kind == 5 || kind == 7;
}
