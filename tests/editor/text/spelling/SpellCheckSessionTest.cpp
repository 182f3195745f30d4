#include "FakeSpellingText.h"

#include "editor/text/spelling/HtmlPlainText.h"
#include "editor/text/spelling/SpellCheckSession.h"
#include "editor/text/spelling/SpellEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path TempDir() {
    fs::path dir = fs::temp_directory_path() / ("vantrel-spell-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// The words the hunspell program reports for the plain text, in order.
std::vector<std::string> HunspellList(const std::string& plain) {
    const fs::path file = TempDir() / "plain.txt";
    std::ofstream(file, std::ios::binary) << plain;
    const std::string command = "hunspell -d en_US -l '" + file.string() + "'";
    std::vector<std::string> words;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return words;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string w(line);
        while (!w.empty() && (w.back() == '\n' || w.back() == '\r'))
            w.pop_back();
        words.push_back(w);
    }
    EXPECT_EQ(::pclose(pipe), 0) << "hunspell did not run";
    return words;
}

class SpellCheckSessionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_engine.Open("en_US")) << m_engine.GetError().c_str(); }
    // Every word not found, going on with Ignore (or Ignore All) each time.
    std::vector<std::string> ReportedWords(CSpellCheckSession& session, bool ignoreAll) {
        std::vector<std::string> words;
        session.CheckNext();
        while (session.GetMode() != CSpellCheckSession::MODE_FINISHED) {
            if (session.GetMode() == CSpellCheckSession::MODE_WORD_NOT_FOUND)
                words.push_back(session.GetWord());
            if (ignoreAll && session.GetMode() == CSpellCheckSession::MODE_WORD_NOT_FOUND)
                session.IgnoreAll();
            else
                session.Ignore();
        }
        return words;
    }
    CSpellEngine m_engine;
};

// Text that tries the edges of word cutting: apostrophes of both kinds, digits, ordinals, accents,
// addresses, paths, hyphens, entities and markup inside words.
const char* const kMixedHtml =
    "<P>Thiss is a tesst of speling, wich <B>realy</B> matters.</P>"
    "<P>We dont know. Don&rsquo;t worry; it's fine, isn't it? 'quoted' words' ends</P>"
    "<P>21st 22th 3rd 100 abc123 e-mail co-operation well-knwon</P>"
    "<P>caf&eacute; na&iuml;ve colour recieve Zürich &Uuml;bermensch</P>"
    "<P>see http://exampel.com/paht or mail foo@barr.org or /usr/lcal/bin C:\\Progam</P>"
    "<P>mis<I>spel</I>led wor<B>ds</B> inline tabel&nbsp;chiar</P>"
    "<SCRIPT>var ignoredd = 1;</SCRIPT><!-- commment -->"
    "<P>The end.</P>";

TEST_F(SpellCheckSessionTest, ReportsTheWordsTheHunspellProgramReports) {
    CFakeSpellingText text(kMixedHtml);
    CSpellCheckSession session(m_engine);
    session.AddText(&text);
    const std::vector<std::string> ours = ReportedWords(session, false);
    const std::vector<std::string> theirs = HunspellList(CHtmlPlainText(kMixedHtml).GetPlain());
    EXPECT_EQ(ours, theirs);
    EXPECT_GE(ours.size(), 10u);
    // Nothing from the markup, the script or the comment.
    for (const char* hidden : {"ignoredd", "commment", "FONT", "SCRIPT"})
        EXPECT_EQ(std::count(ours.begin(), ours.end(), hidden), 0) << hidden;
    EXPECT_EQ(text.m_html, kMixedHtml);
    EXPECT_EQ(text.m_sets, 0);
    EXPECT_EQ(session.GetErrorsFound(), ours.size());
    EXPECT_EQ(session.GetWordsChanged(), 0u);
    EXPECT_EQ(session.GetObjectsChecked(), 1u);
    EXPECT_EQ(text.m_selected, ours); // every word asked about was shown in the text
}

// 100,000 words, with misspellings among them: checked whole, with the program's words, text intact.
TEST_F(SpellCheckSessionTest, AHundredThousandWords) {
    const char* vocabulary[] = {"the",  "quick", "brown", "fox",    "jumps",   "over",   "lazy",  "dog",
                                "and",  "when",  "tehn",  "sleeps", "wiht",    "joy",    "under", "trees",
                                "sunn", "is",    "warm",  "today",  "recieve", "letters"};
    std::mt19937 random(7);
    std::string html = "<P>";
    size_t previous = 0;
    for (int i = 0; i < 100000; ++i) {
        // No word twice in a row: doubled words are another test's business.
        size_t pick = random() % std::size(vocabulary);
        if (pick == previous)
            pick = (pick + 1) % std::size(vocabulary);
        previous = pick;
        html += vocabulary[pick];
        html += (i % 17 == 16) ? ".</P><P>" : " ";
    }
    html += "</P>";
    CFakeSpellingText text(html);
    CSpellCheckSession session(m_engine);
    session.AddText(&text);
    const std::vector<std::string> ours = ReportedWords(session, true);
    const std::vector<std::string> theirs = HunspellList(CHtmlPlainText(html).GetPlain());
    const std::set<std::string> distinct(theirs.begin(), theirs.end());
    EXPECT_EQ(std::set<std::string>(ours.begin(), ours.end()), distinct);
    EXPECT_EQ(ours.size(), distinct.size()); // Ignore All: each once
    EXPECT_EQ(text.m_html, html);

    // Change All over the same text changes every occurrence, each counted once as an error and
    // once as a change, and leaves nothing for the hunspell program to report.
    const std::map<std::string, std::string> corrections = {
        {"tehn", "then"}, {"wiht", "with"}, {"sunn", "sun"}, {"recieve", "receive"}};
    CFakeSpellingText changed(html);
    CSpellCheckSession changing(m_engine);
    changing.AddText(&changed);
    changing.CheckNext();
    unsigned long doubled = 0; // a correction can make one ("then tehn"), though not in this text
    while (changing.GetMode() != CSpellCheckSession::MODE_FINISHED) {
        if (changing.GetMode() == CSpellCheckSession::MODE_DOUBLED_WORD) {
            ++doubled;
            changing.Ignore();
            continue;
        }
        ASSERT_EQ(corrections.count(changing.GetWord()), 1u) << changing.GetWord();
        changing.ChangeAll(corrections.at(changing.GetWord()));
    }
    EXPECT_EQ(changing.GetWordsChanged(), theirs.size());
    EXPECT_EQ(changing.GetErrorsFound(), theirs.size() + doubled);
    EXPECT_EQ(doubled, 0u);
    EXPECT_EQ(changed.m_sets, static_cast<int>(distinct.size())); // once for each step that changed it
    EXPECT_TRUE(HunspellList(CHtmlPlainText(changed.m_html).GetPlain()).empty());
}

TEST_F(SpellCheckSessionTest, ChangeAllChangesLaterOccurrencesWithoutAsking) {
    CFakeSpellingText first("<P>teh cat and <B>teh</B> dog</P>");
    CFakeSpellingText second("<P>Teh end of teh story, wiht teh moral</P>");
    CSpellCheckSession session(m_engine);
    session.AddText(&first);
    session.AddText(&second);
    session.CheckNext();
    ASSERT_EQ(session.GetMode(), CSpellCheckSession::MODE_WORD_NOT_FOUND);
    EXPECT_EQ(session.GetWord(), "teh");
    EXPECT_EQ(session.GetReplacement(), session.GetSuggestions().front());
    EXPECT_LE(session.GetSuggestions().size(), size_t(CSpellCheckSession::MAX_SUGGESTIONS));
    session.ChangeAll("the");
    // The second "teh" of the first text changed without stopping; "Teh" is another word.
    ASSERT_EQ(session.GetMode(), CSpellCheckSession::MODE_WORD_NOT_FOUND);
    EXPECT_EQ(session.GetWord(), "Teh");
    EXPECT_EQ(first.m_html, "<P>the cat and <B>the</B> dog</P>");
    EXPECT_EQ(first.m_ends, 1);
    session.Change("The");
    ASSERT_EQ(session.GetWord(), "wiht"); // "teh" in between changed on its own
    session.Change("with");
    ASSERT_EQ(session.GetMode(), CSpellCheckSession::MODE_FINISHED);
    EXPECT_EQ(second.m_html, "<P>The end of the story, with the moral</P>");
    // Reported: teh, teh (auto), Teh, teh (auto), wiht, teh (auto).
    EXPECT_EQ(session.GetErrorsFound(), 6u);
    EXPECT_EQ(session.GetWordsChanged(), 6u);
    EXPECT_EQ(session.GetObjectsChecked(), 2u);
    EXPECT_EQ(session.GetSummary(),
              "The spelling check is complete.\n2 text objects checked, 6 errors detected, 6 words changed.");
}

// A text being edited finds the word shown by searching its nodes' text from the start: the word
// comes with how many matches of it (case kept) come first there, substrings and matches across
// tags among them. After the last change of a text the new word is shown.
TEST_F(SpellCheckSessionTest, AShownWordTellsWhichMatchItIs) {
    struct Case {
        const char* name;
        const char* html;
        const char* change; // null: Ignore every word; else Change every word to this
        std::vector<std::pair<std::string, int>> shown;
    } cases[] = {
        {"a substring of a word before it", "<P>In the morning ning came</P>", nullptr, {{"ning", 1}}},
        {"the same word twice", "<P>wrnog and wrnog</P>", nullptr, {{"wrnog", 0}, {"wrnog", 1}}},
        {"case kept", "<P>Wrnog wrnog</P>", nullptr, {{"Wrnog", 0}, {"wrnog", 0}}},
        {"across a paragraph end, where the nodes' text runs on",
         "<P>xyzzy wr</P><P>nog wrnog</P>",
         nullptr,
         {{"xyzzy", 0}, {"wr", 0}, {"wrnog", 1}}},
        {"inside markup and after an entity",
         "<P>wr&amp;wrnog <B>wr</B>nog</P>",
         nullptr,
         {{"wr", 0}, {"wrnog", 0}, {"wrnog", 1}}},
        {"a change counts the new text",
         "<P>wrnog and wrnog</P>",
         "wrong",
         {{"wrnog", 0}, {"wrnog", 0}, {"wrong", 1}}},
        {"the new word shown last is the one put in",
         "<P>wrong wrnog</P>",
         "wrong",
         {{"wrnog", 0}, {"wrong", 1}}},
    };
    for (const Case& c : cases) {
        CFakeSpellingText text(c.html);
        CSpellCheckSession session(m_engine);
        session.AddText(&text);
        session.CheckNext();
        while (session.GetMode() != CSpellCheckSession::MODE_FINISHED) {
            if (c.change)
                session.Change(c.change);
            else
                session.Ignore();
        }
        std::vector<std::pair<std::string, int>> shown;
        for (size_t i = 0; i < text.m_selected.size(); ++i)
            shown.emplace_back(text.m_selected[i], text.m_occurrences[i]);
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST_F(SpellCheckSessionTest, IgnoreAllLastsOneRun) {
    for (int run = 0; run < 2; ++run) {
        CFakeSpellingText text("zorp and zorp and zorp");
        CSpellCheckSession session(m_engine);
        session.AddText(&text);
        session.CheckNext();
        EXPECT_EQ(session.GetWord(), "zorp") << run;
        session.IgnoreAll();
        EXPECT_EQ(session.GetMode(), CSpellCheckSession::MODE_FINISHED) << run;
        EXPECT_EQ(session.GetErrorsFound(), 1u);
    }
}

TEST_F(SpellCheckSessionTest, DoubledWordOffersDeleteWord) {
    struct Case {
        const char* html;
        const char* doubled; // empty: none
        const char* afterDelete;
    } cases[] = {
        {"<P>the the cat</P>", "the", "<P>the cat</P>"},
        {"<P>It is <B>is</B> so</P>", "is", "<P>It is<B></B> so</P>"},
        {"<P>the</P><P>the cat</P>", "", ""}, // a new paragraph is not a doubling
        {"<P>1 1</P>", "", ""},
        {"<P>The the end</P>", "the", "<P>The end</P>"},
    };
    for (const Case& c : cases) {
        CFakeSpellingText text(c.html);
        CSpellCheckSession session(m_engine);
        session.AddText(&text);
        session.CheckNext();
        if (!*c.doubled) {
            EXPECT_EQ(session.GetMode(), CSpellCheckSession::MODE_FINISHED) << c.html;
            continue;
        }
        ASSERT_EQ(session.GetMode(), CSpellCheckSession::MODE_DOUBLED_WORD) << c.html;
        EXPECT_EQ(session.GetWord(), c.doubled);
        // Change, Change All, Add and Ignore All do nothing for a doubled word.
        session.Change("x");
        session.ChangeAll("x");
        session.Add();
        session.IgnoreAll();
        EXPECT_EQ(session.GetMode(), CSpellCheckSession::MODE_DOUBLED_WORD);
        session.DeleteWord();
        EXPECT_EQ(session.GetMode(), CSpellCheckSession::MODE_FINISHED);
        EXPECT_EQ(text.m_html, c.afterDelete) << c.html;
        EXPECT_EQ(session.GetErrorsFound(), 1u);
        EXPECT_EQ(session.GetWordsChanged(), 1u);
    }
}

TEST_F(SpellCheckSessionTest, DeleteWordIsNotOfferedForAMisspelledWord) {
    CFakeSpellingText text("a zorp here");
    CSpellCheckSession session(m_engine);
    session.AddText(&text);
    session.CheckNext();
    ASSERT_EQ(session.GetMode(), CSpellCheckSession::MODE_WORD_NOT_FOUND);
    session.DeleteWord();
    EXPECT_EQ(session.GetMode(), CSpellCheckSession::MODE_WORD_NOT_FOUND);
    EXPECT_EQ(text.m_html, "a zorp here");
}

TEST_F(SpellCheckSessionTest, AddWritesTheUserDictionary) {
    const fs::path dic = TempDir() / "lex" / "userdic.tlx";
    fs::remove_all(dic.parent_path());
    fs::create_directories(dic.parent_path());
    std::ofstream(dic) << "existingword";
    {
        CSpellEngine engine;
        ASSERT_TRUE(engine.Open("en_US"));
        CFakeSpellingText text("glorbix and existingword");
        CSpellCheckSession session(engine);
        session.SetUserDictionary(CString(dic.string()));
        session.AddText(&text);
        session.CheckNext();
        ASSERT_EQ(session.GetWord(), "glorbix");
        session.Add();
        EXPECT_EQ(session.GetMode(), CSpellCheckSession::MODE_FINISHED);
        EXPECT_TRUE(session.TakeProblem().IsEmpty());
    }
    std::ifstream in(dic);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "existingword\nglorbix\n");
    // A later run knows the word.
    CSpellEngine engine;
    ASSERT_TRUE(engine.Open("en_US"));
    CFakeSpellingText text("glorbix");
    CSpellCheckSession session(engine);
    session.SetUserDictionary(CString(dic.string()));
    session.AddText(&text);
    session.CheckNext();
    EXPECT_EQ(session.GetMode(), CSpellCheckSession::MODE_FINISHED);
    EXPECT_EQ(session.GetErrorsFound(), 0u);
}

TEST_F(SpellCheckSessionTest, AddToADictionaryThatCannotBeWrittenIsReported) {
    CFakeSpellingText text("glorbix glorbix");
    CSpellCheckSession session(m_engine);
    session.SetUserDictionary("/proc/no-such-folder/userdic.tlx");
    session.AddText(&text);
    session.CheckNext();
    session.Add();
    EXPECT_NE(session.TakeProblem().Find("glorbix"), -1);
    EXPECT_TRUE(session.TakeProblem().IsEmpty());
    // Accepted for the rest of the run all the same (the second one is a doubling, not a misspelling).
    EXPECT_EQ(session.GetMode(), CSpellCheckSession::MODE_DOUBLED_WORD);
}

TEST_F(SpellCheckSessionTest, BadInputGivesAResultAndLeavesTheTextAlone) {
    struct Case {
        std::string html;
        std::vector<std::string> reported;
    } cases[] = {
        {"", {}},
        {"<P><B></B><IMG src=\"teh.gif\" alt=\"teh\"></P><!-- teh -->", {}},
        {"<P>valid \xFF\xFE broken \xC3 tehh\xE2\x82 speling</P>", {"tehh", "speling"}},
        {std::string("null\0byte wrods", 15), {"wrods"}},
        {"<" + std::string(100000, 'A'), {}},
        {"&#0; &#xFFFFFFF; &#55296; zorp", {"zorp"}},
    };
    for (const Case& c : cases) {
        CFakeSpellingText text(c.html);
        CSpellCheckSession session(m_engine);
        session.AddText(&text);
        EXPECT_EQ(ReportedWords(session, false), c.reported) << c.html.substr(0, 60);
        EXPECT_EQ(text.m_html, c.html);
        EXPECT_EQ(session.GetObjectsChecked(), 1u); // an empty text counts as checked
    }
}

TEST(SpellEngine, AMissingDictionaryIsExplained) {
    for (const char* language : {"xx_XX", "", "../en_US", "/usr/share/hunspell/en_US"}) {
        CSpellEngine engine;
        EXPECT_FALSE(engine.Open(language));
        EXPECT_FALSE(engine.GetError().IsEmpty()) << language;
        EXPECT_FALSE(engine.IsOpen());
    }
    // A folder given first wins over the system's.
    const fs::path folder = TempDir() / "dict";
    fs::create_directories(folder);
    std::ofstream(folder / "tiny.aff") << "SET UTF-8\n";
    std::ofstream(folder / "tiny.dic") << "1\nglorbix\n";
    CSpellEngine engine;
    ASSERT_TRUE(engine.Open("tiny", {folder.string()}));
    EXPECT_TRUE(engine.IsCorrect("glorbix"));
    EXPECT_FALSE(engine.IsCorrect("the"));
}

} // namespace
