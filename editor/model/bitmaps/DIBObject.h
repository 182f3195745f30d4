#pragma once
// A packed device-independent bitmap (header, colour table, pixel rows in one block) with the palette
// and size derived from it, stored in archives as the bytes of a .bmp file. The functions below do the
// header and colour-table arithmetic on such blocks; an empty block stands for "no DIB".

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;

struct CDIBPaletteEntry {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// A logical palette made from a DIB's colour table.
struct CDIBPalette {
    WORD palVersion = 0x300;
    std::vector<CDIBPaletteEntry> palPalEntry;
};

using CPackedDIB = std::vector<BYTE>;

constexpr DWORD kBitmapInfoHeaderSize = 40;
constexpr DWORD kBitmapCoreHeaderSize = 12;
constexpr WORD kBitmapFileType = 0x4D42; // "BM"
constexpr DWORD kBitmapFileHeaderSize = 14;

// The header's own size: 40 for a BITMAPINFOHEADER, anything else is read as a BITMAPCOREHEADER.
DWORD GetDIBHeaderSize(const CPackedDIB& dib);
LONG GetDIBWidth(const CPackedDIB& dib);
LONG GetDIBHeight(const CPackedDIB& dib);
// biClrUsed when set, else 2, 16 or 256 for 1, 4 and 8 bits per pixel, else 0.
DWORD GetDIBColorCount(const CPackedDIB& dib);
// The colour table's bytes: 4 per colour after a 40-byte header, 3 after a 12-byte one.
DWORD GetDIBColorTableSize(const CPackedDIB& dib);
// The first pixel row, or null when the block ends before it.
const BYTE* FindDIBBits(const CPackedDIB& dib);
WORD GetDIBBitCount(const CPackedDIB& dib);
// Header, colour table and pixel data; writes the computed data size into biSizeImage of an
// uncompressed DIB. 0 for an empty block or one too short for its header.
DWORD GetPackedDIBSize(CPackedDIB& dib);
// TRUE when the block holds a known header and every byte its header, colour table and pixels need.
BOOL IsPackedDIBComplete(const CPackedDIB& dib);
// The palette of the colour table; null without one.
std::unique_ptr<CDIBPalette> MakeDIBLogPalette(const CPackedDIB& dib);

// Writes the 14-byte .bmp file header and the DIB; 1 on success, 0 for an empty block, a header size
// other than 40 or an archive exception. (SetDIB and LoadDIBFile answer the other way: 0 for success.)
int WriteDIBToArchive(CPackedDIB& dib, CArchive& ar);
// Reads a .bmp file image of n bytes; an empty result when its type is not "BM".
CPackedDIB ReadDIBFromArchiveSized(CArchive& ar, DWORD n);
// The same with the archive's whole file as the image.
CPackedDIB ReadDIBFromArchive(CArchive& ar);

class CDIBObject : public CObject {
    DECLARE_SERIAL(CDIBObject)
public:
    CDIBObject() = default;
    ~CDIBObject() override = default;
    CDIBObject(const CDIBObject&) = delete;
    CDIBObject& operator=(const CDIBObject&) = delete;

    // Takes the DIB; 0 when kept, 1 when refused (empty, incomplete, or negative width or height). The
    // reverse of ReadDIBInfo and WriteDIBToArchive, which answer TRUE (1) for success.
    int SetDIB(CPackedDIB dib);
    // Reads the size and palette of the held DIB; TRUE on success, FALSE (the DIB freed) when refused.
    BOOL ReadDIBInfo();
    const CPackedDIB& GetHandle() const { return m_dib; }
    BOOL HasDIB() const { return !m_dib.empty(); }
    CSize GetSize() const { return m_size; }
    LONG GetHeight() const { return m_size.cy; }
    DWORD GetDIBSize() { return GetPackedDIBSize(m_dib); }
    WORD GetBitCount() const { return GetDIBBitCount(m_dib); }
    const CDIBPalette* GetPalette() const { return m_pPalette.get(); }
    CPackedDIB CopyDIB() const { return m_dib; }
    // A number no other picture content of this process has had: it changes whenever the pixels may have
    // (a new DIB, a DIB read), so whoever keeps something made from them can tell whether it still fits.
    std::uint64_t GetContentStamp() const { return m_nContentStamp; }

    void Serialize(CArchive& ar) override;
    // A copy made through an archive. Exceptions pass on.
    virtual CDIBObject* Clone() const;

private:
    void NewContentStamp();

    CPackedDIB m_dib;
    std::unique_ptr<CDIBPalette> m_pPalette;
    CSize m_size;
    std::uint64_t m_nContentStamp = 0;
};
