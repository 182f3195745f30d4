// The page view without its window: update hints, the areas it repaints, the off-screen picture it
// paints from (background, grid, objects, handles, the gesture frame, white beyond the page), the clean
// picture of the page or the selection, the status text, and pages whose objects lie outside the page,
// overlap exactly or have no size.
#include "ViewTestSupport.h"

#include "editor/model/page/ObjectServices.h"
#include "editor/res/StringIds.h"
#include "tests/editor/model/PictureTestSupport.h"

#include "platform/core/StringTable.h"

#include <functional>

using namespace viewtest;

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Paints the whole client area of the view into a picture of its size.
struct Painted {
    // The third argument fills the picture before the paint. RGB(1, 2, 3) is not white, so a pixel
    // the view fails to paint cannot pass for page background. The size comes from clientSize, so
    // a test has to set that before it builds a Painted.
    explicit Painted(TestPageView& view) : dc(view.clientSize.cx, view.clientSize.cy, RGB(1, 2, 3)) {
        view.PaintClient(&dc, view.GetClientArea());
    }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    CBitmapDC dc;
};

// Copies the selection in list order, so comparing the result with a vector checks the order of
// the objects as well as which ones are selected.
std::vector<CTolvekObj*> Selection(TestPageView& view) {
    std::vector<CTolvekObj*> objects;
    for (POSITION pos = view.GetSelection().GetHeadPosition(); pos;)
        objects.push_back(static_cast<CTolvekObj*>(view.GetSelection().GetNext(pos)));
    return objects;
}
} // namespace

using PageViewTest = ViewFixture;

TEST_F(PageViewTest, UpdateHintsRepaintAndForget) {
    CTolvekDoc page;
    CTolvekObj* a = AddObject(page, CRect(10, 10, 50, 50));
    CTolvekObj* b = AddObject(page, CRect(100, 10, 150, 50));
    TestPageView view(&page);
    // This view only acts as the sender of the hints, which makes `view` the one that receives
    // them.
    TestPageView other(&page);
    CObList empty;
    CObList onlyA;
    onlyA.AddTail(a);
    // The rows run in order on one view and share its selection: the row that forgets a leaves
    // only b, which the last row then expects. A selected object's area grows by 6 pixels on each
    // side for its handles, so b at (100, 10, 150, 50) is repainted as (94, 4, 156, 56).
    struct Case {
        const char* name;
        std::function<void()> send;
        std::vector<CRect> invalidated; // in this view
        int whole;
        std::vector<CTolvekObj*> selected;
    } cases[] = {
        {"0 rescrolls and repaints", [&] { page.UpdateAllViews(&other, 0); }, {}, 1, {a, b}},
        {"1 likewise", [&] { page.UpdateAllViews(&other, 1); }, {}, 1, {a, b}},
        {"2 one object", [&] { page.UpdateAllViews(&other, 2, b); }, {CRect(94, 4, 156, 56)}, 0, {a, b}},
        {"3 without a list: the selection",
         [&] { page.UpdateAllViews(&other, 3); },
         {CRect(4, 4, 56, 56), CRect(94, 4, 156, 56)},
         0,
         {a, b}},
        {"3 with an empty list: nothing", [&] { page.UpdateAllViews(&other, 3, &empty); }, {}, 0, {a, b}},
        {"4 with its own selection: nothing",
         [&] { view.OnUpdateHint(&other, 4, &view.GetSelection()); },
         {},
         0,
         {a, b}},
        {"4 with a list: forgets exactly those",
         [&] { page.UpdateAllViews(&other, 4, &onlyA); },
         {CRect(4, 4, 56, 56)},
         0,
         {b}},
        {"another hint: nothing", [&] { page.UpdateAllViews(&other, 9); }, {}, 0, {b}},
    };
    // TRUE adds to the selection instead of replacing it, so both objects are selected when the
    // first hint arrives.
    view.Select(a, TRUE);
    view.Select(b, TRUE);
    for (const Case& c : cases) {
        // Starts each row from nothing, which also drops the repaints that the two Select calls
        // caused before the loop.
        view.invalidated.clear();
        view.wholeRepaints = 0;
        c.send();
        EXPECT_EQ(view.invalidated, c.invalidated) << c.name;
        EXPECT_EQ(view.wholeRepaints, c.whole) << c.name;
        EXPECT_EQ(Selection(view), c.selected) << c.name;
    }
}

TEST_F(PageViewTest, TheRepaintedAreaHasRoomForHandlesAndOverlapsWhenItMatters) {
    // Expected areas are in client coordinates: with the origin at (30, 40), the object at (100,
    // 100, 150, 150) is repainted at (70, 60, 120, 110). The room for handles is added only when
    // the object is selected and the view is active.
    struct Case {
        const char* name;
        BOOL active;
        bool selected;
        int highlight;
        CPoint origin;
        std::vector<CRect> invalidated;
    } cases[] = {
        {"selected in the active view", TRUE, true, 0, {0, 0}, {CRect(94, 94, 156, 156)}},
        {"not selected", TRUE, false, 0, {0, 0}, {CRect(100, 100, 150, 150)}},
        {"inactive", FALSE, true, 0, {0, 0}, {CRect(100, 100, 150, 150)}},
        {"scrolled", TRUE, false, 0, {30, 40}, {CRect(70, 60, 120, 110)}},
        {"overlaps highlighted",
         TRUE,
         false,
         3,
         {0, 0},
         {CRect(140, 140, 190, 190), CRect(100, 100, 150, 150)}},
        {"links highlighted", TRUE, false, 2, {0, 0}, {CRect(100, 100, 150, 150)}},
    };
    for (const Case& c : cases) {
        // Set on every pass, so no row inherits the highlighting of the row before it. With 3, the
        // overlapped neighbour is repainted as well, ahead of the object itself; with 2 it is left
        // alone.
        GetUserPreferences()->m_nWhatToHighlight = c.highlight;
        CTolvekDoc page;
        CTolvekObj* object = AddObject(page, CRect(100, 100, 150, 150));
        AddObject(page, CRect(140, 140, 190, 190)); // overlaps
        AddObject(page, CRect(300, 300, 310, 310)); // does not
        TestPageView view(&page, c.active);
        if (c.selected)
            view.Select(object, TRUE);
        view.origin = c.origin;
        // Selecting and scrolling may leave repaints behind; only those made by InvalidateObject
        // are to be compared.
        view.invalidated.clear();
        view.InvalidateObject(object);
        EXPECT_EQ(view.invalidated, c.invalidated) << c.name;
    }
}

TEST_F(PageViewTest, APaintShowsThePageItsSelectionAndWhiteBeyondIt) {
    CTolvekDoc page; // 780 x 600
    auto* red = new Swatch(CRect(20, 20, 60, 60), kRed, "red");
    page.InsertObject(red, -1);
    struct Case {
        BOOL active;
        COLORREF handleCorner; // just outside the object's top-left corner
    } cases[] = {{TRUE, RGB(0, 0, 0)}, {FALSE, kWhite}};
    for (const Case& c : cases) {
        TestPageView view(&page, c.active);
        // Larger than the page, so that x = 850 and y = 650 lie beyond its right and bottom edges
        // while still inside the client area.
        view.clientSize = CSize(900, 700);
        view.Select(red, FALSE);
        Painted painted(view);
        EXPECT_EQ(painted.At(40, 40), kRed);
        EXPECT_EQ(painted.At(100, 100), kWhite) << "the page's background";
        EXPECT_EQ(painted.At(850, 100), kWhite) << "right of the page";
        EXPECT_EQ(painted.At(100, 650), kWhite) << "below the page";
        EXPECT_EQ(painted.At(18, 18), c.handleCorner);
        // Same row as the corner handle, two pixels above the object. It stays white only if
        // separate handles are drawn and not a continuous border.
        EXPECT_EQ(painted.At(30, 18), kWhite) << "between the handles";
    }
}

TEST_F(PageViewTest, TheGridShowsAsLinesCrossesOrNothingByItsSpacing) {
    // A spacing of 40 gives full lines: (40, 301) is on the line x = 40 and (301, 80) on y = 80,
    // though neither is a grid point. A spacing of 20 gives small crosses, marked 3 pixels above
    // and below (100, 300) but not 10 below it. A spacing of 10 draws nothing, and neither does a
    // grid with snapping off or in an inactive view.
    struct Case {
        CSize grid;
        BOOL snap;
        BOOL active;
        std::vector<CPoint> marked, clear;
    } cases[] = {
        {{40, 40}, TRUE, TRUE, {{40, 301}, {120, 477}, {301, 80}}, {{41, 301}, {301, 81}}},
        // The arms cross at the grid point, which two inverting strokes leave as it was.
        {{20, 20},
         TRUE,
         TRUE,
         {{100, 297}, {100, 303}, {97, 300}, {102, 300}},
         {{100, 300}, {100, 310}, {105, 305}}},
        {{10, 10}, TRUE, TRUE, {}, {{100, 300}, {110, 310}}},
        {{40, 40}, FALSE, TRUE, {}, {{40, 301}}},
        {{40, 40}, TRUE, FALSE, {}, {{40, 301}}},
    };
    for (const Case& c : cases) {
        // Declared before the page, so it is destroyed after the page that was given its address.
        SnappingSite site;
        site.grid = c.grid;
        site.snap = c.snap;
        CTolvekDoc page;
        page.SetSiteDoc(&site);
        TestPageView view(&page, c.active);
        view.clientSize = CSize(800, 620);
        Painted painted(view);
        for (CPoint p : c.marked)
            EXPECT_EQ(painted.At(p.x, p.y), RGB(128, 128, 128)) << c.grid.cx << " at " << p.x << "," << p.y;
        for (CPoint p : c.clear)
            EXPECT_EQ(painted.At(p.x, p.y), kWhite) << c.grid.cx << " at " << p.x << "," << p.y;
    }
}

TEST_F(PageViewTest, TheGestureFrameIsDrawnOverThePageAndGoesWithItsRepaint) {
    CTolvekDoc page;
    TestPageView view(&page);
    view.ShowFeedback(CRect(50, 50, 150, 120));
    // The repainted area is the frame grown by one pixel on each side.
    EXPECT_EQ(view.invalidated.back(), CRect(49, 49, 151, 121));
    Painted shown(view);
    // The frame is dotted, so the test counts black pixels along its 100-pixel top edge instead of
    // relying on where a single dot falls.
    int dark = 0;
    for (int x = 50; x < 150; ++x)
        dark += shown.At(x, 50) == RGB(0, 0, 0);
    EXPECT_GT(dark, 20) << "dots along the top edge";
    EXPECT_EQ(shown.At(100, 80), kWhite) << "the page shows inside";
    view.HideFeedback();
    // A second paint of the same view: the row must be white again at every x, which shows that
    // the frame did not stay in the off-screen picture.
    Painted hidden(view);
    for (int x = 50; x < 150; ++x)
        EXPECT_EQ(hidden.At(x, 50), kWhite);
}

TEST_F(PageViewTest, APaintDrawsOnlyWhatChanged) {
    CTolvekDoc page;
    auto* still = new Swatch(CRect(20, 20, 60, 60), kRed, "still");
    auto* moving = new Swatch(CRect(300, 200, 340, 240), kBlue, "moving");
    page.InsertObject(still, -1);
    page.InsertObject(moving, -1);
    TestPageView view(&page);
    Painted first(view);
    EXPECT_EQ(still->draws, 1);
    // Moves by 20 both ways, so the old and new places overlap. The points checked below lie in
    // one place only: (310, 210) in the old, (350, 250) in the new.
    moving->SetRect(CRect(320, 220, 360, 260));
    Painted second(view);
    EXPECT_EQ(still->draws, 1) << "the still object was copied, not drawn";
    EXPECT_EQ(second.At(40, 40), kRed);
    EXPECT_EQ(second.At(310, 210), kWhite) << "the old place";
    EXPECT_EQ(second.At(350, 250), kBlue);
    Painted exposed(view);
    // The two draws are those of the first and second paints; the third adds none.
    EXPECT_EQ(moving->draws, 2) << "a paint with nothing changed draws nothing";
}

TEST_F(PageViewTest, APreviewShowsTheSelectionOrTheWholePageWithoutHandles) {
    CTolvekDoc page;
    auto* red = new Swatch(CRect(100, 100, 200, 200), kRed, "red");
    auto* blue = new Swatch(CRect(300, 100, 400, 200), kBlue, "blue");
    page.InsertObject(red, -1);
    page.InsertObject(blue, -1);
    TestPageView view(&page);
    // Paints once before any preview, so the view already has its own picture when the previews
    // are rendered.
    CBitmapDC before(view.clientSize.cx, view.clientSize.cy);
    view.PaintClient(&before, view.GetClientArea());

    view.Select(red, FALSE);
    CBitmapDC selection(60, 60, RGB(1, 2, 3));
    // The selected square of 100 x 100 fills the 60 x 60 target completely, so even the corner
    // pixels must be red.
    view.RenderPagePreview(&selection, CRect(0, 0, 60, 60));
    EXPECT_EQ(selection.GetPixel(0, 0), kRed) << "no handle in the corner";
    EXPECT_EQ(selection.GetPixel(59, 59), kRed);

    // Clears the selection, which makes the preview fall back to the whole page.
    view.Select(nullptr, FALSE);
    CBitmapDC whole(78, 80, RGB(1, 2, 3));
    view.RenderPagePreview(&whole, CRect(0, 0, 78, 80));
    // 780 x 600 fitted into 78 x 80 is 78 x 60, centred: rows 10 to 70.
    EXPECT_EQ(whole.GetPixel(15, 25), kRed);
    // At a tenth of the size, blue's x range of 300 to 400 becomes 30 to 40. Its y range of 100 to
    // 200 becomes 10 to 20, and the 10 rows of centring move that to 20 to 30.
    EXPECT_EQ(whole.GetPixel(35, 25), kBlue);
    EXPECT_EQ(whole.GetPixel(5, 15), kWhite);
    EXPECT_EQ(whole.GetPixel(5, 5), RGB(1, 2, 3)) << "above the fitted page";

    // The view's own picture keeps its handles.
    view.Select(red, FALSE);
    Painted after(view);
    EXPECT_EQ(after.At(98, 98), RGB(0, 0, 0));
}

TEST_F(PageViewTest, TheStatusTextNamesWhatIsUnderThePointer) {
    CTolvekDoc page;
    CTolvekObj* back = AddObject(page, CRect(10, 10, 100, 100));
    CTolvekObj* front = AddObject(page, CRect(50, 50, 150, 150));
    TestPageView view(&page);
    view.Select(front, FALSE);
    // (20, 20) is inside the back object only. (60, 60) is inside both, where the front one
    // answers, with its selected text because it is selected. (300, 200) is inside neither.
    struct Case {
        CPoint at;
        CString text;
    } cases[] = {
        {{20, 20}, back->GetStatusText()},
        {{60, 60}, front->GetSelectedStatusText()},
        {{300, 200}, LoadStringById(IDS_PAGE_BACKGROUND_STATUS)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.GetStatusTextAt(c.at), c.text) << c.at.x;
    // Without this difference, the row for the selected object would pass even if the view ignored
    // the selection.
    EXPECT_NE(front->GetStatusText(), front->GetSelectedStatusText());
}

TEST_F(PageViewTest, ObjectsOutsideThePageOverlappingOrWithoutSizeAreDrawnSelectedMovedAndKept) {
    CTolvekDoc page;
    auto* outside = new Swatch(CRect(-40, -30, 20, 25), kRed, "outside");
    auto* beyond = new Swatch(CRect(5000, 4000, 5050, 4050), kBlue, "beyond");
    auto* under = new Swatch(CRect(200, 200, 260, 260), kBlue, "under");
    auto* over = new Swatch(CRect(200, 200, 260, 260), kRed, "over");
    auto* flat = new Swatch(CRect(300, 300, 300, 340), kBlue, "flat");
    auto* inverted = new Swatch(CRect(460, 460, 400, 400), kBlue, "inverted");
    // Index -1 puts each object at the end of the list, which is the top of the drawing order:
    // over is inserted after under and hides it.
    for (CTolvekObj* object : std::vector<CTolvekObj*>{outside, beyond, under, over, flat, inverted})
        page.InsertObject(object, -1);
    page.RecalcPageSize();
    TestPageView view(&page);
    view.clientSize = CSize(800, 600);
    Painted painted(view);
    EXPECT_EQ(painted.At(5, 5), kRed);
    EXPECT_EQ(painted.At(230, 230), kRed) << "the one on top shows";
    EXPECT_EQ(painted.At(430, 430), kBlue);

    // A drag that ends where it starts is a click, and it selects only the topmost of the two
    // objects that share this place.
    view.Drag(CPoint(230, 230), CPoint(230, 230));
    EXPECT_EQ(Selection(view), std::vector<CTolvekObj*>{over});
    // The drag moves by (20, 30), taking (-40, -30, 20, 25) to (-20, 0, 40, 55). The object was
    // not selected beforehand, so the press has to pick it up.
    view.Drag(CPoint(10, 10), CPoint(30, 40));
    EXPECT_EQ(outside->GetRect(), CRect(-20, -0, 40, 55));
    view.Drag(CPoint(430, 430), CPoint(440, 450));
    EXPECT_EQ(inverted->GetRect(), CRect(410, 420, 470, 480)) << "moved as its normalised rectangle";
    // The band starts on empty page, since the first object now ends at y = 55. The flat object
    // lies inside the band but has no width, so it is not selected.
    view.Drag(CPoint(10, 250), CPoint(480, 480)); // a band meets what has a size
    EXPECT_EQ(Selection(view), (std::vector<CTolvekObj*>{under, over, inverted}));
    view.ScrollToShow(CRect(5000, 4000, 5050, 4050));
    CPoint centre(5025, 4025);
    // Converts the point in place using the current scroll position, so it has to follow
    // ScrollToShow.
    view.DocToClient(centre);
    Painted far(view);
    EXPECT_EQ(far.At(centre.x, centre.y), kBlue);

    // Saving keeps every object with a size; the page reader drops the ones without.
    CTolvekDoc copy;
    modeltest::ReadPage(modeltest::WritePage(page), copy);
    // Six objects were inserted and the flat one is dropped, so the inverted one, last in the
    // list, is found at index 4.
    ASSERT_EQ(copy.GetObjectList().GetCount(), 5);
    EXPECT_EQ(modeltest::ObjectAt(copy, 0)->GetRect(), CRect(-20, 0, 40, 55));
    EXPECT_EQ(modeltest::ObjectAt(copy, 1)->GetRect(), CRect(5000, 4000, 5050, 4050));
    EXPECT_EQ(modeltest::ObjectAt(copy, 2)->GetRect(), CRect(200, 200, 260, 260));
    EXPECT_EQ(modeltest::ObjectAt(copy, 3)->GetRect(), CRect(200, 200, 260, 260));
    EXPECT_EQ(modeltest::ObjectAt(copy, 4)->GetRect(), CRect(410, 420, 470, 480));
}

TEST_F(PageViewTest, APageTooLargeForOnePictureIsDrawnPartByPart) {
    CTolvekDoc page;
    page.InsertObject(new Swatch(CRect(20000, 9000, 20100, 9100), kBlue, "far"), -1);
    page.InsertObject(new Swatch(CRect(10, 10, 50, 50), kRed, "near"), -1);
    page.RecalcPageSize();
    TestPageView view(&page);
    Painted near(view);
    // The object at (20000, 9000) makes the page too large for one bitmap. The view then keeps
    // none, yet both paints must still show the right pixels.
    EXPECT_EQ(view.GetPageBitmap(), nullptr);
    EXPECT_EQ(near.At(30, 30), kRed);
    // Puts the far object at 100 to 200 in the client area on both axes, so (150, 150) is inside
    // it and (50, 50) is bare page.
    view.origin = CPoint(19900, 8900);
    Painted far(view);
    EXPECT_EQ(far.At(150, 150), kBlue);
    EXPECT_EQ(far.At(50, 50), kWhite);
}

TEST_F(PageViewTest, APictureWhosePixelsChangeIsDrawnWithTheNewOnes) {
    CTolvekDoc page;
    auto* picture = new CGraphicObject(CRect(10, 10, 30, 30));
    picture->SetImageFromDIB(picturetest::SolidDib(20, 20, kRed));
    page.InsertObject(picture, -1);
    TestPageView view(&page);
    // The steps build on one another. The first changes nothing and gets the red picture drawn;
    // the last replaces the pixels through the holder, without going through the object's own
    // setter.
    struct Step {
        std::function<void()> change;
        COLORREF shown;
    } steps[] = {
        {[] {}, kRed},
        {[&] { picture->SetImageFromDIB(picturetest::SolidDib(20, 20, kBlue)); }, kBlue},
        {[&] { picture->GetDIBHolder()->SetDIB(picturetest::SolidDib(20, 20, RGB(0, 255, 0))); },
         RGB(0, 255, 0)},
    };
    for (const Step& s : steps) {
        s.change();
        // A paint copies whatever has not been marked as changed, so the picture is marked here
        // before each one.
        picture->Invalidate();
        Painted painted(view);
        EXPECT_EQ(painted.At(20, 20), s.shown);
    }
}

TEST_F(PageViewTest, AViewShownBesideTheActiveOneGainsAndLosesItsGuidesWithTheActivation) {
    SnappingSite site;
    CTolvekDoc page; // 780 x 600, margin guides 15 pixels in
    page.SetSiteDoc(&site);
    page.SetShowPageGuides(TRUE);
    TestPageView view(&page, FALSE);
    view.clientSize = CSize(900, 700);
    // The left margin guide is a dotted line down x = 15.
    auto guideDots = [](const Painted& painted) {
        int dots = 0;
        // Stops short of the horizontal margin guides near y = 15 and y = 585, so only dots of the
        // vertical guide are counted.
        for (int y = 20; y < 580; ++y)
            dots += painted.At(15, y) != kWhite;
        return dots;
    };
    struct Step {
        BOOL active;
        bool guideShown;
    } steps[] = {{FALSE, false}, {TRUE, true}, {FALSE, false}, {TRUE, true}};
    for (const Step& s : steps) {
        // Nothing on the page changes between steps, so activation alone has to bring the guides
        // into the picture and take them out again. Going round twice shows that neither state
        // sticks.
        view.ActivateView(s.active);
        Painted painted(view);
        EXPECT_EQ(guideDots(painted) > 100, s.guideShown) << "active " << s.active;
    }
}
