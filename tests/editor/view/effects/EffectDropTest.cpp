/*
 * Drops special effects by keyword onto a fake page and checks what becomes of the objects, their
 * rectangles and the undo steps. A test fills a FakePage, may set its selection, calls
 * ApplyEffectDrop with a keyword, an argument and a point, and then reads what the page recorded
 * in m_steps, m_failures and m_objects. A drop that works returns true and adds one step, whose
 * actions list what was done object by object. A drop that fails, is cancelled or changes nothing
 * returns false and adds no step. Pictures are judged by comparing a copy with a freshly made test
 * picture.
 */
#include "EffectsTestSupport.h"

#include "editor/view/effects/EffectDrop.h"
#include "editor/view/effects/EffectKeywords.h"

#include <sstream>

using namespace effectstest;

namespace {

// Returns a copy that the caller owns, so comparing it cannot disturb the page. The cast is
// unchecked: the object has to be a CGraphicObject.
std::unique_ptr<CImageBitmap> PictureOf(CTolvekObj* object) {
    return std::unique_ptr<CImageBitmap>(static_cast<CGraphicObject*>(object)->CopyImage());
}

// Measures the picture's own pixels, which can differ from the object's rectangle. The copy is
// dereferenced without a check, so the object must have a picture.
CSize PictureSize(CTolvekObj* object) {
    auto picture = PictureOf(object);
    return CSize(picture->GetWidth(), picture->GetHeight());
}

// File names for the keywords that are dropped with an argument in the first test; a keyword
// without an entry gets an empty one.
const std::map<std::string, std::string>& Arguments() {
    static const std::map<std::string, std::string> arguments = {
        {"PICF", "FRAME1.BMP"}, {"EDGE", "EDGE3.BMP"}, {"UNDER", "BRICK.BMP"}, {"TEXTURIZE", "PAPER.BMP"}};
    return arguments;
}

class EffectDrop : public ::testing::Test {
protected:
    // Must stay declared before the page: members are initialised in order of declaration, and the
    // page's initialiser already asks for the folder's path.
    UnderlayFolder m_underlay;
    FakePage m_page{m_underlay.Path()};
};

} // namespace

TEST_F(EffectDrop, EveryKeywordOnAPictureATextAndAnAnimationIsOneSpecialEffectStep) {
    std::istringstream words(GetEffectsList().str());
    std::string keyword;
    // The keywords come from the effects list itself, so a new one is tested without a change
    // here, unless it needs a file; then it also needs an entry in Arguments.
    while (words >> keyword) {
        SCOPED_TRACE(keyword);
        auto found = Arguments().find(keyword);
        const CString argument = found == Arguments().end() ? "" : found->second.c_str();
        FakePage page(m_underlay.Path());
        CTolvekObj* picture = page.AddPicture(CRect(0, 0, 40, 30), *MakeTestPicture());
        CTolvekObj* text = page.AddText(CRect(100, 0, 140, 30));
        CGraphicObject* animation = page.AddAnimation(CRect(200, 0, 240, 30), 3);
        // Nothing is selected, so each point reaches just the object under it: x = 5 the picture,
        // 105 the text, 205 the animation. That makes three drops and three steps.
        for (CPoint point : {CPoint(5, 5), CPoint(105, 5), CPoint(205, 5)})
            EXPECT_TRUE(ApplyEffectDrop(page, keyword.c_str(), argument, point)) << point.x;
        ASSERT_EQ(page.m_steps.size(), 3u);
        EXPECT_EQ(page.m_steps[0].actions.back(), "picture");
        // The text step starts with the replacement, because a text object has to become a picture
        // before it can take an effect. That is why the front is checked here and the back for the
        // other two.
        EXPECT_EQ(page.m_steps[1].actions.front(), "replace");
        EXPECT_EQ(page.m_steps[2].actions.back(), "frames");
        EXPECT_FALSE(IsSamePicture(*PictureOf(picture), *MakeTestPicture()));
        EXPECT_NE(page.m_objects[1], text);
        EXPECT_EQ(page.m_animations[animation].size(), 3u);
        EXPECT_TRUE(page.m_failures.empty());
    }
}

// The top left corner stays put. SHADOW adds 16 each way, so 300 by 100 becomes 316 by 116 and the
// rectangle ends at (326, 136). A turn by 15 degrees needs 300 cos 15 + 100 sin 15 = 316 by 300
// sin 15 + 100 cos 15 = 174 pixels, yet the rectangle only exchanges its sides, to 100 by 300.
TEST_F(EffectDrop, ObjectRectanglesFollowTurnedAndShadowedPictures) {
    const struct {
        const char* keyword;
        BOOL alt;
        CRect rect;
        CSize picture;
    } cases[] = {
        {"ROTATE", FALSE, CRect(10, 20, 110, 320), CSize(100, 300)},
        {"ROTATE", TRUE, CRect(10, 20, 110, 320),
         CSize(316, 174)}, // turned by 15, width and height exchanged
        {"SHADOW", FALSE, CRect(10, 20, 326, 136), CSize(316, 116)},
        {"PICF", FALSE, CRect(10, 20, 310, 120),
         CSize(390, 128)}, // the framed picture fills the old rectangle
        {"FLIP", FALSE, CRect(10, 20, 310, 120), CSize(300, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        FakePage page(m_underlay.Path());
        page.m_alt = c.alt;
        CTolvekObj* object = page.AddPicture(CRect(10, 20, 310, 120), *MakeTestPicture(300, 100));
        ASSERT_TRUE(ApplyEffectDrop(page, c.keyword, std::string(c.keyword) == "PICF" ? "FRAME1.BMP" : "",
                                    CPoint(50, 50)));
        EXPECT_EQ(object->GetRect(), c.rect);
        // The picture sizes may be off by 2, which leaves room for rounding in the turned and
        // framed pictures; the rectangle above has to match exactly.
        EXPECT_NEAR(PictureSize(object).cx, c.picture.cx, 2);
        EXPECT_NEAR(PictureSize(object).cy, c.picture.cy, 2);
        ASSERT_EQ(page.m_steps.size(), 1u);
    }
}

TEST_F(EffectDrop, TheDropPointAndTheSelectionChooseTheObjects) {
    FakePage page(m_underlay.Path());
    CTolvekObj* a = page.AddPicture(CRect(0, 0, 40, 30), *MakeTestPicture());
    CTolvekObj* b = page.AddPicture(CRect(50, 0, 90, 30), *MakeTestPicture());
    CTolvekObj* c = page.AddPicture(CRect(100, 0, 140, 30), *MakeTestPicture());
    // The third picture stays out of the selection so that a drop on it can be told from a drop on
    // a selected one.
    page.m_selection = {a, b};
    // On an unselected object: only that object.
    ASSERT_TRUE(ApplyEffectDrop(page, "INVERT_COLOR", "", CPoint(110, 10)));
    EXPECT_EQ(page.m_steps.back().actions, std::vector<std::string>{"picture"});
    EXPECT_TRUE(IsSamePicture(*PictureOf(a), *MakeTestPicture()));
    EXPECT_FALSE(IsSamePicture(*PictureOf(c), *MakeTestPicture()));
    // On a selected object: every selected object, one step.
    ASSERT_TRUE(ApplyEffectDrop(page, "INVERT_COLOR", "", CPoint(60, 10)));
    EXPECT_EQ(page.m_steps.back().actions, (std::vector<std::string>{"picture", "picture"}));
    EXPECT_FALSE(IsSamePicture(*PictureOf(a), *MakeTestPicture()));
    EXPECT_FALSE(IsSamePicture(*PictureOf(b), *MakeTestPicture()));
    // On an empty spot: the background's picture; its rectangle stays.
    EXPECT_FALSE(ApplyEffectDrop(page, "SHADOW", "", CPoint(300, 300))); // no picture yet
    page.m_background->SetImageFromDIB(MakeTestPicture()->ToDIB());
    const CRect backgroundRect = page.m_background->GetRect();
    ASSERT_TRUE(ApplyEffectDrop(page, "SHADOW", "", CPoint(300, 300)));
    EXPECT_EQ(page.m_steps.back().actions, std::vector<std::string>{"background picture"});
    // The picture grows from 40 by 30 by the shadow's 16 each way. An ordinary object's rectangle
    // would grow with it; the background's must not.
    EXPECT_EQ(PictureSize(page.m_background.get()), CSize(56, 46));
    EXPECT_EQ(page.m_background->GetRect(), backgroundRect);
    // One step each for the unselected picture, the selection and the background; the refused drop
    // on the background without a picture added none.
    EXPECT_EQ(page.m_steps.size(), 3u);
}

TEST_F(EffectDrop, ATextObjectInTheSelectionBecomesAPictureAndTheNextObjectsStillChange) {
    FakePage page(m_underlay.Path());
    CTolvekObj* a = page.AddPicture(CRect(0, 0, 40, 30), *MakeTestPicture());
    CTolvekObj* text = page.AddText(CRect(50, 0, 90, 30));
    CTolvekObj* b = page.AddPicture(CRect(100, 0, 140, 30), *MakeTestPicture());
    page.m_selection = {a, text, b};
    ASSERT_TRUE(ApplyEffectDrop(page, "FLIP", "", CPoint(10, 10)));
    // One action for the first picture, two for the text (replaced, then changed) and one for the
    // last picture, all in a single step.
    EXPECT_EQ(page.m_steps.back().actions,
              (std::vector<std::string>{"picture", "replace", "picture", "picture"}));
    // The replaced text leaves the selection during the drop, which shrinks from three objects to
    // two. A loop running over the live selection by index could therefore skip the last picture;
    // the check on it below guards against that.
    EXPECT_EQ(page.m_selection, (std::vector<CTolvekObj*>{a, b}));
    EXPECT_EQ(page.m_stoppedEditing, std::vector<CTolvekObj*>{text});
    // The new picture takes over the text's place in the object order as well as its rectangle, so
    // nothing on the page changes its stacking.
    EXPECT_NE(page.m_objects[1], text);
    EXPECT_EQ(page.m_objects[1]->GetRect(), CRect(50, 0, 90, 30));
    EXPECT_FALSE(IsSamePicture(*PictureOf(b), *MakeTestPicture()));
}

TEST_F(EffectDrop, AnAnimationTakesTheEffectOnEveryFrameKeepingTheDelays) {
    FakePage page(m_underlay.Path());
    CGraphicObject* animation = page.AddAnimation(CRect(0, 0, 40, 30), 5);
    ASSERT_TRUE(ApplyEffectDrop(page, "REVERSE", "", CPoint(10, 10)));
    EXPECT_EQ(page.m_steps.back().actions, (std::vector<std::string>{"picture", "frames"}));
    // Progress is announced with the number of frames and moves once per frame; the object's own
    // picture is not counted.
    EXPECT_EQ(page.m_progress,
              (std::vector<std::string>{"begin 5", "step", "step", "step", "step", "step", "end"}));
    const auto& frames = page.m_animations[animation];
    ASSERT_EQ(frames.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // The delays differ from frame to frame, 10, 20 and so on up to 50, so lost or swapped
        // ones would show.
        EXPECT_EQ(frames[i]->GetDelay(), 10 * (i + 1));
        // REVERSE mirrors from left to right: in a picture 40 wide, column 0 ends up in column 39.
        EXPECT_EQ(Pixel(*frames[i], 39, 0), Pixel(*MakeTestPicture(), 0, 0));
    }
    // The colour dialog runs for the picture and once for every frame.
    ASSERT_TRUE(ApplyEffectDrop(page, "COLORIZE", "", CPoint(10, 10)));
    EXPECT_EQ(page.m_colorDialogs, 6);
}

// The plain picture comes first in the selection, so the failure strikes at a later object or
// inside the effect, and whatever was already changed has to be put back. Only the missing file is
// reported as a failure; a cancelled wizard and a text without a picture end silently.
TEST_F(EffectDrop, ADropThatFailsPartWayLeavesThePageAsItWasAndRecordsNothing) {
    const struct {
        const char* name;
        const char* keyword;
        const char* argument;
        BOOL textFails;
        BOOL reported;
    } cases[] = {
        {"a text object that gives no picture", "FLIP", "", TRUE, FALSE},
        {"a missing underlay file", "EDGE", "MISSING.BMP", FALSE, TRUE},
        {"the wizard cancelled", "PHOTO", "", FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePage page(m_underlay.Path());
        CTolvekObj* a = page.AddPicture(CRect(0, 0, 300, 100), *MakeTestPicture(300, 100));
        CTolvekObj* text = page.AddText(CRect(50, 200, 90, 230), !c.textFails);
        CGraphicObject* animation = page.AddAnimation(CRect(100, 200, 140, 230), 2);
        CTolvekObj* b = page.AddPicture(CRect(200, 200, 240, 230), *MakeTestPicture());
        page.m_selection = {a, text, animation, b};
        if (std::string(c.keyword) == "PHOTO") {
            // Finished for the first picture, cancelled for the animation's.
            page.m_selection = {a, animation, b};
            // The count starts at 1, so the first picture's wizard finishes and the second one,
            // the animation's, is cancelled. The text is left out of the selection above so that
            // it does not come in between.
            page.m_cancelWizardFrom = 2;
        }
        EXPECT_FALSE(ApplyEffectDrop(page, c.keyword, c.argument, CPoint(10, 10)));
        EXPECT_TRUE(page.m_steps.empty());
        EXPECT_EQ(page.m_objects[0], a);
        EXPECT_EQ(page.m_objects[1], text);
        EXPECT_EQ(a->GetRect(), CRect(0, 0, 300, 100));
        // The size has to be given again here, because the first picture was made at 300 by 100
        // and not at the default size.
        EXPECT_TRUE(IsSamePicture(*PictureOf(a), *MakeTestPicture(300, 100)));
        EXPECT_TRUE(IsSamePicture(*PictureOf(b), *MakeTestPicture()));
        EXPECT_EQ(page.m_failures.size(), c.reported ? 1u : 0u);
    }
}

// Mirroring a single colour gives back the same pixels, and that counts as no change, just like a
// cancelled colour dialog or a keyword that applies nothing. None of these is an error, so no
// failure is reported.
TEST_F(EffectDrop, ADropThatChangesNothingRecordsNothing) {
    const struct {
        const char* keyword;
        BOOL cancelColor;
    } cases[] = {{"FLIP", FALSE}, {"COLORIZE", TRUE}, {"FILL", TRUE}, {"ROLLOVER", FALSE}, {"", FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        FakePage page(m_underlay.Path());
        page.m_cancelColor = c.cancelColor;
        CTolvekObj* solid = page.AddPicture(CRect(0, 0, 40, 30), *MakeSolidPicture(40, 30, RGB(5, 5, 5)));
        CTolvekObj* text = page.AddText(CRect(50, 0, 90, 30));
        page.m_selection = {solid, text};
        // FLIP would turn the text into a picture, which is a change in itself, so this case
        // selects the solid picture alone.
        if (std::string(c.keyword) == "FLIP")
            page.m_selection = {solid};
        EXPECT_FALSE(ApplyEffectDrop(page, c.keyword, "", CPoint(10, 10)));
        EXPECT_TRUE(page.m_steps.empty());
        EXPECT_EQ(page.m_objects[1], text);
        EXPECT_TRUE(page.m_failures.empty());
    }
}

TEST_F(EffectDrop, APictureTooLargeForTheEffectGivesAClearErrorAndChangesNothing) {
    FakePage page(m_underlay.Path());
    CTolvekObj* a = page.AddPicture(CRect(0, 0, 40, 30), *MakeTestPicture());
    // The picture can be made 65530 pixels wide, but its shadow would need 65546. It is selected
    // second, so the small picture comes before it and must end up without its shadow, at 40 by 30
    // and not 56 by 46.
    page.AddPicture(CRect(0, 100, 65530, 101), *MakeSolidPicture(65530, 1, RGB(1, 2, 3)));
    page.m_selection = {a, page.m_objects[1]};
    EXPECT_FALSE(ApplyEffectDrop(page, "SHADOW", "", CPoint(10, 10)));
    EXPECT_TRUE(page.m_steps.empty());
    ASSERT_EQ(page.m_failures.size(), 1u);
    // Only the opening of the message is fixed; the reason that follows it may vary.
    EXPECT_NE(page.m_failures[0].find("The special effect could not be applied: "), std::string::npos);
    EXPECT_TRUE(IsSamePicture(*PictureOf(a), *MakeTestPicture()));
    EXPECT_EQ(a->GetRect(), CRect(0, 0, 40, 30));
}
