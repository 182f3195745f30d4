// A page with every kind of picture, its background, sounds, image map and group saved to a page file
// and read back; and page files that cannot be read leave the open page as it was.

#include "ModelTestSupport.h"
#include "PageRecordBytes.h"
#include "PictureTestSupport.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/CompoundObject.h"
#include "editor/model/page/DrawPoly.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/SoundObject.h"

#include "platform/core/UserPrompts.h"
#include "tests/platform/store/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>

using namespace modeltest;
using namespace pagebytes;
using namespace picturetest;

namespace {
// The new link has no owner yet; callers pass it straight to SetLink. Its kind stays at the
// constructor's default, unlike in Anchor, which sets one.
CHyperLink* Link(const char* name, const char* url, BOOL newWindow = FALSE) {
    auto* link = new CHyperLink;
    link->SetName(name);
    link->SetURL(url);
    link->SetNewWindow(newWindow);
    return link;
}

// The names given here matter beyond the object itself: reading the saved page announces them to
// the gallery, and the round trip compares that list exactly.
CHyperLink* Anchor(const char* name) {
    auto* anchor = new CHyperLink;
    anchor->SetKind(CHyperLink::ANCHOR);
    anchor->SetName(name);
    return anchor;
}

CSoundObject* Sound(const char* path, int mode, const char* repeat) {
    auto* sound = new CSoundObject;
    // Sounds carry their bytes; the file they came from need not exist any more.
    TestFolder folder;
    // The file name becomes part of the clip, so each sound has bytes of its own. For click.wav
    // the data is the 13 bytes RIFFclick.wav, which the round trip looks for after reading.
    WriteText(folder / path, std::string("RIFF") + path);
    EXPECT_TRUE(sound->LoadFile((folder / path).c_str()));
    sound->SetPlayMode(mode);
    sound->SetRepeatCount(repeat);
    sound->SetStartAutomatically(TRUE);
    sound->SetShowAuthorInfo(TRUE);
    return sound;
}

// The pixels depend on nothing but position and seed, so a test rebuilds the expected image by
// calling this again with the same arguments. In Gradient(12, 8, 20) the pixel at (6, 3) has red
// (6 * 40 + 20) % 256 = 4, green 200 and blue 20. The seed is used unreduced as blue, so keep it
// below 256.
CPackedDIB Gradient(int w, int h, int seed) {
    return MakeDib24(
        w, h, [seed](int x, int y) { return RGB((x * 40 + seed) % 256, (y * 60 + seed) % 256, seed); });
}

// Loads the DIB first and then converts it to the wanted storage; both calls answer 0 on success.
// The checks are EXPECTs because an ASSERT cannot be used in a function that returns a value.
CGraphicObject* Picture(const CRect& at, CPackedDIB dib, int storage) {
    auto* picture = new CGraphicObject(at);
    EXPECT_EQ(picture->SetImageFromDIB(std::move(dib)), 0);
    EXPECT_EQ(picture->ConvertStorage(storage), 0);
    EXPECT_EQ(picture->GetImageKind(), storage);
    return picture;
}

// The page of every kind this file holds.
void BuildPage(CTolvekDoc& page) {
    // Two different titles: this one comes back from GetPageName, the next one from GetPageTitle.
    page.SetTitle("Everything");
    page.SetPageTitle("All kinds");
    page.SetKeywords("pictures");
    page.SetHeadHTML("<!-- head -->");
    page.SetBodyTagHTML("onload=\"x()\"");
    page.SetMetaTags("<meta name=\"k\">");
    page.SetLinkColor(RGB(1, 2, 3));

    // The tile is a local and is gone when BuildPage returns, while the page is saved later. The
    // background must not need it by then, unlike the heap objects below, which the page goes on
    // holding.
    CGraphicObject tile(CRect(0, 0, 1, 1));
    EXPECT_EQ(tile.SetImageFromDIB(Gradient(8, 6, 10)), 0);
    page.SetBackgroundPicture(&tile);
    page.GetBackground()->SetSound(Sound("bells.wav", CSoundObject::PlayRepeat, "4"));
    page.GetBackground()->SetCompression(5);

    // The order of insertion is part of the fixture. The round trip finds the objects by index: 0
    // this picture, 1 the imaging bitmap, 2 the device bitmap, 3 the mapped picture and 4 the
    // group.
    CGraphicObject* dib = Picture(CRect(10, 10, 11, 11), Gradient(12, 8, 20), CGraphicObject::dibImage);
    dib->SetLink(Link("Home", "http://example.com/", TRUE));
    dib->SetAnchor(Anchor("top"));
    dib->SetAltText("Photo");
    dib->SetHtmlBeforeObject("<b>");
    dib->SetHtmlInsideTag("title=\"t\"");
    dib->SetHtmlAfterObject("</b>");
    dib->SetHtmlInsideDiv("class=\"c\"");
    dib->SetHeadHTML("<meta name=\"o\">");
    dib->SetBeforeTagsHTML("<!-- first -->");
    dib->SetCompression(7);
    dib->SetOutputFormat(1);
    page.InsertObject(dib);

    CGraphicObject* imaging =
        Picture(CRect(100, 10, 101, 11), Gradient(6, 6, 40), CGraphicObject::imagingBitmap);
    imaging->SetTransparency(1);
    // This is the colour of the top left pixel of Gradient(6, 6, 40): at (0, 0) red, green and
    // blue are all 40, so the transparent colour does occur in the picture.
    imaging->SetTransparentColor(RGB(40, 40, 40));
    imaging->SetPositionLock(TRUE);
    page.InsertObject(imaging);

    CGraphicObject* bitmap =
        Picture(CRect(200, 10, 201, 11), Gradient(5, 3, 60), CGraphicObject::deviceBitmap);
    bitmap->SetContentType(0x0D02, 2);
    page.InsertObject(bitmap);

    // A picture with an image map of every area shape.
    CGraphicObject* mapped =
        Picture(CRect(10, 100, 11, 101), Gradient(200, 100, 80), CGraphicObject::dibImage);
    // The areas that follow fit inside this 200 by 100 picture, reaching no farther than x = 150
    // and y = 95. Between them they carry links, an anchor and a sound, so that the map's content
    // flags are all exercised.
    page.InsertObject(mapped);
    auto* rect = new CDrawRect(CRect(0, 0, 50, 40));
    rect->SetLink(Link("A", "a.html"));
    auto* round = new CDrawRect(CRect(60, 0, 100, 40));
    round->SetShape(CDrawRect::roundRectangle);
    round->SetRoundness(CPoint(10, 12));
    round->SetAnchor(Anchor("round"));
    auto* ellipse = new CDrawRect(CRect(110, 0, 150, 40));
    ellipse->SetShape(CDrawRect::ellipse);
    ellipse->SetLink(Link("E", "e.html"));
    ellipse->SetSound(Sound("click.wav", CSoundObject::PlayOnce, ""));
    auto* line = new CDrawRect(CRect(0, 50, 40, 90));
    line->SetShape(CDrawRect::line);
    line->SetLink(Link("L", "l.html"));
    line->SetLineColor(RGB(9, 9, 9));
    line->SetLineWidth(CSize(3, 3));
    auto* poly = new CDrawPoly;
    for (CPoint p : {CPoint(60, 50), CPoint(100, 60), CPoint(80, 95)})
        poly->AddPoint(p);
    poly->SetLink(Link("P", "p.html"));
    // The list type is spelled out because the pointers are of two classes and no common type
    // would be deduced. Its order gives the areas their indexes 0 to 4 in the map.
    for (CTolvekObj* area : std::initializer_list<CTolvekObj*>{rect, round, ellipse, line, poly})
        EXPECT_TRUE(mapped->AttachArea(area));

    // A group of two objects with its thumbnail.
    CObList members;
    // The member covers the whole group: the picture added next starts at (10, 10) and lies inside
    // it, so the extent expected after reading is this rectangle, (0, 0, 300, 100).
    auto* member = new CDrawRect(CRect(0, 0, 300, 100));
    member->SetBackgroundColor(RGB(0, 0, 255));
    members.AddTail(member);
    members.AddTail(Picture(CRect(10, 10, 11, 11), Gradient(4, 4, 90), CGraphicObject::dibImage));
    auto* group = new CCompoundObject(members);
    // The group is shown smaller than its contents. 374 - 300 = 74 and 224 - 200 = 24 give the
    // thumbnail size expected later, which cannot be mistaken for the 300 by 100 extent.
    group->SetRect(CRect(300, 200, 374, 224));
    page.InsertObject(group);
}

// Whatever storage a picture was saved from, it is expected back as a DIB. The first wrong pixel
// ends the comparison, so a spoiled image gives one message with its position instead of one for
// each pixel.
void ExpectSamePixels(CGraphicObject* a, const CPackedDIB& expected, const char* what) {
    ASSERT_NE(a, nullptr) << what;
    EXPECT_EQ(a->GetImageKind(), CGraphicObject::dibImage) << what;
    const CPackedDIB dib = a->GetDIB();
    const CSize size = a->GetNativeSize();
    // Has to come before the loops: with equal sizes, every x and y below is inside both images.
    ASSERT_EQ(size, CSize(GetDIBWidth(expected), GetDIBHeight(expected))) << what;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            ASSERT_EQ(DibPixel(dib, x, y), DibPixel(expected, x, y)) << what << " " << x << "," << y;
}

class PicturePageFile : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. Each scope takes the address of
    // the object declared before it, so it ends while that object is still alive; swapping a pair
    // would break this.
    CScriptedPrompts m_prompts;
    CScopedPrompts m_scope{&m_prompts};
    RecordingGallery m_gallery;
    ScopedGallery m_galleryScope{&m_gallery};
    TestFolder m_folder;
};

TEST_F(PicturePageFile, EveryKindRoundTripsThroughAPageFile) {
    CTolvekDoc page;
    BuildPage(page);
    const std::string path = m_folder / "everything.lvx";
    ASSERT_TRUE(page.OnSaveDocument(path.c_str()));
    CTolvekDoc read;
    // LoadFromFile answers 1 for a page that was read and 0 for one that was not.
    ASSERT_EQ(read.LoadFromFile(path.c_str()), 1);
    EXPECT_TRUE(m_prompts.Asked().empty());

    EXPECT_EQ(read.GetPageName(), "Everything");
    EXPECT_EQ(read.GetPageId(), page.GetPageId());
    EXPECT_EQ(read.GetPageTitle(), "All kinds");
    EXPECT_EQ(read.GetKeywords(), "pictures");
    EXPECT_EQ(read.GetHeadHTML(), "<!-- head -->");
    EXPECT_EQ(read.GetBodyTagHTML(), "onload=\"x()\"");
    EXPECT_EQ(read.GetMetaTags(), "<meta name=\"k\">");
    EXPECT_EQ(read.GetLinkColor().GetColor(), RGB(1, 2, 3));
    // Holds because the file is of the current version and nothing was purged; an older version or
    // a removed object would leave the page marked as modified.
    EXPECT_FALSE(read.IsModified());

    CBackgroundObject* background = read.GetBackground();
    ExpectSamePixels(background, Gradient(8, 6, 10), "background");
    EXPECT_EQ(background->GetCompression(), 5);
    EXPECT_EQ(background->GetRect(), read.GetPageRect());
    ASSERT_TRUE(background->HasSound());
    EXPECT_EQ(background->GetSound()->GetRepeatCount(), "4");
    EXPECT_EQ(background->GetSound()->GetLoopText(), "4");
    EXPECT_EQ(background->GetSound()->GetData(), page.GetBackground()->GetSound()->GetData());
    EXPECT_TRUE(background->GetSound()->GetShowAuthorInfo());

    ASSERT_EQ(read.GetObjectList().GetCount(), page.GetObjectList().GetCount());
    for (int i = 0; i < page.GetObjectList().GetCount(); ++i) {
        CTolvekObj* before = ObjectAt(page, i);
        CTolvekObj* after = ObjectAt(read, i);
        // Turning one side into a std::string makes this a comparison of text. Two plain char
        // pointers would be compared by address.
        EXPECT_EQ(after->GetRuntimeClass()->m_lpszClassName,
                  std::string(before->GetRuntimeClass()->m_lpszClassName));
        EXPECT_EQ(after->GetName(), before->GetName());
        EXPECT_EQ(after->GetRect(), before->GetRect());
        EXPECT_EQ(after->GetDocument(), &read);
        EXPECT_EQ(after->GetTransparency(), before->GetTransparency()) << i;
        EXPECT_EQ(after->GetTransparentColor(), before->GetTransparentColor()) << i;
        EXPECT_EQ(after->GetContentType(), before->GetContentType()) << i;
        EXPECT_EQ(after->GetPositionLock(), before->GetPositionLock()) << i;
    }

    auto* dib = DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(read, 0));
    ExpectSamePixels(dib, Gradient(12, 8, 20), "DIB picture");
    EXPECT_EQ(dib->GetLinkHref(0), "http://example.com/");
    EXPECT_TRUE(dib->GetLink()->GetNewWindow());
    EXPECT_EQ(dib->GetAnchorName(), "top");
    EXPECT_EQ(dib->GetAltText(), "Photo");
    EXPECT_EQ(dib->GetHtmlBeforeObject(), "<b>");
    EXPECT_EQ(dib->GetHtmlInsideTag(), "title=\"t\"");
    EXPECT_EQ(dib->GetHtmlAfterObject(), "</b>");
    EXPECT_EQ(dib->GetHtmlInsideDiv(), "class=\"c\"");
    EXPECT_EQ(dib->GetHeadHTML(), "<meta name=\"o\">");
    EXPECT_EQ(dib->GetBeforeTagsHTML(), "<!-- first -->");
    EXPECT_EQ(dib->GetCompression(), 7);
    EXPECT_EQ(dib->GetOutputFormat(), 1);
    // This picture and the next were saved from other storage kinds, so their pixels also show
    // that the conversion on the way to the file loses nothing.
    ExpectSamePixels(DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(read, 1)), Gradient(6, 6, 40),
                     "imaging picture");
    ExpectSamePixels(DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(read, 2)), Gradient(5, 3, 60),
                     "device bitmap");
    // The gallery was listening during BuildPage and the save as well. The exact list therefore
    // shows that reading announces each anchor once and that building and saving announce none.
    EXPECT_EQ(m_gallery.announced, (std::vector<std::string>{"top", "round"}));

    auto* mapped = DYNAMIC_DOWNCAST(CGraphicObject, ObjectAt(read, 3));
    ASSERT_NE(mapped, nullptr);
    ASSERT_TRUE(mapped->HasLinkMap());
    CLinkMap* map = mapped->GetLinkMap();
    EXPECT_EQ(map->GetName(), ObjectAt(page, 3)->GetLinkMap()->GetName());
    // The flags are the union over the areas: links from four of them, the anchor from the round
    // rectangle and the sound from the ellipse.
    EXPECT_EQ(map->GetAreaContentFlags(),
              CLinkMap::areaHasLink | CLinkMap::areaHasAnchor | CLinkMap::areaHasSound);
    ASSERT_EQ(map->GetAreas().GetCount(), 5);
    auto area = [&](int i) { return ObjectAt(map->GetAreaDocument(), i); };
    auto* rect = DYNAMIC_DOWNCAST(CDrawRect, area(0));
    auto* round = DYNAMIC_DOWNCAST(CDrawRect, area(1));
    auto* ellipse = DYNAMIC_DOWNCAST(CDrawRect, area(2));
    auto* line = DYNAMIC_DOWNCAST(CDrawRect, area(3));
    auto* poly = DYNAMIC_DOWNCAST(CDrawPoly, area(4));
    // One check for all five casts, ahead of the dereferences below. A null here means that an
    // area came back as another class.
    ASSERT_TRUE(rect && round && ellipse && line && poly);
    EXPECT_EQ(rect->GetShape(), CDrawRect::rectangle);
    EXPECT_EQ(rect->GetLinkHref(0), "a.html");
    EXPECT_EQ(round->GetShape(), CDrawRect::roundRectangle);
    EXPECT_EQ(round->GetRoundness(), CPoint(10, 12));
    EXPECT_EQ(round->GetAnchorName(), "round");
    EXPECT_EQ(ellipse->GetShape(), CDrawRect::ellipse);
    EXPECT_EQ(ellipse->GetLinkHref(0), "e.html");
    ASSERT_TRUE(ellipse->HasSound());
    const std::vector<BYTE>& clip = ellipse->GetSound()->GetData();
    EXPECT_EQ(std::string(clip.begin(), clip.end()), "RIFFclick.wav");
    EXPECT_EQ(line->GetShape(), CDrawRect::line);
    EXPECT_EQ(line->GetRect(), CRect(0, 50, 40, 90));
    EXPECT_EQ(line->GetLineColor(), RGB(9, 9, 9));
    EXPECT_EQ(line->GetLineWidth(), CSize(3, 3));
    EXPECT_EQ(poly->GetPoints(), (std::vector<CPoint>{{60, 50}, {100, 60}, {80, 95}}));

    auto* group = DYNAMIC_DOWNCAST(CCompoundObject, ObjectAt(read, 4));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetObjects().GetCount(), 2);
    // The extent keeps the members' own coordinates and is independent of where the group stands
    // on the page.
    EXPECT_EQ(group->GetExtent(), CRect(0, 0, 300, 100));
    ASSERT_NE(group->GetPicture(), nullptr);
    EXPECT_EQ(group->GetPicture()->GetSize(), CSize(74, 24));
    auto* inner = DYNAMIC_DOWNCAST(CGraphicObject, static_cast<CObject*>(group->GetObjects().GetTail()));
    ExpectSamePixels(inner, Gradient(4, 4, 90), "picture in the group");

    // Once read, the page writes the same file again.
    const std::string again = m_folder / "again.lvx";
    ASSERT_TRUE(read.OnSaveDocument(again.c_str()));
    CTolvekDoc reread;
    ASSERT_EQ(reread.LoadFromFile(again.c_str()), 1);
    // Compares the first reading with the second, not with the built page, whose pictures were
    // held in other storage kinds.
    EXPECT_EQ(WritePage(reread), WritePage(read));
}

// What a page holds, as its writer puts it, with the identity of its objects.
struct PageState {
    std::vector<BYTE> record;
    // Kept as addresses for comparison, so that objects replaced by equal copies still count as a
    // change.
    std::vector<CTolvekObj*> objects;
    CBackgroundObject* background;
    CString name;
    // The initialisers write the record and note the background and name; the body then collects
    // the object pointers in list order.
    explicit PageState(CTolvekDoc& page)
        : record(WritePage(page)), background(page.GetBackground()), name(page.GetPageName()) {
        for (int i = 0; i < page.GetObjectList().GetCount(); ++i)
            objects.push_back(ObjectAt(page, i));
    }
    bool operator==(const PageState& other) const {
        return record == other.record && objects == other.objects && background == other.background &&
               name == other.name;
    }
};

TEST_F(PicturePageFile, AFileThatCannotBeReadLeavesTheOpenPageAsItWas) {
    CTolvekDoc source;
    BuildPage(source);
    const std::vector<BYTE> good = WritePage(source);

    std::vector<std::pair<std::string, std::vector<BYTE>>> files;
    std::vector<BYTE> newer = good;
    // The record begins with its version number, at present 53. Raising the first byte to 54
    // leaves all else intact, so the version alone is the cause of the refusal.
    newer[0] = 54; // a later version of the page file
    files.emplace_back("newer", newer);
    files.emplace_back(
        "truncated", std::vector<BYTE>(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3)));
    // A fixed seed gives the same 4000 bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<BYTE> noise(4000);
    for (BYTE& b : noise)
        b = static_cast<BYTE>(random());
    files.emplace_back("random", noise);
    std::vector<BYTE> damagedLate = good;
    damagedLate.resize(good.size() - 3); // fails at the very end, after every object was read
    files.emplace_back("cut at the end", damagedLate);

    CTolvekDoc page;
    BuildPage(page);
    // Set before the snapshot is taken, so that a failed load which clears the flag is noticed.
    page.SetModifiedFlag(TRUE);
    const PageState before(page);
    for (const auto& [what, bytes] : files) {
        // Starts the count afresh, since each file is expected to bring exactly one message.
        m_prompts.Clear();
        const std::string path = m_folder / (what + ".lvx");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EXPECT_EQ(page.LoadFromFile(path.c_str()), 0) << what;
        ASSERT_EQ(m_prompts.Asked().size(), 1u) << what;
        EXPECT_EQ(m_prompts.Asked()[0].text.Find("An error occurred while reading your Project file. "), 0)
            << what;
        EXPECT_TRUE(page.IsModified()) << what;
        EXPECT_TRUE(PageState(page) == before) << what;
        // Equal pointers are not enough: the old objects and the background must also still name
        // this page as their document.
        for (CTolvekObj* object : before.objects)
            EXPECT_EQ(object->GetDocument(), &page) << what;
        EXPECT_EQ(page.GetBackground()->GetDocument(), &page) << what;
    }
    // Read through an archive, the failure is an archive exception.
    CTolvekDoc other;
    // LoadFromFile turns the failure into a 0 and a message, while this way of reading lets the
    // exception through.
    EXPECT_THROW(ReadPage(newer, other), CArchiveException);

    // A good file read into the same page replaces what it held.
    const std::string path = m_folder / "good.lvx";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    m_prompts.Clear();
    EXPECT_EQ(page.LoadFromFile(path.c_str()), 1);
    EXPECT_TRUE(m_prompts.Asked().empty());
    EXPECT_EQ(page.GetObjectList().GetCount(), source.GetObjectList().GetCount());
    EXPECT_NE(ObjectAt(page, 0), before.objects[0]);
}

} // namespace
