/*
 * Writes pictures from a page into a temporary folder and reads the files back to check their
 * format, size and transparency, then checks failed writes, loading and the HTML around a picture.
 * Pictures made through Add belong to the page, which the fixture empties after each test. Export
 * passes a name without an extension and learns from the changed name which format was chosen, or
 * that nothing was written. The format depends on the picture, the project's PNG switch and the
 * page kind, so the order in which a test changes these matters.
 */
#include "ExportTestSupport.h"
#include "PictureTestSupport.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/SoundObject.h"

#include "platform/gfx/PngPalette.h"
#include "tests/platform/core/FailingWrites.h"
#include "tests/platform/gfx/PicTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace modeltest;
using namespace exporttest;
using namespace picturetest;
namespace fs = std::filesystem;

namespace {
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class PngProject : public FakeProject {
public:
    // This is read at each call, so a test can switch it between two exports of the same picture.
    BOOL png = FALSE;
    BOOL GetUsePNG() const override { return png; }
};

// A page in a project whose PNG switch the test sets, and a folder to export into.
class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override { m_page.SetSiteDoc(&m_project); }
    // The objects are deleted while the page still has its project, and m_project is declared
    // before m_page so that it outlives it.
    void TearDown() override {
        m_page.DeleteAllObjects();
        m_page.SetSiteDoc(nullptr);
    }
    // The page holds the object, so the pointer returned is good only until DeleteAllObjects. The
    // check is an EXPECT because ASSERT works only in functions that return void.
    CGraphicObject* Add(const CRect& rect, CPackedDIB dib) {
        auto* picture = new CGraphicObject(rect);
        EXPECT_EQ(picture->SetImageFromDIB(std::move(dib)), 0);
        m_page.InsertObject(picture);
        return picture;
    }
    // Exports the picture as "GOIM001" and answers the file's name, or empty when none was written.
    std::string Export(CGraphicObject& picture, BOOL resample) {
        // ExportImage changes both strings: the folder becomes the full path of the file, and the
        // name gains its extension, as in GOIM001.JPG. An unchanged name is the sign that nothing
        // was written.
        CString folder = m_folder.Path().c_str();
        CString name = "GOIM001";
        picture.ExportImage(folder, name, resample);
        if (name == "GOIM001")
            return "";
        EXPECT_EQ(folder, (m_folder.Path() + "/" + name.str()).c_str());
        EXPECT_TRUE(fs::exists(folder.str()));
        return name.str();
    }

    PngProject m_project;
    CTolvekDoc m_page;
    TestFolder m_folder;
};

CPackedDIB Photo(int w, int h) {
    return MakeDib24(w, h, [](int x, int y) { return RGB(x * 7 % 256, y * 11 % 256, (x + y) * 5 % 256); });
}

CPackedDIB HalfWhite(int w, int h) {
    // For a width of 2 or more the top left pixel is white, which the transparency checks on pixel
    // 0 rely on.
    return MakeDib24(w, h, [w](int x, int) { return x < w / 2 ? kWhite : kRed; });
}

// The build writes each picture over the one the last build left; a write that fails half way keeps it.
TEST_F(PictureFiles, AFailedWriteKeepsThePreviousPicture) {
    CGraphicObject* photo = Add(CRect(0, 0, 200, 100), Photo(200, 100));
    ASSERT_EQ(Export(*photo, FALSE), "GOIM001.JPG");
    const std::string before = ReadText(m_folder / "GOIM001.JPG");
    // The picture has to be well above the 256 bytes allowed below, so that the second write is
    // sure to break off part way.
    ASSERT_GT(before.size(), 1024u);
    {
        failtest::ScopedFileSizeLimit limit(256);
        EXPECT_THROW(Export(*photo, FALSE), CFileException);
    }
    EXPECT_TRUE(ReadText(m_folder / "GOIM001.JPG") == before) << "the previous picture changed";
    // A single entry in the folder shows that the broken write left no partial file beside the
    // picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), fs::directory_iterator()), 1);
}

TEST_F(PictureFiles, TheFormatFollowsTransparencyDepthSettingAndPage) {
    // A transparent photograph: GIF with its transparent colour unless the site publishes PNG.
    CGraphicObject* transparent = Add(CRect(0, 0, 8, 4), HalfWhite(8, 4));
    transparent->SetTransparency(1);
    transparent->SetTransparentColor(kWhite);
    std::string name = Export(*transparent, FALSE);
    ASSERT_EQ(name, "GOIM001.GIF");
    PicFacts gif = ReadWithPicTool("gif", m_folder / name);
    ASSERT_EQ(gif.count("error"), 0u);
    const int index = FactInt(gif, "transparent");
    // The index is about to be used as a position in the palette, so a negative one has to stop
    // the test first.
    ASSERT_GE(index, 0);
    EXPECT_EQ(gif.at("palette").at(static_cast<size_t>(index)), "ffffff");
    EXPECT_EQ(gif.at("pixels").at(0), std::to_string(index));

    m_project.png = TRUE;
    name = Export(*transparent, FALSE);
    ASSERT_EQ(name, "GOIM001.PNG");
    PicFacts png = ReadWithPicTool("png", m_folder / name);
    ASSERT_EQ(png.count("error"), 0u);
    // Colour type 3 is a palette PNG, in which tRNS holds one opacity per palette entry; the 0
    // found for white below means fully transparent.
    EXPECT_EQ(FactInt(png, "ctype"), 3);
    ASSERT_EQ(png.count("trns"), 1u);
    const int white = FactInt(png, "pixels", 0);
    EXPECT_EQ(png.at("palette").at(static_cast<size_t>(white)), "ffffff");
    EXPECT_EQ(FactInt(png, "trns", static_cast<size_t>(white)), 0);

    // An opaque photograph is a JPEG; the output format overrides the choice.
    CGraphicObject* photo = Add(CRect(0, 0, 20, 10), Photo(20, 10));
    // The PNG switch is still on here, so this also shows that it does not affect an opaque
    // picture.
    EXPECT_EQ(Export(*photo, FALSE), "GOIM001.JPG");
    imaging::FileInfo info;
    ASSERT_EQ(CImageBitmap::GetFileInfo((m_folder / "GOIM001.JPG").c_str(), &info), imaging::kSuccess);
    EXPECT_EQ(info.format, imaging::kFormatJpeg);
    // Format 2 gives a GIF and 1 a JPEG, even for the transparent picture further down; with 5 no
    // file is written.
    photo->SetOutputFormat(2);
    EXPECT_EQ(Export(*photo, FALSE), "GOIM001.GIF");
    transparent->SetOutputFormat(1);
    EXPECT_EQ(Export(*transparent, FALSE), "GOIM001.JPG");
    photo->SetOutputFormat(5);
    EXPECT_EQ(Export(*photo, FALSE), "");

    // On a gallery page pictures are PNG files with their colours kept, never resampled.
    m_page.SetPageKind(1);
    photo->SetRect(CRect(0, 0, 10, 5));
    EXPECT_EQ(Export(*photo, TRUE), "GOIM001.PNG");
    png = ReadWithPicTool("png", m_folder / "GOIM001.PNG");
    EXPECT_EQ(FactInt(png, "ctype"), 2);
    EXPECT_EQ(FactInt(png, "width"), 20);

    // An object without width writes nothing.
    photo->SetRect(CRect(0, 0, 0, 5));
    EXPECT_EQ(Export(*photo, TRUE), "");
}

TEST_F(PictureFiles, PicturesShownSmallerAreResampled) {
    CGraphicObject* picture = Add(CRect(0, 0, 40, 40), Photo(40, 40));
    picture->SetOutputFormat(2);
    // The frame is made smaller after the image is set, so 40 x 40 pixels are shown at 10 x 10 and
    // the file must be 10 wide.
    picture->SetRect(CRect(0, 0, 10, 10));
    ASSERT_EQ(Export(*picture, TRUE), "GOIM001.GIF");
    EXPECT_EQ(FactInt(ReadWithPicTool("gif", m_folder / "GOIM001.GIF"), "image", 0), 10);
    // Shown larger than it is: written at its own size.
    picture->SetRect(CRect(0, 0, 80, 80));
    ASSERT_EQ(Export(*picture, TRUE), "GOIM001.GIF");
    EXPECT_EQ(FactInt(ReadWithPicTool("gif", m_folder / "GOIM001.GIF"), "image", 0), 40);
}

TEST_F(PictureFiles, JpegQualityFollowsTheLevel) {
    CGraphicObject* picture = Add(CRect(0, 0, 4, 4), Photo(4, 4));
    // A smaller number means a better picture. Level 0 gives 2 and the middle rows give 31 per
    // level, so 4 gives 124, but 8 gives 255 rather than 248.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 31}, {4, 124}, {7, 217}, {8, 255}};
    for (auto [level, quality] : cases) {
        picture->SetCompression(level);
        EXPECT_EQ(picture->GetJpegQuality(), quality) << level;
    }
    // While the page prints, pictures are written at their best.
    DrawingView view;
    view.printing = TRUE;
    m_page.AddView(&view);
    EXPECT_EQ(picture->GetJpegQuality(), 2);
    m_page.RemoveView(&view);
}

TEST_F(PictureFiles, ANamedPictureThatCannotBeWrittenIsAFileError) {
    CGraphicObject* picture = Add(CRect(0, 0, 4, 4), Photo(4, 4));
    // Neither of these two folders exists, so the file cannot be created. That must raise an
    // exception, because an unchanged name would look like a picture that was not due.
    CString folder = (m_folder.Path() + "/missing/folder").c_str();
    CString name = "GOIM002";
    EXPECT_THROW(picture->ExportImage(folder, name, FALSE), CFileException);
    CString again = m_folder.Path().c_str();
    CString none = "X";
    // With no bitmap to write, the exception is of the memory kind, which tells this case apart
    // from a failed file.
    EXPECT_THROW(picture->WriteImageFile(nullptr, again, none, FALSE), CMemoryException);
}

TEST_F(PictureFiles, LoadingAPngTakesItsTransparentPaletteEntry) {
    CImageBitmap source;
    ASSERT_EQ(source.FromDIB(HalfWhite(6, 2)), imaging::kSuccess);
    ASSERT_EQ(source.ReduceTo8Bits(FALSE, FALSE), imaging::kSuccess);
    const std::string opaque = m_folder / "opaque.png";
    const std::string clear = m_folder / "clear.png";
    // Both files are saved from the same 8-bit image and only clear.png is then rewritten, so any
    // difference in what LoadFile reports comes from the transparent entry.
    ASSERT_EQ(source.SaveFile(opaque.c_str(), imaging::kFormatPng, 0, 0), imaging::kSuccess);
    ASSERT_EQ(source.SaveFile(clear.c_str(), imaging::kFormatPng, 0, 0), imaging::kSuccess);
    ASSERT_EQ(RewritePalettePng(clear.c_str(), kWhite), 0);

    CGraphicObject picture(CRect(5, 5, 6, 6));
    ASSERT_TRUE(picture.LoadFile(clear.c_str(), 0));
    EXPECT_EQ(picture.GetImageKind(), CGraphicObject::dibImage);
    // The top left corner stays and the size becomes that of the picture, 6 x 2, so the right edge
    // is 5 + 6 = 11 and the bottom 5 + 2 = 7.
    EXPECT_EQ(picture.GetRect(), CRect(5, 5, 11, 7));
    EXPECT_EQ(picture.GetTransparency(), 1);
    EXPECT_EQ(picture.GetTransparentColor(), kWhite);
    // Loading into the same object shows that the transparency taken from the first file is
    // cleared again.
    ASSERT_TRUE(picture.LoadFile(opaque.c_str(), 0));
    EXPECT_EQ(picture.GetTransparency(), 0);
    // A file that cannot be read leaves the picture the object had.
    EXPECT_FALSE(picture.LoadFile((m_folder / "none.png").c_str(), 0));
    EXPECT_EQ(picture.GetNativeSize(), CSize(6, 2));
}

TEST_F(PictureFiles, ThePictureHtmlNamesItsFileItsMapAndItsAnchors) {
    CGraphicObject* picture = Add(CRect(10, 20, 50, 40), Photo(40, 20));
    picture->SetOutputFormat(2);
    picture->SetAltText("A \"photo\"");
    picture->SetHtmlInsideTag("class=\"pic\"");
    auto* area = new CDrawRect(CRect(0, 0, 10, 10));
    auto* link = new CHyperLink;
    link->SetName("Home");
    link->SetURL("http://example.com/");
    area->SetLink(link);
    ASSERT_TRUE(picture->AttachArea(area));
    auto* spot = new CDrawRect(CRect(0, 5, 4, 9));
    auto* anchor = new CHyperLink;
    anchor->SetKind(CHyperLink::ANCHOR);
    anchor->SetName("spot");
    spot->SetAnchor(anchor);
    ASSERT_TRUE(picture->AttachArea(spot));
    // The name is needed twice below, in MAP and in USEMAP; the two must agree or a browser will
    // not connect the areas with the picture.
    const CString mapName = picture->GetLinkMap()->GetName();

    ResetHtmlIndent();
    const std::string html = Written([&](CTextOutStream& out) {
        // The number 3 becomes GOIM003. The file goes into the folder given, while Home/ is only
        // put before its name in the HTML.
        picture->WriteTableCellContents(out, m_folder.Path().c_str(), "Home/", 3, "");
    });
    EXPECT_TRUE(fs::exists(m_folder / "GOIM003.GIF"));
    EXPECT_NE(html.find("<MAP NAME=\"" + mapName.str() + "\">\r\n"), std::string::npos) << html;
    EXPECT_NE(html.find("<AREA SHAPE=\"RECT\" COORDS=\"0,0,10,10\" HREF=\"http://example.com/\">"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<IMG SRC=\"Home/GOIM003.GIF\""), std::string::npos) << html;
    EXPECT_NE(html.find("WIDTH=40 HEIGHT=20"), std::string::npos) << html;
    EXPECT_NE(html.find("ALT=\"A &#34;photo&#34;\""), std::string::npos) << html;
    EXPECT_NE(html.find("USEMAP=\"#" + mapName.str() + "\" class=\"pic\">"), std::string::npos) << html;
    EXPECT_NE(html.find("NAME=\"spot\""), std::string::npos) << html; // the anchor row beside the picture
    EXPECT_LT(html.find("<MAP"), html.find("<IMG"));
    EXPECT_EQ(picture->GetLinkMap()->GetAreaDocument().GetAnchorRowCount(), 0);

    // A shared picture names the shared file; a map with only sounds writes no USEMAP.
    picture->GetLinkMap()->GetAreaDocument().DeleteAllObjects();
    // The areas with the link and the anchor are gone, so this sound is all the map holds; the
    // output then has an onclick handler and no USEMAP.
    auto* sounding = new CDrawRect(CRect(0, 0, 5, 5));
    sounding->SetSound(new CSoundObject);
    ASSERT_TRUE(picture->AttachArea(sounding));
    auto* record = new CNamedRect;
    record->SetName("Home/IMAG000.GIF");
    m_page.GetLayoutRows().Add(record);
    // Index 0 picks the record just added, whose name becomes the image source. The number 4
    // passed below then produces no GOIM004.GIF.
    picture->SetSharedIndex(0);
    const std::string shared = Written([&](CTextOutStream& out) {
        picture->WriteDHTMLObjectContents(out, m_folder.Path().c_str(), "Home/", 4, "");
    });
    EXPECT_NE(shared.find("<IMG SRC=\"Home/IMAG000.GIF\""), std::string::npos) << shared;
    EXPECT_EQ(shared.find("USEMAP"), std::string::npos) << shared;
    EXPECT_NE(shared.find("onclick=\"return playAudioClip("), std::string::npos) << shared;
    EXPECT_FALSE(fs::exists(m_folder / "GOIM004.GIF"));
    m_page.ClearSharedPictures();
}

} // namespace
