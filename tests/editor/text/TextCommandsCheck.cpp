// The in-place editor's commands in a real web view: pasting from the display's clipboard as HTML, rich
// text and plain text (fed by xclip), links written with their attributes escaped and never run, search
// and replace in the text, the HTML editor's box, and printing an HTML file into a PDF (read by pdftoppm).

#include "TextControlFixture.h"

#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/res/CommandIds.h"
#include "editor/res/DialogIds.h"
#include "editor/res/StringIds.h"
#include "editor/text/SearchReplace.h"
#include "editor/text/TextObject.h"
#include "editor/text/ui/SearchReplaceDialog.h"
#include "editor/text/ui/TextControl.h"
#include "editor/text/ui/TextControlEditor.h"
#include "editor/text/ui/TextWebView.h"
#include "platform/ui/StandardIds.h"

#include "platform/core/UserPrompts.h"
#include "platform/store/Folders.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Holds what these tests share on top of the base fixture: opening an editor on the page, filling
// the clipboard from another process, and cutting the wrapper off stored HTML so that expectations
// can name just the content.
class TextCommandsCheck : public TextControlFixture {
protected:
    // Opens a text in the live view.
    CTextWebView* Open(CTextControl& editor) {
        // Null stands for a failed activation, so the tests assert on the result before they touch
        // the view.
        if (!editor.Activate(m_page))
            return nullptr;
        return CTextControl::GetLiveView(nullptr);
    }
    // Puts data on the display's clipboard through xclip, which keeps serving it.
    static bool Feed(const char* target, const std::string& data) {
        // The data travels through a file and not on the command line, so the quotes, backslashes
        // and line breaks in HTML and RTF reach xclip untouched by the shell. The temporary stream
        // is destroyed at the end of its statement, which closes and flushes the file before xclip
        // reads it.
        const std::filesystem::path file = s_program.Path() / "clip.dat";
        std::ofstream(file, std::ios::binary) << data;
        // xclip stays in the background to serve the selection after the command returns. With its
        // output redirected it does not hold the test's own output open.
        const std::string command = "xclip -selection clipboard -t " + std::string(target) + " -i '" +
                                    file.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return false;
        // Gives this process a few turns of its event loop to notice the new clipboard owner
        // before a test pastes.
        PumpEvents(10);
        return true;
    }
    // Cuts from the first '>' to the last "</DIV>", so <DIV style="x">a<B>b</B></DIV> gives
    // a<B>b</B>. The closing tag is matched in upper case, and text lacking either mark comes back
    // whole. A '>' inside the wrapper's own attributes would move the cut.
    static std::string Content(const CString& html) {
        // The stored text without its wrapper.
        std::string s = html.str();
        const size_t open = s.find('>');
        const size_t close = s.rfind("</DIV>");
        return open == std::string::npos || close == std::string::npos ? s
                                                                       : s.substr(open + 1, close - open - 1);
    }
};

// Runs one paste per clipboard format through the command, then checks that no pasted script ran,
// then tests the copying direction, and ends with a paste from the keyboard. The order matters for
// the clipboard: each Feed takes it over from the previous owner.
TEST_F(TextCommandsCheck, PastesHtmlRichTextAndPlainTextFromTheClipboard) {
    if (std::system("command -v xclip >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xclip is needed";
    CTextObject text(CRect(20, 20, 420, 40));
    text.LoadHTML("<DIV style=\"FONT-SIZE: 12pt; FONT-FAMILY: Liberation Sans\">start</DIV>");
    CTextControl editor(&text);
    CTextWebView* live = Open(editor);
    ASSERT_NE(live, nullptr);

    struct Case {
        const char* target;
        std::string data;
        std::string content; // what the text holds after pasting at its end
    };
    // The HTML case drops the meta tag, the script element and the onerror attribute, but keeps
    // the blank after the bold word and the image itself. In the plain text case the markup
    // characters are escaped, the line feed becomes <BR>, and the two UTF-8 bytes of the accented
    // letter come back as the single reference &#233;.
    const Case cases[] = {
        {"text/html",
         "<meta charset=\"utf-8\"><b>bold</b> <script>window.ran=1</script><img src=x "
         "onerror=\"window.ran=1\">"
         "<i>it</i>",
         "start<B>bold</B> <IMG src=x><I>it</I>"},
        {"text/rtf",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0 one\\par \r\ntwo\\par \r\n\\par \r\nthree}",
         ""},
        {"UTF8_STRING", "a <b> & c\nline \xC3\xA9", "starta &lt;b&gt; &amp; c<BR>line &#233;"},
    };
    // Taken once before the first paste, so that each case starts from the same text and its
    // result does not depend on the case before.
    const CString initial = text.GetHTML();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        live->Load(initial);
        // "start" has five characters, so an empty selection from 5 to 5 puts the caret at its end
        // and the pasted content has to follow it directly.
        live->Call("VantrelText.selectChars(5,5)");
        ASSERT_TRUE(Feed(c.target, c.data));
        ASSERT_TRUE(editor.DoCommand(ID_EDIT_PASTE));
        const std::string content = Content(live->GetHTML());
        // An empty expectation marks the rich text case. Its exact markup is left open and just
        // the parts that matter are looked for.
        if (!c.content.empty()) {
            EXPECT_EQ(content, c.content);
        } else {
            // Rich text: a single break is a line break, a doubled one a new paragraph.
            EXPECT_NE(content.find("one"), std::string::npos) << content;
            EXPECT_NE(content.find("two"), std::string::npos) << content;
            EXPECT_NE(content.find("<BR>"), std::string::npos) << content;
            EXPECT_NE(content.find("three"), std::string::npos) << content;
            // A control word in the content would mean that the RTF source had been inserted as if
            // it were plain text.
            EXPECT_EQ(content.find("\\par"), std::string::npos) << content;
        }
    }
    // An image's error handler fires later than the paste, so the page gets time to run one before
    // the variable is read.
    PumpEvents(20);
    CString ran;
    // The script and the handler in the pasted HTML both set window.ran to 1. While neither has
    // run the variable does not exist, and String() turns that into the word "undefined".
    live->Call("String(window.ran)", &ran);
    EXPECT_EQ(ran, "undefined") << "pasted HTML ran a script";

    // Copied HTML is offered as "text/html" and as the "HTML Format" block, and reads back as itself.
    ASSERT_TRUE(CTextControl::CopyHTMLToClipboard("<B>copied</B> &amp; more"));
    const std::filesystem::path targets = s_program.Path() / "targets.txt";
    const std::filesystem::path served = s_program.Path() / "served.txt";
    // Our process serves the clipboard, so the readers run beside it.
    RunCommand("(xclip -selection clipboard -o -t TARGETS > '" + targets.string() + ".part'; mv '" +
               targets.string() + ".part' '" + targets.string() +
               "'; xclip -selection clipboard -o -t text/html > '" + served.string() + ".part'; mv '" +
               served.string() + ".part' '" + served.string() + "') >/dev/null 2>&1 &");
    // Pumping events is what lets this process answer the readers' requests while it waits.
    ASSERT_TRUE(PumpEventsUntil([&] { return std::filesystem::exists(served); }, 2000));
    std::ifstream targetList(targets);
    const std::string offered((std::istreambuf_iterator<char>(targetList)), std::istreambuf_iterator<char>());
    EXPECT_NE(offered.find("text/html"), std::string::npos) << offered;
    EXPECT_NE(offered.find("HTML Format"), std::string::npos) << offered;
    std::ifstream servedHtml(served);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(servedHtml)), std::istreambuf_iterator<char>()),
              "<B>copied</B> &amp; more");
    EXPECT_EQ(CTextControl::GetClipboardHTML(), "<B>copied</B> &amp; more");

    // Real input: Ctrl+V in the editor pastes through the same command.
    live->Load(initial);
    wxWebView* view = live->GetView();
    // The click gives the view the keyboard focus but also moves the caret to where it lands. The
    // selection is therefore set afterwards, back to the end of "start".
    Xdo("mousemove " + std::to_string(view->GetScreenPosition().x + 200) + " " +
        std::to_string(view->GetScreenPosition().y + 8) + " click 1");
    PumpEvents(20);
    live->Call("VantrelText.selectChars(5,5)");
    ASSERT_TRUE(Feed("UTF8_STRING", "typed"));
    Xdo("key --clearmodifiers ctrl+v");
    // The key press arrives through the display some time after it was sent, so the result is
    // polled for and not read at once.
    EXPECT_TRUE(PumpEventsUntil([&] { return live->GetHTML().Find("starttyped") >= 0; }, 400))
        << live->GetHTML().c_str();
    // Deactivating writes the view's content back into the text object, and the next line reads it
    // there.
    editor.Deactivate();
    EXPECT_GE(text.GetHTML().Find("starttyped"), 0);
}

// Takes two links through writing, reading back, clicking and the link map on the same text, so
// the later counts and positions depend on the earlier steps. The text is replaced just before the
// anchor is tried.
TEST_F(TextCommandsCheck, LinksAreWrittenEscapedAndNeverRun) {
    CTextObject text(CRect(20, 20, 420, 40));
    text.LoadHTML("<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Sans\">go to word now</DIV>");
    // The text's own editor, as the page's link commands reach it.
    auto* own = dynamic_cast<CTextControl*>(text.GetEditor());
    ASSERT_NE(own, nullptr);
    CTextControl& editor = *own;
    CTextWebView* live = Open(editor);
    ASSERT_NE(live, nullptr);

    // In "go to word now" the word starts at 6 and its blank is character 10, so the range 6 to 11
    // takes in both. The link must close after "word" and leave the blank outside.
    live->Call("VantrelText.selectChars(6,11)"); // "word " with its blank
    auto* link = new CHyperLink;
    // The address has an ampersand and quotes, the title quotes and angle brackets: the characters
    // that would break an attribute or the tag if they were written as they are.
    link->SetURL("http://x.org/?a=1&b=\"2\"");
    link->SetTitle("Say \"hi\" <now>");
    link->SetNewWindow(TRUE);
    text.InsertHyperLink(link);
    const std::string content = Content(live->GetHTML());
    // This is the form the view gives back after parsing the inserted tag: the attribute names are
    // in lower case and a value that needs no quotes has none.
    EXPECT_EQ(content, "go to <A href=\"http://x.org/?a=1&amp;b=&quot;2&quot;\" target=_blank "
                       "title=\"Say &quot;hi&quot; &lt;now&gt;\">word</A> now");

    // Read back from the selection, the link is as typed.
    live->Call("VantrelText.selectChars(7,8)");
    EXPECT_TRUE(text.HasSelectedText());
    CHyperLink* selected = text.GetSelectedLink();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetURL(), "http://x.org/?a=1&b=\"2\"");
    EXPECT_EQ(selected->GetTitle(), "Say \"hi\" <now>");
    EXPECT_TRUE(selected->GetNewWindow());
    CString chosen;
    // Asking for the selected link has widened the selection from one letter to the whole link, so
    // a following edit or removal covers all of it.
    live->Call("VantrelText.selectedText()", &chosen);
    EXPECT_EQ(chosen, "word");

    // A script address is stored as typed; clicking it runs nothing.
    live->Call("VantrelText.selectChars(0,2)");
    auto* script = new CHyperLink;
    script->SetURL("javascript:window.ran=1");
    // This link goes in through the command with the link as its parameter, the other route
    // besides InsertHyperLink.
    editor.DoCommand(IDS_INSERT_HYPERLINK, script);
    EXPECT_NE(Content(live->GetHTML()).find("<A href=\"javascript:window.ran=1\">go</A>"), std::string::npos)
        << live->GetHTML().c_str();
    wxWebView* view = live->GetView();
    Xdo("mousemove " + std::to_string(view->GetScreenPosition().x + 8) + " " +
        std::to_string(view->GetScreenPosition().y + 10) + " click 1");
    PumpEvents(60);
    CString ran;
    live->Call("String(window.ran)", &ran);
    EXPECT_EQ(ran, "undefined") << "a link ran inside the editor";
    // Both links so far have an address and no name, so neither counts as an anchor.
    EXPECT_EQ(editor.GetAnchorCount(), 0);

    // Published as a picture, each link's box becomes an area of the map, in page coordinates.
    CLinkMap map;
    editor.AddLinkAreas(&map);
    // The areas follow the order of the links in the text and not the order of insertion: "go" was
    // linked second but comes first in the map.
    ASSERT_EQ(map.GetAreas().GetCount(), 2);
    auto* first = dynamic_cast<CTolvekObj*>(map.GetAreas().GetHead());
    ASSERT_NE(first, nullptr);
    // The text's rectangle starts at 20, 20 on the page. An area measured from the view's own
    // corner would begin near 0, so these bounds show that the offset was added.
    EXPECT_GE(first->GetRect().left, 20);
    EXPECT_GE(first->GetRect().top, 20);
    EXPECT_LT(first->GetRect().top, 45);
    EXPECT_GT(first->GetRect().Width(), 5);
    EXPECT_EQ(first->GetLinkHref(2), "javascript:window.ran=1");
    auto* second = dynamic_cast<CTolvekObj*>(map.GetAreas().GetTail());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetLinkHref(2), "http://x.org/?a=1&b=\"2\"");

    // An anchor with nothing selected and no word at the caret stands centred, showing its name.
    live->Load("<DIV>x </DIV>");
    // The caret stands behind the blank in "x ", so there is no word next to it that the anchor
    // could wrap.
    live->Call("VantrelText.selectChars(2,2)");
    auto* anchor = new CHyperLink;
    anchor->SetKind(CHyperLink::ANCHOR);
    anchor->SetName("top");
    editor.DoCommand(IDS_INSERT_ANCHOR, anchor);
    EXPECT_NE(Content(live->GetHTML()).find("<CENTER><A name=top>top</A></CENTER>"), std::string::npos)
        << live->GetHTML().c_str();
    EXPECT_EQ(editor.GetAnchorCount(), 1);
    editor.Deactivate();
}

// Drives CSearchReplace over the live view through the editor's search target, from single finds
// up to a text with tens of thousands of matches. The scripted prompts take the reports that would
// otherwise stop the test in a message box.
TEST_F(TextCommandsCheck, SearchAndReplaceInTheText) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    CTextObject text(CRect(20, 20, 420, 40));
    text.LoadHTML("<DIV>One <B>one</B> t\xC3\xA9st one</DIV>");
    CTextControl editor(&text);
    CTextWebView* live = Open(editor);
    ASSERT_NE(live, nullptr);
    // The same target serves the searches below, also after new HTML has been loaded into the
    // view, so it must read the text afresh and not keep a copy from its creation.
    std::unique_ptr<ISearchTarget> range = editor.GetSearchRange();
    ASSERT_NE(range, nullptr);
    CSearchReplace search(*range);
    // Case is ignored unless SetMatchCase asks for it, so "ONE" finds the first word, "One".
    search.SetFind("ONE");
    search.FindNext();
    CString selected;
    live->Call("VantrelText.selectedText()", &selected);
    EXPECT_EQ(selected, "One");
    search.SetFind("one");
    search.SetReplace("<I>1</I>");
    // With case matched, "One" stays and two occurrences remain, the bold one and the last. The
    // replacement goes in as markup, while the report quotes it as it was typed.
    search.SetMatchCase(TRUE);
    search.ReplaceAll();
    EXPECT_EQ(Content(live->GetHTML()), "One <B><I>1</I></B> t&#233;st <I>1</I>");
    ASSERT_FALSE(prompts.Asked().empty());
    EXPECT_EQ(prompts.Asked().back().text, "2 occurrences of \"one\" were replaced with \"<I>1</I>\".");

    // FindText, as the spelling check uses it: the found text becomes the selection.
    EXPECT_TRUE(editor.FindText("T\xC3\x89ST", FALSE));
    live->Call("VantrelText.selectedText()", &selected);
    EXPECT_EQ(selected, "t\xC3\xA9st");
    // A search without a result leaves the selection alone: the replacement on the next line still
    // hits the accented word found before.
    EXPECT_FALSE(editor.FindText("absent", FALSE));
    editor.ReplaceSelection("test");
    EXPECT_EQ(Content(live->GetHTML()), "One <B><I>1</I></B> test <I>1</I>");

    // An occurrence across formatting and plain ones in one text node, replaced together.
    live->Load("<DIV>ca<B>t</B> cat cat</DIV>");
    CSearchReplace mixed(*range);
    mixed.SetFind("cat");
    mixed.SetReplace("dog");
    mixed.ReplaceAll();
    CString mixedText;
    live->Call("VantrelText.plainText()", &mixedText);
    EXPECT_EQ(mixedText, "dog dog dog");

    // Many occurrences in a long text go in one pass; a replacement that would pass the limit changes
    // nothing and says so.
    std::string many;
    // An even step adds one occurrence and an odd step two, one of them bold. That makes 10000 +
    // 20000 = 30000 occurrences, the number the report must give.
    for (int i = 0; i < 20000; ++i)
        many += i % 2 ? "ab <B>ab</B> " : "ab ";
    live->Load(("<DIV>" + many + "</DIV>").c_str());
    CSearchReplace all(*range);
    all.SetFind("ab");
    all.SetReplace("x");
    const auto started = std::chrono::steady_clock::now();
    all.ReplaceAll();
    // A generous bound: one pass over the text stays well inside it, while rereading the whole
    // text for each occurrence could not be relied on to do so.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(prompts.Asked().back().text, "30000 occurrences of \"ab\" were replaced with \"x\".");
    CString plain;
    live->Call("VantrelText.plainText()", &plain);
    EXPECT_EQ(plain.Find("ab"), -1);
    EXPECT_EQ(plain.Left(8), "x x x x ");
    CSearchReplace grow(*range);
    grow.SetFind("x");
    // 30000 replacements of 40 characters come to 1200000, above the limit of 1024000 even before
    // the blanks are counted.
    grow.SetReplace(CString(std::string(40, 'y')));
    grow.ReplaceAll();
    EXPECT_EQ(prompts.Asked().back().text,
              "The text would grow beyond 1024000 characters. Nothing more was replaced.");
    live->Call("VantrelText.plainText()", &plain);
    // The refusal comes before the first change, so the text still begins with the result of the
    // previous replacement.
    EXPECT_EQ(plain.Left(8), "x x x x ");
    editor.Deactivate();
    EXPECT_GE(text.GetHTML().Find("x x <B>x</B> x"), 0);
}

// Runs the input while the next modal dialog is up, then lets it end.
class CDialogInput : public wxModalDialogHook {
public:
    explicit CDialogInput(std::function<void(wxDialog*)> input) : m_input(std::move(input)) { Register(); }
    ~CDialogInput() override { Unregister(); }
    std::vector<std::string> m_titles;

protected:
    int Enter(wxDialog* dialog) override {
        m_titles.push_back(std::string(dialog->GetTitle().utf8_str()));
        if (m_input) {
            // A moved-from function has no defined content, so it is cleared explicitly. Without
            // that a second dialog might be given the input again.
            auto input = std::move(m_input);
            m_input = nullptr;
            // Enter runs before the dialog's own event loop. The call is queued so that the input
            // runs inside that loop, when the dialog can react, and it holds its own copy of the
            // function.
            dialog->CallAfter([dialog, input] {
                // The keys and clicks go to the display, not to the dialog object, so they would
                // miss a window that is not yet on the screen.
                PumpEventsUntil([dialog] { return dialog->IsShownOnScreen(); });
                PumpEvents(20);
                input(dialog);
            });
        }
        // This value tells wxWidgets to show the dialog as usual. Another one would be taken as
        // the dialog's result and it would not appear.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(wxDialog*)> m_input;
};

// Gives a point inside the window as "x y" in screen coordinates, the form mousemove takes. The
// offsets count from the window's top left corner.
std::string At(wxWindow* window, int dx = 4, int dy = 4) {
    const wxPoint p = window->GetScreenPosition();
    return std::to_string(p.x + dx) + " " + std::to_string(p.y + dy);
}

// The control flow is nested: the outer test sends Ctrl+F and pumps events, the dialog's modal
// loop starts inside that, and the input below runs inside the dialog. Control returns to the test
// after Escape has closed it.
TEST_F(TextCommandsCheck, CtrlFSearchesAndReplacesWithRealInput) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is needed";
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    CTextObject text(CRect(20, 20, 420, 40));
    text.LoadHTML("<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Sans\">cat and <B>Cat</B></DIV>");
    CTextControl editor(&text);
    CTextWebView* live = Open(editor);
    ASSERT_NE(live, nullptr);
    bool typed = false;
    CDialogInput input([&](wxDialog* dialog) {
        // Nothing is clicked first, so this also shows that the dialog opens with the focus in the
        // search box and that Tab leads to the replacement.
        Xdo("type --delay 30 cat");
        Xdo("key Tab");
        Xdo("type --delay 30 dog");
        PumpEvents(20);
        // The picture is taken just when the variable names a folder, and no expectation depends
        // on it.
        if (const char* folder = std::getenv("VANTREL_SCREENSHOTS"))
            std::system(
                ("/usr/bin/import -window root '" + std::string(folder) + "/text-search.png'").c_str());
        auto* all = static_cast<CDialog*>(dialog)->GetDlgItem(IDC_SEARCH_REPLACE_ALL);
        Xdo("mousemove " + At(all, 10, 6) + " click 1");
        // Escape must not overtake the click on the button, so the report is awaited first. The
        // limit keeps a missed click from hanging the test inside the dialog.
        PumpEventsUntil([&] { return !prompts.Asked().empty(); }, 400);
        typed = true;
        Xdo("key Escape");
    });
    Xdo("mousemove " + At(live->GetView(), 300, 8) + " click 1");
    PumpEvents(20);
    Xdo("key --clearmodifiers ctrl+f");
    ASSERT_TRUE(PumpEventsUntil([&] { return typed; }, 1000)) << "the dialog did not take the input";
    PumpEvents(20);
    // One title also means one modal dialog: the report went to the scripted prompts and opened no
    // window of its own.
    ASSERT_EQ(input.m_titles, std::vector<std::string>{"Search / Replace"});
    ASSERT_FALSE(prompts.Asked().empty());
    EXPECT_EQ(prompts.Asked().back().text, "2 occurrences of \"cat\" were replaced with \"dog\".");
    EXPECT_EQ(Content(live->GetHTML()), "dog and <B>dog</B>");
    editor.Deactivate();
    EXPECT_GE(text.GetHTML().Find("<B>dog</B>"), 0);
}

TEST_F(TextCommandsCheck, CtrlEEditsTheSourceWithRealInput) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is needed";
    CTextObject text(CRect(20, 20, 420, 40));
    text.LoadHTML("<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Sans\">plain</DIV>");
    CTextControl editor(&text);
    CTextWebView* live = Open(editor);
    ASSERT_NE(live, nullptr);
    std::string shown;
    CDialogInput input([&](wxDialog* dialog) {
        auto* box = wxDynamicCast(static_cast<CDialog*>(dialog)->GetDlgItem(IDC_HTML_EDIT), wxTextCtrl);
        // The box is read before anything is typed, as its first content is checked after the
        // dialog has closed. A missing box gives an empty string, which fails that check without
        // stopping the input.
        shown = box ? std::string(box->GetValue().utf8_str()) : "";
        // With everything selected, the typed tag replaces the whole source, including the wrapper
        // with its font.
        Xdo("key ctrl+a");
        Xdo("type --delay 20 '<I>new</I>'");
        PumpEvents(20);
        if (const char* folder = std::getenv("VANTREL_SCREENSHOTS"))
            std::system(
                ("/usr/bin/import -window root '" + std::string(folder) + "/text-html-source.png'").c_str());
        Xdo("mousemove " + At(static_cast<CDialog*>(dialog)->GetDlgItem(IDC_HTML_SAVE), 10, 6) + " click 1");
    });
    Xdo("mousemove " + At(live->GetView(), 300, 8) + " click 1");
    PumpEvents(20);
    Xdo("key --clearmodifiers ctrl+e");
    // Saving closes the dialog and changes the view, so the changed text itself serves as the sign
    // that the input has gone through.
    ASSERT_TRUE(PumpEventsUntil([&] { return live->GetHTML().Find("new") >= 0; }, 1000))
        << live->GetHTML().c_str();
    EXPECT_EQ(input.m_titles, std::vector<std::string>{"HTML Editor"});
    // The line break before "plain" shows that the wrapper's opening tag is part of the source
    // being edited and has a line of its own.
    EXPECT_NE(shown.find("\nplain\n"), std::string::npos) << shown;
    EXPECT_EQ(Content(live->GetHTML()), "<I>new</I>");
    editor.Deactivate();
    EXPECT_GE(text.GetHTML().Find("<I>new</I>"), 0);
}

// The dialog is created without being run modally, so OnOK can be called directly, twice on the
// same object, and its outcome read from the return code.
TEST_F(TextCommandsCheck, TheHtmlEditorShowsOneTagPerLineAndSavesOnlyAChange) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    CTextControlEditor editor(m_page);
    // The text is set before the dialog is created, and the box is filled from it on creation.
    editor.SetHTMLText("<B>x</B>");
    ASSERT_TRUE(editor.Create(IDD_HTML_EDITOR, m_page));
    wxTextCtrl* box = editor.GetEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::string(box->GetValue().utf8_str()), "<B>\nx\n</B>");
    // Saved without a change: Cancel.
    editor.OnOK();
    // The formatting alone is no change, although the box differs from the HTML passed in. The
    // caller sees Cancel and has no reason to rewrite the text.
    EXPECT_EQ(editor.GetReturnCode(), IDCANCEL);

    // Import of a whole page keeps the body's content; search and replace in the box.
    const std::filesystem::path page = s_program.Path() / "page.html";
    std::ofstream(page)
        << "<html><head><title>t</title></head><body><div><p>Table table</p></div></body></html>";
    // The import goes in place of the selection, so everything is selected to leave nothing of the
    // old source.
    box->SetSelection(0, box->GetLastPosition());
    ASSERT_TRUE(editor.ImportFile(page.string().c_str()));
    // The page's head, the body tag and the outer div are gone, and the imported part has been
    // formatted like any other source.
    EXPECT_EQ(std::string(box->GetValue().utf8_str()), "<p>\nTable table\n</p>");
    CEditBoxSearchTarget target(box);
    CSearchReplace inBox(target);
    inBox.SetFind("TABLE");
    inBox.SetReplace("chair");
    inBox.ReplaceAll();
    EXPECT_EQ(std::string(box->GetValue().utf8_str()), "<p>\nchair chair\n</p>");
    editor.OnOK();
    EXPECT_EQ(editor.GetReturnCode(), IDOK);
    CString html;
    editor.GetHTMLText(html);
    // The box works with bare line feeds, but the HTML handed back has a carriage return before
    // each.
    EXPECT_EQ(html, "<p>\r\nchair chair\r\n</p>");
}

TEST_F(TextCommandsCheck, PrintsAnHtmlFileIntoAPdf) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is needed";
    // The blank in the name checks that the path survives being turned into an address for the web
    // view.
    const std::filesystem::path page = s_program.Path() / "print me.html";
    std::ofstream(page) << "<html><body><h1 style=\"font-size:60px\">Printed page</h1></body></html>";
    const std::filesystem::path pdf = s_program.Path() / "out.pdf";
    CString error;
    // The third argument names the output file, so the page is written there and no printer dialog
    // has to be answered.
    ASSERT_TRUE(CTextControl::PrintPreview(page.string().c_str(), &error, pdf.string().c_str()))
        << error.c_str();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = RunCommand("pdftotext '" + pdf.string() + "' -");
    EXPECT_NE(text.find("Printed page"), std::string::npos) << text;
    const std::string picture = (s_program.Path() / "printed").string();
    // With -singlefile the picture gets the plain name plus ".png" and no page number, which the
    // next command relies on. A low resolution is enough to tell ink from paper.
    ASSERT_EQ(
        std::system(("pdftoppm -r 30 -png -singlefile '" + pdf.string() + "' '" + picture + "'").c_str()), 0);
    // The threshold leaves pure black and white and the negation turns ink into 1 and paper into
    // 0, so the mean is the share of inked pixels. A blank page gives 0, and a page with one pixel
    // in a hundred inked gives 0.01.
    const std::string dark = RunCommand("/usr/bin/convert '" + picture +
                                        ".png' -threshold 50% -negate -format '%[fx:mean]' info:");
    EXPECT_GT(std::atof(dark.c_str()), 0.001) << "the printed page is blank";
    if (const char* folder = std::getenv("VANTREL_SCREENSHOTS"))
        std::filesystem::copy_file(picture + ".png", std::string(folder) + "/text-printed.png",
                                   std::filesystem::copy_options::overwrite_existing);

    // A file that is not there ends with a reason, not a wait.
    EXPECT_FALSE(CTextControl::PrintPreview((s_program.Path() / "missing.html").string().c_str(), &error,
                                            pdf.string().c_str()));
    EXPECT_FALSE(error.IsEmpty());
}

} // namespace
