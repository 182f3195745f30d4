/*
 * Reads DIB header fields by byte offset, works out block sizes in 64-bit arithmetic, and keeps a
 * holder's DIB, size and palette in step. New content enters through SetDIB, which stores the
 * block and lets ReadDIBInfo check it and derive the rest; loading from an archive ends on the
 * same path. Storing first converts a 12-byte header to a 40-byte one, then writes a length
 * followed by a .bmp image. The size functions must agree with each other, since they decide how
 * far pixels are read and written.
 */
#include "editor/model/bitmaps/DIBObject.h"

#include "editor/res/StringIds.h"
#include "platform/core/ArchiveCopy.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/UserPrompts.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_SERIAL(CDIBObject, CObject, 0)

namespace {
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

// A field beyond the end of the block reads as 0, so the header functions can be called on empty
// or short blocks. The copy by memcpy also allows unaligned offsets.
template <class T> T Get(const CPackedDIB& dib, size_t offset) {
    T value{};
    if (offset + sizeof(T) <= dib.size())
        std::memcpy(&value, dib.data() + offset, sizeof(T));
    return value;
}

// A write that would not fit is dropped without notice.
template <class T> void Put(CPackedDIB& dib, size_t offset, T value) {
    if (offset + sizeof(T) <= dib.size())
        std::memcpy(dib.data() + offset, &value, sizeof(T));
}

bool IsInfoHeader(const CPackedDIB& dib) {
    return GetDIBHeaderSize(dib) == kBitmapInfoHeaderSize;
}

// The header of the block is complete enough to be read.
bool HasReadableHeader(const CPackedDIB& dib) {
    if (dib.size() < kBitmapCoreHeaderSize)
        return false;
    // A block of 20 bytes that claims a 40-byte header is refused here.
    return !IsInfoHeader(dib) || dib.size() >= kBitmapInfoHeaderSize;
}

// Bytes of the pixel data as the header describes them, plus the three colour masks of a BI_BITFIELDS
// DIB (so they are kept with it); kTooBig when the header asks for more than any block can hold.
constexpr long long kTooBig = 1LL << 40;

long long PixelDataSize(const CPackedDIB& dib) {
    long long width, height, bits, masks = 0;
    if (IsInfoHeader(dib)) {
        DWORD compression = Get<DWORD>(dib, 16);
        // Run-length rows vary in length, so their size cannot be computed from width and height;
        // the header's own size field is taken.
        if (compression == BI_RLE8 || compression == BI_RLE4)
            return Get<DWORD>(dib, 20);
        width = std::llabs(Get<LONG>(dib, 4));
        height = std::llabs(Get<LONG>(dib, 8));
        bits = Get<WORD>(dib, 14);
        if (compression == BI_BITFIELDS)
            masks = 12;
    } else {
        width = Get<WORD>(dib, 4);
        height = Get<WORD>(dib, 6);
        bits = Get<WORD>(dib, 10);
    }
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
    // 16 bytes.
    long long rowBytes = (bits * width + 31) / 32 * 4;
    // Dividing instead of multiplying avoids overflow with huge header values, and the test for a
    // positive row size avoids division by zero.
    if (rowBytes > 0 && height > kTooBig / rowBytes)
        return kTooBig;
    return rowBytes * height + masks;
}

// A 12-byte-header DIB rewritten with a 40-byte header and four-byte colour entries, so it can be stored.
CPackedDIB ToInfoHeader(const CPackedDIB& core) {
    DWORD colors = GetDIBColorCount(core);
    // Fields left at 0 mean uncompressed pixels and a colour count taken from the bit depth, which
    // matches the old header.
    CPackedDIB dib(kBitmapInfoHeaderSize + colors * 4, 0);
    Put<DWORD>(dib, 0, kBitmapInfoHeaderSize);
    Put<LONG>(dib, 4, Get<WORD>(core, 4));
    Put<LONG>(dib, 8, Get<WORD>(core, 6));
    Put<WORD>(dib, 12, 1);
    Put<WORD>(dib, 14, Get<WORD>(core, 10));
    // Three-byte entries become four-byte ones with the last byte 0, so 16 colours grow from 48 to
    // 64 bytes.
    for (DWORD i = 0; i < colors; ++i) {
        const BYTE* entry = core.data() + kBitmapCoreHeaderSize + i * 3;
        std::memcpy(dib.data() + kBitmapInfoHeaderSize + i * 4, entry, 3);
    }
    // The block must be complete, or this pointer could be null; ReadDIBInfo has checked the
    // holder's DIB before it gets here.
    const BYTE* bits = FindDIBBits(core);
    dib.insert(dib.end(), bits, core.data() + core.size());
    return dib;
}
} // namespace

DWORD GetDIBHeaderSize(const CPackedDIB& dib) {
    return Get<DWORD>(dib, 0);
}

LONG GetDIBWidth(const CPackedDIB& dib) {
    return IsInfoHeader(dib) ? Get<LONG>(dib, 4) : Get<WORD>(dib, 4);
}

LONG GetDIBHeight(const CPackedDIB& dib) {
    return IsInfoHeader(dib) ? Get<LONG>(dib, 8) : Get<WORD>(dib, 6);
}

WORD GetDIBBitCount(const CPackedDIB& dib) {
    if (dib.empty())
        return 0;
    return IsInfoHeader(dib) ? Get<WORD>(dib, 14) : Get<WORD>(dib, 10);
}

DWORD GetDIBColorCount(const CPackedDIB& dib) {
    if (IsInfoHeader(dib)) {
        // The count is taken as the header gives it, even above 256, so callers must compare the
        // table size with the block.
        DWORD used = Get<DWORD>(dib, 32);
        if (used)
            return used;
    }
    switch (GetDIBBitCount(dib)) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

DWORD GetDIBColorTableSize(const CPackedDIB& dib) {
    long long size = static_cast<long long>(GetDIBColorCount(dib)) * (IsInfoHeader(dib) ? 4 : 3);
    // Capped rather than wrapped: 0x40000000 colours at 4 bytes would come out as 0 in 32 bits and
    // make a damaged block look valid.
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(size);
}

const BYTE* FindDIBBits(const CPackedDIB& dib) {
    long long offset = static_cast<long long>(GetDIBHeaderSize(dib)) + GetDIBColorTableSize(dib);
    // An offset equal to the block size passes, so the result may point just past the last byte;
    // only a larger one gives null.
    if (dib.empty() || offset > static_cast<long long>(dib.size()))
        return nullptr;
    return dib.data() + offset;
}

DWORD GetPackedDIBSize(CPackedDIB& dib) {
    if (!HasReadableHeader(dib))
        return 0;
    DWORD headerSize = IsInfoHeader(dib) ? kBitmapInfoHeaderSize : kBitmapCoreHeaderSize;
    long long data = PixelDataSize(dib);
    long long total = headerSize + static_cast<long long>(GetDIBColorTableSize(dib)) + data;
    // A total above 0x7FFFFFFF is answered with 0, the same as an unreadable header.
    if (total > 0x7FFFFFFF)
        return 0;
    if (IsInfoHeader(dib)) {
        DWORD compression = Get<DWORD>(dib, 16);
        // A run-length size was an input to the sum and is left alone. For other DIBs the 12 mask
        // bytes are taken off, as the field counts pixels only.
        if (compression != BI_RLE8 && compression != BI_RLE4)
            Put<DWORD>(dib, 20, static_cast<DWORD>(data - (compression == BI_BITFIELDS ? 12 : 0)));
    }
    return static_cast<DWORD>(total);
}

BOOL IsPackedDIBComplete(const CPackedDIB& dib) {
    DWORD header = GetDIBHeaderSize(dib);
    if ((header != kBitmapInfoHeaderSize && header != kBitmapCoreHeaderSize) || !HasReadableHeader(dib))
        return FALSE;
    long long total = header + static_cast<long long>(GetDIBColorTableSize(dib)) + PixelDataSize(dib);
    // Extra bytes after the pixels are accepted.
    return total <= static_cast<long long>(dib.size()) ? TRUE : FALSE;
}

std::unique_ptr<CDIBPalette> MakeDIBLogPalette(const CPackedDIB& dib) {
    DWORD colors = GetDIBColorCount(dib);
    if (dib.empty() || colors == 0)
        return nullptr;
    const size_t entrySize = IsInfoHeader(dib) ? 4 : 3;
    const size_t first = GetDIBHeaderSize(dib);
    // The table is checked against the block before the palette is resized, so a huge colour count
    // does not lead to a huge allocation.
    if (first + colors * entrySize > dib.size())
        return nullptr;
    auto palette = std::make_unique<CDIBPalette>();
    palette->palPalEntry.resize(colors);
    for (DWORD i = 0; i < colors; ++i) {
        const BYTE* entry = dib.data() + first + i * entrySize;
        palette->palPalEntry[i] = {entry[2], entry[1], entry[0], 0};
    }
    return palette;
}

int WriteDIBToArchive(CPackedDIB& dib, CArchive& ar) {
    if (dib.empty() || !IsInfoHeader(dib) || dib.size() < kBitmapInfoHeaderSize)
        return 0;
    // This call also updates the data size in the header, so it must come before the bytes are
    // written.
    DWORD packed = GetPackedDIBSize(dib);
    // A larger size than the block holds would read past its end; a smaller one leaves trailing
    // bytes unwritten.
    if (packed == 0 || packed > dib.size())
        return 0;
    // Only archive exceptions turn into 0; others reach the caller.
    try {
        // The last field is the offset of the data from the start of the image: 14 + 40 + 1024 =
        // 1078 for 256 colours.
        ar << kBitmapFileType << static_cast<DWORD>(kBitmapFileHeaderSize + packed) << static_cast<WORD>(0)
           << static_cast<WORD>(0)
           << static_cast<DWORD>(kBitmapFileHeaderSize + kBitmapInfoHeaderSize + GetDIBColorTableSize(dib));
        ar.Write(dib.data(), packed);
    } catch (const CArchiveException&) {
        return 0;
    }
    return 1;
}

CPackedDIB ReadDIBFromArchiveSized(CArchive& ar, DWORD n) {
    // Without this test the subtraction of 14 below would wrap round to a huge size.
    if (n < kBitmapFileHeaderSize)
        AfxThrowArchiveException(CArchiveException::generic);
    WORD type, reserved1, reserved2;
    DWORD fileSize, offBits;
    ar >> type >> fileSize >> reserved1 >> reserved2 >> offBits;
    // The 14 header bytes are already consumed when a wrong type is found, and the rest of the
    // image stays unread.
    if (type != kBitmapFileType)
        return {};
    DWORD size = n - kBitmapFileHeaderSize;
    // Checked before allocating, because the size may come straight from the archive.
    ar.CheckAvailable(size);
    CPackedDIB dib(size, 0);
    ar.ReadExact(dib.data(), size);
    return dib;
}

// The length is that of the whole file, so the archive must stand at its start. An archive without
// a file, or a length beyond 32 bits, gives an empty result.
CPackedDIB ReadDIBFromArchive(CArchive& ar) {
    CFile* file = ar.GetFile();
    if (!file)
        return {};
    std::uint64_t length = file->GetLength();
    if (length > 0xFFFFFFFFu)
        return {};
    return ReadDIBFromArchiveSized(ar, static_cast<DWORD>(length));
}

void CDIBObject::NewContentStamp() {
    // The counter is shared by every holder and atomic, so two threads cannot draw the same
    // number. The first stamp is 1, which leaves 0 for a holder that never had content.
    static std::atomic<std::uint64_t> s_lastStamp{0};
    m_nContentStamp = ++s_lastStamp;
}

// An empty argument leaves the present DIB alone, but any other block replaces it before being
// checked, so a refused one leaves the holder empty.
int CDIBObject::SetDIB(CPackedDIB dib) {
    if (dib.empty())
        return 1;
    m_dib = std::move(dib);
    return ReadDIBInfo() ? 0 : 1;
}

BOOL CDIBObject::ReadDIBInfo() {
    // Stamped before the checks, because a refusal changes the content too.
    NewContentStamp();
    if (m_dib.empty())
        return FALSE;
    m_pPalette.reset();
    m_size = CSize();
    // Run-length rows are only as long as their size field says, and drawing has no other bound: a
    // block that leaves it 0 gets the bytes it holds after the colour table.
    DWORD compression = Get<DWORD>(m_dib, 16);
    // An 8-bit block of 2000 bytes with 256 colours gets 2000 - 1064 = 936. This must come before
    // the completeness check, which uses the field.
    if (IsInfoHeader(m_dib) && m_dib.size() >= kBitmapInfoHeaderSize &&
        (compression == BI_RLE8 || compression == BI_RLE4) && Get<DWORD>(m_dib, 20) == 0 &&
        FindDIBBits(m_dib))
        Put<DWORD>(m_dib, 20, static_cast<DWORD>(m_dib.data() + m_dib.size() - FindDIBBits(m_dib)));
    if (!IsPackedDIBComplete(m_dib)) {
        m_dib.clear();
        return FALSE;
    }
    LONG width = GetDIBWidth(m_dib);
    // A negative height is a valid top-down DIB; only the row order differs.
    LONG height = GetDIBHeight(m_dib);
    // The smallest LONG has no positive counterpart, so it stays negative and is refused below.
    if (height < 0 && height != std::numeric_limits<LONG>::min())
        height = -height;
    if (width < 0 || height < 0) {
        m_dib.clear();
        AfxMessageBox(IDS_BITMAP_TOO_BIG, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    // The size holds the positive height, while the DIB keeps its sign for the row order.
    m_size = CSize(width, height);
    m_pPalette = MakeDIBLogPalette(m_dib);
    return TRUE;
}

void CDIBObject::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (m_dib.empty())
            AfxThrowArchiveException(CArchiveException::generic);
        CPackedDIB converted;
        // The converted block is declared outside the expression so that the reference stays
        // valid; the held DIB is not changed to the new header.
        CPackedDIB& dib = IsInfoHeader(m_dib) ? m_dib : (converted = ToInfoHeader(m_dib));
        // The length covers the file header and the DIB, and loading passes the same number to
        // ReadDIBFromArchiveSized.
        ar << static_cast<DWORD>(GetPackedDIBSize(dib) + kBitmapFileHeaderSize);
        if (!WriteDIBToArchive(dib, ar))
            AfxThrowArchiveException(CArchiveException::generic);
        return;
    }
    DWORD n;
    ar >> n;
    CPackedDIB dib = ReadDIBFromArchiveSized(ar, n);
    if (dib.empty())
        AfxThrowUserException();
    // Checked before anything is cleared, so a damaged image leaves the present picture in place.
    if (!IsPackedDIBComplete(dib))
        AfxThrowArchiveException(CArchiveException::generic);
    m_dib.clear();
    m_pPalette.reset();
    m_size = CSize();
    if (SetDIB(std::move(dib)))
        AfxThrowMemoryException();
}

// An empty holder cannot be cloned, as Serialize throws when it has nothing to store. The smart
// pointer frees the copy on an exception; on success the caller owns it.
CDIBObject* CDIBObject::Clone() const {
    auto copy = std::make_unique<CDIBObject>();
    CopyThroughArchive(const_cast<CDIBObject&>(*this), *copy, nullptr);
    return copy.release();
}
