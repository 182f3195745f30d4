// Gallery items dropped on a page: the records they travel as, the shapes a colour swatch draws (their
// geometry, colours and transparency), the bevel's shades, and what each kind prefix does to the page,
// with stand-ins for the text layer, the object kinds and the studios.
#include "editor/view/GalleryItems.h"
#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TransferData.h"
#include "editor/text/base/TextFormatState.h"
#include "editor/view/ButtonShapes.h"
#include "editor/view/DropRecord.h"
#include "editor/view/GalleryDropService.h"
#include "editor/view/GalleryItemDrop.h"
#include "editor/view/TransferReader.h"
#include "tests/editor/view/ViewTestSupport.h"

#include "platform/core/UserPrompts.h"

#include <memory>
#include <string>
#include <vector>

using namespace viewtest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// The colour of a picture object's pixel, as the object's own picture holds it.
COLORREF PixelOf(CGraphicObject& picture, int x, int y) {
    std::unique_ptr<CImageBitmap> image(picture.CopyImage());
    // GetPixelColor takes the row first, hence y before x. The mask drops the top byte, so a real
    // pixel is at most 0xFFFFFF and cannot be mistaken for CLR_INVALID, which marks a missing
    // picture.
    return image ? image->GetPixelColor(y, x) & 0xFFFFFF : CLR_INVALID;
}

// Answers at once in place of a window. It counts the calls and keeps the start colour, so a test
// can tell whether the user would have been asked and what would have been shown.
class FakeColorDialog : public IItemColorDialog {
public:
    BOOL AskColor(COLORREF initial, COLORREF& chosen) override {
        ++asked;
        shownWith = initial;
        // A cancel leaves the caller's colour as it was, and the call still counts as asked.
        if (!ok)
            return FALSE;
        chosen = answer;
        return TRUE;
    }
    BOOL ok = TRUE;
    COLORREF answer = kGreen;
    // Stays CLR_INVALID until the dialog is asked, because black is a real start colour and would
    // hide a call that was not made.
    COLORREF shownWith = CLR_INVALID;
    int asked = 0;
};

// Studios that answer as the test says and remember what they were given.
class FakeStudios : public IButtonStudios {
public:
    int RunRolloverStudio(CTolvekObj* object, CTolvekObj*& made) override {
        calls.push_back("rollover");
        // Only IDOK makes an object; with another result the caller's pointer keeps its value. The
        // object is a plain CTolvekObj and no CGraphicObject, so a test can tell the studio's
        // object from the drawn shape.
        if (rolloverResult == IDOK)
            made = new CTolvekObj(object->GetRect());
        return rolloverResult;
    }
    int RunButtonStudio(CTolvekObj* object, COLORREF color, CTolvekObj*& made) override {
        calls.push_back("button");
        // Kept even when the studio is then cancelled, so the colour can be checked for both
        // results.
        buttonColor = color;
        if (buttonResult == IDOK)
            made = new CTolvekObj(object->GetRect());
        return buttonResult;
    }
    int rolloverResult = IDOK;
    int buttonResult = IDOK;
    COLORREF buttonColor = CLR_INVALID;
    std::vector<std::string> calls;
};

// Turns each call into one line of text, so a single comparison checks which calls came, in what
// order and with what values. The y coordinate is left out of the text. Both methods answer 1,
// which is the answer the font and alphabet drops are expected to pass on.
class FakeTextItems : public IGalleryTextItems {
public:
    int InsertGraphicalAlphabet(CTolvekViewBase&, CPoint point, const CString& alphabet) override {
        calls.push_back("alphabet " + std::string(alphabet.str()) + " at " + std::to_string(point.x));
        return 1;
    }
    int InsertTextObjectWithFont(CTolvekViewBase&, CPoint point, CSize size, BOOL select,
                                 const CString& font) override {
        calls.push_back("text " + std::string(font.str()) + " " + std::to_string(size.cx) + "x" +
                        std::to_string(size.cy) + " at " + std::to_string(point.x) +
                        (select ? " selected" : ""));
        return 1;
    }
    std::vector<std::string> calls;
};

class FakeObjectItems : public IGalleryObjectItems {
public:
    void RunThumbnailStudio(CTolvekViewBase& view, CTolvekObj* object) override {
        calls.push_back("thumbnail");
        // Read during the call, since the selection may be different again by the time the drop
        // returns.
        thumbnailSelectedAlone = view.GetSingleSelection() == object;
    }
    void ShowAnimationHelp() override { calls.push_back("animation help"); }
    void MakeAnimationFromSelection(CTolvekViewBase&) override { calls.push_back("animation"); }
    CTolvekObj* CreateRolloverFromSelection(CObList&) override {
        calls.push_back("make rollover");
        // The new object passes to the caller; null means the rollover could not be made. The
        // rectangle has values of its own, so the test can recognise this object on the page.
        return rolloverFails ? nullptr : new CTolvekObj(CRect(5, 5, 105, 30));
    }
    void ShowRolloverError() override { calls.push_back("rollover error"); }
    CTolvekObj* ChooseFlashMovie() override {
        calls.push_back("flash");
        // The movie starts at the origin, which lets a test see that the drop moved it to its
        // point. Null is a cancelled file choice.
        return flashCancelled ? nullptr : new CTolvekObj(CRect(0, 0, 80, 60));
    }
    BOOL rolloverFails = FALSE;
    BOOL flashCancelled = FALSE;
    BOOL thumbnailSelectedAlone = FALSE;
    std::vector<std::string> calls;
};

// A text object as far as the page model knows one.
class FakeText : public CTolvekObj, public IInPlaceText {
public:
    explicit FakeText(const CRect& rect) : CTolvekObj(rect) {}
    BOOL IsActiveText() override { return FALSE; }
    void StopEditing() override {}
    BOOL HasSelectedText() override { return FALSE; }
    CHyperLink* GetSelectedLink() override { return nullptr; }
    CHyperLink* GetSelectedAnchor() override { return nullptr; }
    void InsertHyperLink(CHyperLink*) override {}
    void InsertAnchor(CHyperLink*) override {}
};

// A page view that records the text formats it is asked to apply and what was selected then.
class FormatRecordingView : public TestPageView {
public:
    using TestPageView::TestPageView;
    void ApplyTextFormat(const CTextFormatState& state) override {
        // The selection is noted at this moment because the drop takes the text out of it again
        // afterwards. The pointer is borrowed from the page.
        formats.push_back({state.GetMask(), state.GetFaceName(), GetSingleSelection()});
    }
    struct Applied {
        DWORD mask;
        CString face;
        CTolvekObj* selected;
    };
    std::vector<Applied> formats;
};

// A record as another drop target reads it: built, sent through a data source, read back.
struct DroppedItem {
    DroppedItem(const CContentType& type, const char* text, const char* second,
                CRect rect = CRect(0, 0, 120, 40))
        : source(CreateGalleryItemDataSource(&type, rect, text, second)) {
        // A refused text gives no source. The data object and the reader then stay null too, and
        // Record() answers null instead of failing.
        if (source) {
            data = std::make_unique<CSourceDataObject>(*source);
            reader = std::make_unique<CTransferReader>(data.get());
        }
    }
    CTransferData* Record() const { return reader ? reader->GetGalleryItemData() : nullptr; }
    std::unique_ptr<COleDataSource> source;
    std::unique_ptr<COleDataObject> data;
    std::unique_ptr<CTransferReader> reader;
};

} // namespace

class GalleryItemsTest : public ViewFixture {
protected:
    // The services are process-wide pointers to members of this fixture. They are set after the
    // base fixture is ready, and the last colour goes back to black so that no test depends on the
    // one before it.
    void SetUp() override {
        ViewFixture::SetUp();
        page.SetPageSize(1000, 1000);
        SetItemColorDialog(&colors);
        SetButtonStudios(&studios);
        SetGalleryTextItems(&textItems);
        SetGalleryObjectItems(&objectItems);
        SetLastItemColor(0);
    }
    // The pointers must be cleared before the fixture's members are destroyed, or the next user of
    // a service would call into a dead object.
    void TearDown() override {
        SetItemColorDialog(nullptr);
        SetButtonStudios(nullptr);
        SetGalleryTextItems(nullptr);
        SetGalleryObjectItems(nullptr);
        SetLastItemColor(0);
        ViewFixture::TearDown();
    }
    // Holds the modifier keys just for the length of the drop. They are released before the result
    // is returned, so a later drop or colour choice in the same test starts with no key down.
    int Drop(const DroppedItem& item, CTolvekViewBase& view, CPoint point, BOOL ctrl = FALSE,
             BOOL alt = FALSE) {
        CHeldKeys::SetModifiers(FALSE, ctrl, alt);
        const int result = DropGalleryItem(item.Record(), &view, point);
        CHeldKeys::ReleaseAll();
        return result;
    }
    // New objects go to the end of the list, so the tail is the one added last. The list must not
    // be empty, which is why most callers check the count first.
    CTolvekObj* Last() { return static_cast<CTolvekObj*>(page.GetObjectList().GetTail()); }

    CTolvekDoc page;
    FakeColorDialog colors;
    FakeStudios studios;
    FakeTextItems textItems;
    FakeObjectItems objectItems;
};

TEST_F(GalleryItemsTest, RecordsAreMadeForTextsInsideThePrefixesAndReadBack) {
    EXPECT_EQ(GetGalleryItemPrefixes(), CString("RGB? GRA_ FNT_ ROLL THMB ANIM FLSH HTME"));
    // A text is accepted when it occurs somewhere in the prefix string, matching case. "GB?" lies
    // inside "RGB?", and "ROLL THMB" spans two prefixes with the space between them, so both pass;
    // "rgb?" does not occur. The empty text is refused although it would be found in any string.
    struct Case {
        const char* text;
        bool made;
        bool color;
    } cases[] = {
        {"RGB?", true, true},       {"FNT_", true, false},
        {"HTME", true, false},      {"GB?", true, false}, // part of a prefix passes the test but is no colour
        {"ROLL THMB", true, false}, {"XYZW", false, false},
        {"rgb?", false, false},     {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DroppedItem item(CContentType(0x21, 3), c.text, "ROUNDED");
        EXPECT_EQ(item.source != nullptr, c.made);
        if (!c.made)
            continue;
        ASSERT_TRUE(item.Record());
        EXPECT_EQ(item.Record()->GetFirstString(), CString(c.text));
        EXPECT_EQ(item.Record()->GetSecondString(), CString("ROUNDED"));
        EXPECT_EQ(item.Record()->GetRect(), CRect(0, 0, 120, 40));
        ASSERT_TRUE(item.Record()->GetContentType());
        EXPECT_EQ(*item.Record()->GetContentType(), CContentType(0x21, 3));
        // A colour item needs the whole prefix: of the accepted texts, "RGB?" counts and its part
        // "GB?" does not.
        EXPECT_EQ(IsColorItem(item.Record()), c.color);
    }
    EXPECT_FALSE(IsColorItem(nullptr));
}

TEST_F(GalleryItemsTest, DraggingAnItemLeavesTheClipboardAlone) {
    // Counts what is put on the clipboard. Building a drag source must leave the count at 0, or a
    // drag would replace what the user had copied.
    class CountingClipboard : public IClipboard {
    public:
        BOOL SetData(const COleDataSource&) override {
            ++sets;
            return TRUE;
        }
        std::unique_ptr<COleDataObject> GetDataObject() override { return nullptr; }
        int sets = 0;
    } clipboard;
    SetClipboardService(&clipboard);
    DroppedItem item(CContentType(), "FNT_", "02330Georgia");
    // The service points to a local object, so it is taken back before the checks and before that
    // object leaves scope.
    SetClipboardService(nullptr);
    EXPECT_TRUE(item.source);
    EXPECT_EQ(clipboard.sets, 0);
}

TEST_F(GalleryItemsTest, OnlyFontItemsOfObjectRecordsNameAFont) {
    DroppedItem font(CContentType(), "FNT_", "Arial,2,2");
    // The second string comes back whole, commas and numbers included; it is not cut down to the
    // face name.
    EXPECT_EQ(GetDroppedFontName(*font.reader), CString("Arial,2,2"));
    EXPECT_TRUE(IsFontItemDrop(*font.reader));
    DroppedItem swatch(CContentType(), "RGB?", "Arial");
    EXPECT_EQ(GetDroppedFontName(*swatch.reader), CString());
    EXPECT_FALSE(IsFontItemDrop(*swatch.reader));
    DroppedItem bare(CContentType(), "FNT_", "");
    EXPECT_FALSE(IsFontItemDrop(*bare.reader)) << "a font item without its font names none";
    // Another record kind with the same first string is no font item.
    CEffectTransferData effect("FNT_", "Arial");
    std::unique_ptr<COleDataSource> source = effect.BuildDataSource();
    CSourceDataObject data(*source);
    CTransferReader reader(&data);
    EXPECT_FALSE(IsFontItemDrop(reader));
}

TEST_F(GalleryItemsTest, TheColourIsAskedOrTakenFromTheLastChoiceWithCtrl) {
    COLORREF color = kWhite;
    // Ctrl is the middle of the three flags, as in Drop(). With it held the last colour is used,
    // which SetUp left at 0, and the dialog is not asked.
    CHeldKeys::SetModifiers(FALSE, TRUE, FALSE);
    EXPECT_EQ(ChooseItemColor(color), 1);
    EXPECT_EQ(color, RGB(0, 0, 0)) << "black before any choice";
    EXPECT_EQ(colors.asked, 0);
    CHeldKeys::ReleaseAll();

    EXPECT_EQ(ChooseItemColor(color), 1);
    EXPECT_EQ(color, kGreen);
    // The choice before this one was black, so the dialog opened with black. The green chosen now
    // becomes the start colour of the next call.
    EXPECT_EQ(colors.shownWith, RGB(0, 0, 0));
    colors.ok = FALSE;
    // Set to white so that a cancel which still wrote a colour would show, since the last colour
    // and the dialog's answer are both green by now.
    color = kWhite;
    EXPECT_EQ(ChooseItemColor(color), 0);
    EXPECT_EQ(color, kWhite);
    EXPECT_EQ(colors.shownWith, kGreen) << "the dialog starts at the last colour";
    CHeldKeys::SetModifiers(FALSE, TRUE, FALSE);
    EXPECT_EQ(ChooseItemColor(color), 1);
    EXPECT_EQ(color, kGreen) << "Cancel kept the last colour";
    CHeldKeys::ReleaseAll();

    SetItemColorDialog(nullptr);
    EXPECT_EQ(ChooseItemColor(color), 0) << "without the dialog it counts as cancelled";
}

TEST_F(GalleryItemsTest, ShapesHaveTheirSizeCornersFillAndTransparency) {
    struct Case {
        const char* shape;
        DWORD kind;
        COLORREF color;
        CSize size;
        bool transparent;
        COLORREF key;     // the corner pixel and, when transparent, the transparent colour
        COLORREF centre;  // the middle
        COLORREF edgeMid; // the middle of the top edge
    } cases[] = {
        {"ROUNDED", 0, kGreen, {100, 100}, true, RGB(20, 0, 0), kGreen, kGreen},
        {"outlineRounded", 0, kGreen, {100, 100}, true, RGB(20, 0, 0), kWhite, kGreen},
        {"FILLET", 1, kGreen, {100, 25}, true, RGB(20, 0, 0), kGreen, kGreen},
        {"OUTLINEFILLET", 1, kGreen, {100, 25}, true, RGB(20, 0, 0), kWhite, kGreen},
        {"ROUNDED", 0, RGB(0, 0, 0), {100, 100}, true, RGB(255, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)},
        {"ROUNDED", 0, kWhite, {100, 100}, true, RGB(255, 0, 0), kWhite, kWhite},
        {"OUTLINEFLAT", 0, kGreen, {100, 100}, false, kGreen, kWhite, kGreen},
        {"OVAL", 0, kGreen, {100, 100}, true, RGB(20, 0, 0), kGreen, kGreen},
        {"OVAL", 0, RGB(0, 0, 0), {100, 100}, true, RGB(230, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)},
        {"anything", 1, kGreen, {100, 25}, false, kGreen, kGreen, kGreen},
        // A swatch in the key colour itself keeps its shape with pure red as the key.
        {"ROUNDED", 0, RGB(20, 0, 0), {100, 100}, true, RGB(255, 0, 0), RGB(20, 0, 0), RGB(20, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        std::unique_ptr<CGraphicObject> shape(
            DrawButtonShape(CContentType(c.kind, 0), c.shape, c.color, CPoint(30, 40)));
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->GetRect(), CRect(CPoint(30, 40), c.size));
        std::unique_ptr<CImageBitmap> image(shape->CopyImage());
        ASSERT_TRUE(image);
        EXPECT_EQ(CSize(image->GetWidth(), image->GetHeight()), c.size);
        EXPECT_EQ(shape->GetTransparency() != 0, c.transparent);
        if (c.transparent) {
            EXPECT_EQ(image->ResolveColor(image->GetTransparentColor()) & 0xFFFFFF, c.key);
        }
        // For the shapes without transparency the key column holds the fill itself, because a flat
        // shape is drawn right into its corners.
        EXPECT_EQ(PixelOf(*shape, 0, 0), c.key);
        // The last pixel is one short of the size: (99, 99) for the square shapes and (99, 24) for
        // the low ones.
        EXPECT_EQ(PixelOf(*shape, c.size.cx - 1, c.size.cy - 1), c.key);
        EXPECT_EQ(PixelOf(*shape, c.size.cx / 2, c.size.cy / 2), c.centre);
        // Half way along the top the outline touches the edge, so even an outlined or oval shape
        // shows its own colour here and not the key.
        EXPECT_EQ(PixelOf(*shape, c.size.cx / 2, 0), c.edgeMid);
    }
}

TEST_F(GalleryItemsTest, TheBevelIsThreeRingsLightTopLeftDarkBottomRight) {
    const COLORREF face = RGB(0, 0, 160);
    const std::vector<COLORREF> light = FindHighlightShades(face);
    const std::vector<COLORREF> dark = FindShadowShades(face);
    // Three rings need three shades from each list. These must stop the test, because the code
    // below indexes from the end and would run past a shorter list.
    ASSERT_GT(light.size(), 2u);
    ASSERT_GT(dark.size(), 2u);
    for (size_t i = 1; i < light.size(); ++i) {
        auto sum = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
        EXPECT_GT(sum(light[i]), sum(light[i - 1])) << "each step is brighter";
        // The brightest step stays below white, whose sum is 3 * 255 = 765, so for this face no
        // ring is pure white.
        EXPECT_LT(sum(light[i]), 3 * 255);
    }
    const BevelShades shades = GetBevelShades(face);
    // The lists run from the shade nearest the face to the most extreme one, and the rings take
    // them from the back. Ring 0 gets the last entry and ring 1 the one before it, so the bevel
    // fades towards the face.
    EXPECT_EQ(shades.light[0], light.back()) << "the outer ring takes the brightest";
    EXPECT_EQ(shades.dark[0], dark.back()) << "and the darkest";
    EXPECT_EQ(shades.light[1], light[light.size() - 2]);

    std::unique_ptr<CGraphicObject> button(DrawButtonShape(CContentType(1, 0), "3d", face, CPoint(0, 0)));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetTransparency(), 0);
    // The button is 100 by 25, so the lower rings are at row 24 - ring and the right ones at
    // column 99 - ring. Ring 0 is read at rows 0 and 24, ring 2 at rows 2 and 22. Column 50 and
    // row 12 keep the samples away from the corners, where light and dark meet.
    for (int ring = 0; ring < 3; ++ring) {
        SCOPED_TRACE(ring);
        EXPECT_EQ(PixelOf(*button, 50, ring), shades.light[ring]);
        EXPECT_EQ(PixelOf(*button, ring, 12), shades.light[ring]);
        EXPECT_EQ(PixelOf(*button, 50, 24 - ring), shades.dark[ring]);
        EXPECT_EQ(PixelOf(*button, 99 - ring, 12), shades.dark[ring]);
    }
    EXPECT_EQ(PixelOf(*button, 50, 12), face);

    // White cannot get lighter and black cannot get darker: the grey defaults stand in.
    const BevelShades white = GetBevelShades(kWhite);
    // The defaults also run from the outside in, light from white down to 0x99 and dark from black
    // up to 0x66, so the outer ring is still the strongest.
    EXPECT_EQ(white.light[0], kWhite);
    EXPECT_EQ(white.light[1], RGB(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(white.light[2], RGB(0x99, 0x99, 0x99));
    const BevelShades black = GetBevelShades(RGB(0, 0, 0));
    EXPECT_EQ(black.dark[0], RGB(0, 0, 0));
    EXPECT_EQ(black.dark[1], RGB(0x33, 0x33, 0x33));
    EXPECT_EQ(black.dark[2], RGB(0x66, 0x66, 0x66));
}

TEST_F(GalleryItemsTest, TheRolloverStudioTakesTheShapeAndAnswersByItsResult) {
    struct Case {
        const char* shape;
        BOOL rollover;
        int result;
        bool studio;
        bool object;
    } cases[] = {
        {"3DROLLOVER", FALSE, IDOK, true, true},   {"3DROLLOVER", FALSE, IDCANCEL, true, false},
        {"ROUNDED", TRUE, IDOK, true, true},       {"ROUNDED", TRUE, 0, true, true},
        {"ROUNDED", FALSE, IDCANCEL, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        studios.calls.clear();
        studios.rolloverResult = c.result;
        std::unique_ptr<CTolvekObj> made(
            CreateButtonShapeObject(CContentType(), c.shape, kGreen, CPoint(0, 0), c.rollover));
        EXPECT_EQ(!studios.calls.empty(), c.studio);
        EXPECT_EQ(made != nullptr, c.object);
        // A plain object here would mean that the studio's result was used although it made none.
        if (c.studio && c.result == 0) {
            EXPECT_TRUE(dynamic_cast<CGraphicObject*>(made.get())) << "result 0 gives the shape back";
        }
    }
    SetButtonStudios(nullptr);
    EXPECT_EQ(CreateButtonShapeObject(CContentType(), "3DROLLOVER", kGreen, CPoint(0, 0), FALSE), nullptr)
        << "without the studio it counts as cancelled";
}

TEST_F(GalleryItemsTest, ASwatchAddsItsShapeAsOneStepOrColoursTheBackground) {
    TestPageView view(&page);
    DroppedItem swatch(CContentType(), "RGB?", "ROUNDED");
    EXPECT_EQ(Drop(swatch, view, CPoint(200, 300)), 0) << "a shape records its own step";
    ASSERT_EQ(page.GetObjectList().GetCount(), 1);
    auto* shape = dynamic_cast<CGraphicObject*>(Last());
    ASSERT_TRUE(shape);
    // The drop point is the top left corner and the size comes from the kind: 200 + 100 = 300 and
    // 300 + 100 = 400. The 120 by 40 rectangle in the record is not used.
    EXPECT_EQ(shape->GetRect(), CRect(200, 300, 300, 400));
    EXPECT_TRUE(view.IsSelected(shape));
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Add From Gallery"));
    EXPECT_LE(shape->GetBitsPerPixel(), 8) << "a shape of few colours becomes a palette picture";
    EXPECT_NE(shape->GetTransparency(), 0);
    EXPECT_EQ(PixelOf(*shape, 50, 50), kGreen);
    EXPECT_EQ(PixelOf(*shape, 0, 0), RGB(20, 0, 0));
    std::unique_ptr<CImageBitmap> reduced(shape->CopyImage());
    ASSERT_TRUE(reduced);
    // If the reduction to a palette lost or shifted the key colour, the corners would show as dark
    // red instead of letting the page through.
    EXPECT_EQ(reduced->ResolveColor(reduced->GetTransparentColor()) & 0xFFFFFF, RGB(20, 0, 0))
        << "the reduced picture keeps its transparent colour";
    view.OnEditUndo();
    EXPECT_EQ(page.GetObjectList().GetCount(), 0);

    // Cancelling the colour changes nothing, not even the page's modified mark.
    page.SetModifiedFlag(FALSE);
    colors.ok = FALSE;
    EXPECT_EQ(Drop(swatch, view, CPoint(0, 0)), 0);
    EXPECT_EQ(page.GetObjectList().GetCount(), 0);
    EXPECT_FALSE(page.IsModified());
    // The drop undone above may still be waiting for Redo, so a redo by itself is allowed. What is
    // refused is a redo together with more than one step in the history.
    EXPECT_FALSE(HistoryOf(page).CanRedo() && HistoryOf(page).GetCount() > 1);

    // A background swatch colours the page as one step and adds nothing.
    colors.ok = TRUE;
    // Kind 2 marks a background, and the shape name in the record then has no effect. Unlike a
    // shape, this drop answers 1.
    DroppedItem background(CContentType(2, 0), "RGB?", "ROUNDED");
    EXPECT_EQ(Drop(background, view, CPoint(0, 0)), 1);
    EXPECT_EQ(page.GetObjectList().GetCount(), 0);
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Set Background"));
    EXPECT_EQ(page.GetBackgroundColor() & 0xFFFFFF, kGreen);
}

TEST_F(GalleryItemsTest, ButtonSwatchesGoThroughTheStudios) {
    TestPageView view(&page);
    colors.answer = RGB(0, 0, 200);
    struct Case {
        const char* shape;
        BOOL alt;
        int buttonResult;
        std::vector<std::string> calls;
        COLORREF buttonColor;
        int added;
    } cases[] = {
        {"ROUNDED", FALSE, IDOK, {"button"}, 0, 1},
        {"OUTLINEROUNDED", FALSE, IDOK, {"button"}, RGB(0, 0, 200), 1},
        {"OUTLINEFLAT", FALSE, IDOK, {"button"}, RGB(0, 0, 200), 1},
        {"ROUNDED", FALSE, IDCANCEL, {"button"}, 0, 0},
        {"ROUNDED", TRUE, IDOK, {"rollover"}, CLR_INVALID, 1},
        {"3DROLLOVER", FALSE, IDOK, {"rollover"}, CLR_INVALID, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + (c.alt ? " with Alt" : ""));
        studios.calls.clear();
        studios.buttonColor = CLR_INVALID;
        studios.buttonResult = c.buttonResult;
        // The objects of earlier cases stay on the page, so the growth is compared and not the
        // total.
        const int before = page.GetObjectList().GetCount();
        DroppedItem swatch(CContentType(1, 0), "RGB?", c.shape);
        // The answer is 0 whether the studio's object was added or the studio was cancelled; just
        // the object count tells the two apart.
        EXPECT_EQ(Drop(swatch, view, CPoint(10, 10), FALSE, c.alt), 0);
        EXPECT_EQ(studios.calls, c.calls);
        EXPECT_EQ(studios.buttonColor, c.buttonColor);
        EXPECT_EQ(page.GetObjectList().GetCount() - before, c.added);
    }
}

TEST_F(GalleryItemsTest, WithCtrlTheLastColourIsUsedWithoutAsking) {
    TestPageView view(&page);
    DroppedItem swatch(CContentType(), "RGB?", "OVAL");
    Drop(swatch, view, CPoint(0, 0), TRUE);
    EXPECT_EQ(colors.asked, 0);
    auto* oval = dynamic_cast<CGraphicObject*>(Last());
    ASSERT_TRUE(oval);
    EXPECT_EQ(PixelOf(*oval, 50, 50), RGB(0, 0, 0)) << "black before any choice";
    // Black on an oval takes this red as its key, not the RGB(20, 0, 0) that the green shapes use.
    EXPECT_EQ(PixelOf(*oval, 0, 0), RGB(230, 0, 0));
}

TEST_F(GalleryItemsTest, FontsRestyleATextOrMakeOne) {
    FormatRecordingView view(&page);
    auto* text = new FakeText(CRect(100, 100, 300, 150));
    page.InsertObject(text, -1);
    CTolvekObj* other = AddObject(page, CRect(500, 500, 600, 600));
    // Another object is selected first, so the check on the recorded selection proves that the
    // drop itself moved it to the text.
    view.Select(other, FALSE);

    // The font's string form: a digit, the class, the two families, the mode, then the face.
    DroppedItem font(CContentType(), "FNT_", "02330Georgia", CRect(0, 0, 200, 30));
    // The point (150, 120) lies inside the text's rectangle, so the text is restyled and no new
    // one is made.
    EXPECT_EQ(Drop(font, view, CPoint(150, 120)), 1);
    ASSERT_EQ(view.formats.size(), 1u);
    // The mask names the face and nothing else, so the size, style and colour of the text are left
    // as they are.
    EXPECT_EQ(view.formats[0].mask, static_cast<DWORD>(TFS_FACE));
    EXPECT_EQ(view.formats[0].face, CString("Georgia"));
    EXPECT_EQ(view.formats[0].selected, text) << "the text alone is selected while it is formatted";
    EXPECT_FALSE(view.IsSelected(text)) << "and taken out of the selection again";
    EXPECT_TRUE(textItems.calls.empty());

    EXPECT_EQ(Drop(font, view, CPoint(550, 550)), 1) << "on another object a new text is made";
    EXPECT_EQ(Drop(font, view, CPoint(800, 800)), 1);
    // The new text gets the whole font string and the size of the dragged item's rectangle, 200 by
    // 30. The first point lies on the plain object, which cannot take a font and so counts like
    // empty page.
    EXPECT_EQ(textItems.calls, (std::vector<std::string>{"text 02330Georgia 200x30 at 550 selected",
                                                         "text 02330Georgia 200x30 at 800 selected"}));
    DroppedItem alphabet(CContentType(), "GRA_", "Chrome");
    EXPECT_EQ(Drop(alphabet, view, CPoint(70, 0)), 1);
    EXPECT_EQ(textItems.calls.back(), "alphabet Chrome at 70");

    SetGalleryTextItems(nullptr);
    EXPECT_EQ(Drop(font, view, CPoint(800, 800)), 0) << "without the text layer nothing happens";
}

TEST_F(GalleryItemsTest, ObjectItemsRunTheirMakersByTheSelection) {
    TestPageView view(&page);
    CTolvekObj* a = AddObject(page, CRect(0, 0, 10, 10));
    CTolvekObj* b = AddObject(page, CRect(20, 0, 30, 10));
    CTolvekObj* c = AddObject(page, CRect(40, 0, 50, 10));
    CTolvekObj* d = AddObject(page, CRect(60, 0, 70, 10));
    struct Case {
        const char* prefix;
        std::vector<CTolvekObj*> selected;
        std::vector<std::string> calls;
        int result;
    } cases[] = {
        {"ANIM", {a}, {"animation help"}, 0},
        {"ANIM", {a, b}, {"animation"}, 0},
        {"ROLL", {a, b}, {"rollover error"}, 0},
        {"ROLL", {a, b, c, d}, {"rollover error"}, 0},
        {"FLSH", {}, {"flash"}, 0},
        {"HTME", {}, {"flash"}, 0},
        {"GB?", {}, {}, 0},
        {"XXXX", {}, {}, 0},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.prefix);
        objectItems.calls.clear();
        // Cleared before the objects are selected, so the check below also covers the selecting:
        // that must not mark the page either.
        page.SetModifiedFlag(FALSE);
        view.DeselectAll();
        for (CTolvekObj* object : one.selected)
            view.Select(object, TRUE);
        // The record is built directly and skips the prefix test of CreateGalleryItemDataSource,
        // which would refuse "XXXX". This way the drop has to deal with an unknown prefix itself.
        CGalleryItemTransferData record(nullptr, CRect(), one.prefix, "");
        CHeldKeys::ReleaseAll();
        EXPECT_EQ(DropGalleryItem(&record, &view, CPoint(300, 300)), one.result);
        EXPECT_EQ(objectItems.calls, one.calls);
        // The Flash cases are left out because they add an object and so do change the page.
        if (one.calls.empty() || one.calls.back() != "flash") {
            EXPECT_FALSE(page.IsModified()) << "what changes nothing leaves the page unmodified";
        }
    }
    EXPECT_EQ(DropGalleryItem(nullptr, &view, CPoint()), 0);
}

TEST_F(GalleryItemsTest, ARolloverReplacesItsThreeObjectsInOneStep) {
    TestPageView view(&page);
    CTolvekObj* a = AddObject(page, CRect(0, 0, 10, 10));
    CTolvekObj* b = AddObject(page, CRect(20, 0, 30, 10));
    CTolvekObj* c = AddObject(page, CRect(40, 0, 50, 10));
    view.Select(a, FALSE);
    view.Select(b, TRUE);
    view.Select(c, TRUE);
    CGalleryItemTransferData record(nullptr, CRect(), "ROLL", "");
    // Exactly three objects are selected, so the drop goes on to the maker. The answer is 1 here,
    // and 0 further down when the maker fails.
    EXPECT_EQ(DropGalleryItem(&record, &view, CPoint(300, 300)), 1);
    ASSERT_EQ(page.GetObjectList().GetCount(), 1);
    EXPECT_EQ(Last()->GetRect(), CRect(5, 5, 105, 30));
    EXPECT_TRUE(view.IsSelected(Last()));
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Insert graphic object"));
    // The removal of three objects and the insertion of one must form a single step, or this one
    // Undo would bring back only a part of them.
    view.OnEditUndo();
    EXPECT_EQ(page.GetObjectList().GetCount(), 3) << "the three objects come back with one Undo";

    objectItems.rolloverFails = TRUE;
    // The old pointers are used again after the Undo, so the history has to keep the removed
    // objects themselves and put them back, not copies of them.
    view.Select(a, FALSE);
    view.Select(b, TRUE);
    view.Select(c, TRUE);
    objectItems.calls.clear();
    EXPECT_EQ(DropGalleryItem(&record, &view, CPoint(300, 300)), 0);
    EXPECT_EQ(objectItems.calls, (std::vector<std::string>{"make rollover", "rollover error"}));
    // A failed maker must be noticed before the three objects are taken away; the error is shown
    // and the page keeps them.
    EXPECT_EQ(page.GetObjectList().GetCount(), 3);
}

TEST_F(GalleryItemsTest, AFlashMovieLandsAtThePointAndACancelAddsNothing) {
    TestPageView view(&page);
    CGalleryItemTransferData record(nullptr, CRect(), "FLSH", "");
    DropGalleryItem(&record, &view, CPoint(120, 140));
    ASSERT_EQ(page.GetObjectList().GetCount(), 1);
    // The fake movie was made at (0, 0), so this position can only come from the drop.
    EXPECT_EQ(Last()->GetRect().TopLeft(), CPoint(120, 140));
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Insert Flash Animation"));
    objectItems.flashCancelled = TRUE;
    DropGalleryItem(&record, &view, CPoint(120, 140));
    EXPECT_EQ(page.GetObjectList().GetCount(), 1);
}

TEST_F(GalleryItemsTest, AThumbnailRunsOnThePictureUnderThePointAlone) {
    TestPageView view(&page);
    auto* picture =
        dynamic_cast<CGraphicObject*>(DrawButtonShape(CContentType(), "FLAT", kGreen, CPoint(100, 100)));
    ASSERT_TRUE(picture);
    page.InsertObject(picture, -1);
    CTolvekObj* plain = AddObject(page, CRect(400, 400, 450, 450));
    // The selection starts on another object, so the drop has to select the picture alone before
    // it runs the studio.
    view.Select(plain, FALSE);
    CGalleryItemTransferData record(nullptr, CRect(), "THMB", "");
    // The picture covers (100, 100) to (200, 200), so this point hits it. The answer is 0 even
    // though the studio ran.
    EXPECT_EQ(DropGalleryItem(&record, &view, CPoint(150, 150)), 0);
    EXPECT_EQ(objectItems.calls, std::vector<std::string>{"thumbnail"});
    EXPECT_TRUE(objectItems.thumbnailSelectedAlone);
    objectItems.calls.clear();
    // The first point hits the plain object and the second hits nothing. Neither may reach the
    // studio.
    DropGalleryItem(&record, &view, CPoint(420, 420));
    DropGalleryItem(&record, &view, CPoint(800, 800));
    EXPECT_TRUE(objectItems.calls.empty()) << "plain objects and empty space take no thumbnail";
}

TEST_F(GalleryItemsTest, AGalleryPictureDragsAsTheItemItNames) {
    struct Case {
        const char* wizardType;
        bool record;
        const char* first;
        const char* second;
    } cases[] = {
        {" rgb?  outline Rounded ", true, "RGB?", "OUTLINE ROUNDED"},
        {"FNT_", true, "FNT_", ""},
        {"PICT something", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wizardType);
        std::unique_ptr<CGraphicObject> picture(
            DrawButtonShape(CContentType(), "FLAT", kGreen, CPoint(10, 20)));
        ASSERT_TRUE(picture);
        picture->SetContentType(5, 0);
        picture->SetWizardType(c.wizardType);
        std::unique_ptr<COleDataSource> source(picture->GetDataSource(nullptr, 0));
        ASSERT_EQ(source != nullptr, c.record);
        if (!source)
            continue;
        CSourceDataObject data(*source);
        CTransferReader reader(&data);
        ASSERT_TRUE(reader.GetGalleryItemData());
        EXPECT_EQ(reader.GetRecord()->GetFirstString(), CString(c.first));
        EXPECT_EQ(reader.GetRecord()->GetSecondString(), CString(c.second));
        // A FLAT shape drawn at (10, 20) is 100 by 100, which gives (110, 120) as the far corner.
        EXPECT_EQ(reader.GetRecord()->GetRect(), CRect(10, 20, 110, 120))
            << "without a file rectangle, its own";
        EXPECT_EQ(*reader.GetRecord()->GetContentType(), CContentType(5, 0));
    }
}

// The page drop target's gallery service: a drop that adds a shape as a step of its own counts as a
// change although the item answers 0; a record the drop target made by hand (no reader) works the same;
// an unknown prefix changes nothing.
TEST_F(GalleryItemsTest, TheDropTargetsServiceCountsEveryStepAsAChange) {
    TestPageView view(&page);
    CGalleryDropService service;
    DroppedItem swatch(CContentType(), "RGB?", "ROUNDED");
    CDropRecord read;
    read.dataKind = DATA_GALLERY_ITEM;
    // The reader moves to the record, but it still reads the data object and the source held by
    // swatch. That item must therefore outlive the record, which it does because it is declared
    // first. Its own Record() answers null from here on.
    read.reader = std::shared_ptr<CTransferReader>(swatch.reader.release());
    EXPECT_TRUE(service.DropGalleryItem(view, read, CPoint(10, 20)));
    ASSERT_EQ(page.GetObjectList().GetCount(), 1);
    EXPECT_EQ(Last()->GetRect().TopLeft(), CPoint(10, 20));

    CDropRecord byHand;
    byHand.dataKind = DATA_GALLERY_ITEM;
    // Without a reader the record is put together from the header's rectangle and the two strings,
    // first the prefix and then the shape.
    byHand.header.rect = CRect(0, 0, 120, 40);
    byHand.strings = {"RGB?", "OVAL"};
    EXPECT_TRUE(service.DropGalleryItem(view, byHand, CPoint(300, 20)));
    ASSERT_EQ(page.GetObjectList().GetCount(), 2);
    // The oval is 100 by 100 at the drop point, so the header's 120 by 40 rectangle does not set
    // its size.
    EXPECT_EQ(Last()->GetRect(), CRect(300, 20, 400, 120));

    const int steps = HistoryOf(page).GetCount();
    // Without its question mark the text is not the colour prefix. The drop must answer FALSE and
    // add neither an object nor a history step.
    byHand.strings = {"RGB", "OVAL"};
    EXPECT_FALSE(service.DropGalleryItem(view, byHand, CPoint(0, 0)));
    EXPECT_EQ(page.GetObjectList().GetCount(), 2);
    EXPECT_EQ(HistoryOf(page).GetCount(), steps);
}
