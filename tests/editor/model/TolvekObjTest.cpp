/*
 * Checks how page objects name themselves, hold links, anchors and sounds, move, clone and carry
 * clickable areas. Links come from MakeLink and belong to the object once SetLink or SetAnchor has
 * taken them; replaced ones stay alive in the object, where Keeps finds them. Areas with content
 * travel through AttachArea into a CLinkMap, whose rectangle is the bounds of its areas and whose
 * moves shift every area. Objects that need no page stand alone on the stack, while tests of
 * documents, repainting or the links gallery insert a heap object into a CTolvekDoc, which then
 * owns it.
 */
#include "ModelTestSupport.h"
#include "PageRecordBytes.h"

#include "editor/model/bitmaps/DIBObject.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/DrawPoly.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/HTMLColor.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/res/StringIds.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace modeltest;

namespace {
// The caller owns the new link until it hands it to an object. The defaults leave page id and file
// path empty, so a test names just the parts that matter for its kind.
CHyperLink* MakeLink(int kind, const char* url, const char* pageId = "", const char* filePath = "",
                     const char* name = "A link") {
    auto* link = new CHyperLink;
    link->SetKind(kind);
    link->SetName(name);
    link->SetURL(url);
    link->SetPageId(pageId);
    link->SetFilePath(filePath);
    return link;
}

// Compares addresses, not contents: it tells whether the object still holds this very link for
// undo.
bool Keeps(const CTolvekObj& object, const CHyperLink* link) {
    for (CObject* kept : object.GetKeptLinks())
        if (kept == link)
            return true;
    return false;
}

TEST(TolvekObj, NewObjectsCarryTheirTagAndUniqueNames) {
    const struct {
        std::unique_ptr<CTolvekObj> object;
        const char* tag;
    } cases[] = {
        {std::make_unique<CTolvekObj>(), "LVXOBJ"}, {std::make_unique<CTolvekObj>(), "LVXOBJ"},
        {std::make_unique<CDrawRect>(), "RECOBJ"},  {std::make_unique<CDrawPoly>(), "PLYOBJ"},
        {std::make_unique<CLinkMap>(), "LNKMAP"},   {std::make_unique<CBackgroundObject>(), "BKGOBJ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.object->GetName().Left(6), c.tag);
    // Both objects are alive in the table at once, so equal names here would mean a clash on a
    // real page.
    EXPECT_NE(cases[0].object->GetName(), cases[1].object->GetName());
    EXPECT_GT(cases[0].object->GetName().GetLength(), 6);
}

TEST(TolvekObj, DefaultsAndColours) {
    CTolvekObj object(CRect(10, 10, 50, 30));
    EXPECT_EQ(object.GetStateValue(), 1);
    EXPECT_EQ(object.GetTransparency(), 1);
    EXPECT_EQ(object.GetTransparentColor(), RGB(255, 255, 255));
    EXPECT_EQ(object.GetLineWidth(), CSize(1, 1));
    EXPECT_EQ(object.GetContentType(), CContentType(0, 0));
    // Without colours the object answers grey.
    EXPECT_EQ(object.GetBackgroundColor(), RGB(128, 128, 128));
    EXPECT_EQ(object.GetLineColor(), RGB(128, 128, 128));
    object.SetBackgroundColor(RGB(1, 2, 3));
    object.SetLineColor(RGB(4, 5, 6));
    EXPECT_EQ(object.GetBackgroundColor(), RGB(1, 2, 3));
    EXPECT_EQ(object.GetLineColor(), RGB(4, 5, 6));
    object.ClearBackgroundColor();
    object.ClearLineColor();
    // The getter answers grey both for an unset colour and for a real grey, so this query is the
    // way to tell them apart.
    EXPECT_FALSE(object.HasBackgroundColor());
    EXPECT_EQ(object.GetLineColor(), RGB(128, 128, 128));
    EXPECT_EQ(object.GetSize(), CSize(40, 20));
    EXPECT_STREQ(object.GetStatusText(),
                 "The mouse is over an object on the page. Click to select it. Double "
                 "click to change its properties. Right click for menu.");
    EXPECT_EQ(object.GetPropertiesTitleId(), IDS_OBJECT_PROPERTIES_TITLE);
}

// What a link needs depends on its kind: an anchor needs nothing here, a site link needs a page id
// or a URL, a normal link needs a URL, and a download needs a file path, without which its URL is
// not enough. An unknown kind such as 7 is invalid even with a URL.
TEST(TolvekObj, LinkValidityByKind) {
    const struct {
        int kind;
        const char* url;
        const char* pageId;
        const char* filePath;
        BOOL valid;
    } cases[] = {
        {CHyperLink::ANCHOR, "", "", "", TRUE},
        {CHyperLink::SITE, "", "LVXDOC1", "", TRUE},
        {CHyperLink::SITE, "page.html", "", "", TRUE},
        {CHyperLink::SITE, "", "", "", FALSE},
        {CHyperLink::NORMAL, "http://x/", "", "", TRUE},
        {CHyperLink::NORMAL, "", "", "", FALSE},
        {CHyperLink::DOWNLOAD, "http://x/f.zip", "", "", FALSE},
        {CHyperLink::DOWNLOAD, "http://x/f.zip", "", "/tmp/f.zip", TRUE},
        {7, "http://x/", "", "", FALSE},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CHyperLink> link(MakeLink(c.kind, c.url, c.pageId, c.filePath));
        EXPECT_EQ(CTolvekObj::IsLinkValid(link.get()), c.valid) << c.kind << " " << c.url << " " << c.pageId;
    }
    EXPECT_FALSE(CTolvekObj::IsLinkValid(nullptr));
    // A missing name does not make an anchor invalid; it reads "Untitled" afterwards.
    std::unique_ptr<CHyperLink> unnamed(MakeLink(CHyperLink::ANCHOR, "", "", "", ""));
    EXPECT_TRUE(CTolvekObj::IsLinkValid(unnamed.get()));
    EXPECT_EQ(unnamed->GetName(), "Untitled");
}

TEST(TolvekObj, SetLinkStoresAnAnchorKindAsNormalAndKeepsReplacedLinksAlive) {
    CTolvekDoc page;
    auto* object = new CTolvekObj(CRect(0, 0, 10, 10));
    page.InsertObject(object);

    // The kind says anchor but the link is used as a target, so storing it changes the kind on the
    // caller's link itself. It also receives the object's page as its document.
    CHyperLink* first = MakeLink(CHyperLink::ANCHOR, "LVXDOC1/top");
    object->SetLink(first);
    EXPECT_EQ(object->GetLink(), first);
    EXPECT_EQ(first->GetKind(), CHyperLink::NORMAL);
    EXPECT_EQ(first->GetDocument(), &page);
    EXPECT_TRUE(object->HasLink());
    EXPECT_EQ(object->GetLinkHref(0), "LVXDOC1/top");

    CHyperLink* second = MakeLink(CHyperLink::NORMAL, "http://b/");
    // Replacing moves the old link to the kept ones instead of deleting it, so the pointer to the
    // first link stays usable.
    object->SetLink(second);
    EXPECT_EQ(object->GetLink(), second);
    EXPECT_TRUE(Keeps(*object, first));

    // An invalid link leaves the object without link; both stay alive for undo.
    CHyperLink* invalid = MakeLink(CHyperLink::NORMAL, "");
    // Setting an invalid link does not preserve the current one: the second link is displaced as
    // well.
    object->SetLink(invalid);
    EXPECT_EQ(object->GetLink(), nullptr);
    EXPECT_FALSE(object->HasLink());
    EXPECT_TRUE(Keeps(*object, invalid));
    EXPECT_TRUE(Keeps(*object, second));

    // A link marked removed counts as no link, and is not stored.
    CHyperLink* removed = MakeLink(CHyperLink::NORMAL, "http://c/");
    // Set before the link is handed over, so a valid URL alone is not enough for it to be stored.
    removed->SetRemoved(TRUE);
    object->SetLink(removed);
    EXPECT_EQ(object->GetLink(), nullptr);
    EXPECT_TRUE(Keeps(*object, removed));

    // Unlike SetLink, SetAnchor leaves the anchor kind as it is. Marking the anchor removed later
    // hides it at once, without another call on the object.
    CHyperLink* anchor = MakeLink(CHyperLink::ANCHOR, "", "", "", "top");
    object->SetAnchor(anchor);
    EXPECT_EQ(anchor->GetKind(), CHyperLink::ANCHOR);
    EXPECT_EQ(object->GetAnchorName(), "top");
    anchor->SetRemoved(TRUE);
    EXPECT_FALSE(object->HasAnchor());
    EXPECT_EQ(object->GetAnchorName(), "");
    object->SetLink(nullptr); // nothing happens
}

TEST(TolvekObj, RegisterAnchorTellsTheLinksGallery) {
    RecordingGallery gallery;
    // The gallery is declared first so that it outlives the scope object that puts it in place.
    ScopedGallery scope(&gallery);
    CTolvekDoc page;
    page.SetTitle("News");
    auto* object = new CTolvekObj(CRect(0, 0, 10, 10));
    page.InsertObject(object);
    object->RegisterAnchor(); // no anchor: nothing
    CHyperLink* anchor = MakeLink(CHyperLink::ANCHOR, "", "", "", "latest");
    anchor->SetURL(page.GetPageId() + "/latest");
    anchor->SetTitle("Latest news");
    object->SetAnchor(anchor);
    // The page passes the request on to its objects, and the one anchor gives one entry holding
    // name, URL and title with bars between them.
    page.RegisterAnchors();
    ASSERT_EQ(gallery.added.size(), 1u);
    EXPECT_EQ(gallery.added[0], std::string("latest|") + page.GetPageId().c_str() + "/latest|Latest news|0");
}

TEST(TolvekObj, SetRectRepaintsTheOldAndNewPlaces) {
    CTolvekDoc page;
    SelectingView view;
    page.AddView(&view);
    auto* object = new CTolvekObj(CRect(100, 100, 100, 150)); // no width yet
    page.InsertObject(object);
    page.UpdatePageExtent();
    // Start from a clean extent: what the object's changes add is what gets repainted.
    page.ExtendExtent(CRect());
    // Extending can only enlarge the extent, so it is emptied directly through the read-only
    // accessor.
    const_cast<CRect&>(page.GetDrawingExtent()).SetRectEmpty();

    object->SetRect(CRect(200, 200, 240, 220));
    // A union of rectangles ignores an empty one, so without that extra pixel the zero-width old
    // place would be lost and the extent would begin at 200, 200.
    EXPECT_EQ(page.GetDrawingExtent(), CRect(100, 100, 240, 220)); // the old place grew by one pixel
    EXPECT_EQ(object->GetRect(), CRect(200, 200, 240, 220));

    object->MoveBy(5, -5);
    EXPECT_EQ(object->GetRect(), CRect(205, 195, 245, 215));
    // MoveTo places the top-left corner and MoveBy shifts it; both keep the size of 40 by 20.
    object->MoveTo(CPoint(0, 0));
    EXPECT_EQ(object->GetRect(), CRect(0, 0, 40, 20));
    // The pixel at 39, 19 is the last one inside a 40 by 20 object. A rectangle starting at x = 40
    // merely touches the edge and does not count, and the hit test below follows the same rule.
    EXPECT_TRUE(object->Intersects(CRect(39, 19, 50, 50), FALSE));
    EXPECT_FALSE(object->Intersects(CRect(40, 0, 50, 50), FALSE));
    EXPECT_TRUE(object->Intersects(CRect(50, 50, 39, 19), FALSE)); // normalised first
    EXPECT_EQ(object->HitTestHandle(39, 19, nullptr, FALSE), 1);
    EXPECT_EQ(object->HitTestHandle(40, 19, nullptr, FALSE), 0);
    // The view is declared after the page and goes first, so it must be taken off the page before
    // it is destroyed.
    page.RemoveView(&view);
}

TEST(TolvekObj, MergedPictureStandsForTheObjectWhenAsked) {
    CTolvekObj object(CRect(0, 0, 10, 10));
    // The object takes over the new picture and deletes it in FreeMergedPicture, so the test never
    // does.
    object.SetMergedPicture(new CTolvekObj(CRect(0, 0, 30, 40)));
    CRect bounds;
    // TRUE asks for the bounds as merged, FALSE for the object's own rectangle, which the merge
    // leaves unchanged.
    object.GetBounds(bounds, TRUE);
    EXPECT_EQ(bounds, CRect(0, 0, 30, 40));
    object.GetBounds(bounds, FALSE);
    EXPECT_EQ(bounds, CRect(0, 0, 10, 10));
    object.FreeMergedPicture();
    EXPECT_FALSE(object.HasMergedPicture());
}

TEST(TolvekObj, CloneKeepsOrRenewsTheName) {
    CTolvekDoc page;
    auto* object = new CTolvekObj(CRect(1, 2, 30, 40));
    page.InsertObject(object);
    object->SetAltText("Alt");
    object->SetHtmlInsideTag("onclick=x()");
    object->SetBackgroundColor(RGB(9, 9, 9));
    auto* area = new CDrawRect(CRect(0, 0, 5, 5));
    area->SetLink(MakeLink(CHyperLink::NORMAL, "http://x/"));
    // Success means the object now owns the area, which is why the test does not delete it.
    ASSERT_TRUE(object->AttachArea(area));

    // The copy knows the page as its document but is not in its object list, so the caller has to
    // delete it.
    std::unique_ptr<CTolvekObj> same(object->Clone(TRUE));
    EXPECT_EQ(same->GetName(), object->GetName());
    EXPECT_EQ(same->GetAltText(), "Alt");
    EXPECT_EQ(same->GetHtmlInsideTag(), "onclick=x()");
    EXPECT_EQ(same->GetBackgroundColor(), RGB(9, 9, 9));
    EXPECT_EQ(same->GetRect(), CRect(1, 2, 30, 40));
    EXPECT_EQ(same->GetDocument(), &page);
    ASSERT_TRUE(same->HasLinkMap());
    // The flag reaches the link map too: TRUE keeps its name along with the object's, while FALSE
    // renews both, so that two maps on one page do not share a name.
    EXPECT_EQ(same->GetLinkMap()->GetName(), object->GetLinkMap()->GetName());

    std::unique_ptr<CTolvekObj> renamed(object->Clone(FALSE));
    EXPECT_EQ(renamed->GetName().Left(6), "LVXOBJ");
    EXPECT_NE(renamed->GetName(), object->GetName());
    ASSERT_TRUE(renamed->HasLinkMap());
    EXPECT_EQ(renamed->GetLinkMap()->GetName().Left(6), "LNKMAP");
    EXPECT_NE(renamed->GetLinkMap()->GetName(), object->GetLinkMap()->GetName());
    EXPECT_EQ(renamed->GetLinkMap()->GetAreas().GetCount(), 1);

    CDrawRect rect(CRect(0, 0, 8, 8));
    rect.SetShape(CDrawRect::roundRectangle);
    rect.SetRoundness(CPoint(4, 6));
    std::unique_ptr<CTolvekObj> rectCopy(rect.Clone(FALSE));
    // Clone returns the base type, so the cast proves that a real CDrawRect was built before its
    // own fields are compared.
    auto* rectClone = DYNAMIC_DOWNCAST(CDrawRect, rectCopy.get());
    ASSERT_NE(rectClone, nullptr);
    EXPECT_EQ(rectClone->GetShape(), CDrawRect::roundRectangle);
    EXPECT_EQ(rectClone->GetRoundness(), CPoint(4, 6));
    EXPECT_EQ(rectClone->GetName().Left(6), "RECOBJ");
    EXPECT_NE(rectClone->GetName(), rect.GetName());
}

// AttachArea returns TRUE when it takes over the object passed in. On FALSE the caller keeps it,
// which is why the refused ones here can live on the stack.
TEST(TolvekObj, AttachAreaTakesOnlyAreasThatCarrySomething) {
    CTolvekDoc page;
    auto* picture = new CTolvekObj(CRect(50, 50, 250, 150));
    page.InsertObject(picture);

    CDrawRect bare(CRect(0, 0, 10, 10));
    EXPECT_FALSE(picture->AttachArea(&bare));
    EXPECT_FALSE(picture->HasLinkMap());
    // Having a link is not enough: a plain object is no area shape, so it is refused as well.
    CTolvekObj notAnArea(CRect(0, 0, 10, 10));
    notAnArea.SetLink(MakeLink(CHyperLink::NORMAL, "http://x/"));
    EXPECT_FALSE(picture->AttachArea(&notAnArea));

    auto* area = new CDrawRect(CRect(10, 10, 60, 40));
    // A sound alone counts as content. The first accepted area also creates the map.
    area->SetSound(new CSoundObject);
    ASSERT_TRUE(picture->AttachArea(area));
    ASSERT_TRUE(picture->HasLinkMap());
    CLinkMap* map = picture->GetLinkMap();
    EXPECT_EQ(map->GetDocument(), &page);
    // The area runs from 10 to 60 and from 10 to 40, hence 50 by 30; the picture's own size of 200
    // by 100 plays no part.
    EXPECT_EQ(map->GetAreaDocument().GetLayoutSize(), CSize(50, 30)); // the areas' bounds
    EXPECT_EQ(map->GetRect(), CRect(10, 10, 60, 40));
    EXPECT_EQ(map->GetAreaContentFlags(), CLinkMap::areaHasSound);

    // Another map's areas are copied in; that map stays the caller's.
    CLinkMap other;
    auto* poly = new CDrawPoly;
    poly->AddPoint(CPoint(100, 10));
    poly->AddPoint(CPoint(150, 10));
    poly->AddPoint(CPoint(120, 50));
    poly->SetAnchor(MakeLink(CHyperLink::ANCHOR, "", "", "", "spot"));
    ASSERT_TRUE(other.AddArea(poly));
    // FALSE does not mean that nothing happened here: it says the map passed in was not taken
    // over, although its area was copied.
    EXPECT_FALSE(picture->AttachArea(&other));
    EXPECT_EQ(map->GetAreas().GetCount(), 2);
    EXPECT_EQ(other.GetAreas().GetCount(), 1);
    // The union of 10,10 to 60,40 and 100,10 to 150,50. The content flags are combined in the same
    // way, sound from the first area and anchor from the second.
    EXPECT_EQ(map->GetRect(), CRect(10, 10, 150, 50));
    EXPECT_EQ(map->GetAreaContentFlags(), CLinkMap::areaHasSound | CLinkMap::areaHasAnchor);
}

TEST(LinkMap, MovingTheMapMovesEveryAreaWithoutScaling) {
    // The size given here does not survive the first areas: the map's rectangle becomes their
    // bounds, 100 by 50.
    CLinkMap map(CSize(200, 100));
    auto* rect = new CDrawRect(CRect(0, 0, 100, 50));
    rect->SetLink(MakeLink(CHyperLink::NORMAL, "http://x/"));
    auto* poly = new CDrawPoly;
    for (CPoint p : {CPoint(10, 10), CPoint(50, 10), CPoint(30, 40)})
        poly->AddPoint(p);
    poly->SetLink(MakeLink(CHyperLink::NORMAL, "http://y/"));
    ASSERT_TRUE(map.AddArea(rect));
    ASSERT_TRUE(map.AddArea(poly));
    EXPECT_EQ(poly->GetRect(), CRect(10, 10, 50, 40));
    EXPECT_EQ(map.GetRect(), CRect(0, 0, 100, 50));

    // Only the new top-left corner matters. The map moves from 0,0 to 20,30, so every area shifts
    // by that much, and the 500 by 500 corner is ignored: the polygon's point 30,40 becomes 50,70.
    map.SetRect(CRect(20, 30, 500, 500));
    EXPECT_EQ(rect->GetRect(), CRect(20, 30, 120, 80));
    EXPECT_EQ(poly->GetRect(), CRect(30, 40, 70, 70));
    EXPECT_EQ(poly->GetPoints()[2], CPoint(50, 70));
    EXPECT_EQ(map.GetRect(), CRect(20, 30, 120, 80));
    EXPECT_EQ(map.GetAreaContentFlags(), CLinkMap::areaHasLink);

    std::unique_ptr<CTolvekObj> copy(map.Clone(FALSE));
    auto* mapCopy = DYNAMIC_DOWNCAST(CLinkMap, copy.get());
    ASSERT_NE(mapCopy, nullptr);
    EXPECT_EQ(mapCopy->GetName(), map.GetName()); // the owner renames its map's copy
    ASSERT_EQ(mapCopy->GetAreas().GetCount(), 2);
    // Areas keep their order in the copy, so the polygon added last is at the tail.
    auto* polyCopy = DYNAMIC_DOWNCAST(CDrawPoly, mapCopy->GetAreas().GetTail());
    ASSERT_NE(polyCopy, nullptr);
    EXPECT_EQ(polyCopy->GetPoints(), poly->GetPoints());
    // Areas keep their names even with FALSE, unlike a page object cloned on its own.
    EXPECT_EQ(polyCopy->GetName(), poly->GetName());
}

// AddPoint updates the bounds itself, so RecalcBounds reports a change just when the rectangle no
// longer matches the points. Without points it has nothing to do and returns FALSE.
TEST(DrawPoly, BoundsFollowThePoints) {
    CDrawPoly poly;
    EXPECT_FALSE(poly.RecalcBounds()); // no points
    poly.AddPoint(CPoint(5, 7));
    // A single point gives a rectangle without width or height, not one of a single pixel.
    EXPECT_EQ(poly.GetRect(), CRect(5, 7, 5, 7));
    poly.AddPoint(CPoint(-3, 20));
    EXPECT_EQ(poly.GetRect(), CRect(-3, 7, 5, 20)); // a point on the right edge has x = right
    EXPECT_FALSE(poly.RecalcBounds());
    // The corner moves from -3,7 to 0,0, so the points shift by +3 and -7: 5,7 becomes 8,0 and
    // -3,20 becomes 0,13. The rectangle stays 1000 by 1000 as set until RecalcBounds shrinks it to
    // 8 by 13.
    poly.SetRect(CRect(0, 0, 1000, 1000)); // only the top-left corner moves the points
    EXPECT_EQ(poly.GetPoints()[0], CPoint(8, 0));
    EXPECT_EQ(poly.GetRect(), CRect(0, 0, 1000, 1000));
    EXPECT_TRUE(poly.RecalcBounds());
    EXPECT_EQ(poly.GetRect(), CRect(0, 0, 8, 13));
}

TEST(TolvekObj, ThumbnailAndMemorySize) {
    CTolvekObj object(CRect(0, 0, 10, 10));
    object.SetHtmlBeforeObject("12345");
    object.SetHtmlAfterObject("123");
    auto* sound = new CSoundObject;
    object.SetSound(sound);
    // Five characters before and three after make 8; the sound without data adds nothing.
    EXPECT_EQ(object.GetMemorySize(), 8u);

    CDIBObject dib;
    pagebytes::Bytes record = pagebytes::DibRecord(2, 2);
    // The bitmap is filled from a record in memory, the way a stored one is read, so no image file
    // is needed.
    ReadRecord(record.data, dib, nullptr);
    // The object stores a copy, so the bitmap on the stack stays the caller's. Passing null drops
    // that copy.
    object.SetThumbnail(&dib);
    ASSERT_NE(object.GetThumbnail(), nullptr);
    EXPECT_NE(object.GetThumbnail(), &dib);
    EXPECT_EQ(object.GetThumbnail()->GetSize(), CSize(2, 2));
    object.SetThumbnail(nullptr);
    EXPECT_EQ(object.GetThumbnail(), nullptr);
    // The previous sound is handed back, not deleted.
    std::unique_ptr<CSoundObject> previous(object.SetSound(nullptr));
    EXPECT_EQ(previous.get(), sound);
}

// The base class offers no picture for merging and answers null from both calls, so a kind that
// wants to merge must override them, and callers have to expect null.
TEST(TolvekObj, BaseObjectHasEightHandlesAndNoMergePicture) {
    CTolvekObj object(CRect(0, 0, 10, 10));
    EXPECT_EQ(object.GetHandleCount(), 8);
    EXPECT_EQ(object.GetMergePicture(), nullptr);
    EXPECT_EQ(object.MergeWith(&object), nullptr);
}
} // namespace
