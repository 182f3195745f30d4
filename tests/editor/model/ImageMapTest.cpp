/*
 * Checks the clickable areas of a picture and the HTML map written from them. The first tests use
 * CDrawRect and CDrawPoly on their own: their handles, hit tests and drawing. The MapOutput
 * fixture then attaches such areas to a picture and compares the text its link map writes,
 * including downloads that are copied beside the page. Links, sounds and anchors are set on an
 * area before it is attached, and what an area carries decides whether and how it appears in the
 * map. The last test follows positions and names when maps, areas or pictures are moved or cloned.
 */
#include "ExportTestSupport.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/DrawPoly.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/SoundObject.h"

#include "platform/gfx/DC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace modeltest;
using namespace exporttest;
namespace fs = std::filesystem;

namespace {
// The kind is left as constructed, which the map tests expect to be written as a plain HREF.
// Callers pass the new object straight to SetLink and do not delete it.
CHyperLink* NormalLink(const char* url) {
    auto* link = new CHyperLink;
    link->SetName("Link");
    link->SetURL(url);
    return link;
}

// An anchor is also a CHyperLink, told apart by its kind. It goes to SetAnchor, not SetLink, and
// does not by itself produce an area in the map.
CHyperLink* Anchor(const char* name) {
    auto* anchor = new CHyperLink;
    anchor->SetKind(CHyperLink::ANCHOR);
    anchor->SetName(name);
    return anchor;
}

// The corners give bounds of (10, 10, 50, 40). The result is a unique_ptr, so a test that attaches
// the polygon to a picture must release it afterwards.
std::unique_ptr<CDrawPoly> Triangle() {
    auto poly = std::make_unique<CDrawPoly>();
    for (CPoint p : {CPoint(10, 10), CPoint(50, 10), CPoint(30, 40)})
        poly->AddPoint(p);
    return poly;
}

TEST(ImageMapAreas, HandlesOfEachShape) {
    CDrawRect box(CRect(0, 0, 100, 50));
    EXPECT_EQ(box.GetHandleCount(), 8);

    CDrawRect round(CRect(0, 0, 100, 50));
    round.SetShape(CDrawRect::roundRectangle);
    // The ninth handle sets the rounding of the corners and is added to the eight sizing handles.
    EXPECT_EQ(round.GetHandleCount(), 9);
    EXPECT_EQ(round.GetHandle(9), CPoint(92, 42));
    EXPECT_EQ(round.GetHandleCursor(9), static_cast<UINT>(IDC_SIZEALL));
    // Roundness is twice the distance from the handle to the bottom right corner: (100 - 90) * 2 =
    // 20 and (50 - 30) * 2 = 40. The starting position (92, 42) thus stands for a roundness of
    // (16, 16).
    EXPECT_EQ(round.MoveHandleTo(9, 90, 30, nullptr, 0), 9);
    EXPECT_EQ(round.GetRoundness(), CPoint(20, 40));
    // Beyond the centre the corner ellipse stops at the rectangle's size.
    round.MoveHandleTo(9, -500, -500, nullptr, 0);
    EXPECT_EQ(round.GetRoundness(), CPoint(100, 50));
    // Dragging past the corner stops at a roundness of 2 in each direction and never reaches zero
    // or a negative size.
    round.MoveHandleTo(9, 500, 500, nullptr, 0);
    EXPECT_EQ(round.GetRoundness(), CPoint(2, 2));

    CDrawRect line(CRect(10, 10, 60, 40));
    line.SetShape(CDrawRect::line);
    // A line has only its two ends to drag. Handle 1 is the top left of the rectangle and handle 2
    // the bottom right, so moving handle 2 to (80, 40) changes only the right side.
    EXPECT_EQ(line.GetHandleCount(), 2);
    EXPECT_EQ(line.GetHandle(1), CPoint(10, 10));
    EXPECT_EQ(line.GetHandle(2), CPoint(60, 40));
    EXPECT_EQ(line.GetHandleCursor(2), static_cast<UINT>(IDC_SIZENWSE));
    EXPECT_EQ(line.MoveHandleTo(2, 80, 40, nullptr, 4), 2);
    EXPECT_EQ(line.GetRect(), CRect(10, 10, 80, 40));

    auto poly = Triangle();
    EXPECT_EQ(poly->GetRect(), CRect(10, 10, 50, 40));
    EXPECT_EQ(poly->GetHandleCount(), 3);
    // Handles count from 1 while GetPoints counts from 0, so handle 3 is the third corner,
    // GetPoints()[2].
    EXPECT_EQ(poly->GetHandle(3), CPoint(30, 40));
    EXPECT_EQ(poly->GetHandleCursor(2), static_cast<UINT>(IDC_ARROW));
    EXPECT_EQ(poly->MoveHandleTo(3, 30, 40, nullptr, 0), 3);
    // The bounds follow the corners: pulling the lowest one down to y = 90 moves the bottom edge
    // there too.
    EXPECT_EQ(poly->MoveHandleTo(3, 30, 90, nullptr, 0), 3);
    EXPECT_EQ(poly->GetRect(), CRect(10, 10, 50, 90));
    // Moving the polygon moves its corners; a new size is not applied to them.
    poly->SetRect(CRect(20, 20, 500, 500));
    // The bounds started at (10, 10), so everything moves by (10, 10) and the third corner goes
    // from (30, 90) to (40, 100).
    EXPECT_EQ(poly->GetPoints()[0], CPoint(20, 20));
    EXPECT_EQ(poly->GetPoints()[2], CPoint(40, 100));
}

TEST(ImageMapAreas, HitTestsMeetTheShapeNotOnlyItsBounds) {
    // A one-pixel rectangle stands in for a mouse position, so each check asks about a single
    // point.
    auto hit = [](const CTolvekObj& area, int x, int y) {
        return area.Intersects(CRect(x, y, x + 1, y + 1), FALSE);
    };
    CDrawRect box(CRect(0, 0, 100, 50));
    EXPECT_TRUE(hit(box, 1, 1));
    // The right edge is exclusive: a box 100 wide ends at x = 99.
    EXPECT_FALSE(hit(box, 100, 10));
    CDrawRect ellipse(CRect(0, 0, 100, 50));
    ellipse.SetShape(CDrawRect::ellipse);
    EXPECT_TRUE(hit(ellipse, 50, 25));
    // The point lies within the bounds but outside the curve: (48 / 50)² + (23 / 25)² is about
    // 1.77, more than 1.
    EXPECT_FALSE(hit(ellipse, 2, 2));
    CDrawRect round(CRect(0, 0, 100, 50));
    round.SetShape(CDrawRect::roundRectangle);
    round.SetRoundness(CPoint(40, 40));
    // A roundness of 40 gives corners of radius 20 centred at (20, 20). Point (1, 1) is about 27
    // away and misses, while (20, 1) is 19 away and hits.
    EXPECT_FALSE(hit(round, 1, 1));
    EXPECT_TRUE(hit(round, 20, 1));
    CDrawRect line(CRect(0, 0, 100, 100));
    line.SetShape(CDrawRect::line);
    // One pixel beside the diagonal still counts as a hit, so a thin line can be clicked without
    // perfect aim.
    EXPECT_TRUE(hit(line, 50, 51));
    EXPECT_FALSE(hit(line, 80, 10));
    auto poly = Triangle();
    EXPECT_TRUE(hit(*poly, 30, 20));
    // At y = 35 the left side of the triangle is at about x = 27, so x = 12 is outside although it
    // is within the bounds.
    EXPECT_FALSE(hit(*poly, 12, 35));
}

TEST(ImageMapAreas, AreasDrawWithTheirColours) {
    CTolvekDoc page;
    CBitmapDC dc(120, 60, RGB(255, 255, 255));
    CDrawRect box(CRect(0, 0, 40, 20));
    box.SetBackgroundColor(RGB(0, 0, 255));
    box.SetDocument(&page);
    box.Draw(&dc, nullptr, TRUE);
    EXPECT_EQ(dc.GetPixel(20, 10), RGB(0, 0, 255));
    CDrawRect ellipse(CRect(50, 0, 110, 60));
    ellipse.SetShape(CDrawRect::ellipse);
    ellipse.SetBackgroundColor(RGB(0, 255, 0));
    ellipse.SetLineColor(RGB(255, 0, 0));
    ellipse.SetDocument(&page);
    ellipse.Draw(&dc, nullptr, TRUE);
    EXPECT_EQ(dc.GetPixel(80, 30), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(51, 2), RGB(255, 255, 255)); // outside the ellipse
    EXPECT_EQ(dc.GetPixel(80, 0), RGB(255, 0, 0));     // its outline, inside the rectangle
    // Without colours an area draws nothing.
    CBitmapDC clean(60, 60, RGB(255, 255, 255));
    auto poly = Triangle();
    poly->SetDocument(&page);
    poly->Draw(&clean, nullptr, TRUE);
    EXPECT_EQ(clean.GetPixel(30, 20), RGB(255, 255, 255));
    // The same polygon is drawn again with a colour, so the earlier white pixel is due to the
    // missing colour and not to its position. Point (12, 35) stays white because only the shape is
    // filled.
    poly->SetBackgroundColor(RGB(0, 0, 0));
    poly->Draw(&clean, nullptr, TRUE);
    EXPECT_EQ(clean.GetPixel(30, 20), RGB(0, 0, 0));
    EXPECT_EQ(clean.GetPixel(12, 35), RGB(255, 255, 255));
}

// Holds a page with one picture and writes that picture's map as text. Files that the export
// copies go to m_folder, while links to them get the prefix "Home/".
class MapOutput : public ::testing::Test {
protected:
    void SetUp() override { m_owner.InsertObject(m_picture); }
    std::string Map(int mode = 0) {
        // The indent is state kept outside the stream. Resetting it makes the expected text
        // independent of what was written before, also when Map is called twice in one test.
        ResetHtmlIndent();
        return Written([&](CTextOutStream& out) {
            m_picture->GetLinkMap()->WriteMap(out, m_folder.Path().c_str(), "Home/", mode);
        });
    }
    CTolvekDoc m_owner;
    CTolvekObj* m_picture = new CTolvekObj(CRect(0, 0, 200, 100));
    TestFolder m_folder;
    TestServices m_services;
    // Declared after m_services, whose address it takes: members are destroyed in reverse order,
    // so the scope ends while the services still exist.
    ScopedServices m_scope{&m_services};
};

TEST_F(MapOutput, EveryAreaWithALinkOrASoundWritesAnArea) {
    auto* rect = new CDrawRect(CRect(0, 0, 100, 50));
    rect->SetLink(NormalLink("http://example.com/"));
    auto poly = Triangle();
    poly->SetLink(NormalLink("page.html"));
    // With a sound but no link, the area still needs something to click, so it is written with a
    // placeholder HREF and a script call. Playing on hover replaces onclick with a pair of mouse
    // events.
    auto* clicked = new CDrawRect(CRect(5, 5, 6, 6));
    clicked->SetSound(new CSoundObject);
    auto* hovered = new CDrawRect(CRect(7, 7, 8, 8));
    hovered->SetSound(new CSoundObject);
    hovered->SetPlaySoundOnHover(1);
    auto* anchored = new CDrawRect(CRect(9, 9, 10, 10));
    anchored->SetAnchor(Anchor("here"));
    // The casts give the braced list one element type, since the areas belong to different
    // classes.
    for (CTolvekObj* area : {static_cast<CTolvekObj*>(rect), static_cast<CTolvekObj*>(poly.get()),
                             static_cast<CTolvekObj*>(clicked), static_cast<CTolvekObj*>(hovered),
                             static_cast<CTolvekObj*>(anchored)})
        ASSERT_TRUE(m_picture->AttachArea(area));
    // The picture holds the polygon once it is attached, so the unique_ptr must let go or the
    // polygon would be deleted while still in use.
    poly.release();
    const CString name = m_picture->GetLinkMap()->GetName();
    CTolvekDoc* own = rect->GetDocument();
    const std::string c = clicked->GetName().str(), h = hovered->GetName().str();
    EXPECT_EQ(Map(),
              "<MAP NAME=\"" + name.str() +
                  "\">\r\n"
                  "  <AREA SHAPE=\"RECT\" COORDS=\"0,0,100,50\" HREF=\"http://example.com/\">\r\n"
                  "  <AREA SHAPE=\"POLYGON\" COORDS=\"10,10,50,10,30,40\" HREF=\"page.html\">\r\n"
                  "  <AREA SHAPE=\"RECT\" COORDS=\"5,5,6,6\" HREF=\"javascript://\" onclick=\"return "
                  "playAudioClip('" +
                  c +
                  "')\">\r\n"
                  "  <AREA SHAPE=\"RECT\" COORDS=\"7,7,8,8\" HREF=\"javascript://\" onmouseover=\"return "
                  "playAudioClip('" +
                  h + "')\" onmouseout=\"return stopAudioClip('" + h +
                  "')\">\r\n"
                  "</MAP>\r\n");
    // The areas write for the page being exported and then get their own page back.
    EXPECT_EQ(rect->GetDocument(), own);
}

TEST_F(MapOutput, AnchorsAloneWriteAnEmptyMapAndNoAreasNothing) {
    auto* anchored = new CDrawRect(CRect(9, 9, 10, 10));
    anchored->SetAnchor(Anchor("here"));
    ASSERT_TRUE(m_picture->AttachArea(anchored));
    const std::string name = m_picture->GetLinkMap()->GetName().str();
    // An area with only an anchor brings the map into being but writes no line of its own. Once
    // the area document is empty, even the surrounding MAP tags are left out.
    EXPECT_EQ(Map(), "<MAP NAME=\"" + name + "\">\r\n</MAP>\r\n");
    m_picture->GetLinkMap()->GetAreaDocument().DeleteAllObjects();
    EXPECT_EQ(Map(), "");
}

TEST_F(MapOutput, DownloadFilesAreCopiedBesideThePage) {
    TestFolder source;
    WriteText(source / "price list.pdf", "PDF");
    auto download = [&](const std::string& path) {
        auto* link = new CHyperLink;
        link->SetName("Prices");
        link->SetKind(CHyperLink::DOWNLOAD);
        link->SetURL("price%20list.pdf");
        link->SetFilePath(path.c_str());
        return link;
    };
    auto* area = new CDrawRect(CRect(0, 0, 10, 10));
    // The link's path is in URL form, but the file on disk has a real space. The copy succeeds
    // only if %20 is decoded for the file name, while the HREF keeps it encoded.
    area->SetLink(download(source / "price%20list.pdf"));
    auto* missing = new CDrawRect(CRect(20, 0, 30, 10));
    missing->SetLink(download(source / "gone.pdf"));
    ASSERT_TRUE(m_picture->AttachArea(area));
    ASSERT_TRUE(m_picture->AttachArea(missing));
    m_services.missingAnswer = 27; // Ignore
    const std::string html = Map();
    EXPECT_NE(html.find("HREF=\"Home/price%20list.pdf\""), std::string::npos) << html;
    EXPECT_EQ(ReadText(m_folder / "price list.pdf"), "PDF");
    // Only the file that does not exist is asked about, and ignoring it lets the map be finished.
    ASSERT_EQ(m_services.missing.size(), 1u);
    EXPECT_EQ(m_services.missing[0], source / "gone.pdf");
    // Cancel ends the export.
    m_services.missingAnswer = 2;
    // The missing file is met again on this second run, now with a different answer, and the
    // exception leaves WriteMap before the map is complete.
    EXPECT_THROW(Map(), CFileException);
}

TEST_F(MapOutput, MapsMoveTheirAreasAndCopiesKeepOrRenew) {
    auto* area = new CDrawRect(CRect(10, 10, 20, 20));
    area->SetLink(NormalLink("http://a/"));
    ASSERT_TRUE(m_picture->AttachArea(area));
    CLinkMap* map = m_picture->GetLinkMap();
    map->SetRect(CRect(15, 30, 1000, 1000));
    // The map moves by (15 - 10, 30 - 10) = (5, 20) and takes only the position from the given
    // rectangle. Its own bounds are then those of the area, not the 1000 asked for.
    EXPECT_EQ(area->GetRect(), CRect(15, 30, 25, 40));
    EXPECT_EQ(map->GetRect(), CRect(15, 30, 25, 40));

    std::unique_ptr<CTolvekObj> copy(map->Clone(FALSE));
    // Cloning a map by itself keeps its name, but cloning the picture that owns it gives the new
    // map another. HTML refers to a map by name, so two pictures on a page need different ones.
    EXPECT_EQ(copy->GetName(), map->GetName());
    std::unique_ptr<CTolvekObj> areaCopy(area->Clone(FALSE));
    EXPECT_EQ(areaCopy->GetName().Left(6), "RECOBJ");
    EXPECT_NE(areaCopy->GetName(), area->GetName());
    std::unique_ptr<CTolvekObj> owner(m_picture->Clone(FALSE));
    EXPECT_NE(owner->GetLinkMap()->GetName(), map->GetName());
    EXPECT_EQ(owner->GetLinkMap()->GetName().Left(6), "LNKMAP");
}

} // namespace
