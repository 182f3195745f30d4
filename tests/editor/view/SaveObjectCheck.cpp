// Save Selected Object As with the file name chosen by a scripted chooser: the offered name and filter
// follow the picture, the format follows the typed extension whatever its letter case, a name the
// writer cannot serve or a target it cannot write is reported with the disk message and answers no
// path, and a text is written as plain text or HTML with its extension added only when missing. The
// object and the page never change.
#include "editor/model/paths/Paths.h"
#include "editor/view/ui/HtmlEmailCommands.h"
#include "editor/view/ui/SaveFileChooser.h"
#include "editor/view/ui/SaveObjectCommands.h"
#include "tests/editor/model/PictureTestSupport.h"
#include "tests/editor/view/TestPageView.h"
#include "tests/editor/view/ViewTestSupport.h"

#include "editor/model/page/InPlaceText.h"
#include "editor/res/StringIds.h"

#include "WxTestSupport.h"

#include "platform/core/StringTable.h"

#include <fstream>
#include <unistd.h>

#include <sstream>
#include <wx/utils.h>

namespace {
// The save commands run here against real files, with only the file dialog replaced by a scripted
// chooser. The fixture installs that chooser, a test sets its path and filter, and the command
// writes the file, which is then read back or identified. Failures show up in the recorded prompts
// and in the returned path. The last test drives the HTML e-mail command through the same chooser,
// with a site object that records every link base it is given.
class CScriptedSaveChooser : public ISaveFileChooser {
public:
    std::string path;
    // Filters count from 1: for a text, 1 is plain text and 2 is HTML.
    int filter = 1;
    bool cancel = false;
    std::string offeredFilter, offeredName;
    // The offer is recorded before the cancel check, so a cancelled call still shows which filter
    // and name were proposed. On cancel, chosen and filterIndex are left untouched.
    BOOL ChooseFileToSave(wxWindow*, const char* filterText, const char*, const char* initialName,
                          CString& chosen, int& filterIndex) override {
        offeredFilter = filterText;
        offeredName = initialName;
        if (cancel)
            return FALSE;
        chosen = path.c_str();
        filterIndex = filter;
        return TRUE;
    }
};

// A text object as the page view sees one.
class CPlainText : public CTolvekObj, public IInPlaceText {
public:
    explicit CPlainText(const CRect& rect) : CTolvekObj(rect) {}
    BOOL IsActiveText() override { return FALSE; }
    void StopEditing() override {}
    BOOL HasSelectedText() override { return FALSE; }
    CHyperLink* GetSelectedLink() override { return nullptr; }
    CHyperLink* GetSelectedAnchor() override { return nullptr; }
    void InsertHyperLink(CHyperLink*) override {}
    void InsertAnchor(CHyperLink*) override {}
    // The HTML and the plain text differ in their markup, so the content of a written file tells
    // which of the two was asked for.
    CString GetTextHTML() override { return "<DIV><P>Hello <B>world</B></P></DIV>"; }
    CString GetInnerText() override { return "Hello world"; }
};

// Reads in binary so the comparison is byte for byte, including a closing zero byte. A file that
// does not exist gives an empty string, which ClipboardHolds relies on while it waits.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveObjectTest : public viewtest::ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // The command code keeps a pointer to this member, so TearDown has to take it back before
        // the fixture is destroyed.
        SetSaveFileChooser(&chooser);
    }
    void TearDown() override {
        SetSaveFileChooser(nullptr);
        ViewFixture::TearDown();
    }
    // Asks ImageMagick for the format found in the file's content, so a file with the right
    // extension but the wrong format fails. The line end is trimmed: "JPEG\n" becomes "JPEG".
    std::string Identify(const std::filesystem::path& file) {
        std::string out = RunCommand("identify -format '%m' '" + file.string() + "'");
        while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
            out.pop_back();
        return out;
    }
    CScriptedSaveChooser chooser;
    CTempFolder folder{"saveobject"};
};
} // namespace

TEST_F(SaveObjectTest, APictureIsWrittenInTheFormatOfTheTypedExtension) {
    CTolvekDoc page;
    auto* photo = new CGraphicObject(CRect(10, 10, 50, 40));
    ASSERT_EQ(photo->SetImageFromDIB(picturetest::SolidDib(40, 30, RGB(200, 120, 40))), 0);
    page.InsertObject(photo, -1);
    // Building the page may have marked it as modified. Clearing the flag here lets the last check
    // show that saving does not set it.
    page.SetModifiedFlag(FALSE);
    viewtest::TestPageView view(&page, TRUE);
    view.Select(photo, FALSE);
    const CString diskMessage = LoadStringById(IDS_DISK_WRITE_FAILED);
    struct Case {
        const char* name;
        const char* format; // null: refused with the disk message
    } cases[] = {{"photo.JPG", "JPEG"},
                 {"photo.gif", "GIF"},
                 {"photo.bmp", "BMP3"},
                 {"photo.Png", "PNG"},
                 {"photo.tiff", nullptr}};
    for (const Case& c : cases) {
        // Prompts add up, so they are cleared for each case; the refused one can then expect
        // exactly one.
        prompts.Clear();
        chooser.path = (folder.Path() / c.name).string();
        const CString saved = CSaveObjectCommands::SaveSelectedObjectAs(view, nullptr, CString());
        EXPECT_EQ(chooser.offeredName, "untitled.jpg") << "an opaque photo";
        // Searching backwards from position 0 can only match at the start, so this tests that the
        // offered filter begins with JPEG.
        EXPECT_EQ(chooser.offeredFilter.rfind("JPEG (*.jpg)|*.jpg|", 0), 0u);
        if (c.format) {
            EXPECT_STREQ(saved.c_str(), chooser.path.c_str()) << c.name;
            EXPECT_EQ(Identify(chooser.path), c.format) << c.name;
            EXPECT_TRUE(prompts.Asked().empty()) << c.name;
        } else {
            EXPECT_TRUE(saved.IsEmpty()) << c.name;
            // A refused extension must not leave an empty or partial file behind.
            EXPECT_FALSE(std::filesystem::exists(chooser.path)) << c.name;
            ASSERT_EQ(prompts.Asked().size(), 1u) << c.name;
            EXPECT_EQ(prompts.Asked()[0].text, diskMessage);
        }
    }
    // A target that cannot be written: the message, no path, nothing further.
    prompts.Clear();
    // The extension is a valid one here, so the failure comes from the target: /proc does not let
    // ordinary files be created.
    chooser.path = "/proc/vantrel-photo.jpg";
    EXPECT_TRUE(CSaveObjectCommands::SaveSelectedObjectAs(view, nullptr, CString()).IsEmpty());
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text, diskMessage);
    // Cancel writes nothing and says nothing.
    prompts.Clear();
    // Cancel stays set for the rest of the test, so the filter check below writes nothing either.
    chooser.cancel = true;
    EXPECT_TRUE(CSaveObjectCommands::SaveSelectedObjectAs(view, nullptr, CString()).IsEmpty());
    EXPECT_TRUE(prompts.Asked().empty());
    // The override filter of the protected-graphic command replaces the offered one.
    chooser.cancel = true;
    CSaveObjectCommands::SaveSelectedObjectAs(view, nullptr, "GIFs and JPEGs|*.gif;*jpg;|");
    EXPECT_EQ(chooser.offeredFilter, "GIFs and JPEGs|*.gif;*jpg;|");
    // The GIF case needs a palette of at most 256 colours. The photo still having 24 bits shows
    // that the conversion worked on something other than the page's picture.
    EXPECT_EQ(photo->GetBitsPerPixel(), 24);
    EXPECT_FALSE(page.GetModifiedState());
}

TEST_F(SaveObjectTest, ATextIsWrittenAsPlainTextOrHtml) {
    CTolvekDoc page;
    auto* text = new CPlainText(CRect(10, 10, 200, 40));
    page.InsertObject(text, -1);
    viewtest::TestPageView view(&page, TRUE);
    view.Select(text, FALSE);
    // An extension counts as present whatever its letter case, so notes.TXT is kept. It has to be
    // the filter's own, though: .htm is not .html, and notes.htm becomes notes.htm.html.
    struct Case {
        const char* typed;
        int filter;
        const char* written;
        const char* content;
    } cases[] = {{"notes", 1, "notes.txt", "Hello world"},
                 {"notes.TXT", 1, "notes.TXT", "Hello world"},
                 {"notes.htm", 2, "notes.htm.html", "<DIV><P>Hello <B>world</B></P></DIV>"},
                 {"page.html", 2, "page.html", "<DIV><P>Hello <B>world</B></P></DIV>"}};
    for (const Case& c : cases) {
        chooser.path = (folder.Path() / c.typed).string();
        chooser.filter = c.filter;
        // Unlike a picture, a text answers an empty path even when it was written, so success is
        // judged by the file's content.
        EXPECT_TRUE(CSaveObjectCommands::SaveSelectedObjectAs(view, nullptr, CString()).IsEmpty());
        EXPECT_EQ(chooser.offeredFilter, "Text (*.txt)|*.txt|HTML (*.html)|*.html|");
        EXPECT_EQ(Contents(folder.Path() / c.written), c.content) << c.typed;
    }
    EXPECT_TRUE(prompts.Asked().empty());
    chooser.path = "/proc/notes.txt";
    chooser.filter = 1;
    CSaveObjectCommands::SaveSelectedObjectAs(view, nullptr, CString());
    // No prompt had been shown before this call, as checked above, so the one found belongs to the
    // failed write.
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text, LoadStringById(IDS_DISK_WRITE_FAILED));
}

namespace {
// A site that keeps the e-mail settings, and the link base in force when the page was built.
class CEmailSite : public modeltest::FakeProject {
public:
    std::string remembered;
    std::vector<std::string> linkBases;
    // Keeps every value in order, with null taken as empty, so a base that was set and later
    // removed can still be seen after the command has ended.
    void SetHomePageUrl(const char* url) override {
        homePageUrl = url ? url : "";
        linkBases.push_back(homePageUrl);
    }
    CString GetEmailPagePath() const override { return remembered.c_str(); }
    void SetEmailPagePath(const char* path) override { remembered = path ? path : ""; }
};

// What the clipboard holds under the type, read by xclip while this program serves it.
std::string ClipboardHolds(const std::string& type, const std::filesystem::path& out) {
    // xclip has to run in the background. This program serves the clipboard itself, and waiting
    // for xclip here would stop the events that xclip needs for its answer.
    RunCommand("(xclip -selection clipboard -t '" + type + "' -o > '" + out.string() + "' 2>/dev/null &)");
    std::string text;
    // Ends as soon as the file has content. After 60 rounds with at least 50 ms each, about three
    // seconds, it gives up and the caller gets an empty string.
    for (int i = 0; i < 60 && text.empty(); ++i) {
        PumpEvents(5);
        wxMilliSleep(50);
        text = Contents(out);
    }
    return text;
}
} // namespace

TEST_F(SaveObjectTest, ThePageBecomesAnHtmlEmailWithLinksUnderThePublishedSite) {
    CEmailSite site;
    // The process id in the title keeps the output folders of test runs side by side apart.
    site.siteTitle = "Email Check " + std::to_string(::getpid());
    CTolvekDoc page;
    page.SetSiteDoc(&site);
    page.SetPageName("Our News");
    // The page is published as Our_News.htm, and its pictures are expected in a folder with the
    // same stem, Our_News/.
    site.pages = {{page.GetPageId().c_str(), "Our_News.htm"}};
    auto* photo = new CGraphicObject(CRect(10, 10, 50, 40));
    ASSERT_EQ(photo->SetImageFromDIB(picturetest::SolidDib(40, 30, RGB(200, 120, 40))), 0);
    page.InsertObject(photo, -1);
    viewtest::TestPageView view(&page, TRUE);
    const std::filesystem::path preview =
        GetSiteOutputFolder(FALSE, site.siteTitle.c_str(), site.namingRules).c_str();
    const std::string base = "http://www.example.com/" + preview.filename().string() + "/";

    // No address: the message, and nothing else.
    EXPECT_FALSE(CHtmlEmailCommands::SaveHtmlEmail(view, nullptr, ""));
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text,
              "You have to enter the URL to your site's home page to create an HTML Email.");
    EXPECT_EQ(prompts.Asked()[0].caption, "You didn't enter the Home Page URL");
    // An empty address is refused before any link base has been set.
    EXPECT_TRUE(site.linkBases.empty());

    // A file that cannot be written: told, and nothing remembered or put on the clipboard.
    prompts.Clear();
    chooser.path = "/proc/news";
    EXPECT_FALSE(CHtmlEmailCommands::SaveHtmlEmail(view, nullptr, "http://www.example.com"));
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text, LoadStringById(IDS_DISK_WRITE_FAILED));
    EXPECT_TRUE(site.remembered.empty());
    EXPECT_EQ(site.homePageUrl, "") << "the link base goes when the command ends";

    prompts.Clear();
    chooser.path = (folder.Path() / "news").string();
    chooser.filter = 1;
    ASSERT_TRUE(CHtmlEmailCommands::SaveHtmlEmail(view, nullptr, "http://www.example.com"));
    const std::string html = Contents(folder.Path() / "news.html");
    EXPECT_NE(html.find("<HTML"), std::string::npos);
    EXPECT_NE(html.find(base + "Our_News/"), std::string::npos) << "the picture under the published site:\n"
                                                                << html;
    // At least two entries are needed, one that sets the base and one that clears it. The list
    // also spans the failed attempt above, so its front is the first base set by either call.
    ASSERT_GE(site.linkBases.size(), 2u);
    EXPECT_EQ(site.linkBases.front(), base);
    EXPECT_EQ(site.homePageUrl, "");
    EXPECT_EQ(site.remembered, "http://www.example.com");
    EXPECT_TRUE(prompts.Asked().empty());
    // The clipboard is checked only where xclip is installed.
    if (!RunCommand("command -v xclip").empty()) {
        // The clipboard data ends in a zero byte that the file lacks. It is built as a
        // one-character string because appending the literal "\0" would add nothing.
        EXPECT_EQ(ClipboardHolds("HTML Format", folder.Path() / "clip.html"), html + std::string(1, '\0'));
    }
    std::error_code ignored;
    // The error code overload keeps a folder that cannot be removed from throwing and failing the
    // test.
    std::filesystem::remove_all(preview, ignored);
}
