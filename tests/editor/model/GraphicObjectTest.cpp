/*
 * Checks the picture object: the forms it holds pixels in, comparing, cloning, hue, transparent
 * drawing, merging, its record in a page file and the copy it draws from on a 256-colour screen.
 * Pictures of a few pixels in known colours let results be compared pixel by pixel. The record
 * tests build page bytes by hand, read them into a page and, for damaged pictures, write the page
 * again and compare all bytes. Messages go to scripted prompts, where they can be counted. A
 * picture held by a unique_ptr is taken out of its page before the test ends, so that page and
 * pointer do not both keep it.
 */
#include "ModelTestSupport.h"
#include "PageRecordBytes.h"
#include "PictureTestSupport.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"
#include "tests/platform/gfx/PicTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

using namespace modeltest;
using namespace pagebytes;
using namespace picturetest;

namespace {
// RGB puts red in the lowest byte, so kRed is 0x000000FF, while the pixel bytes of a 24-bit DIB
// run blue, green, red. Comparing against these constants catches a swapped channel.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Three columns red, green, blue over two rows, the second darker.
CPackedDIB Stripes() {
    // Row 0 is the top one. Halving is integer division, 255 / 2 = 127, which appears as 7f in the
    // PNG test. Six different pixels reveal any flip or shift.
    return MakeDib24(3, 2, [](int x, int y) {
        const COLORREF c = x == 0 ? kRed : x == 1 ? kGreen : kBlue;
        return y == 0 ? c : RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2);
    });
}

// Takes the DIB by value so that callers can pass a temporary or keep their own copy. It uses
// EXPECT because ASSERT returns without a value and can't be used in a function that returns one.
std::unique_ptr<CGraphicObject> PictureAt(const CRect& rect, CPackedDIB dib) {
    auto picture = std::make_unique<CGraphicObject>(rect);
    EXPECT_EQ(picture->SetImageFromDIB(std::move(dib)), 0);
    return picture;
}

class Pictures : public ::testing::Test {
protected:
    // Must stay declared before m_scope, which holds its address: members are destroyed in reverse
    // order, so the scope ends while the prompts still exist.
    CScriptedPrompts m_prompts;
    CScopedPrompts m_scope{&m_prompts};
};

// The property sheet of a picture is named by a string the table must hold.
TEST(PictureObject, ItsPropertiesTitleIsInTheStringTable) {
    CGraphicObject picture;
    EXPECT_EQ(LoadStringById(picture.GetPropertiesTitleId()), "Graphic Object Properties");
}

// Sends one picture through the forms DIB, imaging bitmap, device bitmap and back to DIB; each
// conversion returns 0 on success and replaces the form held before.
TEST_F(Pictures, EveryStorageFormKeepsThePixels) {
    const CPackedDIB original = Stripes();
    auto picture = PictureAt(CRect(10, 10, 99, 99), original);
    EXPECT_EQ(picture->GetImageKind(), CGraphicObject::dibImage);
    EXPECT_EQ(picture->GetRect(), CRect(10, 10, 13, 12)); // sized to the picture
    EXPECT_EQ(picture->GetBitsPerPixel(), 24);

    ASSERT_EQ(picture->ConvertToImage(), 0);
    EXPECT_EQ(picture->GetImageKind(), CGraphicObject::imagingBitmap);
    // GetPixelColor takes the row first and then the column, unlike DibPixel below. (1, 2) is the
    // second row's third column, blue halved to 127.
    EXPECT_EQ(picture->GetImage()->GetPixelColor(0, 1), kGreen);
    EXPECT_EQ(picture->GetImage()->GetPixelColor(1, 2), RGB(0, 0, 127));
    ASSERT_EQ(picture->ConvertToDDB(), 0);
    EXPECT_EQ(picture->GetImageKind(), CGraphicObject::deviceBitmap);
    EXPECT_EQ(picture->GetNativeSize(), CSize(3, 2));
    ASSERT_EQ(picture->ConvertToDIB(), 0);
    EXPECT_EQ(picture->GetImageKind(), CGraphicObject::dibImage);
    const CPackedDIB back = picture->GetDIB();
    // Compares colours instead of the whole DIBs, so a header that changed on the way through the
    // device bitmap would not matter.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(DibPixel(back, x, y), DibPixel(original, x, y)) << x << "," << y;
    EXPECT_EQ(picture->ConvertStorage(7), 0); // no such form: nothing happens
    EXPECT_EQ(picture->GetImageKind(), CGraphicObject::dibImage);

    // A picture the holder refuses leaves the object without one.
    CGraphicObject refused;
    // A return of 1 means the picture was refused.
    EXPECT_EQ(refused.SetImageFromDIB(CPackedDIB(10, 0)), 1);
    EXPECT_FALSE(refused.HasImage());
}

TEST_F(Pictures, FreeingThePictureBringsBackItsDefaults) {
    auto picture = PictureAt(CRect(0, 0, 5, 5), Stripes());
    // The settings are first moved off their defaults; otherwise the checks after FreeImage would
    // pass even if it reset nothing.
    picture->SetCompression(6);
    picture->SetOutputFormat(2);
    picture->SetTransparency(1);
    picture->SetContentType(0x0D02, 2);
    picture->FreeImage();
    EXPECT_FALSE(picture->HasImage());
    EXPECT_EQ(picture->GetCompression(), 1);
    EXPECT_EQ(picture->GetOutputFormat(), 0);
    EXPECT_EQ(picture->GetTransparency(), 0);
    EXPECT_EQ(picture->GetContentType(), CContentType(0, 0));
    EXPECT_EQ(picture->GetNativeSize(), CSize(0, 0));
}

TEST_F(Pictures, AttachedPicturesSizeTheObjectAndBringTheirTransparency) {
    // Handed over to the object by AttachImage, so the test does not delete it.
    auto* image = new CImageBitmap;
    ASSERT_EQ(image->FromDIB(Stripes()), imaging::kSuccess);
    image->SetTransparent(TRUE);
    image->SetTransparentColor(kBlue);
    // Dragged to negative coordinates and mirrored: the mirroring stays, the object comes back to 0.
    CGraphicObject picture(CRect(20, -5, 10, 30));
    ASSERT_EQ(picture.AttachImage(image), 0);
    // The picture is 3 x 2. The smaller x, 10, stays and the mirrored left edge becomes 10 + 3 =
    // 13; the top moves from -5 to 0 and the bottom to 0 + 2 = 2.
    EXPECT_EQ(picture.GetRect(), CRect(13, 0, 10, 2));
    EXPECT_EQ(picture.GetTransparency(), 1);
    EXPECT_EQ(picture.GetTransparentColor(), kBlue);
    // It was attached as an imaging bitmap but ends up held as a DIB.
    EXPECT_EQ(picture.GetImageKind(), CGraphicObject::dibImage);
    // Attaching null reports failure and also drops the picture held so far.
    EXPECT_EQ(picture.AttachImage(nullptr), 1);
    EXPECT_FALSE(picture.HasImage());
}

// A button composes its picture while it is exported.
class ComposedPicture : public CGraphicObject {
public:
    using CGraphicObject::CGraphicObject;
    // The stored pixels of such an object are not what gets exported, so equal bytes must not make
    // it the same image as another.
    BOOL HasComposedImage() const override { return TRUE; }
};

// Two objects judged the same could share one picture, so whatever changes the look must make them
// differ, while position and output format do not count.
TEST_F(Pictures, TheSamePictureIsTheSameBytesTransparencyAndLevel) {
    auto a = PictureAt(CRect(0, 0, 3, 2), Stripes());
    auto make = [](const std::function<void(CGraphicObject&)>& change) {
        // Placed and sized unlike a, which shows that the rectangle has no part in the comparison.
        auto b = PictureAt(CRect(50, 50, 60, 60), Stripes());
        change(*b);
        return b;
    };
    // The form counts as well: after ConvertToImage the pixels are the same, yet the answer is no,
    // because the two are no longer both DIBs.
    const struct {
        const char* what;
        std::function<void(CGraphicObject&)> change;
        BOOL same;
    } cases[] = {
        {"identical, shown elsewhere", [](CGraphicObject&) {}, TRUE},
        {"another output format", [](CGraphicObject& b) { b.SetOutputFormat(2); }, TRUE},
        {"another JPEG level", [](CGraphicObject& b) { b.SetCompression(3); }, FALSE},
        {"transparent", [](CGraphicObject& b) { b.SetTransparency(1); }, FALSE},
        {"other pixels", [](CGraphicObject& b) { b.SetImageFromDIB(SolidDib(3, 2, kRed)); }, FALSE},
        {"held as imaging picture", [](CGraphicObject& b) { b.ConvertToImage(); }, FALSE},
        {"no picture", [](CGraphicObject& b) { b.FreeImage(); }, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(a->IsSameImage(make(c.change).get()), c.same) << c.what;

    // Both transparent: the transparent colours must agree too.
    a->SetTransparency(1);
    // Both keep the default transparent colour at first, so they match until one of them is
    // changed.
    auto b = make([](CGraphicObject& b) { b.SetTransparency(1); });
    EXPECT_TRUE(a->IsSameImage(b.get()));
    b->SetTransparentColor(kRed);
    EXPECT_FALSE(a->IsSameImage(b.get()));

    // Same pixels and transparency as a, so what remains to tell them apart is HasComposedImage.
    ComposedPicture button(CRect(0, 0, 3, 2));
    button.SetImageFromDIB(Stripes());
    button.SetTransparency(1);
    EXPECT_FALSE(a->IsSameImage(&button));
    CTolvekObj plain(CRect(0, 0, 3, 2));
    EXPECT_FALSE(a->IsSameImage(&plain));
    CGraphicObject empty1, empty2;
    // Two objects without a picture are the same, whereas one with and one without are not, as the
    // last case of the table shows.
    EXPECT_TRUE(empty1.IsSameImage(&empty2));
}

TEST_F(Pictures, CopiesKeepThePictureAndGetTheirOwnName) {
    CTolvekDoc page;
    auto picture = PictureAt(CRect(5, 5, 8, 7), Stripes());
    picture->SetCompression(4);
    auto* anchor = new CHyperLink;
    anchor->SetKind(CHyperLink::ANCHOR);
    anchor->SetName("here");
    picture->SetAnchor(anchor);
    page.InsertObject(picture.get());

    // Clone(TRUE) is an exact duplicate with name and anchor; Clone(FALSE) below gets a fresh name
    // and loses the anchor. The caller owns either result.
    std::unique_ptr<CTolvekObj> same(picture->Clone(TRUE));
    EXPECT_EQ(same->GetName(), picture->GetName());
    EXPECT_EQ(same->GetAnchorName(), "here");
    auto* copy = DYNAMIC_DOWNCAST(CGraphicObject, same.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetImageKind(), CGraphicObject::dibImage);
    EXPECT_EQ(copy->GetDIB(), picture->GetDIB());
    EXPECT_EQ(copy->GetCompression(), 4);

    std::unique_ptr<CTolvekObj> renamed(picture->Clone(FALSE));
    EXPECT_EQ(renamed->GetName().Left(6), "SGROBJ");
    EXPECT_NE(renamed->GetName(), picture->GetName());
    // Anchor names stay unique: the copy goes without, the original keeps its anchor.
    EXPECT_FALSE(renamed->HasAnchor());
    EXPECT_EQ(picture->GetAnchorName(), "here");
    // The page was declared before the picture and so is destroyed after it; left inside, the
    // picture would be a dangling pointer in the page.
    page.RemoveObject(picture.get());
}

TEST_F(Pictures, HueTurnsThePictureOnlyWhenAskedTo) {
    auto picture = PictureAt(CRect(0, 0, 3, 2), SolidDib(3, 2, kRed));
    const CPackedDIB before = picture->GetDIB();

    // Drawing turned leaves the picture as it was.
    CBitmapDC dc(10, 10);
    // The drawing hue is offset by 360: 480 - 360 = 120 degrees turns red to green, and 360 below
    // means no turn. ChangeHue takes the signed angle itself.
    picture->DrawHueShifted(&dc, CRect(0, 0, 3, 2), FALSE, 480); // 480 = 120 degrees
    const COLORREF turned = dc.GetPixel(1, 1);
    // Limits instead of exact values leave room for rounding in the colour conversion.
    EXPECT_GT(GetGValue(turned), 200);
    EXPECT_LT(GetRValue(turned), 50);
    EXPECT_EQ(picture->GetDIB(), before);
    // Drawn at a different place, so the pixel checked can't be left over from the first drawing.
    picture->DrawHueShifted(&dc, CRect(4, 4, 7, 6), FALSE, 360);
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);

    picture->ChangeHue(0);
    EXPECT_EQ(picture->GetDIB(), before);
    picture->ChangeHue(-120); // red to blue
    EXPECT_EQ(picture->GetImageKind(), CGraphicObject::dibImage);
    const COLORREF blue = DibPixel(picture->GetDIB(), 0, 0);
    EXPECT_GT(GetBValue(blue), 200);
    EXPECT_LT(GetRValue(blue), 50);
}

TEST_F(Pictures, TransparentPicturesLeaveTheirColourOut) {
    // Left column white (the transparent colour), the rest red.
    auto picture =
        PictureAt(CRect(0, 0, 4, 4), MakeDib24(4, 4, [](int x, int) { return x == 0 ? kWhite : kRed; }));
    picture->SetTransparency(1);
    picture->SetTransparentColor(kWhite);
    CTolvekDoc page;
    page.InsertObject(picture.get());
    // The blue ground is neither of the picture's colours, so a pixel that was skipped can be told
    // from one that was painted.
    CBitmapDC dc(4, 4, kBlue);
    picture->Draw(&dc, nullptr, TRUE);
    EXPECT_EQ(dc.GetPixel(0, 2), kBlue);
    EXPECT_EQ(dc.GetPixel(2, 2), kRed);
    // Without transparent drawing the whole picture is painted.
    picture->Draw(&dc, nullptr, FALSE);
    EXPECT_EQ(dc.GetPixel(0, 2), kWhite);
    page.RemoveObject(picture.get());
}

TEST_F(Pictures, MergingDrawsTheSecondOverTheFirstAndKeepsWhatBothCarry) {
    CTolvekDoc page;
    auto under = PictureAt(CRect(0, 0, 4, 4), SolidDib(4, 4, kRed));
    auto* link = new CHyperLink;
    link->SetName("Home");
    link->SetURL("http://example.com/");
    under->SetLink(link);
    under->SetHtmlBeforeObject("<b>");
    // The one on top has a white, transparent left half and a sound.
    auto over =
        PictureAt(CRect(2, 2, 6, 6), MakeDib24(4, 4, [](int x, int) { return x < 2 ? kWhite : kGreen; }));
    over->SetTransparency(1);
    over->SetTransparentColor(kWhite);
    over->SetSound(new CSoundObject);
    over->SetHtmlBeforeObject("<i>");
    page.InsertObject(under.get());
    page.InsertObject(over.get());

    // With nothing to merge there is no result, and under stays as it was.
    EXPECT_EQ(under->MergeWith(nullptr), nullptr);
    std::unique_ptr<CTolvekObj> merged(under->MergeWith(over.get()));
    auto* result = DYNAMIC_DOWNCAST(CGraphicObject, merged.get());
    ASSERT_NE(result, nullptr);
    // The result covers the union of (0,0)-(4,4) and (2,2)-(6,6), so two of its corners belong to
    // neither picture. That is why it has to be transparent even where no source was.
    EXPECT_EQ(result->GetRect(), CRect(0, 0, 6, 6));
    EXPECT_EQ(result->GetDocument(), &page);
    EXPECT_EQ(result->GetTransparency(), 1);
    const CPackedDIB dib = result->GetDIB();
    // The union starts at 0,0, so merged pixels equal page positions. Pixel (3, 3) is column 3 - 2
    // = 1 of the upper picture, in its transparent half; (5, 5) is its column 3, which is green.
    EXPECT_EQ(DibPixel(dib, 1, 1), kRed);   // only the lower picture
    EXPECT_EQ(DibPixel(dib, 3, 3), kRed);   // the upper one's transparent half
    EXPECT_EQ(DibPixel(dib, 5, 5), kGreen); // the upper one
    EXPECT_EQ(DibPixel(dib, 0, 5), kWhite); // neither: the background colour
    // The link and the sound became areas of the merged picture's map, each at its object's place.
    ASSERT_TRUE(result->HasLinkMap());
    const CObList& areas = result->GetLinkMap()->GetAreas();
    ASSERT_EQ(areas.GetCount(), 2);
    // The area of the upper object comes first in the list, so its sound is at the head and the
    // lower one's link at the tail.
    auto* soundArea = static_cast<CTolvekObj*>(areas.GetHead());
    auto* linkArea = static_cast<CTolvekObj*>(areas.GetTail());
    EXPECT_TRUE(soundArea->HasSound());
    EXPECT_EQ(soundArea->GetRect(), CRect(2, 2, 6, 6));
    EXPECT_EQ(linkArea->GetLinkHref(0), "http://example.com/");
    EXPECT_EQ(linkArea->GetRect(), CRect(0, 0, 4, 4));
    // The HTML of the lower object comes before that of the upper one.
    EXPECT_EQ(result->GetHtmlBeforeObject(), "<b><i>");
    page.RemoveObject(under.get());
    page.RemoveObject(over.get());
}

// The picture record -------------------------------------------------------------------------------------

TEST_F(Pictures, APagePictureIsStoredAsPngThatAnotherReaderDecodes) {
    CTolvekDoc page;
    page.SetTitle("Gallery");
    // Allocated with new and left in the page, unlike the pictures of the tests above, which are
    // removed again.
    auto* picture = new CGraphicObject(CRect(10, 10, 20, 20));
    ASSERT_EQ(picture->SetImageFromDIB(Stripes()), 0);
    page.InsertObject(picture);
    const std::vector<BYTE> written = WritePage(page);
    EXPECT_EQ(picture->GetImageKind(), CGraphicObject::dibImage); // writing leaves the form as it was

    // Cuts the PNG out of the page's bytes; the result is empty if the page holds none, which the
    // gallery check below relies on.
    const std::vector<BYTE> png = StoredPng(written);
    ASSERT_FALSE(png.empty());
    TempFolder folder;
    const std::string path = folder.File("stored.png");
    // The stream is a temporary closed at the end of the statement, so the file is complete before
    // the other reader opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const PicFacts facts = ReadWithPicTool("png", path);
    // The message is evaluated on failure alone, so at() does not throw when there is no error
    // entry.
    ASSERT_EQ(facts.count("error"), 0u) << facts.at("error")[0];
    EXPECT_EQ(FactInt(facts, "width"), 3);
    EXPECT_EQ(FactInt(facts, "height"), 2);
    EXPECT_EQ(facts.at("pixels"),
              (std::vector<std::string>{"ff0000", "00ff00", "0000ff", "7f0000", "007f00", "00007f"}));

    // Read back, the picture is a DIB again with the same pixels.
    CTolvekDoc read;
    ReadPage(written, read);
    auto* back = DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(read, 0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetImageKind(), CGraphicObject::dibImage);
    // Whole DIBs are compared here, header included, so the depth of 24 bits must survive the PNG
    // too.
    EXPECT_EQ(back->GetDIB(), picture->GetDIB());

    // A gallery page keeps the DIB form in its file.
    page.SetPageKind(1);
    // With page kind 1 the same picture is written without a PNG, yet must read back equal.
    const std::vector<BYTE> gallery = WritePage(page);
    EXPECT_TRUE(StoredPng(gallery).empty());
    CTolvekDoc galleryRead;
    ReadPage(gallery, galleryRead);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(galleryRead, 0))->GetDIB(), picture->GetDIB());
}

// Builds a page record with the picture first and a plain object named AFTER behind it. A reader
// that takes too many or too few bytes for the picture would not find that name.
PageFields PageWithPicture(DWORD version, PictureFields picture, ObjectFields object = {}) {
    PageFields page;
    page.version = version;
    page.name = "Pets";
    // The page as large as its objects reach, as a page that was read writes itself.
    page.pageX = 110, page.pageY = 70;
    page.background.r = 110, page.background.b = 70;
    object.name = "SGROBJ1";
    page.objects.push_back(PictureObject(object, picture));
    ObjectFields after;
    after.name = "AFTER";
    after.l = 0, after.t = 0, after.r = 20, after.b = 20;
    page.objects.push_back(BaseObject(after));
    return page;
}

TEST_F(Pictures, APictureThatCannotBeDecodedIsAGreyBoxAndIsWrittenBackUnchanged) {
    PictureFields broken;
    // In these records kind 1 is a device bitmap, 2 a DIB and 3 a PNG.
    broken.kind = 3;
    // Begins with the first four bytes of a PNG signature and then departs from it, so decoding
    // must fail.
    const std::vector<BYTE> junk = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    broken.data = PngRecord(junk);
    // Differs from the default level of 1, so finding 5 later proves that it came from the record.
    broken.jpegLevel = 5;
    ObjectFields object; // 100 x 50
    const Bytes fixture = PageRecord(PageWithPicture(53, broken, object));

    CTolvekDoc page;
    ReadPage(fixture.data, page);
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(
        m_prompts.Asked()[0].text,
        "Error Reading a Graphic:\nUnable to retrieve a corrupted graphic for the page: \"Pets\".\nA gray "
        "box will appear in its place.");
    auto* picture = DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(page, 0));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->HasUndecodedPicture());
    // No size can be had from the broken data, so the box takes the object's own 100 x 50.
    EXPECT_EQ(picture->GetNativeSize(), CSize(100, 50));
    EXPECT_EQ(DibPixel(picture->GetDIB(), 10, 10), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(picture->GetCompression(), 5);
    EXPECT_EQ(ObjectAt(page, 1)->GetName(), "AFTER"); // the rest of the page reads normally

    // Saving writes the stored bytes back, so nothing is lost; a copy does not ask again.
    EXPECT_EQ(WritePage(page), fixture.data);
    std::unique_ptr<CTolvekObj> copy(picture->Clone(TRUE));
    EXPECT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CGraphicObject, copy.get())->HasUndecodedPicture());

    // Once the user gives the object a new picture, that one is saved.
    picture->SetDIB(Stripes());
    EXPECT_FALSE(picture->HasUndecodedPicture());
    EXPECT_FALSE(StoredPng(WritePage(page)).empty());
}

// At full size the box would have 200000 x 100000 = 20 thousand million pixels, too many to
// allocate.
TEST_F(Pictures, AHugeObjectGetsASmallerGreyBoxOfItsProportions) {
    PictureFields broken;
    broken.kind = 3;
    broken.data = PngRecord({1, 2, 3});
    ObjectFields object;
    object.l = 0, object.t = 0, object.r = 200000, object.b = 100000;
    CTolvekDoc page;
    ReadPage(PageRecord(PageWithPicture(53, broken, object)).data, page);
    auto* picture = DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(page, 0));
    ASSERT_NE(picture, nullptr);
    const CSize box = picture->GetNativeSize();
    // The cast makes the product 64 bits wide, so it can't overflow. The limit is 1048576 pixels;
    // at a ratio of 2, a box of 1448 x 724 = 1048352 would just fit.
    EXPECT_LE(static_cast<long long>(box.cx) * box.cy, 1LL << 20);
    EXPECT_NEAR(static_cast<double>(box.cx) / box.cy, 2.0, 0.01);
    // Only the grey box shrinks; the object's place on the page stays as stored.
    EXPECT_EQ(picture->GetRect(), CRect(0, 0, 200000, 100000));
}

TEST_F(Pictures, DamagedDibAndBitmapRecordsAreKeptToo) {
    // A complete DIB record whose header is not a bitmap's, and a device bitmap of 4 bits per pixel.
    Bytes notBmp;
    // The length of 20 covers the 2-byte mark and the 18 bytes after it, so the reader can find
    // the end of the record although the mark is not 0x4D42.
    notBmp.Dword(20).Word(0x1234).Raw("0123456789ABCDEFGH", 18);
    Bytes fourBits;
    // Type 0, 2 x 2, 2 bytes per row, 1 plane, 4 bits per pixel, then a size of 2 x 2 = 4 and four
    // bytes of data: consistent in itself but of a depth that is not decoded.
    fourBits.Long(0).Long(2).Long(2).Long(2).Word(1).Word(4).Dword(4).Dword(0x12345678);
    const std::pair<DWORD, Bytes> records[] = {{2, notBmp}, {1, fourBits}};
    for (const auto& [kind, data] : records) {
        PictureFields damaged;
        damaged.kind = kind;
        damaged.data = data;
        const Bytes fixture = PageRecord(PageWithPicture(53, damaged));
        CTolvekDoc page;
        ReadPage(fixture.data, page);
        auto* picture = DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(page, 0));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->HasUndecodedPicture()) << damaged.kind;
        // Equal bytes mean that the record was kept with its kind and not turned into another
        // form.
        EXPECT_EQ(WritePage(page), fixture.data) << damaged.kind;
    }
}

TEST_F(Pictures, ADeviceBitmapRecordReadsAsADib) {
    // 2 x 2 at 24 bits: rows of 6 bytes padded to 16 bits (6), top row first, blue-green-red.
    Bytes record;
    record.Long(0).Long(2).Long(2).Long(6).Word(1).Word(24).Dword(12);
    // The first row is red, green and the second blue, white. Since red and blue share column 0,
    // rows read in the wrong order would swap them.
    const BYTE bits[12] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    record.Raw(bits, sizeof bits);
    PictureFields bitmap;
    bitmap.kind = 1;
    bitmap.data = record;
    CTolvekDoc page;
    ReadPage(PageRecord(PageWithPicture(53, bitmap)).data, page);
    auto* picture = DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(page, 0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetImageKind(), CGraphicObject::dibImage);
    const CPackedDIB dib = picture->GetDIB();
    EXPECT_EQ(DibPixel(dib, 0, 0), kRed);
    EXPECT_EQ(DibPixel(dib, 1, 0), kGreen);
    EXPECT_EQ(DibPixel(dib, 0, 1), kBlue);
    EXPECT_EQ(DibPixel(dib, 1, 1), kWhite);
}

TEST_F(Pictures, OlderPictureRecordsReadWithTheirDefaults) {
    // The versions lie on both sides of each change: the level is read from 47 on and is 1 before,
    // the output format from 49 on and is 0 before.
    const struct {
        DWORD version;
        int level, format;
    } cases[] = {{16, 1, 0}, {17, 1, 0}, {46, 1, 0}, {47, 6, 0}, {48, 6, 0}, {49, 6, 2}, {53, 6, 2}};
    for (const auto& c : cases) {
        PictureFields fields;
        fields.kind = 2;
        fields.data = DibRecord(3, 2);
        // Set for all versions alike; an older record must yield the defaults instead of these
        // values.
        fields.jpegLevel = 6, fields.outputFormat = 2;
        CTolvekDoc page;
        ReadPage(PageRecord(PageWithPicture(c.version, fields)).data, page);
        auto* picture = DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(page, 0));
        ASSERT_NE(picture, nullptr) << c.version;
        EXPECT_EQ(picture->GetNativeSize(), CSize(3, 2)) << c.version;
        EXPECT_EQ(picture->GetCompression(), c.level) << c.version;
        EXPECT_EQ(picture->GetOutputFormat(), c.format) << c.version;
        // Fails if a field is read that the version does not have, because the next object would
        // then start at the wrong byte.
        EXPECT_EQ(ObjectAt(page, 1)->GetName(), "AFTER") << c.version;
    }
}

TEST_F(Pictures, AnEightBitPictureBefore35GetsItsTransparentColourResolved) {
    const std::vector<COLORREF> palette = {kRed, kGreen, kBlue, kWhite};
    // The index is 2 * y + x, so each pixel uses its own palette entry; (0, 1) is entry 2, blue.
    const CPackedDIB dib = MakeDib8(2, 2, palette, [](int x, int y) { return BYTE(2 * y + x); });
    Bytes record;
    record.Dword(static_cast<DWORD>(14 + dib.size()));
    // A bitmap file header of 14 bytes. The pixels start at 14 + 40 + 16 = 70, after the info
    // header and four palette entries of 4 bytes.
    record.Word(0x4D42).Dword(static_cast<DWORD>(14 + dib.size())).Word(0).Word(0).Dword(14 + 40 + 16);
    record.Raw(dib.data(), dib.size());
    for (DWORD version : {34u, 35u}) {
        PictureFields fields;
        fields.kind = 2;
        fields.data = record;
        ObjectFields object;
        object.transparency = 1;
        // The flag marks the value as a palette index instead of a colour.
        object.transparent = imaging::kPaletteIndexBit | 2; // palette entry 2, blue
        CTolvekDoc page;
        ReadPage(PageRecord(PageWithPicture(version, fields, object)).data, page);
        auto* picture = DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(page, 0));
        ASSERT_NE(picture, nullptr);
        // Version 34 looks the index up and stores blue; from 35 on the value is kept as written.
        EXPECT_EQ(picture->GetTransparentColor(), version < 35 ? kBlue : (imaging::kPaletteIndexBit | 2))
            << version;
        EXPECT_EQ(DibPixel(picture->GetDIB(), 0, 1), kBlue) << version;
    }
}

} // namespace

namespace {
// Switches the screen to 256 colours for a scope.
class PaletteDisplay {
public:
    // The depth is a setting shared by the whole process, so the old value is saved first. The
    // destructor puts it back even when an ASSERT leaves the test early.
    PaletteDisplay() : m_bits(CDisplaySettings::GetBitsPerPixel()) { CDisplaySettings::SetBitsPerPixel(8); }
    ~PaletteDisplay() { CDisplaySettings::SetBitsPerPixel(m_bits); }

private:
    int m_bits;
};

TEST_F(Pictures, PaletteDisplaysDrawFromAScreenDepthCopy) {
    // Red and white are web-safe colours, so the 256-colour copy keeps them exactly.
    auto picture =
        PictureAt(CRect(0, 0, 4, 4), MakeDib24(4, 4, [](int x, int) { return x < 2 ? kWhite : kRed; }));
    picture->SetTransparency(1);
    picture->SetTransparentColor(kWhite);
    // At the normal depth the picture is drawn directly and no copy is made. The memory size taken
    // next is the baseline for telling whether a copy exists.
    EXPECT_FALSE(picture->UpdateDisplayCopy());
    const DWORD plain = picture->GetMemorySize();
    {
        PaletteDisplay display;
        EXPECT_TRUE(picture->UpdateDisplayCopy());
        // The copy is counted in the memory size, which makes its presence visible from outside.
        EXPECT_GT(picture->GetMemorySize(), plain);
        CBitmapDC dc(4, 4, kBlue);
        // A hue of 0 leaves red as it is, so the colours checked below are those of the copy.
        picture->DrawHueShifted(&dc, CRect(0, 0, 4, 4), TRUE, 0);
        EXPECT_EQ(dc.GetPixel(3, 1), kRed);
        EXPECT_EQ(dc.GetPixel(0, 1), kBlue); // the transparent colour stays out
        // The copy is made again when the picture changes.
        picture->SetTransparentColor(kRed);
        // Back to the baseline: changing the transparent colour has dropped the copy, which was
        // made for the old one. A stale copy would go on leaving out white.
        EXPECT_EQ(picture->GetMemorySize(), plain);
    }
    // The block has restored the screen depth, so no copy is wanted any more and none is made.
    EXPECT_FALSE(picture->UpdateDisplayCopy());
    EXPECT_EQ(picture->GetMemorySize(), plain);
}
} // namespace
