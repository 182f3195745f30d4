// Pictures from a scanner without a window, scanned from SANE's test backend: the message of each result
// code, a scanned picture put on the page as one step or made the background, and the ways a scan ends
// with nothing on the page.
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/res/StringIds.h"
#include "editor/view/PictureInsertion.h"
#include "tests/editor/view/ViewTestSupport.h"
#include "tests/platform/gfx/SaneTestConfig.h"

#include "platform/core/StringTable.h"
#include "platform/gfx/Scanner.h"

#include <set>

using namespace viewtest;

namespace {
// Chooses a scanner by index (-1 cancels), and records what it was offered and the reading.
class ScriptedScannerQuestions : public IScannerQuestions {
public:
    int choice = 0;
    // Names are added with each question and never cleared, so an empty list means that Select
    // Source was not asked at all.
    std::vector<CString> offered;
    size_t reads = 0;
    // The largest size_t stands for no cancelling, as no real reading gets that far.
    size_t cancelAfter = SIZE_MAX;

    int ChooseScanSource(const std::vector<scanning::ScanSource>& sources) override {
        for (const scanning::ScanSource& source : sources)
            offered.push_back(source.name);
        return choice;
    }
    std::unique_ptr<scanning::IScanProgress> MakeScanProgress() override {
        // Refers back to the questions object instead of keeping its own counts, so the test can
        // read them after the scan has destroyed the progress. The questions must outlive it.
        struct Progress : scanning::IScanProgress {
            ScriptedScannerQuestions& owner;
            explicit Progress(ScriptedScannerQuestions& o) : owner(o) {}
            bool Continue(size_t read, size_t) override {
                owner.reads = read;
                // Stops as soon as the limit is reached: with 20000, a report of 19999 goes on and
                // one of 20000 ends the scan. The count is stored first, so the stopping report is
                // recorded too.
                return read < owner.cancelAfter;
            }
        };
        return std::make_unique<Progress>(*this);
    }
};

// Each test gets a fresh page, a test scanner configuration and scripted questions. The questions
// are installed by pointer, so TearDown removes them before the members go away.
class ScannerInsertionTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        page.SetPageSize(2000, 2000);
        // The inner quotes are part of the value, since the backend's configuration takes its
        // strings quoted.
        sane.Set("test-picture", "\"Grid\"");
        SetScannerQuestions(&questions);
    }
    void TearDown() override {
        SetScannerQuestions(nullptr);
        ViewFixture::TearDown();
    }
    // Whether the page and its history are as a test left them before a scan that adds nothing.
    void ExpectNothingAdded(int objectsBefore, const CString& undoBefore) {
        EXPECT_EQ(page.GetObjectList().GetCount(), objectsBefore);
        EXPECT_EQ(HistoryOf(page).GetUndoDescription(), undoBefore);
        // A background object may exist without an image; only one with an image counts as added.
        EXPECT_FALSE(page.GetBackground() && page.GetBackground()->HasImage());
    }

    sanetest::CSaneTestConfig sane;
    ScriptedScannerQuestions questions;
    CTolvekDoc page;
};
} // namespace

TEST_F(ScannerInsertionTest, EachResultCodeShowsItsMessageOrNone) {
    // The last three rows hold plain numbers outside the named codes. They expect the general
    // failure message, and that includes 0, which does not mean success here.
    struct Case {
        int code;
        UINT message; // 0: nothing is shown
    } cases[] = {
        {scanning::kSuccess, 0},
        {scanning::kNoSourceChosen, 0},
        {scanning::kScanCancelled, 0},
        {scanning::kNoSourceManager, IDS_SCANNER_SOFTWARE_MISSING},
        {scanning::kNoMemory, IDS_SCANNER_LOW_MEMORY},
        {scanning::kNoSource, IDS_SCANNER_NOT_FOUND},
        {scanning::kSourceBusy, IDS_SCANNER_BUSY},
        {scanning::kScanFailed, IDS_SCAN_FAILED},
        {0, IDS_SCAN_FAILED},
        {-80, IDS_SCAN_FAILED},
        {-1, IDS_SCAN_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        prompts.Clear();
        // The code is handed back unchanged whether or not a message was shown, so a caller can
        // pass a result straight through.
        EXPECT_EQ(ShowScannerError(c.code), c.code);
        if (c.message == 0) {
            EXPECT_TRUE(prompts.Asked().empty());
            continue;
        }
        ASSERT_EQ(prompts.Asked().size(), 1u);
        EXPECT_TRUE(prompts.Asked()[0].isError);
        EXPECT_EQ(prompts.Asked()[0].text, LoadStringById(c.message));
    }
    // Five distinct messages, none of them empty.
    std::set<std::string> texts;
    for (UINT id : {IDS_SCANNER_SOFTWARE_MISSING, IDS_SCANNER_LOW_MEMORY, IDS_SCANNER_NOT_FOUND,
                    IDS_SCANNER_BUSY, IDS_SCAN_FAILED})
        texts.insert(LoadStringById(id).c_str());
    // A set keeps equal texts once, so two ids sharing a message would bring the count down to 4.
    EXPECT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts.count(""), 0u);
}

TEST_F(ScannerInsertionTest, AScannedPictureIsOneSelectedUndoStep) {
    TestPageView view(&page);
    // The view has an origin other than zero, yet the picture is expected at (10, 10) below and
    // not at (10, 310).
    view.origin = CPoint(0, 300);
    // An object already on the page lets the test see that the undo removes only the scan, from 2
    // objects back to 1.
    AddObject(page, CRect(500, 500, 520, 520));
    questions.choice = 1;
    ASSERT_EQ(InsertGraphicFromScanner(&view, CContentType(0, 0), view.GetScrollOrigin()), 1);
    EXPECT_EQ(questions.offered, (std::vector<CString>{"test:0", "test:1"}));
    EXPECT_GT(questions.reads, 0u) << "the reading was shown";
    EXPECT_TRUE(prompts.Asked().empty());

    ASSERT_EQ(page.GetObjectList().GetCount(), 2);
    // The new picture is the last in the list. The checked cast gives null if something other than
    // a picture was added.
    auto* picture = dynamic_cast<CGraphicObject*>(static_cast<CTolvekObj*>(page.GetObjectList().GetTail()));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(view.GetSingleSelection(), picture);
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Insert graphic object"));
    // Made at (10, 10) and sized to the scan: 80 x 100 mm at 150 dpi.
    EXPECT_EQ(picture->GetRect().TopLeft(), CPoint(10, 10));
    // 80 mm / 25.4 x 150 is 472.4 and 100 mm / 25.4 x 150 is 590.6, so the expected 472 x 590 has
    // the fractions cut off, not rounded.
    EXPECT_EQ(picture->GetNativeSize(), CSize(472, 590));
    EXPECT_EQ(picture->GetRect().Size(), CSize(472, 590));
    EXPECT_FALSE(page.GetBackground() && page.GetBackground()->HasImage());

    view.OnEditUndo();
    EXPECT_EQ(page.GetObjectList().GetCount(), 1);
}

TEST_F(ScannerInsertionTest, ABackgroundScanBecomesThePageBackground) {
    TestPageView view(&page);
    // The first value of the content type decides where the scan goes: 0 puts a picture on the
    // page, 2 makes it the background.
    ASSERT_EQ(InsertGraphicFromScanner(&view, CContentType(2, 0), CPoint(0, 0)), 1);
    EXPECT_EQ(page.GetObjectList().GetCount(), 0);
    ASSERT_NE(page.GetBackground(), nullptr);
    EXPECT_TRUE(page.GetBackground()->HasImage());
    EXPECT_EQ(page.GetBackground()->GetNativeSize(), CSize(472, 590));
    EXPECT_EQ(HistoryOf(page).GetUndoDescription(), CString("Set Background"));
    // A background is not an object on the page, so nothing becomes selected.
    EXPECT_EQ(view.GetSelection().GetCount(), 0);
}

TEST_F(ScannerInsertionTest, ScansThatEndWithoutAPictureChangeNothing) {
    struct Case {
        const char* what;
        int choice;
        size_t cancelAfter;
        const char* readStatus;
        UINT message; // 0: nothing is shown
    } cases[] = {
        {"Cancel in Select Source", -1, SIZE_MAX, nullptr, 0},
        {"Cancel while reading", 0, 20000, nullptr, 0},
        {"a jammed scanner", 0, SIZE_MAX, "\"SANE_STATUS_JAMMED\"", IDS_SCAN_FAILED},
        {"a scanner in use", 0, SIZE_MAX, "\"SANE_STATUS_DEVICE_BUSY\"", IDS_SCANNER_BUSY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPageView view(&page);
        // The page is shared by all cases and gains one object in each, so the count and the undo
        // text are taken after this line and not once for the whole test.
        CTolvekObj* kept = AddObject(page, CRect(5, 5, 50, 50));
        view.Select(kept, FALSE);
        const int before = page.GetObjectList().GetCount();
        const CString undoBefore = HistoryOf(page).GetUndoDescription();
        questions.choice = c.choice;
        questions.cancelAfter = c.cancelAfter;
        // The status stays in the configuration until it is set again, so cases without one write
        // "Default" explicitly.
        sane.Set("read-status-code", c.readStatus ? c.readStatus : "\"Default\"");
        prompts.Clear();

        // Each case is run both as a picture and as a background; neither may leave anything
        // behind.
        for (const DWORD kind : {0u, 2u})
            EXPECT_EQ(InsertGraphicFromScanner(&view, CContentType(kind, 0), CPoint(0, 0)), 0);
        ExpectNothingAdded(before, undoBefore);
        EXPECT_EQ(view.GetSingleSelection(), kept) << "the selection stays";
        if (c.message == 0) {
            EXPECT_TRUE(prompts.Asked().empty());
        } else {
            // Two prompts, one for each of the two kinds tried above.
            ASSERT_EQ(prompts.Asked().size(), 2u);
            EXPECT_EQ(prompts.Asked()[0].text, LoadStringById(c.message));
        }
    }
}

TEST_F(ScannerInsertionTest, WithoutScannersSaysSoAndAsksNothing) {
    TestPageView view(&page);
    // With the backend left out there is no scanner to list, so the command has to stop before
    // asking for a choice.
    sane.LoadBackend(false);
    EXPECT_EQ(InsertGraphicFromScanner(&view, CContentType(0, 0), CPoint(0, 0)), 0);
    EXPECT_TRUE(questions.offered.empty()) << "Select Source does not come up";
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text, LoadStringById(IDS_SCANNER_NOT_FOUND));
    // Nothing was put on this page beforehand, so it must still have no objects and no undo text.
    ExpectNothingAdded(0, "");
}
