/*
 * Builds page records from plain field structs and runs them through the page reader and writer,
 * so the format is checked against bytes the writer did not make. PageRecord turns a PageFields
 * into bytes, calling the object writers in list order with one shared table of archive tags;
 * ReadPage loads the bytes into a CTolvekDoc and WritePage gives bytes to compare. The tests go
 * from the current version through older ones and the tidying done on reading to damaged records.
 * Scripted prompts and a recording gallery, in place during each test, catch the messages and
 * anchor announcements.
 */
#include "ModelTestSupport.h"
#include "PageRecordBytes.h"

#include "editor/model/bitmaps/DIBObject.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/CompoundObject.h"
#include "editor/model/page/DrawPoly.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"

#include "platform/core/Exceptions.h"
#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace modeltest;
using namespace pagebytes;
namespace fs = std::filesystem;

namespace {
// The area page of an image map with a rectangle area that links and a polygon area with an anchor.
PageFields AreaPage() {
    PageFields area;
    area.id = "LVXDOCAREA1";
    area.name = "Untitled";
    // The rectangle reaches right to 60 and the polygon down to 45. Any other size here would be
    // replaced on reading, and the written bytes would then differ from the fixture.
    area.pageX = 60, area.pageY = 45; // the areas' extent, which a read page takes as its size
    area.background.name = "BKGOBJAREA";
    area.background.r = 60, area.background.b = 45;
    ObjectFields rect;
    rect.name = "RECOBJA";
    rect.l = 5, rect.t = 5, rect.r = 60, rect.b = 40;
    rect.code = 0, rect.flags = 0;
    rect.link = LinkFields{"Area link", "", "http://area.example/", "", "", "", 0, 0, 2};
    area.objects.push_back(RectArea(rect, 0, 16, 16));
    ObjectFields poly;
    poly.name = "PLYOBJA";
    poly.l = 10, poly.t = 10, poly.r = 50, poly.b = 45;
    poly.code = 0, poly.flags = 0;
    poly.anchor = LinkFields{"spot", "", "LVXDOC7D1359E57FA0/spot", "", "", "", 0, 0, 0};
    // The points touch all four sides of the rectangle set above: x runs from 10 to 50 and y from
    // 10 to 45. Keep the two in step when changing either.
    area.objects.push_back(PolyArea(poly, {{10, 10}, {50, 10}, {30, 45}}, 3));
    return area;
}

// A page with every field set and objects of every class: the whole record of the current version.
PageFields FullPage() {
    PageFields page;
    page.name = "Home";
    // The size has to equal the extent of the objects below, because a read page takes that as its
    // size. The rounded rectangle, ending at (800, 650), decides it; the background has the same
    // corner.
    page.pageX = 800, page.pageY = 650;
    page.linkColor = 0x0000FE, page.visitedColor = 0x007F00;
    page.border = 1, page.pageValue = 9;
    page.head = "<script>h()</script>", page.bodyStart = "<p>start</p>", page.bodyTag = "onload=\"go()\"";
    page.headBody = "<!-- between -->";
    page.background.r = 800, page.background.b = 650;
    page.background.backColor = 0xC0FFEE;
    // The default sound is not silent about itself: the tests expect 7 bytes of data and a repeat
    // count of 3 from it.
    page.background.sound = SoundFields{};
    page.background.hover = 2;
    page.picture.kind = 2;
    // Three by two pixels, unlike the 2 by 2 thumbnail of the first object, so a mix-up of the two
    // pictures would show in the sizes.
    page.picture.data = DibRecord(3, 2);
    page.picture.jpegLevel = 3, page.picture.outputFormat = 2;

    ObjectFields first;
    first.name = "LVXOBJ1";
    first.positionLock = 1;
    first.code = 0x0D03, first.flags = 3;
    first.link = LinkFields{"Home page", "Tip", "http://example.com/", "", "", "", 1, 1, 2};
    first.state = 7;
    first.anchor = LinkFields{"top", "Top", "LVXDOC7D1359E57FA0/top", "", "", "", 0, 0, 0};
    first.remoteName = "remote.txt", first.rr = 5, first.rb = 6;
    first.wizardType = "PICTURE", first.group = "G1", first.wizardPrompt = "Pick one", first.alt = "Alt text";
    first.transparency = 2, first.transparent = 0x00FF00;
    ObjectFields mapPart;
    mapPart.name = "LNKMAP1";
    mapPart.l = 5, mapPart.t = 5, mapPart.r = 60, mapPart.b = 45;
    mapPart.code = 0, mapPart.flags = 0;
    // A map holds a whole page record of its own for its areas, nested in the object's record,
    // which is why a version is passed along here too.
    first.map = MapRecord(mapPart, AreaPage(), 53);
    first.lineColor = 0x112233, first.backColor = 0x445566, first.lineX = 2, first.lineY = 3;
    first.before = "<b>", first.insideTag = "title=\"x\"", first.after = "</b>",
    first.insideDiv = "class=\"c\"";
    first.head = "<meta name=\"a\">";
    first.thumbnail = DibRecord(2, 2);
    first.beforeTags = "<!-- before -->";
    first.spacer = 1;
    // What is stored is a writer, not bytes. It runs when PageRecord reaches it, because the
    // archive tags depend on which classes and objects came before.
    page.objects.push_back(BaseObject(first));

    ObjectFields rect;
    rect.name = "RECOBJ1";
    rect.l = 300, rect.t = 400, rect.r = 800, rect.b = 650;
    // Both the address and the local path end in a.zip, the name expected as the link's href for
    // this download.
    rect.link = LinkFields{"Files", "", "http://files.example/a.zip", "", "", "/home/u/a.zip", 0, 0, 3};
    page.objects.push_back(RectArea(rect, 1, 10, 12));
    ObjectFields poly;
    poly.name = "PLYOBJ1";
    poly.l = 400, poly.t = 100, poly.r = 500, poly.b = 180;
    page.objects.push_back(PolyArea(poly, {{400, 100}, {500, 100}, {450, 180}}, 5));
    ObjectFields last;
    last.name = "LVXOBJ2";
    last.l = 0, last.t = 0, last.r = 50, last.b = 50;
    page.objects.push_back(BaseObject(last));

    page.title = "Welcome", page.keywords = "tools, garden", page.description = "Our shop";
    page.hoverColor = 0x654321;
    page.beforeTags = "<?php x(); ?>";
    page.buildWithTags = 0;
    page.webType = 11, page.previewType = 1;
    page.password = "secret";
    // The three underline fields are not all alike, so fields read in the wrong order do not pass
    // unnoticed.
    page.visitedUnderline = 0, page.hoverUnderline = 1, page.linkUnderline = 0;
    page.inLinks = 0;
    page.metaTags = "<meta name=\"robots\" content=\"none\">";
    page.showGuides = 0;
    return page;
}

class PageFile : public ::testing::Test {
protected:
    // The same order as construction needs: each scope points at the member before it and is
    // destroyed first. The version and damage fixtures below inherit this arrangement.
    CScriptedPrompts m_prompts;
    CScopedPrompts m_scope{&m_prompts};
    RecordingGallery m_gallery;
    ScopedGallery m_galleryScope{&m_gallery};
};

TEST_F(PageFile, TheCurrentRecordReadsEveryFieldAndWritesTheSameBytes) {
    // A gallery page keeps its pictures in the DIB form they were read in, so it writes what it read.
    PageFields fields = FullPage();
    fields.kind = 1;
    const Bytes fixture = PageRecord(fields);
    CTolvekDoc page;
    ReadPage(fixture.data, page);

    EXPECT_EQ(page.GetPageId(), "LVXDOC7D1359E57FA0");
    EXPECT_EQ(page.GetPageName(), "Home");
    EXPECT_EQ(page.GetFileVersion(), 53u);
    // A page read from the current version with nothing tidied away counts as unchanged.
    EXPECT_FALSE(page.IsModified());
    // Until the loader recalculates it, the page is as large as its objects reach.
    EXPECT_EQ(page.GetPageSize(), CSize(800, 650));
    EXPECT_EQ(page.GetBackground()->GetRect(), CRect(0, 0, 800, 650));
    EXPECT_EQ(page.GetLinkColor().GetColor(), 0x0000FEu);
    EXPECT_EQ(page.GetHoverLinkColor().GetColor(), 0x654321u);
    EXPECT_TRUE(page.GetBorderLinkedImages());
    EXPECT_EQ(page.GetPageValue(), 9);
    EXPECT_EQ(page.GetHeadBodyHTML(), "<!-- between -->");
    EXPECT_EQ(page.GetPageTitle(), "Welcome");
    EXPECT_EQ(page.GetPassword(), "secret");
    EXPECT_FALSE(page.IsBuiltWithTags());
    EXPECT_EQ(page.GetWebFileExtension(), ".asp");
    EXPECT_FALSE(page.GetVisitedLinkUnderline());
    EXPECT_TRUE(page.GetHoverLinkUnderline());
    EXPECT_FALSE(page.IsInVuraVeredLinks());
    EXPECT_FALSE(page.GetShowPageGuides());

    CBackgroundObject* background = page.GetBackground();
    EXPECT_EQ(background->GetBackgroundColor(), 0xC0FFEEu);
    EXPECT_EQ(background->GetImageKind(), CBackgroundObject::dibImage);
    EXPECT_EQ(background->GetNativeSize(), CSize(3, 2));
    EXPECT_EQ(background->GetCompression(), 3);
    EXPECT_EQ(background->GetOutputFormat(), 2);
    ASSERT_TRUE(background->HasSound()); // the background keeps its sound
    EXPECT_EQ(background->GetSound()->GetRepeatCount(), "3");
    EXPECT_EQ(background->GetSound()->GetDataSize(), 7u);
    EXPECT_EQ(background->GetPlaySoundOnHover(), 2);

    ASSERT_EQ(page.GetObjectList().GetCount(), 4);
    CTolvekObj* first = ObjectAt(page, 0);
    EXPECT_EQ(first->GetName(), "LVXOBJ1");
    EXPECT_EQ(first->GetDocument(), &page);
    EXPECT_TRUE(first->GetPositionLock());
    EXPECT_EQ(first->GetContentType(), CContentType(0x0D03, 3));
    ASSERT_TRUE(first->HasLink());
    EXPECT_TRUE(first->GetLink()->GetNewWindow());
    EXPECT_EQ(first->GetLink()->GetDocument(), &page);
    EXPECT_EQ(first->GetStateValue(), 7);
    EXPECT_EQ(first->GetAnchorName(), "top");
    // The record stores just the far corner, 5 and 6; the near one is expected at the origin.
    EXPECT_EQ(first->GetRemoteFileRect(), CRect(0, 0, 5, 6));
    EXPECT_EQ(first->GetAltText(), "Alt text");
    EXPECT_EQ(first->GetTransparency(), 2);
    EXPECT_EQ(first->GetTransparentColor(), 0x00FF00u);
    EXPECT_EQ(first->GetLineColor(), 0x112233u);
    EXPECT_EQ(first->GetLineWidth(), CSize(2, 3));
    EXPECT_EQ(first->GetHtmlInsideDiv(), "class=\"c\"");
    EXPECT_EQ(first->GetBeforeTagsHTML(), "<!-- before -->");
    EXPECT_TRUE(first->GetSpacerLink());
    ASSERT_NE(first->GetThumbnail(), nullptr);
    EXPECT_EQ(first->GetThumbnail()->GetSize(), CSize(2, 2));
    ASSERT_TRUE(first->HasLinkMap());
    CLinkMap* map = first->GetLinkMap();
    EXPECT_EQ(map->GetName(), "LNKMAP1");
    EXPECT_EQ(map->GetAreaContentFlags(), CLinkMap::areaHasLink | CLinkMap::areaHasAnchor);
    EXPECT_EQ(map->GetAreaDocument().GetPageSize(), CSize(60, 45));

    auto* rect = DYNAMIC_DOWNCAST(CDrawRect, ObjectAt(page, 1));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetShape(), CDrawRect::roundRectangle);
    EXPECT_EQ(rect->GetRoundness(), CPoint(10, 12));
    EXPECT_EQ(rect->GetLink()->GetKind(), CHyperLink::DOWNLOAD);
    EXPECT_EQ(rect->GetLinkHref(0), "a.zip");
    auto* poly = DYNAMIC_DOWNCAST(CDrawPoly, ObjectAt(page, 2));
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->GetPoints()[2], CPoint(450, 180));
    EXPECT_EQ(ObjectAt(page, 3)->GetName(), "LVXOBJ2");

    // Anchors read from the page announce themselves to the links gallery, in reading order.
    EXPECT_EQ(m_gallery.announced, (std::vector<std::string>{"top", "spot"}));

    // The strongest check of the test: a field that is read but written differently, or in another
    // place, changes the bytes even if no getter above looks at it.
    EXPECT_EQ(WritePage(page), fixture.data);
    EXPECT_TRUE(m_prompts.Asked().empty());
}

// Needs no hand-made record: a page put together through the setters is written and read back.
// That covers objects in places the fixture does not have, such as an image map and a background
// standing in the object list.
TEST_F(PageFile, APageBuiltInMemoryReadsBackEqual) {
    CTolvekDoc page;
    page.SetTitle("Built");
    page.SetPageTitle("Title");
    page.SetMetaTags("<meta>");
    page.SetBackgroundColor(RGB(10, 20, 30));
    auto* sound = new CSoundObject;
    sound->SetRepeatCount("2");
    page.GetBackground()->SetSound(sound);
    auto* picture = new CTolvekObj(CRect(10, 10, 200, 120));
    picture->SetBackgroundColor(RGB(1, 1, 1));
    auto* area = new CDrawRect(CRect(20, 20, 40, 40));
    auto* link = new CHyperLink;
    link->SetName("Up");
    link->SetURL("http://up.example/");
    area->SetLink(link);
    page.InsertObject(picture);
    // The picture is already in the page when its area is attached, and the area's coordinates are
    // relative to the map's own page.
    ASSERT_TRUE(picture->AttachArea(area));
    auto* poly = new CDrawPoly;
    for (CPoint p : {CPoint(300, 300), CPoint(400, 320), CPoint(350, 390)})
        poly->AddPoint(p);
    page.InsertObject(poly);
    auto* shape = new CDrawRect(CRect(500, 10, 560, 70));
    shape->SetShape(CDrawRect::ellipse);
    page.InsertObject(shape);
    // A map standing in the list like any object; without areas it would have no size and be purged.
    auto* loose = new CLinkMap(CSize(10, 10));
    auto* spot = new CDrawRect(CRect(700, 0, 720, 20));
    // A sound by itself is enough for this area; it has neither link nor anchor.
    spot->SetSound(new CSoundObject);
    ASSERT_TRUE(loose->AddArea(spot));
    page.InsertObject(loose);
    auto* inList = new CBackgroundObject(CRect(600, 600, 610, 610));
    page.InsertObject(inList);

    const std::vector<BYTE> written = WritePage(page);
    CTolvekDoc read;
    ReadPage(written, read);
    EXPECT_EQ(read.GetPageId(), page.GetPageId());
    EXPECT_EQ(read.GetPageName(), "Built");
    EXPECT_EQ(read.GetPageTitle(), "Title");
    EXPECT_EQ(read.GetMetaTags(), "<meta>");
    EXPECT_EQ(read.GetBackgroundColor(), RGB(10, 20, 30));
    ASSERT_TRUE(read.GetBackground()->HasSound());
    EXPECT_EQ(read.GetBackground()->GetSound()->GetRepeatCount(), "2");
    ASSERT_EQ(read.GetObjectList().GetCount(), 5);
    EXPECT_EQ(ObjectAt(read, 0)->GetLinkMap()->GetAreas().GetCount(), 1);
    EXPECT_TRUE(ObjectAt(read, 3)->IsKindOf(RUNTIME_CLASS(CLinkMap)));
    EXPECT_TRUE(ObjectAt(read, 4)->IsKindOf(RUNTIME_CLASS(CBackgroundObject)));
    // Names are unique to the objects, so comparing them by index shows that the order of the list
    // was kept.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ObjectAt(read, i)->GetName(), ObjectAt(page, i)->GetName());
    // Once read, a page writes what it read (the page size then being its objects' extent).
    const std::vector<BYTE> again = WritePage(read);
    CTolvekDoc reread;
    ReadPage(again, reread);
    // Not compared with the first writing, which may hold another page size. From the first
    // reading on, the bytes must no longer change.
    EXPECT_EQ(WritePage(reread), again);
}

// Which fields each version carries, checked on one page that sets them all.
class PageVersions : public PageFile, public ::testing::WithParamInterface<DWORD> {};

// Sets the fields of all versions at once and leaves it to PageRecord to write those the given
// version has. Values are chosen to differ from the defaults, so that a field which was read can
// be told from one that was absent.
PageFields VersionedPage(DWORD version) {
    PageFields page;
    page.version = version;
    page.pageX = 700, page.pageY = 500;
    page.head = "H", page.bodyStart = "S", page.bodyTag = "T", page.headBody = "HB";
    page.background.backColor = 0x123456;
    page.background.hover = 0;
    page.background.sound = SoundFields{};
    page.picture.kind = 2;
    page.picture.data = DibRecord(4, 4);
    page.picture.jpegLevel = 4, page.picture.outputFormat = 2;
    // Differs from the background colour above on purpose: versions before 22 take the colour from
    // here, later ones from the object.
    page.picture.oldColor = 0xABCDEF;
    ObjectFields o;
    o.name = "LVXOBJFIRST";
    o.positionLock = 1, o.sizeLock = 1;
    // Stands for the content type (0x0A09, 2) in versions before 36. The code and flags on the
    // next line give (0x0D03, 3) instead, so the result tells which of the two was used.
    o.oldKind = 5;
    o.code = 0x0D03, o.flags = 3;
    o.link = LinkFields{"L", "", "http://l/", "", "", "", 0, 1, 2};
    // Before version 40 a link record has no kind and reads as NORMAL, so the anchor needs an address.
    o.anchor = LinkFields{"anc", "", "LVXDOC1/anc", "", "", "", 0, 0, 0};
    o.alt = "Alt";
    o.transparent = 0x00FF00;
    ObjectFields mapPart;
    mapPart.name = "LNKMAPV";
    PageFields area = AreaPage();
    // The nested page must be of the same version as the outer one, or its fields would not be
    // laid out as the surrounding record says.
    area.version = version;
    o.map = MapRecord(mapPart, area, version);
    o.lineColor = 0x112233;
    o.before = "<b>";
    o.head = "<meta>";
    o.thumbnail = DibRecord(2, 2);
    o.beforeTags = "<!--x-->";
    o.spacer = 1;
    page.objects.push_back(BaseObject(o));
    // A second object behind the full one acts as a marker. If the reader takes a field too many
    // or too few from the first, this name and rectangle come out wrong.
    ObjectFields last;
    last.name = "LVXOBJLAST";
    // The far corner (300, 200) lies beyond the first object and becomes the page size, in place
    // of the 700 by 500 stored.
    last.l = 1, last.t = 2, last.r = 300, last.b = 200;
    page.objects.push_back(BaseObject(last));
    page.title = "Title";
    page.hoverColor = RGB(0, 0, 0x80);
    page.webType = 5, page.previewType = 6;
    page.visitedUnderline = 0, page.hoverUnderline = 0, page.linkUnderline = 0;
    page.inLinks = 0;
    page.metaTags = "M";
    page.showGuides = 0;
    return page;
}

// Each expectation states the gate beside the value: the fixture's value from that version on, the
// default below it. For version 41 the page title is read, since 41 >= 40, while link underlining
// keeps its default TRUE, since 41 < 42.
TEST_P(PageVersions, ReadsTheFieldsOfItsVersionAndKeepsDefaultsForTheRest) {
    const DWORD v = GetParam();
    CTolvekDoc page;
    ReadPage(PageRecord(VersionedPage(v)).data, page);
    // Adds the version to every failure message from here on.
    SCOPED_TRACE(v);

    // Page record.
    EXPECT_EQ(page.GetFileVersion(), 53u);
    EXPECT_EQ(page.IsModified(), v < 53);
    EXPECT_EQ(page.GetHeadHTML(), v >= 23 ? "H" : "");
    EXPECT_EQ(page.GetBodyTagHTML(), v >= 23 ? "T" : "");
    EXPECT_EQ(page.GetHeadBodyHTML(), v > 23 ? "HB" : "");
    EXPECT_EQ(page.GetPageTitle(), v >= 40 ? "Title" : "");
    EXPECT_EQ(page.GetHoverLinkColor().GetHtmlName(), v >= 40 ? "navy" : "maroon");
    EXPECT_EQ(page.GetWebFileType(), v >= 40 ? 5 : 0);
    EXPECT_EQ(page.GetPreviewFileType(), v >= 40 ? 6 : 0);
    EXPECT_EQ(page.GetLinkUnderline(), v >= 42 ? FALSE : TRUE);
    EXPECT_EQ(page.IsInVuraVeredLinks(), v >= 43 ? FALSE : TRUE);
    EXPECT_EQ(page.GetMetaTags(), v >= 45 ? "M" : "");
    EXPECT_EQ(page.GetShowPageGuides(), v >= 53 ? FALSE : TRUE);
    EXPECT_EQ(page.GetTargetScreen(), v < 40 ? 1 : -1); // 700 pixels wide fits the 800 x 600 screen
    EXPECT_EQ(page.GetPageSize(), CSize(300, 200));

    // Background and its sound.
    CBackgroundObject* background = page.GetBackground();
    EXPECT_EQ(background->GetBackgroundColor(), v < 22 ? 0xABCDEFu : 0x123456u);
    // Versions before 19 have no such field and read as 2, not as 0, which is why the fixture
    // stores 0.
    EXPECT_EQ(background->GetPlaySoundOnHover(), v < 19 ? 2 : 0);
    EXPECT_EQ(background->GetImageKind(), CBackgroundObject::dibImage);
    EXPECT_EQ(background->GetCompression(), v >= 47 ? 4 : 1);
    EXPECT_EQ(background->GetOutputFormat(), v >= 49 ? 2 : 0);
    CSoundObject* sound = background->GetSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetRepeatCount(), v > 41 ? "3" : "");
    EXPECT_EQ(sound->GetStartAutomatically(), v > 41 ? TRUE : FALSE);
    EXPECT_EQ(sound->GetShowStatusBar(), v >= 46 ? FALSE : TRUE);
    EXPECT_EQ(sound->GetShowAuthorInfo(), v >= 46 ? TRUE : FALSE);

    // Object record.
    ASSERT_EQ(page.GetObjectList().GetCount(), 2);
    CTolvekObj* o = ObjectAt(page, 0);
    EXPECT_EQ(o->GetName(), "LVXOBJFIRST");
    EXPECT_EQ(o->GetPositionLock(), v >= 26 ? TRUE : FALSE);
    EXPECT_EQ(o->GetSizeLock(), v >= 26 ? TRUE : FALSE);
    // The one place where both outcomes are stored values: the newer pair or the translation of
    // the old code 5.
    EXPECT_EQ(o->GetContentType(), v >= 36 ? CContentType(0x0D03, 3) : CContentType(0x0A09, 2));
    ASSERT_TRUE(o->HasLink());
    EXPECT_EQ(o->GetLink()->GetNewWindow(), v >= 40 ? TRUE : FALSE);
    EXPECT_EQ(o->GetAnchorName(), "anc");
    EXPECT_EQ(o->GetAltText(), v >= 18 ? "Alt" : "");
    EXPECT_EQ(o->GetTransparentColor(), 0x00FF00u);
    EXPECT_EQ(o->HasLinkMap(), v >= 21);
    if (o->HasLinkMap()) {
        EXPECT_EQ(o->GetLinkMap()->GetAreas().GetCount(), 2);
    }
    EXPECT_EQ(o->GetLineColor(), v >= 22 ? 0x112233u : RGB(128, 128, 128));
    EXPECT_EQ(o->GetHtmlBeforeObject(), v >= 23 ? "<b>" : "");
    EXPECT_EQ(o->GetHeadHTML(), v >= 39 ? "<meta>" : "");
    EXPECT_EQ(o->GetThumbnail() != nullptr, v >= 28);
    EXPECT_EQ(o->GetBeforeTagsHTML(), v >= 40 ? "<!--x-->" : "");
    EXPECT_EQ(o->GetSpacerLink(), v >= 40 ? TRUE : FALSE);
    // The next record starts where this one ended.
    EXPECT_EQ(ObjectAt(page, 1)->GetName(), "LVXOBJLAST");
    EXPECT_EQ(ObjectAt(page, 1)->GetRect(), CRect(1, 2, 300, 200));
}

// The versions stand on both sides of each gate tested above, for instance 35 and 36 for content
// types or 41 and 42 for the repeat count. A new gate needs the version before it and its own
// added here.
INSTANTIATE_TEST_SUITE_P(Gates, PageVersions,
                         ::testing::Values(16u, 17u, 18u, 19u, 20u, 21u, 22u, 23u, 25u, 26u, 27u, 28u, 29u,
                                           35u, 36u, 38u, 39u, 40u, 41u, 42u, 43u, 45u, 46u, 47u, 48u, 49u,
                                           52u, 53u));

// Codes outside 1 to 15, here 0 and 99, are not refused but get the same type as code 4.
TEST_F(PageFile, OldKindCodesBecomeContentTypes) {
    const struct {
        DWORD code;
        CContentType type;
    } cases[] = {
        {1, {0x0D02, 2}},  {2, {0x0D03, 3}},  {3, {0x0D01, 3}},  {4, {0x0D00, 2}},  {5, {0x0A09, 2}},
        {6, {0x0D00, 2}},  {7, {0x050A, 0}},  {8, {0x050C, 0}},  {9, {0x0304, 0}},  {10, {0x0D06, 0}},
        {11, {0x0305, 0}}, {12, {0x0108, 2}}, {13, {0x0507, 2}}, {14, {0x0D00, 2}}, {15, {0x0D00, 3}},
        {0, {0x0D00, 2}},  {99, {0x0D00, 2}},
    };
    PageFields fields;
    // The last version that stores the old code; from 36 on the content type itself is in the
    // record.
    fields.version = 35;
    for (const auto& c : cases) {
        ObjectFields o;
        o.oldKind = c.code;
        // One object for each code, in table order, so that index i in the page belongs to row i.
        o.name = "CODE" + std::to_string(c.code);
        fields.objects.push_back(BaseObject(o));
    }
    CTolvekDoc page;
    ReadPage(PageRecord(fields).data, page);
    ASSERT_EQ(page.GetObjectList().GetCount(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ObjectAt(page, static_cast<int>(i))->GetContentType(), cases[i].type) << cases[i].code;
}

TEST_F(PageFile, ReadingTidiesThePage) {
    PageFields fields;
    fields.autoSize = 0;
    ObjectFields empty;
    empty.name = "ZERO";
    // An object without width cannot be seen or picked, and reading removes it. This removal is
    // also what marks the page as modified below.
    empty.r = empty.l; // no width
    ObjectFields badLink;
    badLink.name = "BADLINK";
    // A NORMAL link with neither address nor page goes nowhere. The object loses it, yet the
    // stored link is kept aside and counted through GetKeptLinks.
    badLink.link = LinkFields{"Nowhere", "", "", "", "", "", 0, 0, CHyperLink::NORMAL};
    ObjectFields site;
    site.name = "SITELINK";
    // Stored as NORMAL but naming a page instead of an address, so reading corrects the kind to
    // SITE.
    site.link = LinkFields{"Other page", "", "", "LVXDOCOTHER", "", "", 0, 0, CHyperLink::NORMAL};
    ObjectFields anchorLink;
    anchorLink.name = "ANCHORLINK";
    // The reverse case: marked as an anchor although it is stored in the link's place. Reading
    // makes it NORMAL.
    anchorLink.link = LinkFields{"Jump", "", "LVXDOC1/a", "", "", "", 0, 0, CHyperLink::ANCHOR};
    ObjectFields withSound;
    withSound.name = "SOUNDED";
    withSound.sound = SoundFields{};
    for (const ObjectFields& o : {empty, badLink, site, anchorLink})
        fields.objects.push_back(BaseObject(o));
    // A rectangle without a link or an anchor, to show that the tidying spares an area that has
    // just a sound.
    fields.objects.push_back(RectArea(withSound, 0, 16, 16));

    CTolvekDoc page;
    ReadPage(PageRecord(fields).data, page);
    EXPECT_TRUE(page.GetAutoSize()); // stored 0, read as 1
    EXPECT_EQ(page.FindObjectByName("ZERO"), nullptr);
    EXPECT_TRUE(page.IsModified()); // an object was purged
    CTolvekObj* bad = page.FindObjectByName("BADLINK");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetLink(), nullptr); // an invalid stored link is dropped
    EXPECT_EQ(bad->GetKeptLinks().GetSize(), 1);
    EXPECT_EQ(page.FindObjectByName("SITELINK")->GetLink()->GetKind(), CHyperLink::SITE);
    EXPECT_EQ(page.FindObjectByName("ANCHORLINK")->GetLink()->GetKind(), CHyperLink::NORMAL);
    // An area that carries a sound alone keeps it.
    EXPECT_TRUE(page.FindObjectByName("SOUNDED")->HasSound());
}

// Sounds pass through different code for each class of object, so one of each is read and written.
// The comparison of bytes at the end covers the sounds' contents as well.
TEST_F(PageFile, EveryKindThatCarriesASoundKeepsItThroughSaveAndReload) {
    auto sounded = [](const char* name) {
        ObjectFields o;
        o.name = name;
        o.sound = SoundFields{};
        // The hover value is set to 1 so that it can be told from 0 and from 2, the value old
        // versions default to.
        o.hover = 1;
        return o;
    };
    // A gallery page keeps its pictures in the form they were read in, so it writes what it read.
    PageFields fields;
    fields.kind = 1;
    fields.pageX = 110, fields.pageY = 70; // the objects' extent, which a read page takes as its size
    fields.background.r = 110, fields.background.b = 70;
    PictureFields dib;
    dib.kind = 2;
    dib.data = DibRecord(2, 2);
    // An image map whose only area is there for its sound.
    PageFields area;
    area.name = "Untitled";
    area.pageX = 110, area.pageY = 70;
    area.background.r = 110, area.background.b = 70;
    // The area has no link and no anchor, so the flags expected below contain areaHasSound alone.
    area.objects.push_back(RectArea(sounded("RECAREA"), 0, 16, 16));
    ObjectFields mapped;
    mapped.name = "MAPPED";
    ObjectFields mapPart;
    mapPart.name = "LNKMAP1";
    mapped.map = MapRecord(mapPart, area, 53);
    // Polygon corners and object rectangles agree with the extent set above: x up to 110, y up to
    // 70. An object reaching farther would change the page size on reading and spoil the
    // comparison of bytes.
    fields.objects = {
        PictureObject(sounded("PICTURE"), dib),
        BaseObject(sounded("OBJECT")),
        PictureObject(mapped, dib),
        RectArea(sounded("RECOBJ"), 0, 16, 16),
        PolyArea(sounded("PLYOBJ"), {{10, 20}, {110, 20}, {60, 70}}, 3),
    };
    const Bytes fixture = PageRecord(fields);

    CTolvekDoc page;
    ReadPage(fixture.data, page);
    for (const char* name : {"PICTURE", "OBJECT", "RECOBJ", "PLYOBJ"}) {
        CTolvekObj* object = page.FindObjectByName(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->HasSound()) << name;
        EXPECT_EQ(object->GetSound()->GetDataSize(), 7u) << name;
        EXPECT_EQ(object->GetPlaySoundOnHover(), 1) << name;
    }
    CLinkMap* map = page.FindObjectByName("MAPPED")->GetLinkMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetAreaContentFlags(), CLinkMap::areaHasSound);
    EXPECT_EQ(WritePage(page), fixture.data);
}

TEST_F(PageFile, AGroupMadeWithoutAPositionStandsAtItsObjects) {
    // A gallery page holding a group stored with an empty position and the extent of its objects.
    PageFields fields;
    fields.kind = 1;
    ObjectFields group;
    group.name = "CMPOBJ1";
    // An empty rectangle would normally have the object purged. The group has to take its position
    // from the stored extent, (10, 20, 110, 70), before that happens.
    group.l = group.t = group.r = group.b = 0;
    ObjectFields member;
    member.name = "MEMBER";
    fields.objects.push_back(GroupObject(group, GroupFields{{BaseObject(member)}, 10, 20, 110, 70}));
    CTolvekDoc page;
    ReadPage(PageRecord(fields).data, page);
    ASSERT_EQ(page.GetObjectList().GetCount(), 1);
    auto* read = DYNAMIC_DOWNCAST(CCompoundObject, ObjectAt(page, 0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetRect(), CRect(10, 20, 110, 70));
    EXPECT_EQ(read->GetObjects().GetCount(), 1);

    // A group made from objects stands where they do, so its gallery page reads back with it.
    CObList objects;
    objects.AddTail(new CTolvekObj(CRect(5, 5, 50, 40)));
    CTolvekDoc gallery;
    gallery.SetPageKind(1);
    // The constructor places the group at its members' extent, (5, 5, 50, 40). Without that it
    // would be saved empty, and reading would have to repair it.
    gallery.InsertObject(new CCompoundObject(objects));
    EXPECT_EQ(ObjectAt(gallery, 0)->GetRect(), CRect(5, 5, 50, 40));
    CTolvekDoc reread;
    ReadPage(WritePage(gallery), reread);
    EXPECT_EQ(reread.GetObjectList().GetCount(), 1);
}

TEST_F(PageFile, ACloneOfAPageWithEveryKindKeepsTheRecord) {
    CTolvekDoc page;
    ReadPage(PageRecord(FullPage()).data, page);
    // Clone gives the caller a new page to delete, hence the unique_ptr.
    std::unique_ptr<CTolvekDoc> copy(page.Clone(TRUE));
    // Compared with what the page itself writes, not with the fixture: this one is not a gallery
    // page, and its pictures need not be written in the form they were read.
    EXPECT_EQ(WritePage(*copy), WritePage(page));
}

// Page files that are damaged or lie about their sizes.
class DamagedPageFile : public PageFile {
protected:
    // A fresh page for each record, so that nothing left from one failure can affect the next.
    void ExpectArchiveError(const std::vector<BYTE>& bytes, const char* what) {
        CTolvekDoc page;
        EXPECT_THROW(ReadPage(bytes, page), CArchiveException) << what;
    }
};

// Cuts the record at each length from 0 up to one byte short, so the end falls inside every field
// once. The cause must be endOfFile each time, not some later error brought on by half-read
// values.
TEST_F(DamagedPageFile, EveryTruncationIsAnArchiveError) {
    const Bytes fixture = PageRecord(FullPage());
    for (size_t length = 0; length < fixture.data.size(); ++length) {
        std::vector<BYTE> cut(fixture.data.begin(), fixture.data.begin() + static_cast<long>(length));
        CTolvekDoc page;
        try {
            ReadPage(cut, page);
            ADD_FAILURE() << "read " << length << " bytes without error";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << length;
        }
    }
    // The page that was read reports once, however deep the error happened.
    EXPECT_EQ(m_prompts.Asked().size(), fixture.data.size());
    EXPECT_EQ(m_prompts.Asked().back().text.Find("An error occurred while reading your Project file. "), 0);
}

TEST_F(DamagedPageFile, SizesBeyondTheFileAreRefusedBeforeAnythingIsAllocated) {
    {
        Bytes b; // a page id that claims 4 GB
        // Archive strings give their length in steps: a byte of 0xFF sends the reader to a word,
        // and 0xFFFF there to a double word. The length read is 0xFFFFFFF0, with no text behind
        // it.
        b.Dword(53).Byte(0xFF).Word(0xFFFF).Dword(0xFFFFFFF0);
        ExpectArchiveError(b.data, "string length");
    }
    {
        // An object list that claims two billion objects: the count of a one-object list (1, then the
        // new-class tag 0xFFFF) is patched.
        PageFields fields;
        fields.objects.push_back(BaseObject(ObjectFields{}));
        Bytes one = PageRecord(fields);
        const BYTE countAndTag[] = {1, 0, 0xFF, 0xFF};
        auto at =
            std::search(one.data.begin(), one.data.end(), std::begin(countAndTag), std::end(countAndTag));
        ASSERT_NE(at, one.data.end());
        std::vector<BYTE> patched(one.data.begin(), at);
        Bytes count;
        // A count of 0xFFFF means that the real one follows in a double word, so the two-byte
        // count grows to six bytes.
        count.Word(0xFFFF).Dword(0x7FFFFFFF);
        patched.insert(patched.end(), count.data.begin(), count.data.end());
        // Skips the two bytes of the old count and keeps the class tag and all that follows. The
        // claimed count is then the only thing wrong with the record.
        patched.insert(patched.end(), at + 2, one.data.end());
        ExpectArchiveError(patched, "object count");
    }
    {
        PageFields fields; // a background sound that claims 2 GB
        fields.background.sound = SoundFields{};
        Bytes b = PageRecord(fields);
        Bytes sizeBytes;
        // The size 7 directly before the clip's first four letters is distinctive enough to find
        // the field, without a fixed offset that would shift whenever the record changes.
        sizeBytes.Dword(7).Raw("RIFF", 4);
        auto it = std::search(b.data.begin(), b.data.end(), sizeBytes.data.begin(), sizeBytes.data.end());
        ASSERT_NE(it, b.data.end());
        DWORD huge = 0x80000000;
        // Overwrites the size in place, leaving the record's length as it was. The value also has
        // its top bit set, so it would be negative if taken as a signed number.
        std::memcpy(&*it, &huge, 4);
        ExpectArchiveError(b.data, "sound size");
    }
    const struct {
        DWORD kind;
        Bytes data;
    } pictures[] = {
        {1,
         [] {
             Bytes b;
             // Ten pixels of 32 bits make rows of 40 bytes, so this bitmap needs 400 bytes. The
             // size that follows claims nearly 2 GB.
             return b.Long(0).Long(10).Long(10).Long(40).Word(1).Word(32).Dword(0x7FFFFFFF);
         }()},
        {3,
         [] {
             Bytes b;
             return b.Dword(0xFFFFFFFF);
         }()},
        {2,
         [] {
             Bytes b;
             // The start of a bitmap file, with its 0x4D42 mark and pixels at offset 54, behind a
             // claimed size of nearly 2 GB. The header looks right; the size has to be checked
             // against what the file still holds.
             return b.Dword(0x7FFFFFFF).Word(0x4D42).Dword(0).Word(0).Word(0).Dword(54);
         }()},
    };
    for (const auto& picture : pictures) {
        PageFields fields;
        fields.picture.kind = picture.kind;
        fields.picture.data = picture.data;
        ExpectArchiveError(PageRecord(fields).data, "picture bytes");
    }
    {
        PageFields fields; // a polygon that claims 65535 corners
        fields.objects.push_back([](Bytes& b, ArchiveTags& tags, DWORD version) {
            tags.ObjectTag(b, "CDrawPoly");
            AppendObject(b, tags, version, ObjectFields{});
            // What follows the count is enough for a single corner, far short of the number
            // claimed.
            b.Word(0xFFFF).Word(0xFFFF).Long(1).Long(2);
        });
        ExpectArchiveError(PageRecord(fields).data, "polygon corners");
    }
    {
        PageFields fields; // a class that does not exist
        fields.objects.push_back([](Bytes& b, ArchiveTags& tags, DWORD version) {
            // Laid out like any other object apart from the class name, so the refusal comes from
            // looking up the class.
            tags.ObjectTag(b, "CNoSuchObject");
            AppendObject(b, tags, version, ObjectFields{});
        });
        ExpectArchiveError(PageRecord(fields).data, "unknown class");
    }
}

TEST_F(DamagedPageFile, AnObjectCannotBeOwnedTwice) {
    {
        PageFields fields; // the same object twice in the list: class 1, object 2, then a reference to 2
        fields.objects.push_back(BaseObject(ObjectFields{}));
        // An archive answers a reference with the pointer it has already made. Accepting it would
        // put one object in the list twice and delete it twice when the page is cleared.
        fields.objects.push_back([](Bytes& b, ArchiveTags&, DWORD) { ArchiveTags::ObjectReference(b, 2); });
        ExpectArchiveError(PageRecord(fields).data, "repeated object");
    }
    {
        PageFields fields; // an object whose image map holds the object itself
        ObjectFields owner;
        PageFields area;
        // Possible because an archive enters an object in its table before reading its contents,
        // so number 2 can already be referred to from inside itself. Ownership would then run in a
        // circle.
        area.objects.push_back([](Bytes& b, ArchiveTags&, DWORD) { ArchiveTags::ObjectReference(b, 2); });
        owner.map = MapRecord(ObjectFields{}, area, 53);
        fields.objects.push_back(BaseObject(owner));
        ExpectArchiveError(PageRecord(fields).data, "object inside itself");
    }
    {
        // Image maps inside image maps, deeper than any page the editor makes.
        std::function<ObjectFields(int)> nested = [&](int depth) {
            ObjectFields o;
            o.link = LinkFields{};
            if (depth > 0) {
                PageFields area;
                area.objects.push_back(RectArea(nested(depth - 1), 0, 16, 16));
                o.map = MapRecord(ObjectFields{}, area, 53);
            }
            return o;
        };
        PageFields shallow;
        // Three levels must still be read; without this a reader refusing all nesting would pass
        // the check on forty levels.
        shallow.objects.push_back(BaseObject(nested(3)));
        CTolvekDoc page;
        ReadPage(PageRecord(shallow).data, page);
        PageFields deep;
        deep.objects.push_back(BaseObject(nested(40)));
        ExpectArchiveError(PageRecord(deep).data, "nesting");
    }
}

TEST_F(DamagedPageFile, GroupsNestNoDeeperThanImageMaps) {
    // Groups and image maps inside one another count against one limit.
    std::function<ObjectWriter(int)> alternating = [&](int depth) -> ObjectWriter {
        ObjectFields o;
        o.link = LinkFields{};
        if (depth == 0)
            return RectArea(o, 0, 16, 16);
        if (depth % 2 == 1)
            return GroupObject(o, GroupFields{{alternating(depth - 1)}});
        PageFields area;
        area.objects.push_back(alternating(depth - 1));
        o.map = MapRecord(ObjectFields{}, area, 53);
        return BaseObject(o);
    };
    const struct {
        const char* what;
        ObjectWriter object;
        bool refused;
    } cases[] = {
        {"three groups", NestedGroups(3), false},
        {"groups and maps, six levels", alternating(6), false},
        {"twenty groups", NestedGroups(20), true},
        {"groups and maps, twenty levels", alternating(20), true},
        {"17,000 groups", NestedGroups(17000), true},
    };
    for (const auto& c : cases) {
        PageFields fields;
        fields.objects.push_back(c.object);
        const Bytes bytes = PageRecord(fields);
        CTolvekDoc page;
        if (c.refused) {
            EXPECT_THROW(ReadPage(bytes.data, page), CArchiveException) << c.what;
            // The objects read before the limit was met must not stay in the page.
            EXPECT_TRUE(page.GetObjectList().IsEmpty()) << c.what;
        } else {
            EXPECT_NO_THROW(ReadPage(bytes.data, page)) << c.what;
            EXPECT_EQ(page.GetObjectList().GetCount(), 1) << c.what;
        }
    }
}

TEST_F(DamagedPageFile, AnEmptyEntryInAnObjectListIsRefused) {
    ObjectFields linked;
    linked.link = LinkFields{};
    PageFields area;
    // Here the empty entry comes after a good area, in the group below before a good member. The
    // check therefore has to cover the whole list, not just its head.
    area.objects = {RectArea(linked, 0, 16, 16), EmptyEntry()};
    ObjectFields mapped;
    mapped.map = MapRecord(ObjectFields{}, area, 53);
    const struct {
        const char* where;
        std::vector<ObjectWriter> objects;
    } cases[] = {
        {"page", {BaseObject(ObjectFields{}), EmptyEntry()}},
        {"group", {GroupObject(ObjectFields{}, GroupFields{{EmptyEntry(), BaseObject(ObjectFields{})}})}},
        {"image map", {BaseObject(mapped)}},
    };
    for (const auto& c : cases) {
        PageFields fields;
        fields.objects = c.objects;
        CTolvekDoc page;
        // Gives the page something to lose. The pointer is compared afterwards, so a copy put in
        // its place would not do.
        auto* held = new CTolvekObj(CRect(0, 0, 10, 10));
        page.InsertObject(held);
        EXPECT_THROW(ReadPage(PageRecord(fields).data, page), CArchiveException) << c.where;
        // The page keeps what it held.
        ASSERT_EQ(page.GetObjectList().GetCount(), 1) << c.where;
        EXPECT_EQ(ObjectAt(page, 0), held) << c.where;
    }

    // An empty entry in memory is left out when written, so what is written can be read.
    CObList objects;
    objects.AddTail(new CTolvekObj(CRect(0, 0, 10, 10)));
    // Unlike the reader, which refuses an empty entry, a group in memory accepts one. Of these two
    // entries just the first is expected to be written.
    objects.AddTail(nullptr);
    CCompoundObject group(objects);
    CTolvekDoc page;
    CCompoundObject read;
    ReadRecord(WriteRecord(group, &page), read, &page);
    EXPECT_EQ(read.GetObjects().GetCount(), 1);
}

// Changes one byte at a time in three ways: all bits flipped, the lowest one and the highest one.
// A changed record may be read or refused with an exception; what it then contains is not checked,
// since many changes merely alter a text or a colour.
TEST_F(DamagedPageFile, ChangedBytesNeverCrashTheReader) {
    const Bytes fixture = PageRecord(FullPage());
    int refused = 0;
    for (size_t i = 0; i < fixture.data.size(); ++i) {
        for (BYTE change : {BYTE(0xFF), BYTE(0x01), BYTE(0x80)}) {
            std::vector<BYTE> bytes = fixture.data;
            bytes[i] ^= change;
            CTolvekDoc page;
            try {
                ReadPage(bytes, page);
            } catch (const std::exception&) {
                ++refused;
            }
        }
    }
    // Shows that the changes do reach fields the reader checks; with no refusal at all the loop
    // would prove little.
    EXPECT_GT(refused, 0);
}

TEST_F(DamagedPageFile, LoadFromFileAnswersZero) {
    fs::path folder = fs::temp_directory_path() / ("vantrel-page-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const Bytes fixture = PageRecord(FullPage());
    // Writes the first length bytes of the fixture, so one helper makes both the whole file and
    // the cut one. The stream closes before the path is returned.
    auto write = [&](const char* name, size_t length) {
        fs::path p = folder / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(fixture.data.data()), static_cast<std::streamsize>(length));
        return p.string();
    };
    CTolvekDoc good;
    EXPECT_EQ(good.LoadFromFile(write("good.lvx", fixture.data.size()).c_str()), 1);
    EXPECT_EQ(good.GetPageName(), "Home");
    CTolvekDoc cut;
    EXPECT_EQ(cut.LoadFromFile(write("cut.lvx", fixture.data.size() / 2).c_str()), 0);
    // The whole file brought no message and the cut one exactly one. The count is taken before the
    // missing file is tried, for which just the answer 0 is checked.
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    CTolvekDoc missing;
    EXPECT_EQ(missing.LoadFromFile((folder / "none.lvx").c_str()), 0);
    fs::remove_all(folder);
}
} // namespace
