// Check Spelling in the running editor (this process) over the text being edited, far down the page
// and scrolled out of sight, driven by real input under a window manager: each word asked about is
// selected in the editor where it stands (not at an earlier match, such as inside a longer word), the
// page view scrolls to it with the editor over the text, Change puts the new word in its place, and
// the new word stays selected after the last change. A text that is not being edited is scrolled into
// sight. Screenshots are kept when VANTREL_VIEW_SHOTS names a folder.
#include "SpellingDialogSteps.h"

#include "tests/editor/text/TextPageFixture.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/text/TextObject.h"
#include "editor/text/ui/TextControl.h"
#include "editor/text/ui/TextWebView.h"
#include "editor/view/ui/TolvekView.h"

#include <wx/webview.h>

#include <cstdlib>
#include <functional>
#include <string>

using namespace textpage;

namespace {

const CRect kFarText(40, 1500, 440, 1520);
const CRect kNearText(40, 40, 440, 60);
const char* const kFarHtml = "<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Sans\">In the morning "
                             "ning came and ning left</DIV>";
const char* const kNearHtml =
    "<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Sans\">Nothing wrong here</DIV>";

int Field(const CString& json, const char* name) {
    const std::string key = std::string("\"") + name + "\":";
    const size_t at = json.str().find(key);
    return at == std::string::npos ? -1 : std::atoi(json.str().c_str() + at + key.size());
}

class EditedTextSpellingTest : public TextPageFixture {
protected:
    void WritePage(const std::string& path) override {
        CTolvekDoc page;
        page.SetPageName("Notes");
        for (const auto& [place, html] : {std::pair{kNearText, kNearHtml}, std::pair{kFarText, kFarHtml}}) {
            auto* text = new CTextObject(place);
            text->LoadHTML(html);
            page.InsertObject(text, -1);
        }
        ASSERT_TRUE(page.OnSaveDocument(path.c_str()));
    }
    CTextObject* Text(CTolvekView* view, int index) {
        return dynamic_cast<CTextObject*>(Object(view, index));
    }

    // The editor's selection in characters of its text, and the text.
    struct Selection {
        int start = -1, end = -1;
        std::string text;
        std::string selected() const {
            return start >= 0 && end >= start ? text.substr(start, end - start) : std::string();
        }
    };
    Selection ReadSelection() {
        CTextWebView* live = CTextControl::GetLiveView(nullptr);
        CString range, text;
        live->Call("VantrelText.selectionChars()", &range);
        live->Call("VantrelText.plainText()", &text);
        return {Field(range, "start"), Field(range, "end"), text.str()};
    }
    // The selection's first box on the page, from the editor's document over the text.
    CRect SelectionOnPage(CTextObject* text) {
        CString box;
        CTextControl::GetLiveView(nullptr)->Call("VantrelText.selectionBox()", &box);
        CRect r(Field(box, "left"), Field(box, "top"), Field(box, "right"), Field(box, "bottom"));
        r.OffsetRect(text->GetRect().left, text->GetRect().top);
        return r;
    }
    // TRUE when the page rectangle lies wholly in the view's client area.
    static bool InSight(CTolvekView* view, CRect page) {
        view->DocToClient(page);
        const wxSize client = view->GetClientSize();
        return page.left >= 0 && page.top >= 0 && page.right <= client.x && page.bottom <= client.y;
    }
    // A click on a button of the dialog, the pointer moved there and pressed at once: the move alone
    // has the editor answer, and a click that comes while it answers must still reach the button.
    static void Click(CSpellCheckDialog& dialog, int id) {
        wxWindow* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsEnabled()) << id;
        const wxPoint at =
            button->GetScreenPosition() + wxPoint(button->GetSize().x / 2, button->GetSize().y / 2);
        Xdo("mousemove " + At(at) + " click 1");
    }
};

} // namespace

TEST_F(EditedTextSpellingTest, TheWordAskedAboutIsSelectedInTheEditorAndScrolledTo) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr) << "the page did not open";
    CTextObject* text = Text(view, 1);
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(InSight(view, kFarText)) << "the window is too tall for this test";

    // Scrolled down to the text, a double-click opens it; scrolled back to the top with the wheel.
    view->ScrollToOrigin(CPoint(0, kFarText.top - 100));
    PumpEvents(20);
    Xdo("mousemove " + At(Screen(view, CPoint(kFarText.left + 20, kFarText.top + 8))) +
        " click --repeat 2 --delay 120 1");
    ASSERT_TRUE(WaitForDisplay([&] { return text->IsActiveText() != FALSE; })) << "the editor did not open";
    Xdo("mousemove " + At(Screen(view, CPoint(kFarText.right + 100, kFarText.top))) + " click --repeat 40 4");
    ASSERT_TRUE(WaitForDisplay([&] { return view->GetScrollOrigin().y == 0; })) << "the wheel did not scroll";
    ASSERT_TRUE(text->IsActiveText());
    ASSERT_FALSE(InSight(view, kFarText));

    wxWebView* live = CTextControl::GetLiveView(nullptr)->GetView();
    const std::string original = "In the morning ning came and ning left";
    const int first = static_cast<int>(original.find("ning came"));
    const int second = static_cast<int>(original.find("ning left"));
    auto shows = [](CSpellCheckDialog& d, const char* word) {
        return d.GetSession() && d.GetDlgItemText(IDC_SPELL_WORD) == word;
    };
    // The editor's selection is the word at the place, in sight, with the editor over the text.
    auto selectedAt = [&](int at, const char* word) {
        const Selection s = ReadSelection();
        EXPECT_EQ(s.start, at) << s.text;
        EXPECT_EQ(s.selected(), word) << s.text;
        EXPECT_TRUE(InSight(view, SelectionOnPage(text))) << "scroll origin " << view->GetScrollOrigin().y;
        EXPECT_EQ(live->GetScreenPosition(), Screen(view, text->GetRect().TopLeft()));
    };
    // Once the word asked about is checked, the replacement is typed and Change clicked.
    CDialogSteps steps;
    auto changeTo = [&](std::function<void(CSpellCheckDialog&)> check, const char* word) {
        steps
            .Then([check, word](CSpellCheckDialog& d) {
                check(d);
                Replace(d, word);
                return true;
            })
            .Then([word](CSpellCheckDialog& d) { return d.GetDlgItemText(IDC_SPELL_REPLACEMENT) == word; })
            .Then([](CSpellCheckDialog& d) {
                Click(d, IDC_SPELL_CHANGE);
                return true;
            });
    };
    steps.Then([](CSpellCheckDialog& d) { return d.IsShownOnScreen(); })
        .Then([](CSpellCheckDialog& d) {
            Click(d, IDC_SPELL_START);
            return true;
        })
        .Then([&](CSpellCheckDialog& d) { return shows(d, "ning") && ReadSelection().start > 0; });
    changeTo(
        [&](CSpellCheckDialog& d) {
            selectedAt(first, "ning");
            EXPECT_TRUE(d.IsActive()) << "the dialog is not in front";
            Shot("spelling-word-selected");
        },
        "nine");
    steps.Then(
        [&](CSpellCheckDialog& d) { return d.GetSession()->GetWordsChanged() == 1 && shows(d, "ning"); });
    changeTo(
        [&](CSpellCheckDialog&) {
            EXPECT_EQ(ReadSelection().text, "In the morning nine came and ning left");
            selectedAt(second, "ning");
        },
        "nine");
    steps.Then([&](CSpellCheckDialog&) { return !m_prompts.Asked().empty(); })
        .Then([&](CSpellCheckDialog& d) {
            // The last change leaves the new word selected.
            EXPECT_EQ(ReadSelection().text, "In the morning nine came and nine left");
            selectedAt(second, "nine");
            Shot("spelling-after-change");
            Click(d, IDOK);
            return true;
        });
    steps.Start(50);
    Command(ID_CHECK_SPELLING);
    steps.Stop();
    EXPECT_TRUE(steps.Finished());

    EXPECT_NE(text->GetHTML().Find(">In the morning nine came and nine left</DIV>"), -1)
        << text->GetHTML().c_str();
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked()[0].text,
              "The spelling check is complete.\n1 text objects checked, 2 errors detected, 2 words changed.");
}

TEST_F(EditedTextSpellingTest, ATextNotBeingEditedIsScrolledIntoSight) {
    CTolvekView* view = OpenPage();
    ASSERT_NE(view, nullptr) << "the page did not open";
    // Both texts selected, neither being edited; the far one is out of the pointer's reach.
    view->Select(Text(view, 0), FALSE);
    view->Select(Text(view, 1), TRUE);
    ASSERT_FALSE(InSight(view, kFarText));
    CDialogSteps steps;
    steps.Then([](CSpellCheckDialog& d) { return d.IsShownOnScreen(); })
        .Then([](CSpellCheckDialog& d) {
            Click(d, IDC_SPELL_START);
            return true;
        })
        .Then([](CSpellCheckDialog& d) { return d.GetDlgItemText(IDC_SPELL_WORD) == "ning"; })
        .Then([&](CSpellCheckDialog& d) {
            EXPECT_TRUE(InSight(view, CRect(kFarText.TopLeft(), CSize(20, 20))))
                << "scroll origin " << view->GetScrollOrigin().y;
            EXPECT_FALSE(Text(view, 1)->IsActiveText());
            Click(d, IDOK);
            return true;
        });
    steps.Start(50);
    Command(ID_CHECK_SPELLING);
    steps.Stop();
    EXPECT_TRUE(steps.Finished());
}
