#include "ModelTestSupport.h"
#include "PageRecordBytes.h"

#include "editor/model/page/HyperLink.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace modeltest;

namespace {
// One anchor tag and what each getter must return after parsing it. The expected strings are never
// null; an absent attribute is expected as an empty string or a fallback.
struct TagCase {
    const char* tag;
    int kind;
    const char* url;
    const char* pageId;
    const char* name;
    const char* title;
    const char* filePath;
    BOOL newWindow;
};

// The rows fix the fallbacks. The name comes from the name attribute, then from the title, then
// "Untitled Link", so title="Tip" without a name gives "Tip" for both. A tag with a name but no
// href is an ANCHOR. An href whose quote never closes leaves the URL empty. The target is matched
// by case: "_blank" and "first_window" set the new-window flag, "_BLANK" does not.
TEST(HyperLink, ParsesAnAnchorTag) {
    const TagCase cases[] = {
        {R"(<a href="LVXDOC7D1#top">)", CHyperLink::SITE, "LVXDOC7D1#top", "LVXDOC7D1#top", "Untitled Link",
         "", "", FALSE},
        {R"(<A HREF="FILE:///C:\docs\a.zip" name="dl">)", CHyperLink::DOWNLOAD, R"(FILE:///C:\docs\a.zip)",
         "", "dl", "", "FILE://C:/docs/a.zip", FALSE},
        {R"(<a href="file:///C:\docs\a.zip">)", CHyperLink::DOWNLOAD, R"(file:///C:\docs\a.zip)", "",
         "Untitled Link", "", "C:/docs/a.zip", FALSE},
        {R"(<a href="ftp://host/f.zip">)", CHyperLink::DOWNLOAD, "ftp://host/f.zip", "", "Untitled Link", "",
         "ftp://host/f.zip", FALSE},
        {R"(<a href="gopher://x.org/">)", CHyperLink::NORMAL, "gopher://x.org/", "", "Untitled Link", "", "",
         FALSE},
        {R"(<a href=page2.html>)", CHyperLink::NORMAL, "page2.html", "", "Untitled Link", "", "", FALSE},
        {R"(<a href=page.html name=n1 title="Go on">)", CHyperLink::NORMAL, "page.html", "", "n1", "Go on",
         "", FALSE},
        {R"(<a title="Tip" href="HTTP://a/">)", CHyperLink::NORMAL, "HTTP://a/", "", "Tip", "Tip", "", FALSE},
        {R"(<a href="mailto:x@y.z" target="_BLANK">)", CHyperLink::NORMAL, "mailto:x@y.z", "",
         "Untitled Link", "", "", FALSE},
        {R"(<a href="http://a/" target=_blank>)", CHyperLink::NORMAL, "http://a/", "", "Untitled Link", "",
         "", TRUE},
        {R"(<a href="http://a/" target="first_window">)", CHyperLink::NORMAL, "http://a/", "",
         "Untitled Link", "", "", TRUE},
        {R"(<a name="top">)", CHyperLink::ANCHOR, "", "", "top", "", "", FALSE},
        {R"(<a href="http://unterminated>)", CHyperLink::NORMAL, "", "", "Untitled Link", "", "", FALSE},
    };
    for (const TagCase& c : cases) {
        // The null second argument means the tag is parsed without a page, so the page id in the
        // first row must come from the href text alone.
        CHyperLink link(c.tag, nullptr);
        EXPECT_EQ(link.GetKind(), c.kind) << c.tag;
        EXPECT_EQ(link.GetURL(), c.url) << c.tag;
        EXPECT_EQ(link.GetPageId(), c.pageId) << c.tag;
        EXPECT_EQ(link.GetName(), c.name) << c.tag;
        EXPECT_EQ(link.GetTitle(), c.title) << c.tag;
        EXPECT_EQ(link.GetFilePath(), c.filePath) << c.tag;
        EXPECT_EQ(link.GetNewWindow(), c.newWindow) << c.tag;
    }
}

// Gives each test a page that belongs to a project with named files. The page holds a pointer to
// the project, so m_project is declared first: members are destroyed in reverse order and the
// project outlives the page.
class HyperLinkInSite : public ::testing::Test {
protected:
    void SetUp() override {
        // Each pair is a page id and its file name. The test page registers itself under its own
        // id, which lets a row link to the very page the link sits on.
        m_project.pages = {{"LVXDOCP2", "page2.html"},
                           {"LVXDOCP3", "News #1.html"},
                           {m_page.GetPageId().c_str(), "index.html"}};
        m_page.SetSiteDoc(&m_project);
    }
    // Builds a link field by field instead of parsing a tag, so a row can combine any kind, URL
    // and path. The caller owns the link; the page is only pointed to and must outlive it.
    std::unique_ptr<CHyperLink> Link(int kind, const char* url, const char* pageId, const char* anchor,
                                     const char* filePath) {
        auto link = std::make_unique<CHyperLink>();
        link->SetKind(kind);
        link->SetURL(url);
        link->SetPageId(pageId);
        link->SetAnchor(anchor);
        link->SetFilePath(filePath);
        link->SetDocument(&m_page);
        return link;
    }
    FakeProject m_project;
    CTolvekDoc m_page;
};

// Mode 1 gives the address for the page and mode 2 the text to show, where a page link without an
// anchor appears in brackets. In mode 1 the file name is percent-escaped first and the anchor
// added after: "News #1.html" with "top" becomes "News%20%231.html#top", so only the last # starts
// a fragment. A link to its own page shrinks to "#top", and an unknown page id gives an empty
// string.
TEST_F(HyperLinkInSite, BuildsTheHrefForOutputAndDisplay) {
    // The table stores only a raw pointer into this string, so it needs a named local that lives
    // until the loop ends.
    const CString self = m_page.GetPageId();
    const struct {
        int kind;
        const char* url;
        const char* pageId;
        const char* anchor;
        const char* filePath;
        int mode;
        const char* href;
    } cases[] = {
        {CHyperLink::SITE, "", "LVXDOCP2", "", "", 1, "page2.html"},
        {CHyperLink::SITE, "", "LVXDOCP2", "", "", 2, "[ page2.html ]"},
        {CHyperLink::SITE, "", "LVXDOCP2", "sec", "", 1, "page2.html#sec"},
        {CHyperLink::SITE, "", self, "top", "", 1, "#top"},
        {CHyperLink::SITE, "", "LVXDOCGONE", "", "", 1, ""},
        {CHyperLink::DOWNLOAD, "x", "", "", "/home/u/files/a.zip", 0, "a.zip"},
        {CHyperLink::DOWNLOAD, "x", "", "", R"(C:\files\b.zip)", 0, "b.zip"},
        // In a page a file's name is part of an address; shown, it stays as it is.
        {CHyperLink::DOWNLOAD, "x", "", "", "/home/u/Price #2 (50% off?).pdf", 1,
         "Price%20%232%20(50%25%20off%3F).pdf"},
        {CHyperLink::DOWNLOAD, "x", "", "", "/home/u/Price #2.pdf", 2, "Price #2.pdf"},
        {CHyperLink::SITE, "", "LVXDOCP3", "top", "", 1, "News%20%231.html#top"},
        {CHyperLink::SITE, "", "LVXDOCP3", "", "", 3, "News #1.html"},
        {CHyperLink::NORMAL, "http://x.org/", "", "", "", 1, "http://x.org/"},
        {CHyperLink::ANCHOR, "LVXDOCP2/sec", "", "", "", 2, "LVXDOCP2/sec"},
    };
    for (const auto& c : cases) {
        auto link = Link(c.kind, c.url, c.pageId, c.anchor, c.filePath);
        EXPECT_EQ(link->GetHref(c.mode), c.href) << c.pageId << " " << c.anchor << " " << c.filePath;
    }
}

// Both occurrences of the id in the URL must be replaced, also the one followed by "#a", whose
// anchor stays.
TEST_F(HyperLinkInSite, ReplacesPageIdsWithTheFileNamesOfTheOpenProject) {
    // The open project is global state shared with other tests, so the previous one is kept here
    // and put back at the end.
    ISiteProject* before = GetOpenProject();
    SetOpenProject(&m_project);
    // A link taken from a text's HTML belongs to no page yet; the open project names the files.
    auto link = Link(CHyperLink::NORMAL, "LVXDOCP2#a and LVXDOCP2", "", "", "");
    // Takes away the page that the helper assigned; now only the open project can supply the file
    // name.
    link->SetDocument(nullptr);
    link->ReplacePageNamesWithFileNames();
    EXPECT_EQ(link->GetURL(), "page2.html#a and page2.html");
    SetOpenProject(nullptr);
    // This link still has its page, and that page knows the project, yet the id stays as it is:
    // the replacement depends on the open project alone.
    auto alone = Link(CHyperLink::NORMAL, "LVXDOCP2", "", "", "");
    alone->ReplacePageNamesWithFileNames();
    EXPECT_EQ(alone->GetURL(), "LVXDOCP2");
    SetOpenProject(before);
}

// Compares the written bytes with a record assembled by hand before reading them back. A round
// trip alone would not notice a change made to writer and reader alike, which would break records
// already stored.
TEST(HyperLink, RecordRoundTripsAndDropsTheBlankPath) {
    CHyperLink link;
    link.SetName("Name");
    link.SetTitle("Title");
    link.SetURL("http://example.com/");
    // A path of one space must reach the record as an empty string, which is why the strings after
    // the URL are all empty in the expected bytes.
    link.SetFilePath(" ");
    link.SetCheckSyntax(TRUE);
    link.SetNewWindow("true");
    link.SetKind(CHyperLink::DOWNLOAD);
    std::vector<BYTE> bytes = WriteRecord(link, nullptr);
    pagebytes::Bytes expected;
    pagebytes::AppendLink(expected, 53,
                          {"Name", "Title", "http://example.com/", "", "", "", 1, 1, CHyperLink::DOWNLOAD});
    EXPECT_EQ(bytes, expected.data);

    CHyperLink read;
    ReadRecord(bytes, read, nullptr);
    EXPECT_TRUE(read.IsEqual(&link));
    // Tested separately because IsEqual leaves this flag out and would pass even if it were lost
    // on reading.
    EXPECT_TRUE(read.GetCheckSyntax());
}

// The record stores the kind NORMAL, but an empty URL together with a page id makes the reader
// turn it into SITE. The stored kind therefore cannot be relied on by itself.
TEST(HyperLink, AnEmptyUrlWithAPageIdReadsAsSiteLink) {
    pagebytes::Bytes bytes;
    pagebytes::AppendLink(bytes, 53, {"n", "", "", "LVXDOC1", "", "", 0, 0, CHyperLink::NORMAL});
    CHyperLink read;
    ReadRecord(bytes.data, read, nullptr);
    EXPECT_EQ(read.GetKind(), CHyperLink::SITE);
}

// Copying and Clone must both yield an equal link. The flags are changed one after the other on
// the same copy, so the last inequality can only come from the removed flag. Comparing with null
// is allowed and gives FALSE.
TEST(HyperLink, IsEqualIgnoresCheckSyntaxButNotRemoved) {
    CHyperLink link("<a href=\"http://a/\" title=\"t\">", nullptr);
    CHyperLink copy(link);
    copy.SetCheckSyntax(TRUE);
    EXPECT_TRUE(link.IsEqual(&copy));
    EXPECT_FALSE(link.IsEqual(nullptr));
    copy.SetRemoved(TRUE);
    EXPECT_FALSE(link.IsEqual(&copy));
    std::unique_ptr<CHyperLink> clone(link.Clone());
    EXPECT_TRUE(clone->IsEqual(&link));
}

// The kinds are written as plain numbers on purpose of the check: the number goes into stored
// records, so renumbering the constants must fail here. An empty name means 2, the same as
// "normal", while an unknown name gives 0, which callers cannot tell from "ANCHOR".
TEST(HyperLink, KindNames) {
    const struct {
        const char* name;
        int kind;
    } cases[] = {{"", 2}, {"normal", 2}, {"Site", 1}, {"DOWNLOAD", 3}, {"ANCHOR", 0}, {"bogus", 0}};
    for (auto [name, kind] : cases)
        EXPECT_EQ(CHyperLink::GetLinkKindFromName(name), kind) << name;
    EXPECT_EQ(CHyperLink::GetLinkKindName(3), "DOWNLOAD");
    EXPECT_EQ(CHyperLink::GetLinkKindName(0), "ANCHOR");
}

TEST(HyperLink, AbsoluteUrls) {
    const struct {
        const char* url;
        BOOL absolute;
    } cases[] = {{"http://example.com/a", TRUE},
                 {"https://x", TRUE},
                 {"ftp://user@host/f", TRUE},
                 {"mailto:a@b.c", TRUE},
                 {"file:///tmp/x", TRUE},
                 {"page.html", FALSE},
                 {"http:/x", FALSE},
                 {"http://", FALSE},
                 {"://x", FALSE},
                 {"mailto:", FALSE},
                 {"1http://x", FALSE},
                 {"not a url", FALSE}};
    for (auto [url, absolute] : cases)
        EXPECT_EQ(IsAbsoluteUrl(url), absolute) << url;
}

// Fills in both texts even when the answer is FALSE, so a declined dialog has to be recognised by
// its return value and not by empty strings.
class AnchorDialog : public IAddAnchorDialog {
public:
    BOOL answer = TRUE;
    BOOL AskNewAnchor(CString& title, CString& description) override {
        title = "Chapter";
        description = "The chapter";
        return answer;
    }
};

TEST(HyperLink, CreatesLinksFromGalleryItems) {
    CTolvekDoc page;
    page.SetTitle("Home");
    auto* target = new CTolvekObj(CRect(0, 0, 10, 10));
    page.InsertObject(target);

    // The fifth argument "true" requests the URL check, and "not a url" fails it, so no link is
    // made.
    std::unique_ptr<CHyperLink> none(CHyperLink::CreateHyperLinkFromItem(
        &page, target, "not a url", "T", "true", "", "false", "NORMAL", "D", FALSE));
    EXPECT_EQ(none, nullptr);

    // Kept as a raw pointer because the target holds on to the link; a unique_ptr here would
    // delete an object the target still refers to.
    CHyperLink* normal = CHyperLink::CreateHyperLinkFromItem(&page, target, "http://example.com/", "Example",
                                                             "true", "", "true", "NORMAL", "Desc", FALSE);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->GetKind(), CHyperLink::NORMAL);
    EXPECT_EQ(normal->GetName(), "Example");
    EXPECT_EQ(normal->GetTitle(), "Desc");
    EXPECT_TRUE(normal->GetNewWindow());
    EXPECT_TRUE(normal->GetCheckSyntax());
    // The target keeps the link alive.
    ASSERT_EQ(target->GetKeptLinks().GetSize(), 1);
    EXPECT_EQ(target->GetKeptLinks()[0], normal);

    // Only the exact text "true" asks for the URL check.
    CHyperLink* unchecked = CHyperLink::CreateHyperLinkFromItem(&page, target, "not a url", "T", "TRUE", "",
                                                                "", "NORMAL", "", FALSE);
    ASSERT_NE(unchecked, nullptr);
    // The flag is set for "TRUE" as well, although that spelling did not trigger the check that
    // would have rejected this URL.
    EXPECT_TRUE(unchecked->GetCheckSyntax());

    // A SITE item's address is split at the slash: "LVXDOCP2/sec" gives the page id "LVXDOCP2" and
    // the anchor "sec".
    CHyperLink* site = CHyperLink::CreateHyperLinkFromItem(&page, target, "LVXDOCP2/sec", "Two", "", "", "",
                                                           "SITE", "", FALSE);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->GetKind(), CHyperLink::SITE);
    EXPECT_EQ(site->GetPageId(), "LVXDOCP2");
    EXPECT_EQ(site->GetAnchor(), "sec");

    // Without a target object an ordinary item yields no link, even with a valid address.
    EXPECT_EQ(
        CHyperLink::CreateHyperLinkFromItem(&page, nullptr, "http://x/", "", "", "", "", "NORMAL", "", 0),
        nullptr);
}

TEST(HyperLink, AnAnchorItemAsksForTheAnchorAndTellsTheGallery) {
    CTolvekDoc page;
    page.SetTitle("Home");
    CTolvekObj target(CRect(0, 0, 10, 10));
    // The object's name becomes the part of the anchor's URL after the page id and slash, so it
    // has to be set before the link is created.
    target.SetName("SGROBJ42");
    RecordingGallery gallery;
    ScopedGallery galleryScope(&gallery);

    // Without the dialog nothing can be asked.
    EXPECT_EQ(CHyperLink::CreateHyperLinkFromItem(&page, &target, "#anchor", "", "", "", "", "", "", FALSE),
              nullptr);

    AnchorDialog dialog;
    SetAddAnchorDialog(&dialog);
    std::unique_ptr<CHyperLink> anchor(
        CHyperLink::CreateHyperLinkFromItem(&page, &target, "#Anchor", "", "", "", "", "", "", FALSE));
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->GetKind(), CHyperLink::ANCHOR);
    EXPECT_EQ(anchor->GetURL(), page.GetPageId() + "/SGROBJ42");
    EXPECT_EQ(anchor->GetName(), "Chapter");
    EXPECT_EQ(anchor->GetAnchorNameFromURL(), "SGROBJ42");
    ASSERT_EQ(gallery.added.size(), 1u);
    // The gallery receives the title and description typed in the dialog along with the new link's
    // URL, joined here by bars.
    EXPECT_EQ(gallery.added[0],
              std::string("Chapter|") + page.GetPageId().c_str() + "/SGROBJ42|The chapter|0");
    // The anchor link is the caller's; the target does not keep it.
    EXPECT_EQ(target.GetKeptLinks().GetSize(), 0);

    // With the last argument TRUE the anchor belongs to text, so a null target is accepted. There
    // is no object name to use, so a generated one starting with "TXTANC" takes its place; only
    // that prefix is checked.
    std::unique_ptr<CHyperLink> fromText(
        CHyperLink::CreateHyperLinkFromItem(&page, nullptr, "#ANCHOR", "", "", "", "", "", "", TRUE));
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fromText->GetAnchorNameFromURL().Left(6), "TXTANC");

    dialog.answer = FALSE;
    EXPECT_EQ(CHyperLink::CreateHyperLinkFromItem(&page, &target, "#Anchor", "", "", "", "", "", "", FALSE),
              nullptr);
    // The dialog is a local variable, so the global pointer to it must be cleared before the test
    // returns.
    SetAddAnchorDialog(nullptr);
}
// Answers the link dialogs for the test: records what each showed and gives back edited fields.
class ScriptedLinkDialogs : public ILinkDialogs {
public:
    int answer = IDOK;
    BOOL check = TRUE;
    std::vector<std::string> shown;
    // The texts are const here: only the new-window flag can come back changed, which is why
    // anchor and page links keep their name and URL after editing.
    int RunLinkInfoDialog(const CString& title, const CString& url, const CString& description,
                          BOOL& newWindow) override {
        // Recorded before the flag is overwritten, so the entry shows what the link passed in and
        // not what the user left.
        shown.push_back(("info|" + title + "|" + url + "|" + description + "|").str() + Window(newWindow));
        newWindow = check;
        return answer;
    }
    int RunWebLinkDialog(UINT caption, CString& title, CString& url, CString& description,
                         BOOL& newWindow) override {
        shown.push_back(
            ("web|" + LoadStringById(caption) + "|" + title + "|" + url + "|" + description + "|").str() +
            Window(newWindow));
        // The fields are overwritten whatever the answer is. On Cancel the link must ignore them,
        // so these edits reveal any code that stores them too early.
        title = "Edited";
        url = "http://edited.example/";
        description = "New words";
        newWindow = check;
        return answer;
    }
    int RunDownloadLinkDialog(CString& title, CString& description, CString& path, BOOL& newWindow) override {
        shown.push_back(("download|" + title + "|" + description + "|" + path + "|").str() +
                        Window(newWindow));
        title = "Edited";
        description = "New words";
        path = "/files/new.zip";
        newWindow = check;
        return answer;
    }

private:
    static std::string Window(BOOL newWindow) { return newWindow ? "new" : "same"; }
};

// A link of each kind as the galleries and the page file make them.
std::unique_ptr<CHyperLink> EditableLink(int kind, const char* pageId = "LVXDOCP2") {
    // The caller owns the result. The page id is used only for SITE, so rows of other kinds may
    // pass null. The new-window flag is left at its initial value, which the dialogs record as
    // "same".
    auto link = std::make_unique<CHyperLink>();
    link->SetName("Old");
    link->SetTitle("Old words");
    link->SetKind(kind);
    switch (kind) {
    case CHyperLink::ANCHOR:
        link->SetURL("LVXDOCP1/prices");
        break;
    case CHyperLink::SITE:
        link->SetPageId(pageId);
        break;
    case CHyperLink::DOWNLOAD:
        link->SetFilePath("/files/old.zip");
        break;
    default:
        link->SetURL("http://old.example/");
        break;
    }
    return link;
}

TEST(HyperLink, EditLinkOpensTheDialogOfItsKindAndStoresWhatChanged) {
    FakeProject project;
    // LVXDOCP9 is left out deliberately by the table's use of it: its row expects the caption
    // "Link to page: " with nothing after it, and the edit still goes through.
    project.pages = {{"LVXDOCP1", "Home"}, {"LVXDOCP2", "Prices"}};
    SetOpenProject(&project);
    ScriptedLinkDialogs dialogs;
    SetLinkDialogs(&dialogs);
    // Holds the user's scripted reply, the one dialog entry expected, and the link's state after
    // the edit.
    struct Case {
        int kind;
        const char* pageId;
        int answer;
        BOOL check; // the new-window check the user leaves
        const char* shown;
        DWORD cancelled;
        const char* name;
        const char* url;
        const char* filePath;
        BOOL newWindow;
    };
    const Case cases[] = {
        // An anchor takes the check and is never cancelled, whatever the dialog answers.
        {CHyperLink::ANCHOR, nullptr, IDCANCEL, TRUE, "info|An Anchor|prices|Old words|same", 0, "Old",
         "LVXDOCP1/prices", "", TRUE},
        // A page link: the page found by its id; an unchanged check counts as cancelled.
        {CHyperLink::SITE, "LVXDOCP2", IDOK, TRUE, "info|Link to page: Prices|LVXDOCP2|Old words|same", 0,
         "Old", "", "", TRUE},
        {CHyperLink::SITE, "LVXDOCP2", IDOK, FALSE, "info|Link to page: Prices|LVXDOCP2|Old words|same", 1,
         "Old", "", "", FALSE},
        {CHyperLink::SITE, "LVXDOCP2#top", IDOK, TRUE, "info|Link to anchor|LVXDOCP2#top|Old words|same", 0,
         "Old", "", "", TRUE},
        {CHyperLink::SITE, "LVXDOCP9", IDOK, TRUE, "info|Link to page: |LVXDOCP9|Old words|same", 0, "Old",
         "", "", TRUE},
        // The URL and download dialogs store all four fields on OK and nothing on Cancel.
        {CHyperLink::NORMAL, nullptr, IDOK, TRUE, "web|Edit Link|Old|http://old.example/|Old words|same", 0,
         "Edited", "http://edited.example/", "", TRUE},
        {CHyperLink::NORMAL, nullptr, IDCANCEL, TRUE, "web|Edit Link|Old|http://old.example/|Old words|same",
         1, "Old", "http://old.example/", "", FALSE},
        {CHyperLink::DOWNLOAD, nullptr, IDOK, TRUE, "download|Old|Old words|/files/old.zip|same", 0, "Edited",
         "", "/files/new.zip", TRUE},
        {CHyperLink::DOWNLOAD, nullptr, IDCANCEL, TRUE, "download|Old|Old words|/files/old.zip|same", 1,
         "Old", "", "/files/old.zip", FALSE},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CHyperLink> link = EditableLink(c.kind, c.pageId);
        // One dialog object serves all rows, so its log is emptied first; the comparison below
        // then also proves that exactly one dialog opened.
        dialogs.shown.clear();
        dialogs.answer = c.answer;
        dialogs.check = c.check;
        link->EditLink();
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{c.shown});
        EXPECT_EQ(link->GetEditCancelled(), c.cancelled);
        EXPECT_EQ(link->GetName(), c.name);
        EXPECT_EQ(link->GetURL(), c.url);
        EXPECT_EQ(link->GetFilePath(), c.filePath);
        EXPECT_EQ(link->GetNewWindow(), c.newWindow);
    }

    // Without the galleries' dialogs nothing can be edited: the link stays and counts as cancelled.
    SetLinkDialogs(nullptr);
    std::unique_ptr<CHyperLink> link = EditableLink(CHyperLink::NORMAL);
    link->EditLink();
    EXPECT_EQ(link->GetEditCancelled(), 1u);
    EXPECT_EQ(link->GetURL(), "http://old.example/");
    // The project is local to this test, so the global pointer must not outlive it.
    SetOpenProject(nullptr);
}

} // namespace
