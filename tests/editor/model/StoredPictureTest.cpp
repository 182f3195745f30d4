// Saving a page writes the PNG data of a picture that has not changed since it was read or last written
// as it is, instead of encoding the picture again; a picture changed in any way is encoded anew.

#include "ModelTestSupport.h"
#include "PageRecordBytes.h"
#include "PictureTestSupport.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"

#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"
#include "tests/platform/gfx/PicTool.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace modeltest;
using namespace pagebytes;
using namespace picturetest;

namespace {

COLORREF Checks(int x, int y) {
    return (x + y) % 2 ? RGB(200, 30, 60) : RGB(10, 220, 90);
}

// The PNG of a 4 x 3 picture as another program writes it: GraphicsMagick at its strongest compression
// with a comment chunk, so the bytes differ from what this program's encoder makes of the same pixels.
std::vector<BYTE> ForeignPng() {
    imaging::Startup();
    std::vector<unsigned char> rgb;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const COLORREF c = Checks(x, y);
            rgb.insert(rgb.end(),
                       {static_cast<unsigned char>(GetRValue(c)), static_cast<unsigned char>(GetGValue(c)),
                        static_cast<unsigned char>(GetBValue(c))});
        }
    Magick::Image image(4, 3, "RGB", Magick::CharPixel, rgb.data());
    image.magick("PNG");
    image.quality(95);
    image.comment("made elsewhere");
    Magick::Blob blob;
    image.write(&blob);
    const BYTE* data = static_cast<const BYTE*>(blob.data());
    return std::vector<BYTE>(data, data + blob.length());
}

// What this program's encoder makes of a DIB: the bytes a save that encodes again writes.
std::vector<BYTE> Encoded(const CPackedDIB& dib) {
    CImageBitmap image;
    EXPECT_EQ(image.FromDIB(dib), imaging::kSuccess);
    std::vector<BYTE> png;
    DWORD size = 0;
    EXPECT_EQ(image.SaveToMemory(&png, imaging::kFormatPng, 0, 0, &size), imaging::kSuccess);
    return png;
}

// A page of one picture object stored as the PNG data, as large as the object reaches, so that reading
// and writing it again gives the same record.
Bytes PageOfPng(const std::vector<BYTE>& png, DWORD version = 53) {
    PageFields page;
    page.version = version;
    page.name = "Pets";
    page.pageX = 110, page.pageY = 70;
    page.background.r = 110, page.background.b = 70;
    ObjectFields object; // 10, 20 to 110, 70
    object.name = "SGROBJ1";
    PictureFields picture;
    picture.kind = 3;
    picture.data = PngRecord(png);
    page.objects.push_back(PictureObject(object, picture));
    return PageRecord(page);
}

CGraphicObject* FirstPicture(CTolvekDoc& page) {
    return DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(page, 0));
}

class StoredPicture : public ::testing::Test {
protected:
    CScriptedPrompts m_prompts;
    CScopedPrompts m_scope{&m_prompts};
};

TEST_F(StoredPicture, AnUnchangedPictureIsWrittenWithTheBytesItWasReadWith) {
    const std::vector<BYTE> foreign = ForeignPng();
    const Bytes fixture = PageOfPng(foreign);
    CTolvekDoc page;
    ReadPage(fixture.data, page);
    CGraphicObject* picture = FirstPicture(page);
    ASSERT_NE(picture, nullptr);
    const CPackedDIB dib = picture->GetDIB();
    ASSERT_EQ(picture->GetNativeSize(), CSize(4, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(DibPixel(dib, x, y), Checks(x, y)) << x << "," << y;
    // Encoding the picture again would give other bytes, so equal bytes show the data was kept.
    ASSERT_NE(Encoded(dib), foreign);

    EXPECT_EQ(WritePage(page), fixture.data);
    EXPECT_EQ(WritePage(page), fixture.data);
    // Neither showing the picture nor copying the page changes what is written.
    CBitmapDC dc(40, 40);
    picture->Draw(&dc, nullptr, FALSE);
    std::unique_ptr<CTolvekDoc> copy(page.Clone(TRUE));
    EXPECT_EQ(StoredPng(WritePage(*copy)), foreign);
    EXPECT_EQ(WritePage(page), fixture.data);

    // Through a page file on the disk as well.
    TempFolder folder;
    const std::string path = folder.File("pets.lvx");
    ASSERT_TRUE(page.OnSaveDocument(path.c_str()));
    CTolvekDoc read;
    ASSERT_EQ(read.LoadFromFile(path.c_str()), 1);
    EXPECT_EQ(StoredPng(WritePage(read)), foreign);
}

TEST_F(StoredPicture, APictureChangedAfterReadingIsEncodedAgain) {
    const CPackedDIB other = MakeDib24(2, 2, [](int x, int y) { return RGB(x * 100, y * 100, 7); });
    const std::vector<std::pair<std::string, std::function<void(CGraphicObject&)>>> changes = {
        {"a new DIB", [&other](CGraphicObject& p) { p.SetDIB(other); }},
        {"a new picture", [&other](CGraphicObject& p) { ASSERT_EQ(p.SetImageFromDIB(other), 0); }},
        {"a hue change", [](CGraphicObject& p) { p.ChangeHue(120); }},
        {"a replaced picture",
         [&other](CGraphicObject& p) {
             CImageBitmap image;
             ASSERT_EQ(image.FromDIB(other), imaging::kSuccess);
             p.ReplaceImage(&image, FALSE);
         }},
        {"a copy of another object's picture",
         [&other](CGraphicObject& p) {
             CGraphicObject source(CRect(0, 0, 2, 2));
             ASSERT_EQ(source.SetImageFromDIB(other), 0);
             ASSERT_EQ(p.CopyImageFrom(&source), 0);
         }},
    };
    const std::vector<BYTE> foreign = ForeignPng();
    for (const auto& [what, change] : changes) {
        CTolvekDoc page;
        ReadPage(PageOfPng(foreign).data, page);
        CGraphicObject* picture = FirstPicture(page);
        ASSERT_NE(picture, nullptr);
        change(*picture);
        const CPackedDIB now = picture->GetDIB();
        const std::vector<BYTE> written = StoredPng(WritePage(page));
        EXPECT_NE(written, foreign) << what;
        EXPECT_EQ(written, Encoded(now)) << what;

        // Another reader sees the picture as it now is.
        TempFolder folder;
        const std::string path = folder.File("changed.png");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(written.data()),
                   static_cast<std::streamsize>(written.size()));
        const PicFacts facts = ReadWithPicTool("png", path);
        ASSERT_EQ(facts.count("error"), 0u) << what << ": " << facts.at("error")[0];
        ASSERT_EQ(FactInt(facts, "width"), picture->GetNativeSize().cx) << what;
        ASSERT_EQ(FactInt(facts, "height"), picture->GetNativeSize().cy) << what;
        char first[8];
        const COLORREF c = DibPixel(now, 0, 0);
        std::snprintf(first, sizeof first, "%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
        EXPECT_EQ(facts.at("pixels").at(0), first) << what;
    }
}

TEST_F(StoredPicture, APictureEncodedOnceIsWrittenAsAnEncodingWouldWriteIt) {
    CTolvekDoc page;
    auto* picture = new CGraphicObject(CRect(0, 0, 1, 1));
    const CPackedDIB dib = MakeDib24(5, 4, [](int x, int y) { return RGB(x * 50, y * 60, 90); });
    ASSERT_EQ(picture->SetImageFromDIB(dib), 0);
    page.InsertObject(picture);
    const std::vector<BYTE> first = WritePage(page);
    EXPECT_EQ(StoredPng(first), Encoded(dib));
    EXPECT_EQ(WritePage(page), first);
    // Drawing with a hue shift passes the picture through the imaging form and back: still the same.
    CBitmapDC dc(20, 20);
    picture->DrawHueShifted(&dc, CRect(0, 0, 5, 4), FALSE, 90);
    EXPECT_EQ(WritePage(page), first);
    // A picture held in the imaging form is encoded from that form, every time.
    ASSERT_EQ(picture->ConvertStorage(CGraphicObject::imagingBitmap), 0);
    EXPECT_EQ(StoredPng(WritePage(page)), Encoded(dib));
    ASSERT_EQ(picture->ConvertStorage(CGraphicObject::dibImage), 0);
    EXPECT_EQ(WritePage(page), first);
}

TEST_F(StoredPicture, AnOldPageWhosePaletteIsRepairedIsEncodedAgain) {
    // Before version 35 an 8-bit picture's palette is rebuilt when read: the data read no longer shows it.
    imaging::Startup();
    std::vector<unsigned char> rgb;
    for (int i = 0; i < 12; ++i)
        rgb.insert(rgb.end(),
                   {static_cast<unsigned char>(i % 3 * 100), 40, static_cast<unsigned char>(i * 20)});
    Magick::Image image(4, 3, "RGB", Magick::CharPixel, rgb.data());
    image.magick("PNG8");
    Magick::Blob blob;
    image.write(&blob);
    const std::vector<BYTE> palettePng(static_cast<const BYTE*>(blob.data()),
                                       static_cast<const BYTE*>(blob.data()) + blob.length());
    for (const DWORD version : {DWORD{34}, DWORD{53}}) {
        CTolvekDoc page;
        ReadPage(PageOfPng(palettePng, version).data, page);
        CGraphicObject* picture = FirstPicture(page);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->GetBitsPerPixel(), 8) << version;
        const std::vector<BYTE> written = StoredPng(WritePage(page));
        if (version < 35)
            EXPECT_EQ(written, Encoded(picture->GetDIB())) << version;
        else
            EXPECT_EQ(written, palettePng) << version;
    }
}

} // namespace
