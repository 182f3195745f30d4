/*
 * Checks how packed DIBs are measured, held by CDIBObject and stored as records of a length
 * followed by a .bmp file image. InfoDib builds DIBs with the 40-byte header, and Bytes spells out
 * others by hand, from an older header to damaged records. Round trips write one holder, read the
 * record into a second and compare the two, while damaged input must end in an exception.
 */
#include "ModelTestSupport.h"
#include "PageRecordBytes.h"

#include "editor/model/bitmaps/DIBObject.h"

#include "platform/core/Exceptions.h"
#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace modeltest;
using pagebytes::Bytes;

namespace {
// A packed DIB with a 40-byte header, the given colour table and zeroed pixels.
CPackedDIB InfoDib(LONG width, LONG height, WORD bits, DWORD colorsUsed = 0, DWORD sizeImage = 0) {
    Bytes b;
    b.Dword(40).Long(width).Long(height).Word(1).Word(bits).Dword(0).Dword(sizeImage).Long(0).Long(0);
    b.Dword(colorsUsed).Dword(0);
    // colorsUsed 0 means the full table of the depth, 2 for 1 bit and 256 for 8 bits; above 8 bits
    // there is none.
    DWORD colors = colorsUsed ? colorsUsed : bits <= 8 ? (1u << bits) : 0;
    // Entry i is blue i, green 2i, red 3i, so a mix-up of the channels shows; the pixel bytes
    // below count up from 0 as well.
    for (DWORD i = 0; i < colors; ++i)
        b.Byte(static_cast<BYTE>(i)).Byte(static_cast<BYTE>(i * 2)).Byte(static_cast<BYTE>(i * 3)).Byte(0);
    DWORD rows = static_cast<DWORD>(height < 0 ? -height : height);
    DWORD image = ((bits * static_cast<DWORD>(width) + 31) / 32) * 4 * rows;
    for (DWORD i = 0; i < image; ++i)
        b.Byte(static_cast<BYTE>(i));
    return b.data;
}

TEST(DIB, HeaderArithmetic) {
    CPackedDIB rgb = InfoDib(3, 2, 24);
    EXPECT_EQ(GetDIBColorTableSize(rgb), 0u);
    EXPECT_EQ(MakeDIBLogPalette(rgb), nullptr);
    EXPECT_EQ(GetPackedDIBSize(rgb), 40u + 12 * 2);
    EXPECT_EQ(FindDIBBits(rgb), rgb.data() + 40);

    CPackedDIB sixteen = InfoDib(4, 4, 8, 16);
    EXPECT_EQ(GetDIBColorTableSize(sixteen), 64u);
    auto palette = MakeDIBLogPalette(sixteen);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->palVersion, 0x300);
    ASSERT_EQ(palette->palPalEntry.size(), 16u);
    EXPECT_EQ(palette->palPalEntry[5].peRed, 15); // colour entries are blue, green, red
    EXPECT_EQ(palette->palPalEntry[5].peBlue, 5);

    CPackedDIB mono = InfoDib(9, 1, 1);
    EXPECT_EQ(GetDIBColorCount(mono), 2u);
    // Header, two colours of 4 bytes, and one row of 9 bits padded to 4 bytes.
    EXPECT_EQ(GetPackedDIBSize(mono), 40u + 8 + 4);
}

TEST(DIB, RecordIsABmpFileAndRoundTrips) {
    CDIBObject holder;
    ASSERT_EQ(holder.SetDIB(InfoDib(3, 2, 24)), 0);
    EXPECT_EQ(holder.GetSize(), CSize(3, 2));
    std::vector<BYTE> record = WriteRecord(holder, nullptr);
    // Length, .bmp file header, then the DIB: 40 bytes of header and 2 rows of 12.
    ASSERT_EQ(record.size(), 4u + 14 + 64);
    DWORD length;
    std::memcpy(&length, record.data(), 4);
    EXPECT_EQ(length, 14u + 64);
    EXPECT_EQ(record[4], 'B');
    EXPECT_EQ(record[5], 'M');
    DWORD sizeImage;
    // The image size lies 20 bytes into the DIB header, behind the length and the file header;
    // InfoDib left it 0.
    std::memcpy(&sizeImage, record.data() + 4 + 14 + 20, 4);
    EXPECT_EQ(sizeImage, 24u); // filled in on writing

    CDIBObject read;
    ReadRecord(record, read, nullptr);
    EXPECT_EQ(read.GetHandle(), holder.GetHandle());
    std::unique_ptr<CDIBObject> clone(holder.Clone());
    EXPECT_EQ(clone->GetHandle(), holder.GetHandle());
}

TEST(DIB, ATopDownDibIsAccepted) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    CDIBObject holder;
    EXPECT_EQ(holder.SetDIB(InfoDib(3, -2, 24)), 0);
    EXPECT_TRUE(holder.HasDIB());
    EXPECT_EQ(holder.GetSize(), CSize(3, 2));
    EXPECT_TRUE(prompts.Asked().empty());

    // Read from a page, the same DIB loads too.
    Bytes record = pagebytes::DibRecord(2, -2);
    CDIBObject read;
    ReadRecord(record.data, read, nullptr);
    EXPECT_TRUE(read.HasDIB());
    EXPECT_EQ(read.GetSize(), CSize(2, 2));
}

TEST(DIB, OnlyFortyByteHeadersAreWrittenAndOldOnesAreConvertedOnStoring) {
    Bytes core;
    core.Dword(12).Word(2).Word(1).Word(1).Word(1);             // 2 x 1, 1 bit per pixel
    core.Byte(0).Byte(0).Byte(0).Byte(255).Byte(255).Byte(255); // two RGB triples
    // Little-endian, the bytes are 00 00 00 80: the two pixels are 0 and the 0x80 sits in the
    // padding, which the converted copy must keep too.
    core.Dword(0x80000000);                                     // one row
    CPackedDIB dib = core.data;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_EQ(WriteDIBToArchive(dib, ar), 0);
        ar.Close();
    }
    // The result is 0 and the stream stays empty, so the holder below must have converted the DIB
    // by the time it writes.
    EXPECT_EQ(file.GetLength(), 0u);

    CDIBObject holder;
    ASSERT_EQ(holder.SetDIB(dib), 0);
    EXPECT_EQ(holder.GetSize(), CSize(2, 1));
    CDIBObject read;
    ReadRecord(WriteRecord(holder, nullptr), read, nullptr);
    EXPECT_EQ(GetDIBHeaderSize(read.GetHandle()), 40u);
    EXPECT_EQ(read.GetSize(), CSize(2, 1));
    ASSERT_NE(read.GetPalette(), nullptr);
    EXPECT_EQ(read.GetPalette()->palPalEntry[1].peGreen, 255);
    EXPECT_EQ(*(FindDIBBits(read.GetHandle())), 0x00);
    EXPECT_EQ(*(FindDIBBits(read.GetHandle()) + 3), 0x80);
}

TEST(DIB, DamagedRecordsAreRefused) {
    struct Case {
        const char* what;
        Bytes record;
    };
    Bytes notBm = pagebytes::DibRecord();
    notBm.data[4] = 'X';
    Bytes shortLength;
    // 10 is less than the 14 bytes of the file header alone.
    shortLength.Dword(10).Word(0x4D42);
    Bytes huge;
    huge.Dword(0xFFFFFFF0).Word(0x4D42).Dword(0).Word(0).Word(0).Dword(54);
    Bytes incomplete; // the header asks for 100 x 100 pixels that are not there
    {
        Bytes dib;
        dib.Dword(40).Long(100).Long(100).Word(1).Word(24).Dword(0).Dword(0).Long(0).Long(0).Dword(0).Dword(
            0);
        // The length matches the bytes present, so only the header's 100 rows of 300 bytes reveal
        // the lack.
        incomplete.Dword(14 + 40).Word(0x4D42).Dword(14 + 40).Word(0).Word(0).Dword(54).Append(dib);
    }
    Bytes unknownHeader = pagebytes::DibRecord();
    unknownHeader.data[4 + 14] = 124;

    CDIBObject read;
    // Wrong leading letters raise CUserException, unlike the bad lengths and headers below, which
    // raise CArchiveException.
    EXPECT_THROW(ReadRecord(notBm.data, read, nullptr), CUserException);
    for (const Bytes* record : {&shortLength, &huge, &incomplete, &unknownHeader})
        EXPECT_THROW(ReadRecord(record->data, read, nullptr), CArchiveException);
}
} // namespace
