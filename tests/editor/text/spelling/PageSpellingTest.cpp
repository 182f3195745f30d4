// Check Spelling of a page: which text objects a run covers (selected texts in order, else the text
// being edited or the one selected), the selection emptied around the run, and a run over real text
// objects: the words reported are those the hunspell program reports for the objects' plain text,
// Change All and Delete Word reach the objects' HTML with the markup kept, the page is marked changed,
// and the summary counts are right.
#include "editor/text/spelling/ui/PageSpelling.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/text/TextObject.h"
#include "editor/text/spelling/SpellCheckSession.h"
#include "editor/text/spelling/SpellEngine.h"
#include "editor/view/SpellingService.h"
#include "tests/editor/view/TestPageView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using viewtest::TestPageView;

// Writes the text to a file, lets hunspell list the misspelled words one to a line, repeats
// included, and returns them in that order. If the pipe cannot be opened the list is empty.
std::vector<std::string> HunspellList(const std::string& plain) {
    // The process id keeps test processes running at the same time from sharing a file.
    const fs::path file =
        fs::temp_directory_path() / ("vantrel-pagespell-" + std::to_string(::getpid()) + ".txt");
    // The unnamed stream is destroyed at the end of this statement, so the file is written out and
    // closed before hunspell opens it.
    std::ofstream(file, std::ios::binary) << plain;
    std::vector<std::string> words;
    if (FILE* pipe = ::popen(("hunspell -d en_US -l '" + file.string() + "'").c_str(), "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string w(line);
            while (!w.empty() && (w.back() == '\n' || w.back() == '\r'))
                w.pop_back();
            words.push_back(w);
        }
        // A program that is missing fails here; without this it would look like a text with no
        // misspellings.
        EXPECT_EQ(::pclose(pipe), 0) << "hunspell did not run";
    }
    fs::remove(file);
    return words;
}

// The page is handed the new object, and the caller keeps the pointer only to use it while the
// page lives.
CTextObject* AddText(CTolvekDoc& page, const CRect& rect, const char* html) {
    auto* text = new CTextObject(rect);
    text->LoadHTML(html);
    page.InsertObject(text, -1);
    return text;
}

// Takes the place of the dialog: it changes nothing and notes which objects it was given and how
// many were selected at that moment. The count starts at -1, so a service that was never called
// cannot pass for an empty selection.
class CRecordingService : public IPageSpellingService {
public:
    std::vector<CTolvekObj*> texts;
    int selectedDuringRun = -1;
    void CheckSpelling(CTolvekViewBase& view, const std::vector<CTolvekObj*>& objects) override {
        texts = objects;
        selectedDuringRun = static_cast<int>(view.GetSelection().GetCount());
    }
};
} // namespace

TEST(PageSpelling, ARunCoversTheSelectedTextsOrTheTextBeingEdited) {
    CTolvekDoc page;
    CTextObject* first = AddText(page, CRect(0, 0, 100, 20), "<P>one</P>");
    auto* picture = new CGraphicObject(CRect(0, 50, 40, 90));
    page.InsertObject(picture, -1);
    CTextObject* second = AddText(page, CRect(0, 100, 100, 120), "<P>two</P>");
    struct Case {
        const char* name;
        // Selected one by one in this order, which the expected list follows even where the page
        // order differs: second comes before first in the first case.
        std::vector<CTolvekObj*> selected;
        CTextObject* active;
        std::vector<CTolvekObj*> checked;
    } cases[] = {
        {"several selected: the texts among them, in selection order",
         {second, picture, first},
         nullptr,
         {second, first}},
        {"several selected win over the text being edited", {picture, first}, second, {first}},
        {"one text selected", {second}, nullptr, {second}},
        {"the text being edited", {picture}, first, {first}},
        {"a picture alone", {picture}, nullptr, {}},
        {"nothing", {}, nullptr, {}},
    };
    CRecordingService service;
    // The service is a local registered by pointer, so it has to be taken out again before the
    // test ends.
    SetPageSpellingService(&service);
    for (const Case& c : cases) {
        TestPageView view(&page, TRUE);
        for (CTolvekObj* object : c.selected)
            view.Select(object, TRUE);
        if (c.active)
            c.active->SetActive(TRUE);
        // Collecting and asking come before the run, because the run empties the selection they
        // look at.
        EXPECT_EQ(CollectSpellingObjects(view), c.checked) << c.name;
        EXPECT_EQ(CanCheckSpelling(view), c.checked.empty() ? FALSE : TRUE) << c.name;
        // Without this a case that expects no run would still see the objects of the case before
        // it.
        service.texts.clear();
        EXPECT_EQ(RunPageSpelling(view), c.checked.empty() ? FALSE : TRUE) << c.name;
        EXPECT_EQ(service.texts, c.checked) << c.name;
        if (!c.checked.empty()) {
            EXPECT_EQ(service.selectedDuringRun, 0) << c.name;
            EXPECT_EQ(view.GetSelection().GetCount(), 0) << c.name;
        }
        // Being active is a state of the text object, not of the view made for each case. Left on,
        // it would give "a picture alone" a text to check.
        first->SetActive(FALSE);
        second->SetActive(FALSE);
    }
    // Also sets up the last part: with no service a selected text cannot be checked, and the
    // refused run leaves the selection as it was.
    SetPageSpellingService(nullptr);
    TestPageView view(&page, TRUE);
    view.Select(first, FALSE);
    EXPECT_FALSE(CanCheckSpelling(view)) << "no spelling layer";
    EXPECT_FALSE(RunPageSpelling(view));
    EXPECT_EQ(view.GetSelection().GetCount(), 1);
}

TEST(PageSpelling, TheTextObjectsOfThePageAreCheckedAndChangedThroughTheirHtml) {
    CSpellEngine engine;
    ASSERT_TRUE(engine.Open("en_US")) << engine.GetError().c_str();
    CTolvekDoc page;
    CTextObject* first = AddText(page, CRect(0, 0, 300, 40),
                                 "<P>Thiss <B>tesst</B> has a doubled the the word.</P><P>tesst again</P>");
    CTextObject* second =
        AddText(page, CRect(0, 60, 300, 100), "<P>Another <I>tesst</I> and a wrnog one.</P>");
    page.SetModifiedFlag(FALSE);
    TestPageView view(&page, TRUE);

    // The line break keeps the last word of the first object and the first word of the second from
    // running together as "againAnother".
    std::string plain = first->GetInnerText().str() + "\n" + second->GetInnerText().str();
    EXPECT_EQ(plain.find('<'), std::string::npos) << plain;
    const std::vector<std::string> expected = HunspellList(plain);
    // Hunspell lists "tesst" at each of its three places, but not "the the", since both words are
    // spelled correctly; the doubling is found by the session alone.
    ASSERT_EQ(expected, (std::vector<std::string>{"Thiss", "tesst", "tesst", "tesst", "wrnog"}));

    // Declared before the session, which is given their addresses, so they are destroyed after it.
    CTextObjectSpelling a(first, &view), b(second, &view);
    CSpellCheckSession session(engine);
    session.AddText(&a);
    session.AddText(&b);
    std::vector<std::string> asked;
    session.CheckNext();
    // Each answer also moves the session on to its next stop, so CheckNext is called only once,
    // before the loop.
    while (session.GetMode() != CSpellCheckSession::MODE_FINISHED) {
        // Handled apart from the misspellings: otherwise "the" would land in the asked words and
        // be ignored below, and the doubling would stay in the HTML.
        if (session.GetMode() == CSpellCheckSession::MODE_DOUBLED_WORD) {
            session.DeleteWord();
            continue;
        }
        asked.push_back(session.GetWord());
        if (session.GetWord() == "tesst")
            session.ChangeAll("test");
        else if (session.GetWord() == "wrnog")
            session.Change("wrong");
        else
            session.Ignore();
    }
    // Change All answers the later occurrences without asking.
    EXPECT_EQ(asked, (std::vector<std::string>{"Thiss", "tesst", "wrnog"}));
    // The tags are part of the searched text, to show that the new word went inside the markup and
    // did not replace it.
    EXPECT_NE(first->GetHTML().Find("<B>test</B>"), -1) << first->GetHTML().c_str();
    EXPECT_NE(first->GetHTML().Find("test again"), -1) << first->GetHTML().c_str();
    EXPECT_EQ(first->GetHTML().Find("the the"), -1) << first->GetHTML().c_str();
    EXPECT_NE(second->GetHTML().Find("<I>test</I>"), -1) << second->GetHTML().c_str();
    EXPECT_NE(second->GetHTML().Find("wrong one"), -1) << second->GetHTML().c_str();
    EXPECT_TRUE(page.GetModifiedState());
    EXPECT_EQ(session.GetObjectsChecked(), 2u);
    EXPECT_EQ(session.GetErrorsFound(), 6u) << "Thiss, three tesst, the doubled word, wrnog";
    EXPECT_EQ(session.GetWordsChanged(), 5u) << "three tesst, the doubled word, wrnog";
    // Hunspell reads the changed objects again, a check that does not rest on the session's own
    // counts: the ignored "Thiss" is all that may remain.
    EXPECT_EQ(HunspellList(first->GetInnerText().str() + "\n" + second->GetInnerText().str()),
              (std::vector<std::string>{"Thiss"}));
}
