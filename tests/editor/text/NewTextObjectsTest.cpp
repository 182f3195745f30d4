// New text objects on a page without a window: from files (one undo step however many), from clipboard
// data, from the text tool's frame; each is selected and named in the page's history as the user sees it.
// A text that gives no picture is left alone by a texture dropped on it.

#include "editor/text/NewTextObjects.h"
#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TransferData.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/text/GraphicalAlphabet.h"
#include "editor/text/TextObject.h"
#include "editor/text/TextTool.h"
#include "editor/text/converters/TextConverters.h"
#include "editor/view/DropRecord.h"
#include "editor/view/DropServices.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/PageDropTarget.h"
#include "editor/view/TextClipboard.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"
#include "tests/editor/model/ModelTestSupport.h"
#include "tests/editor/model/PictureTestSupport.h"
#include "tests/editor/view/DropDataSupport.h"
#include "tests/editor/view/TestPageView.h"

#include "platform/core/OleData.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"
#include "platform/store/Folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using viewtest::TestPageView;

namespace {

// Gathers the page's texts in list order. The tests read texts[0], texts[1] and so on as the order
// of insertion. The pointers are borrowed, so the list has to be gathered again after an
// insertion, an undo or a redo.
std::vector<CTextObject*> Texts(CTolvekDoc& page) {
    std::vector<CTextObject*> texts;
    const CObList& objects = page.GetObjectList();
    // GetNext returns the object at pos and moves pos on, which is why the loop has no step of its
    // own; pos becomes null after the tail.
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* text = dynamic_cast<CTextObject*>(objects.GetNext(pos)))
            texts.push_back(text);
    return texts;
}

// Gives each test a fresh page, a view on it without a window, a folder for its files and prompts
// that are recorded instead of shown. The view points at the page, so it is made after the page
// and dropped before it.
class NewTextObjects : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        m_folder = fs::temp_directory_path() / ("vantrel-newtext-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        // The program folder is set before the converters are loaded, so that they come from the
        // staged program.
        SetProgramFolder(VANTREL_STAGE_DIR);
        LoadTextConverters();
        m_page.SetPageSize(800, 1200);
        m_view = std::make_unique<TestPageView>(&m_page);
    }
    void TearDown() override {
        m_view.reset();
        SetProgramFolder(nullptr);
        // The held keys are state of the whole process. Without this, the Alt key set by the text
        // tool's test would still be down in the tests after it.
        CHeldKeys::ReleaseAll();
        // With an error_code, remove_all reports a failure instead of throwing, so a folder that
        // can't be removed does not fail the test.
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    CString WriteFile(const std::string& name, const std::string& text) {
        const fs::path path = m_folder / name;
        // Binary mode keeps "\r\n" and zero bytes as given. The stream is a temporary that closes
        // at the end of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return CString(path.string());
    }
    CUndoHistory* History() { return GetPageHistory(&m_page); }

    fs::path m_folder;
    CTolvekDoc m_page;
    std::unique_ptr<TestPageView> m_view;
    CScriptedPrompts m_prompts;
    // Declared after m_prompts because it holds its address: members are destroyed in reverse
    // order, so the prompts outlive the scope that refers to them.
    CScopedPrompts m_scope{&m_prompts};
};

} // namespace

// Runs each batch of files on an emptied page and checks the number of texts, prompts and undo
// steps, the step's name, the selection and the places, then undoes and redoes the batch.
TEST_F(NewTextObjects, FilesChosenAtOnceAreOneUndoStep) {
    ASSERT_NE(History(), nullptr);
    struct Case {
        std::vector<std::string> files; // "" names a file that does not exist
        int made;
        // Null means that no undo step is expected, because nothing was made.
        const char* step;
        int errors;
    };
    // A missing file costs one prompt and does not stop the files after it: in the third case
    // three paths give two texts, one error and still a single step.
    const Case cases[] = {
        {{"one"}, 1, "Insert text object", 0},
        {{"one", "two", "three"}, 3, "Insert text objects", 0},
        {{"one", "", "three"}, 2, "Insert text objects", 1},
        {{""}, 0, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.size());
        // The history is emptied before the objects are deleted, so that no undo record is left
        // referring to a deleted object, and the counts below start from zero.
        History()->Clear();
        while (!m_page.GetObjectList().IsEmpty())
            delete m_page.GetObjectList().RemoveTail();
        m_prompts.Clear();
        CStringArray paths;
        for (size_t i = 0; i < c.files.size(); ++i)
            paths.Add(c.files[i].empty() ? CString((m_folder / "missing.txt").string())
                                         : WriteFile(c.files[i] + ".txt", "Text " + c.files[i] + "\r\nline"));
        // The insertion point passed below equals this scroll position, and that is what makes the
        // texts start a third into the client area instead of at the point itself.
        m_view->origin = CPoint(0, 100);
        const BOOL made = InsertTextObjectsFromPaths(m_view.get(), m_view->origin, paths);
        // This compares a BOOL with a bool, so the function has to return exactly TRUE, that is 1,
        // and not just any non-zero value.
        EXPECT_EQ(made, c.made > 0);
        const std::vector<CTextObject*> texts = Texts(m_page);
        ASSERT_EQ(static_cast<int>(texts.size()), c.made);
        EXPECT_EQ(static_cast<int>(m_prompts.Asked().size()), c.errors);
        // With nothing made, the rest has to be skipped: texts.front() on an empty vector is
        // undefined, and there is no step to undo.
        if (!c.step) {
            EXPECT_EQ(History()->GetCount(), 0);
            continue;
        }
        EXPECT_EQ(History()->GetCount(), 1);
        EXPECT_EQ(History()->GetUndoDescription(), c.step);
        EXPECT_EQ(m_view->GetSelection().GetCount(), c.made);
        // Cascaded from the scroll position moved a third into the client area (400 x 300).
        for (size_t n = 0; n < texts.size(); ++n) {
            // A third of 400 x 300, rounded down, is (133, 100), so the cascade's base is (133,
            // 200). The index counts the texts made, not the files chosen: when the second of
            // three files is missing, the text of the third has n = 1.
            const CPoint expected = GetCascadeOffset(CPoint(0 + 133, 100 + 100), static_cast<int>(n));
            EXPECT_EQ(texts[n]->GetRect().TopLeft(), expected) << n;
            EXPECT_EQ(texts[n]->GetRect().Width(), CTextObject::GetDefaultWidth());
        }
        // The first text comes from the first path, so the page's list keeps the order in which
        // the files were chosen.
        EXPECT_GE(texts.front()->GetHTML().Find("Text one"), 0) << texts.front()->GetHTML().c_str();
        // One step back takes every one of them off the page.
        History()->Undo();
        EXPECT_TRUE(Texts(m_page).empty());
        History()->Redo();
        // The texts are gathered anew, since the earlier pointers need not be the objects that
        // stand on the page after the redo.
        EXPECT_EQ(static_cast<int>(Texts(m_page).size()), c.made);
    }
}

// Checks both sides of the limit at which a new text gets the wide size: HTML of 3000 characters
// still gives a width of 350, and 3001 gives 600. The length that counts is that of the HTML, not
// of the file.
TEST_F(NewTextObjects, LongTextsMakeWideObjects) {
    struct Case {
        int length;
        LONG width;
    };
    for (const Case c : {Case{3000, 350}, Case{3001, 600}}) {
        // The converter's HTML of a plain text is the text in a paragraph; pad it to the length asked.
        CString html;
        CString probe;
        const CString path = WriteFile("probe.txt", "x");
        ASSERT_TRUE(ConvertFileToHtml(path, probe));
        // A file of one character shows how much markup the converter adds. If the probe came out
        // 8 long, the overhead would be 7 and a case of 3000 would write 2993 letters. This holds
        // as long as the markup does not grow with the text and the letter needs no escaping.
        const int overhead = probe.GetLength() - 1;
        const CString text = WriteFile("long.txt", std::string(c.length - overhead, 'a'));
        CTextObject object;
        ASSERT_TRUE(object.CreateFromFile(text, nullptr, CPoint(10, 10)));
        EXPECT_EQ(object.GetRect().Width(), c.width) << c.length;

        CTextTransferData data;
        data.m_bHasHTML = TRUE;
        // Data that is already HTML passes through no converter, so its length is the case's
        // number with no overhead taken off.
        data.m_strHTML = CString(std::string(c.length, 'b'));
        CTextObject pasted;
        ASSERT_TRUE(pasted.CreateFromData(data, nullptr, CPoint(0, 0)));
        EXPECT_EQ(pasted.GetRect().Width(), c.width) << c.length;
    }
}

// Turns data of several formats into HTML and looks for the expected piece anywhere in the result,
// so markup around that piece does not matter.
TEST(TextTransfer, DataBecomesTheHTMLOfANewText) {
    struct Case {
        const char* name;
        CTextTransferData data;
        const char* html;
    };
    // A format counts as present through its flag, so each builder sets the flag together with the
    // string. A string without its flag would not describe offered data.
    auto text = [](const char* t) {
        CTextTransferData d;
        d.m_bHasText = TRUE;
        d.m_strText = t;
        return d;
    };
    // The rich text is optional, so the same office markup can be tried with and without it.
    auto html = [](const char* h, const char* rtf = nullptr) {
        CTextTransferData d;
        d.m_bHasHTML = TRUE;
        d.m_strHTML = h;
        if (rtf) {
            d.m_bHasRTF = TRUE;
            d.m_strRTF = rtf;
        }
        return d;
    };
    CTextTransferData url;
    url.m_bHasURL = TRUE;
    // The trailing space is deliberate: the expected link closes its quote right after "c=2", so
    // the space has to be trimmed, and the "&" has to become "&amp;" within the attribute.
    url.m_strURL = "http://example.com/a?b=1&c=2 ";
    // "\r\n" and a bare "\n" each give one <BR>. In the first office case the word "bold" occurs
    // in the rich text alone, while the HTML holds just "x", so finding it proves which format was
    // used. Without rich text the office markup itself has to come through.
    const Case cases[] = {
        {"plain lines", text("one\r\ntwo\nthree"), "one<BR>two<BR>three"},
        {"plain text stays text", text("<script>x</script> & <b>"),
         "&lt;script&gt;x&lt;/script&gt; &amp; &lt;b&gt;"},
        {"clipboard header",
         html("Version:1.0\r\nSourceURL:about:blank\r\n<!--StartFragment--><B>hi</B><!--EndFragment-->"),
         "<B>hi</B>"},
        {"office markup through its rich text",
         html("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><b>x</b></html>",
              "{\\rtf1 {\\b bold}}"),
         "bold"},
        {"office markup alone stays as it came",
         html("<p xmlns:o=\"urn:schemas-microsoft-com:office:office\">x</p>"), "schemas-microsoft-com"},
        {"an address", url, "<A href=\"http://example.com/a?b=1&amp;c=2\">"},
    };
    for (const Case& c : cases)
        EXPECT_NE(GetTransferHTML(c.data).Find(c.html), -1)
            << c.name << ": " << GetTransferHTML(c.data).c_str();
    // An address by itself does not count as text data, although GetTransferHTML makes a link of
    // it; a caller that asks for text has to treat it apart.
    EXPECT_FALSE(IsTextDataAvailable(url));
    EXPECT_TRUE(IsTextDataAvailable(text("a")));
    EXPECT_TRUE(GetTransferHTML(CTextTransferData()).IsEmpty());
}

// A paste point equal to the scroll origin is moved a third into the client area, here from (40,
// 500) to (173, 600). A point that differs from the origin is used as it stands.
TEST_F(NewTextObjects, PastedTextAtTheScrollOriginGoesAThirdIn) {
    m_view->origin = CPoint(40, 500);
    CTextTransferData data;
    data.m_bHasText = TRUE;
    data.m_strText = "pasted";
    ASSERT_TRUE(InsertTextObjectFromData(m_view.get(), m_view->origin, data));
    ASSERT_TRUE(InsertTextObjectFromData(m_view.get(), CPoint(300, 700), data));
    const std::vector<CTextObject*> texts = Texts(m_page);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetRect().TopLeft(), CPoint(40 + 133, 500 + 100));
    EXPECT_EQ(texts[1]->GetRect().TopLeft(), CPoint(300, 700));
    EXPECT_GE(texts[0]->GetHTML().Find("pasted"), 0);
    EXPECT_EQ(History()->GetUndoDescription(), "Paste text object");
    // The second paste replaces the selection instead of adding to it, so the newer text is
    // selected alone.
    EXPECT_EQ(m_view->GetSelection().GetCount(), 1);
    EXPECT_EQ(m_view->GetSelection().GetHead(), texts[1]);
}

// Drives the view with mouse events in client coordinates and checks the texts in page
// coordinates. With the origin at (0, 50), the client frame from (30, 40) to (230, 80) becomes the
// page rectangle (30, 90, 230, 130).
TEST_F(NewTextObjects, TheTextToolPutsATextIntoTheDraggedFrame) {
    m_view->origin = CPoint(0, 50);
    m_view->SetScrollSizesFromPage();
    // Alt is set again ahead of the mouse events, so that a handler sees it held whatever an
    // earlier event did to the key state.
    auto alt = [] { CHeldKeys::SetModifiers(FALSE, FALSE, TRUE); };
    // A frame dragged with Alt held: the text takes the frame, in page coordinates.
    alt();
    m_view->OnLButtonDown(MK_LBUTTON, CPoint(30, 40));
    // Makes 50 moves, with x going from 30 to 226 in steps of 4. The height reaches its limit of
    // 80 after 20 of them, at x = 110. The last corner comes from the button's release at (230,
    // 80), not from a move.
    for (int x = 30, y = 40; x < 230; x += 4, y = std::min(y + 2, 80)) {
        alt();
        m_view->OnMouseMove(MK_LBUTTON, CPoint(x, y));
    }
    alt();
    m_view->OnLButtonUp(0, CPoint(230, 80));
    std::vector<CTextObject*> texts = Texts(m_page);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetRect(), CRect(30, 90, 230, 130));
    EXPECT_EQ(History()->GetUndoDescription(), "Insert text object");
    EXPECT_TRUE(m_view->IsSelected(texts[0]));
    // The frame drawn during the drag has to be gone once the button is up.
    EXPECT_FALSE(m_view->HasFeedback());

    // A click without a drag gives a text of the default size.
    alt();
    m_view->OnLButtonDown(MK_LBUTTON, CPoint(300, 200));
    alt();
    m_view->OnLButtonUp(0, CPoint(300, 200));
    texts = Texts(m_page);
    ASSERT_EQ(texts.size(), 2u);
    // The click at client (300, 200) is page (300, 250), the top left corner of a text 350 wide
    // and 15 high.
    EXPECT_EQ(texts[1]->GetRect(), CRect(300, 250, 300 + 350, 250 + 15));

    // A drag that starts on an object moves it, as one undo step, and makes no text.
    const CRect before = texts[0]->GetRect();
    alt();
    // Client (60, 50) is page (60, 100), which lies within the first text's rectangle (30, 90,
    // 230, 130), so the press hits that text.
    m_view->OnLButtonDown(MK_LBUTTON, CPoint(60, 50));
    // Eleven moves carry the pointer from 60 to 100. The text has to follow by 40 in x and keep
    // its size and height on the page, and the moves must not show up as steps of their own.
    for (int x = 60; x <= 100; x += 4) {
        alt();
        m_view->OnMouseMove(MK_LBUTTON, CPoint(x, 50));
    }
    alt();
    m_view->OnLButtonUp(0, CPoint(100, 50));
    EXPECT_EQ(Texts(m_page).size(), 2u);
    EXPECT_EQ(texts[0]->GetRect(), CRect(before.left + 40, before.top, before.right + 40, before.bottom));
    EXPECT_EQ(History()->GetUndoDescription(), "Move");

    // Without the mouse capture the tool makes nothing.
    CTextTool tool;
    // A release without the capture does not end a drag that the tool began. The tool is called
    // directly here, so the view's own handling cannot hide the result.
    m_view->capture = false;
    tool.OnLButtonUp(m_view.get(), 0, CPoint(10, 10));
    EXPECT_EQ(Texts(m_page).size(), 2u);
}

// The face name is what follows the digits in the gallery's string. A size of (0, 0) asks for the
// default, so the text at (5, 6) reaches to (355, 21).
TEST_F(NewTextObjects, AFontFromTheGalleryIsAddedAsItsOwnStep) {
    ASSERT_TRUE(InsertTextObjectWithFont(m_view.get(), CPoint(5, 6), CSize(0, 0), "01111Liberation Serif"));
    const std::vector<CTextObject*> texts = Texts(m_page);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetFaceName(), "Liberation Serif");
    EXPECT_EQ(texts[0]->GetRect(), CRect(5, 6, 355, 21));
    EXPECT_EQ(History()->GetUndoDescription(), "Add text object");
}

namespace {
LONG PictureWidth(const std::string& path) {
    CGraphicObject picture;
    // A file that does not load gives a large negative width, so a sum of letter widths that
    // includes it fails to match instead of being off by a few pixels.
    if (!picture.LoadFile(path.c_str(), 0))
        return -1000;
    CRect bounds;
    picture.GetBounds(bounds, FALSE);
    return bounds.Width();
}
} // namespace

// Takes the expected widths from the letter pictures themselves, so the sums hold whatever size
// those pictures have. It checks the picture builder first, then the insertion on a page with its
// undo step, its drawing and its limit in width.
TEST_F(NewTextObjects, AGraphicalAlphabetSpellsTheMessageInLetterPictures) {
    const std::string folder = std::string(VANTREL_STAGE_DIR) + "/Alphabets/Classic";
    auto width = [&](const char* file) { return PictureWidth(folder + "/" + file); };
    // The picture of a space is "i.bmp", while the small letter i is "_i.bmp". Mixing up the two
    // gives wrong sums without any load error.
    const LONG space = width("i.bmp");
    ASSERT_GT(space, 0) << "the program's alphabet is missing";
    const LONG hi = width("H.bmp") + width("_i.bmp");
    const LONG there =
        width("_t.bmp") + width("_h.bmp") + width("_e.bmp") + width("_r.bmp") + width("_e.bmp");
    struct Case {
        const char* message;
        LONG width;
    };
    // A character that is not a letter takes the width of one space, unless no letter follows it.
    // The comma and blank in "Hi, there" make two spaces and " 42 " makes four; the end of "Hi!!
    // " adds nothing, while the two leading blanks of "  Hi" count.
    const Case cases[] = {
        {"Hi there", hi + space + there},
        {"Hi, there", hi + 2 * space + there},
        {"Hi 42 there", hi + 4 * space + there},
        {"Hi!!  ", hi},
        {"  Hi", 2 * space + hi},
    };
    // The page is made wide so that "Hi there", inserted further down, keeps its full width and is
    // not squeezed.
    m_page.SetPageSize(2000, 800);
    for (const Case& c : cases) {
        // The caller owns the picture that is returned.
        std::unique_ptr<CGraphicObject> picture(BuildGraphicalAlphabet(c.message, CString(folder)));
        ASSERT_NE(picture, nullptr) << c.message;
        CRect bounds;
        picture->GetBounds(bounds, FALSE);
        EXPECT_EQ(bounds.Width(), c.width) << c.message;
        EXPECT_EQ(bounds.Height(), 56) << c.message;
    }
    // With no letter in the message there is no picture at all, so callers have to expect null.
    EXPECT_EQ(BuildGraphicalAlphabet("1, 2, 3!", CString(folder)), nullptr);
    // A small letter's file name starts with an underscore and a capital's does not, so the two
    // differ by more than case. A digit has no file and gives an empty name.
    EXPECT_EQ(AlphabetLetterFile('q'), "_q.bmp");
    EXPECT_EQ(AlphabetLetterFile('Q'), "Q.bmp");
    EXPECT_TRUE(AlphabetLetterFile('7').IsEmpty());

    // On the page: one step at the drop point, selected; too wide a message is squeezed to the page less
    // one grid step; a message without letters adds nothing and says so.
    ASSERT_TRUE(InsertGraphicalAlphabetMessage(m_view.get(), CPoint(20, 30), CString(folder), "Hi there"));
    EXPECT_EQ(History()->GetUndoDescription(), "Add From Gallery");
    ASSERT_EQ(m_view->GetSelection().GetCount(), 1);
    auto* added = static_cast<CTolvekObj*>(m_view->GetSelection().GetHead());
    CRect bounds;
    added->GetBounds(bounds, FALSE);
    EXPECT_EQ(bounds, CRect(20, 30, 20 + hi + space + there, 30 + 56));
    // The page shows the letters where the picture stands.
    ASSERT_TRUE(m_view->UpdateBackgroundBitmap());
    int ink = 0;
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x) {
            const COLORREF c = m_view->GetPageBitmap()->GetPixel(x, y);
            // The sum is taken before the comparison, so the line adds 1 for a pixel whose three
            // channels total less than 500. White totals 765 and adds nothing; black totals 0 and
            // adds 1.
            ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 500;
        }
    EXPECT_GT(ink, 300);

    // On a narrow page of its own (the page grows to hold what stands on it).
    History()->Clear();
    // The selection still holds the picture that is about to be deleted, so it is emptied before
    // the page's list is.
    m_view->DeselectAll();
    while (!m_page.GetObjectList().IsEmpty())
        delete m_page.GetObjectList().RemoveTail();
    m_page.SetPageSize(300, 800);
    // Read back instead of taken as 300, and read before the insertion, because the expected width
    // is worked out from it. A page 300 wide with a grid step of 10 would allow 290.
    const LONG pageWidth = m_page.GetPageSize().cx;
    ASSERT_TRUE(InsertGraphicalAlphabetMessage(m_view.get(), CPoint(0, 100), CString(folder),
                                               "Wide messages are squeezed to fit on the page"));
    auto* squeezed = static_cast<CTolvekObj*>(m_view->GetSelection().GetHead());
    squeezed->GetBounds(bounds, FALSE);
    EXPECT_EQ(bounds.Width(), pageWidth - m_page.GetGridSpacing().cx);

    // Taken after the successful insertions, so that the refused message "123" is seen to add no
    // step and to give exactly one prompt.
    const int steps = History()->GetCount();
    m_prompts.Clear();
    EXPECT_FALSE(InsertGraphicalAlphabetMessage(m_view.get(), CPoint(0, 0), CString(folder), "123"));
    EXPECT_EQ(History()->GetCount(), steps);
    EXPECT_EQ(m_prompts.Asked().size(), 1u);
}

namespace {
// A project that publishes texts in cautionary or picture-only faces as pictures, as its switches say.
class ConvertingProject : public modeltest::FakeProject {
public:
    // The switches are read whenever the project is asked, so a test can change them between cases
    // while the same project stays open.
    BOOL yellow = FALSE, red = FALSE;
    BOOL GetConvertYellowFonts() const override { return yellow; }
    BOOL GetConvertRedFonts() const override { return red; }
};
} // namespace

// Whether a text goes out as a picture: always, never, or when it names a face the project converts, in
// its base style, a style of its own or a FONT tag. Without an editor it goes out as HTML whatever the
// choice, since no picture of it can be had.
TEST(TextRendering, AutomaticTextsArePicturesWhenTheProjectConvertsTheirFaces) {
    ConvertingProject project;
    // The open project is shared by the whole process and is a local of this test here, so it has
    // to be unset before the function ends.
    SetOpenProject(&project);
    struct Case {
        const char* html;
        BOOL yellow, red;
        int mode;
        BOOL picture;
    };
    const char* const sans = "<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Liberation Sans\">a</DIV>";
    const char* const arial = "<DIV style=\"FONT-SIZE: 10pt; FONT-FAMILY: Arial\">a</DIV>";
    const char* const tagged =
        "<DIV style=\"FONT-FAMILY: Arial\">a <FONT face=\"Liberation Sans\">b</FONT></DIV>";
    const char* const styled = "<DIV style=\"FONT-FAMILY: Arial\">a <SPAN style=\"FONT-FAMILY: Liberation "
                               "Sans, serif\">b</SPAN></DIV>";
    // The yellow switch decides for Liberation Sans: with red alone it stays HTML. "Never" wins
    // over both switches, and "always" works with both off. Arial is converted by neither switch,
    // so in the tagged and styled cases it is the inner face that makes the picture. An unknown
    // face is not converted.
    const Case cases[] = {
        {sans, TRUE, FALSE, CTextObject::renderAutomatic, TRUE},
        {sans, FALSE, TRUE, CTextObject::renderAutomatic, FALSE},
        {sans, TRUE, TRUE, CTextObject::renderNeverAsPicture, FALSE},
        {arial, TRUE, TRUE, CTextObject::renderAutomatic, FALSE},
        {arial, FALSE, FALSE, CTextObject::renderAlwaysAsPicture, TRUE},
        {tagged, TRUE, FALSE, CTextObject::renderAutomatic, TRUE},
        {styled, TRUE, FALSE, CTextObject::renderAutomatic, TRUE},
        {"<DIV style=\"FONT-FAMILY: No Such Face\">a</DIV>", TRUE, TRUE, CTextObject::renderAutomatic, FALSE},
    };
    for (const Case& c : cases) {
        project.yellow = c.yellow;
        project.red = c.red;
        CTextObject text(CRect(0, 0, 100, 20));
        text.LoadHTML(c.html);
        text.SetRenderMode(c.mode);
        EXPECT_EQ(text.IsRenderedAsGraphic(TRUE), c.picture) << c.html << " " << c.yellow << c.red << c.mode;
        // No editor layer here: the text is published as its HTML.
        EXPECT_EQ(text.CreatePictureObject(), nullptr);
    }
    SetOpenProject(nullptr);
}

// Tries several kinds of unreadable file. Each has to leave the page's object count as it was and
// give a single prompt that names the problem.
TEST_F(NewTextObjects, AFileThatCannotBeReadMakesNoTextAndSaysSo) {
    // A folder whose name ends in ".txt" passes for a text file by its name, so the failure has to
    // be noticed when it is read.
    fs::create_directories(m_folder / "folder.txt");
    struct Case {
        const char* name;
        CString path;
    };
    // The last file holds a picture's bytes under an .rtf name. Its length of 16 is given outright
    // because the bytes include zeros, at which a plain C string would end.
    const Case cases[] = {
        {"missing", CString((m_folder / "nothing.txt").string())},
        {"empty", WriteFile("empty.txt", "")},
        {"a folder", CString((m_folder / "folder.txt").string())},
        {"not a document", WriteFile("picture.rtf", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))},
    };
    for (const Case& c : cases) {
        m_prompts.Clear();
        const int before = m_page.GetObjectList().GetCount();
        EXPECT_FALSE(InsertDroppedTextFile(m_view.get(), CPoint(10, 10), c.path)) << c.name;
        EXPECT_EQ(m_page.GetObjectList().GetCount(), before) << c.name;
        // This has to stop the test on a mismatch, since the next line reads the first prompt.
        ASSERT_EQ(m_prompts.Asked().size(), 1u) << c.name;
        EXPECT_GE(m_prompts.Asked()[0].text.Find("couldn't read the text file"), 0) << c.name;
    }
}

// The face comes from the font table of the rich text and the characters from the UTF-8 text. Each
// character is written as a decimal reference, even a plain letter such as "a", which gives &#97;.
TEST(TextTransfer, SpecialCharactersInTheCharacterMapsFace) {
    const CString rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset2 Symbol;}}\\f0 a}";
    struct Case {
        const char* name;
        CString rtf, text;
        const char* html;
    };
    // The bytes CE B1 decode to 14 * 64 + 49 = 945. The four-byte character has to give the one
    // number 128512, not a pair of surrogates. Without a charset entry, rich text or characters
    // the result is empty, and a quote in the face is escaped so that it can't close the
    // attribute.
    const Case cases[] = {
        {"one character", rtf, "\xCE\xB1", "<FONT face=\"Symbol\">&#945;</FONT>"},
        {"several in order", rtf, "a\xE2\x82\xAC", "<FONT face=\"Symbol\">&#97;&#8364;</FONT>"},
        {"beyond the basic plane: one reference", rtf, "\xF0\x9F\x98\x80",
         "<FONT face=\"Symbol\">&#128512;</FONT>"},
        {"no charset in the font table", "{\\rtf1{\\fonttbl{\\f0 Symbol;}}}", "a", ""},
        {"no rich text", "", "a", ""},
        {"no characters", rtf, "", ""},
        {"a face that would end its attribute", "{\\fcharset0 A\"B;}", "x",
         "<FONT face=\"A&quot;B\">&#120;</FONT>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpecialCharactersHTML(c.rtf, c.text), c.html) << c.name;
}

namespace {
// The system clipboard as a block of memory.
class MemoryClipboard : public IClipboard {
public:
    // Open to the tests, which fill it as another program would and read from it what the editor
    // copied. SetData replaces all of it, so formats from an earlier copy do not linger.
    COleDataSource held;
    BOOL SetData(const COleDataSource& source) override {
        held = source;
        return TRUE;
    }
    std::unique_ptr<COleDataObject> GetDataObject() override {
        return std::make_unique<CSourceDataObject>(held);
    }
};
} // namespace

TEST_F(NewTextObjects, TheProgramsTextClipboardPastesTextOfOtherProgramsAndOffersCopiedTextToThem) {
    ASSERT_NE(GetTextTransferService(), nullptr) << "installed by the text layer at start-up";
    MemoryClipboard clipboard;
    // The clipboard service is shared by the whole process and this one is a local, so it is unset
    // at the end of the test.
    SetClipboardService(&clipboard);
    // Another program's plain text: one text object a third into the view, escaped, one step.
    const std::string plain = "a < b & c";
    // The block holds the nine characters without a closing zero, so the paste has to go by the
    // block's size.
    clipboard.held.CacheGlobalData(CF_TEXT, std::vector<BYTE>(plain.begin(), plain.end()));
    ASSERT_TRUE(m_view->PasteFromClipboard(FALSE));
    std::vector<CTextObject*> texts = Texts(m_page);
    ASSERT_EQ(texts.size(), 1u);
    // The view is not scrolled here, so a third of the client area is the whole offset.
    EXPECT_EQ(texts[0]->GetRect().TopLeft(), CPoint(133, 100));
    EXPECT_GE(texts[0]->GetHTML().Find("a &lt; b &amp; c"), 0) << texts[0]->GetHTML();
    EXPECT_EQ(History()->GetUndoDescription(), "Paste text object");

    // HTML, when offered, is what the text takes.
    clipboard.held = COleDataSource();
    const std::string html = "<B>bold</B> words";
    // Both formats are offered at once. The check that the escaped plain text is absent shows that
    // the HTML was taken in its place and not added to it.
    clipboard.held.CacheGlobalData(RegisterClipboardFormat("text/html"),
                                   std::vector<BYTE>(html.begin(), html.end()));
    clipboard.held.CacheGlobalData(CF_TEXT, std::vector<BYTE>(plain.begin(), plain.end()));
    ASSERT_TRUE(m_view->PasteFromClipboard(FALSE));
    texts = Texts(m_page);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_GE(texts[1]->GetHTML().Find("bold"), 0) << texts[1]->GetHTML();
    EXPECT_EQ(texts[1]->GetHTML().Find("a &lt; b"), -1) << texts[1]->GetHTML();

    // Copying the two texts offers their text to other programs beside the editor's own record.
    m_view->DeselectAll();
    // The paste left the second text selected, so the selection is built up afresh; TRUE adds to
    // it, which gets both texts into the copy.
    m_view->Select(texts[0], TRUE);
    m_view->Select(texts[1], TRUE);
    m_view->CopySelection();
    std::vector<BYTE> bytes;
    CSourceDataObject copied(clipboard.held);
    ASSERT_TRUE(copied.GetData(CF_TEXT, bytes));
    const std::string text(bytes.begin(), bytes.end());
    // On the way out the markup is undone: "&lt;" and "&amp;" are plain characters again, and
    // "<B>bold</B> words" reads "bold words".
    EXPECT_NE(text.find("a < b & c"), std::string::npos) << text;
    EXPECT_NE(text.find("bold words"), std::string::npos) << text;
    ASSERT_TRUE(copied.GetData(RegisterClipboardFormat("text/html"), bytes));
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("bold"), std::string::npos);
    EXPECT_TRUE(IsTransferDataAvailable(&copied));
    SetClipboardService(nullptr);
}

TEST_F(NewTextObjects, ALinkDroppedOnAnEmptySpotBecomesATextHoldingItAsOneStep) {
    ITextDrops* drops = GetTextDrops();
    ASSERT_NE(drops, nullptr) << "installed by the text layer at start-up";
    CDropRecord link;
    link.header.kind = HEADER_LINK;
    link.dataKind = DATA_LINK;
    // The strings are told apart by their position. The third asks for the address to be checked:
    // "false" lets this one through unchecked, while "true" makes the later "no address" fail.
    link.strings = {"Example", "http://example.org/", "false", "", "false", "NORMAL"};
    ASSERT_TRUE(drops->DropLinkAsText(*m_view, link, CPoint(50, 60)));
    const std::vector<CTextObject*> texts = Texts(m_page);
    ASSERT_EQ(texts.size(), 1u);
    // A drop gives an exact place, so the text stands at the point itself without the shift that a
    // paste at the scroll origin gets.
    EXPECT_EQ(texts[0]->GetRect().TopLeft(), CPoint(50, 60));
    EXPECT_EQ(History()->GetUndoDescription(), "Paste Text Object");
    EXPECT_EQ(m_view->GetSelection().GetCount(), 1);
    History()->Undo();
    EXPECT_TRUE(Texts(m_page).empty());
    // A link that cannot be built (its address fails the check it asks for) makes nothing.
    link.strings = {"Bad", "no address", "true", "", "false", "NORMAL"};
    EXPECT_FALSE(drops->DropLinkAsText(*m_view, link, CPoint(50, 60)));
    EXPECT_TRUE(Texts(m_page).empty());
}

// Without the editor layer no picture of a text can be had: a background texture dropped on a text then
// leaves it as it was and becomes the page's background, as it does on empty page space.
TEST_F(NewTextObjects, ATextureOnATextThatGivesNoPictureBecomesTheBackgroundAndLeavesTheTextAlone) {
    auto* text = new CTextObject(CRect(40, 40, 340, 60));
    text->LoadHTML("<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Sans\">Hello</DIV>");
    // Read back after loading, so the later comparison does not depend on how the text object
    // rewrites the HTML it is given.
    const CString html = text->GetHTML();
    m_page.InsertObject(text, -1);
    m_view->Select(text, FALSE);
    CGraphicObject texture(CRect(0, 0, 6, 4));
    ASSERT_EQ(texture.SetImageFromDIB(picturetest::SolidDib(6, 4, RGB(200, 30, 30))), 0);
    const CContentType background(CONTENT_BACKGROUND, 0);
    // The record is built from pointers to the content type and the texture, so both are kept
    // alive while the data source is made from it.
    CObjectTransferData record(&background, CRect(0, 0, 6, 4), &texture, 0);
    std::unique_ptr<COleDataSource> source = record.BuildDataSource();
    ASSERT_NE(source, nullptr);
    viewtest::FakeDropData drag = viewtest::DragOf(*source);
    const int steps = History()->GetCount();

    CPageDropTarget target(*m_view);
    // The point (60, 50) lies inside the text's rectangle (40, 40, 340, 60), so the text is what
    // the drop hits first.
    ASSERT_TRUE(target.OnDrop(drag, DROPEFFECT_COPY, CPoint(60, 50)));
    ASSERT_EQ(m_page.GetObjectList().GetCount(), 1);
    // The same pointer has to remain: a text turned into a picture would have been replaced by
    // another object in the list.
    EXPECT_EQ(m_page.GetObjectList().GetHead(), text);
    EXPECT_EQ(text->GetRect(), CRect(40, 40, 340, 60));
    EXPECT_EQ(text->GetHTML(), html);
    EXPECT_TRUE(m_view->IsSelected(text));
    EXPECT_EQ(History()->GetCount(), steps + 1);
    EXPECT_EQ(History()->GetUndoDescription(), "Set Background");
    ASSERT_NE(m_page.GetBackground(), nullptr);
    // CopyImage hands over a copy that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<CImageBitmap> shown(m_page.GetBackground()->CopyImage());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(CSize(shown->GetWidth(), shown->GetHeight()), CSize(6, 4));
    EXPECT_EQ(shown->GetPixelColor(3, 5), RGB(200, 30, 30));
}
