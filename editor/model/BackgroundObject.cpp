/*
 * Keeps a page background's colour and picture, stores them in the page file and writes them as
 * attributes of the HTML page. The picture has one of three forms, and m_nImageKind tells which
 * members hold it: the DIB holder, a bitmap record with its bits, or plain stored bytes. Setting a
 * colour or a new picture goes through FreeImage first, so two forms are not held at once.
 * Serialize writes the kind ahead of the matching data, and Clone copies through an archive too.
 * HTML output can name just a picture that already has a shared index.
 */
#include "BackgroundObject.h"

#include "ArchiveCopy.h"
#include "HTMLColor.h"
#include "HtmlWriter.h"
#include "SharedPicture.h"
#include "TolvekDoc.h"
#include "UniqueId.h"

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringTable.h"
#include "platform/core/TextOutStream.h"

#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CBackgroundObject, CTolvekObj, 0)

namespace {
constexpr UINT IDS_GRAPHIC_STATUS = 577;

// Copies the bytes because p may not be aligned for a DWORD; the value is taken in the machine's
// own byte order.
DWORD ReadDword(const BYTE* p) {
    DWORD value;
    std::memcpy(&value, p, 4);
    return value;
}

// PNG numbers have their highest byte first: 00 00 01 2C gives 300.
DWORD ReadBigEndian(const BYTE* p) {
    return (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | DWORD(p[3]);
}

// Reads a blob that the record announces by its length, after checking that the bytes are there.
std::vector<BYTE> ReadBlob(CArchive& ar, DWORD size) {
    // Stands before the allocation, so a damaged length is refused before up to 4 GB is asked for.
    ar.CheckAvailable(size);
    std::vector<BYTE> bytes(size);
    if (size)
        ar.ReadExact(bytes.data(), size);
    return bytes;
}
} // namespace

CBackgroundObject::CBackgroundObject() {
    m_strName = MakeUniqueId("BKGOBJ");
    SetPictureDefaults();
    InitDefaults();
}

CBackgroundObject::CBackgroundObject(const CRect& position) : CBackgroundObject() {
    m_rect = position;
}

CBackgroundObject::~CBackgroundObject() {
    delete m_pDIB;
}

void CBackgroundObject::InitDefaults() {
    m_nTransparency = 0;
    SetBackgroundColor(RGB(255, 255, 255));
    m_nPlaySoundOnHover = 2;
}

// Resets fields without freeing anything, so a DIB still held must be deleted before this, as
// FreeImage does; otherwise the kind would say there is no picture while m_pDIB still owned one.
void CBackgroundObject::SetPictureDefaults() {
    m_nImageKind = noImage;
    m_nSharedIndex = -1;
    m_nTransparency = 0;
    m_nCompression = 1;
    m_nOutputFormat = 0;
    SetContentType(0, 0);
}

// Afterwards HasImage is false and the shared index is -1, so an old export entry can't be taken
// for the next picture. The background colour stays.
void CBackgroundObject::FreeImage() {
    delete m_pDIB;
    m_pDIB = nullptr;
    m_storedPicture.clear();
    std::memset(m_bitmapRecord, 0, sizeof m_bitmapRecord);
    SetPictureDefaults();
}

void CBackgroundObject::SetColor(COLORREF color) {
    FreeImage();
    SetBackgroundColor(color);
}

int CBackgroundObject::SetImageFromDIB(CPackedDIB dib) {
    FreeImage();
    if (dib.empty())
        return 1;
    // The holder stays with the unique_ptr until SetDIB has accepted the data; a nonzero answer
    // means refusal, and the holder is then freed on return.
    auto holder = std::make_unique<CDIBObject>();
    if (holder->SetDIB(std::move(dib)))
        return 1;
    m_pDIB = holder.release();
    // Must be set before FitToImageSize, which asks GetNativeSize; with the kind still noImage the
    // size would be 0 by 0.
    m_nImageKind = dibImage;
    FitToImageSize();
    Invalidate();
    return 0;
}

// Keeps the top-left corner and any mirroring while taking the picture's size. With a 30 by 40
// picture, (100, 50, 20, 90) is normalized to (20, 50, 100, 90), sized to (20, 50, 50, 90) and
// mirrored back to (50, 50, 20, 90). An unmirrored rectangle starting at x = -10 is moved to start
// at 0.
void CBackgroundObject::FitToImageSize() {
    CRect r = m_rect;
    CSize native = GetNativeSize();
    const bool mirroredX = r.right < r.left;
    const bool mirroredY = r.bottom < r.top;
    r.NormalizeRect();
    r.right = r.left + native.cx;
    r.bottom = r.top + native.cy;
    if (mirroredX)
        std::swap(r.left, r.right);
    if (mirroredY)
        std::swap(r.top, r.bottom);
    if (r.left < 0)
        r.OffsetRect(-r.left, 0);
    if (r.top < 0)
        r.OffsetRect(0, -r.top);
    m_rect = r;
}

void CBackgroundObject::SetTransparency(int) {
    m_nTransparency = 0;
    Invalidate();
}

CSize CBackgroundObject::GetNativeSize() const {
    switch (m_nImageKind) {
    case deviceBitmap:
        // In the BITMAP record the width is at offset 4 and the height at offset 8.
        return CSize(static_cast<LONG>(ReadDword(m_bitmapRecord + 4)),
                     static_cast<LONG>(ReadDword(m_bitmapRecord + 8)));
    case dibImage:
        return m_pDIB ? m_pDIB->GetSize() : CSize();
    case imagingBitmap: {
        // The size from the PNG header, when the bytes are PNG data.
        static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of
        // chunk type, then width at 16 and height at 20. Shorter or other data gives an empty
        // size.
        if (m_storedPicture.size() >= 24 && std::memcmp(m_storedPicture.data(), kSignature, 8) == 0 &&
            std::memcmp(m_storedPicture.data() + 12, "IHDR", 4) == 0)
            return CSize(static_cast<LONG>(ReadBigEndian(m_storedPicture.data() + 16)),
                         static_cast<LONG>(ReadBigEndian(m_storedPicture.data() + 20)));
        return CSize();
    }
    default:
        return CSize();
    }
}

BOOL CBackgroundObject::AcceptsDropKind(int kind) const {
    return kind == 3 || kind == 4 || kind == 5 || kind == 7;
}

CString CBackgroundObject::GetStatusText() const {
    return LoadStringById(IDS_GRAPHIC_STATUS);
}

DWORD CBackgroundObject::GetMemorySize() const {
    DWORD size = CTolvekObj::GetMemorySize();
    if (m_pDIB)
        size += static_cast<DWORD>(m_pDIB->GetHandle().size());
    return size + static_cast<DWORD>(m_storedPicture.size());
}

// Loading must read the fields in the order they were stored, and the file version decides which
// of them are there; a field read or missed wrongly shifts everything after it.
void CBackgroundObject::Serialize(CArchive& ar) {
    CTolvekObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_nImageKind);
        switch (m_nImageKind) {
        case deviceBitmap:
            ar.Write(m_bitmapRecord, sizeof m_bitmapRecord);
            // No length is written here, because loading takes it from offset 20 of the record.
            // The record and the stored bytes must therefore be changed together.
            ar.Write(m_storedPicture.data(), static_cast<UINT>(m_storedPicture.size()));
            break;
        case dibImage:
            m_pDIB->Serialize(ar);
            break;
        case imagingBitmap:
            ar << static_cast<DWORD>(m_storedPicture.size());
            ar.Write(m_storedPicture.data(), static_cast<UINT>(m_storedPicture.size()));
            break;
        default:
            break;
        }
        ar << static_cast<DWORD>(m_nCompression) << static_cast<DWORD>(m_nOutputFormat);
        return;
    }

    const DWORD version = GetArchiveVersion(ar);
    DWORD kind;
    ar >> kind;
    // Files before version 17 have a text and two numbers here; they are read just to get past
    // them.
    if (version < 17) {
        CString obsoleteText;
        DWORD obsolete1, obsolete2;
        ar >> obsoleteText >> obsolete1 >> obsolete2;
    }
    if (HasImage())
        FreeImage();
    switch (kind) {
    case deviceBitmap: {
        BYTE record[24];
        ar.ReadExact(record, sizeof record);
        // Record and bits are read into locals first, so a failed read leaves the object without a
        // picture instead of with half of one.
        std::vector<BYTE> bits = ReadBlob(ar, ReadDword(record + 20));
        std::memcpy(m_bitmapRecord, record, sizeof record);
        m_storedPicture = std::move(bits);
        m_nImageKind = deviceBitmap;
        break;
    }
    case dibImage: {
        // Frees a partly read DIB if Serialize throws; m_pDIB and the kind are set after it has
        // succeeded.
        auto holder = std::make_unique<CDIBObject>();
        holder->Serialize(ar);
        m_pDIB = holder.release();
        m_nImageKind = dibImage;
        break;
    }
    case imagingBitmap: {
        DWORD size;
        ar >> size;
        m_storedPicture = ReadBlob(ar, size);
        m_nImageKind = imagingBitmap;
        break;
    }
    default:
        m_nImageKind = noImage;
        break;
    }
    if (version >= 47) {
        DWORD level;
        ar >> level;
        m_nCompression = static_cast<int>(level);
    }
    // Covers files without the field: version 48 has a compression level but no output format, so
    // it ends with 0.
    m_nOutputFormat = 0;
    if (version >= 49) {
        DWORD format;
        ar >> format;
        m_nOutputFormat = static_cast<int>(format);
    }
    // Before version 22 the background colour comes at this place in the record.
    if (version < 22) {
        CHTMLColor color;
        color.Serialize(ar);
        SetBackgroundColor(color.GetColor());
    }
    if (version < 19)
        m_nPlaySoundOnHover = 2;
}

CTolvekObj* CBackgroundObject::Clone(BOOL keepName) {
    auto copy = std::make_unique<CBackgroundObject>(m_rect);
    CopyThroughArchive(*this, *copy, m_pDocument);
    if (!keepName) {
        // The first six characters are the kind's prefix, such as BKGOBJ from the constructor, and
        // the new name is built on it.
        copy->m_strName = MakeUniqueId(m_strName.Left(6));
        RetireAnchor();
    }
    return copy.release();
}

void CBackgroundObject::WriteTableCellWrapper(CTextOutStream& out, const CString&, const CString&, int,
                                              const CString&) {
    // A picture wins over the colour: with one, no BGCOLOR is written.
    if (HasImage()) {
        CTolvekDoc* page = GetDocument();
        // Only a picture the page export already wrote as a shared file can be named yet.
        if (!page || m_nSharedIndex < 0 || m_nSharedIndex >= page->GetLayoutRows().GetSize())
            AfxThrowNotSupportedException();
        // The cast is unchecked, so the shared index must belong to a CNamedRect entry; the test
        // above covers just its range.
        auto* record = static_cast<CNamedRect*>(page->GetLayoutRows()[m_nSharedIndex]);
        out << " BACKGROUND=\"" << EscapeHtmlAttribute(record->GetName()) << '"';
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
    WriteTableCellWrapper(out, pageFolder, folderUrl, number, siteAddress);
}

void CBackgroundObject::ExportImage(CString&, CString&, BOOL) {
    if (HasImage())
        AfxThrowNotSupportedException();
}

void CBackgroundObject::WriteBackgroundSound(CTextOutStream&, const CString&, const CString&) {
    if (HasSound())
        AfxThrowNotSupportedException();
}
