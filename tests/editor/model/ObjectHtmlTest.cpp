/*
 * Checks the HTML that page objects write for themselves, as a placed DIV, as table cell content
 * or as an image map area. The fixture gives each test a site with one page; a test adds an
 * object, attaches links, anchors, sounds or extra HTML, and compares the written text exactly or
 * searches it for a part. Indent and open-anchor counts are shared by all writing, so the helpers
 * check that anchors are closed again and the fixture resets the indent around each test. Some
 * cases also check effects beyond the text, such as copied files and questions to the user.
 */
#include "ExportTestSupport.h"

#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/SoundObject.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace exporttest;
using namespace modeltest;

namespace {

// The link comes back without an owner, and the tests hand it straight to SetLink. The name is
// given bare; the writer puts the "#" in front, so "Home" appears as NAME="#Home".
CHyperLink* MakeLink(int kind, const char* url, const char* name = "Home", const char* title = "") {
    auto* link = new CHyperLink;
    link->SetKind(kind);
    link->SetName(name);
    link->SetTitle(title);
    link->SetURL(url);
    return link;
}

// Unlike a link's name, an anchor's name is written without a "#", because it is the target that
// other links point to.
CHyperLink* MakeAnchor(const char* name) {
    auto* anchor = new CHyperLink;
    anchor->SetKind(CHyperLink::ANCHOR);
    anchor->SetName(name);
    return anchor;
}

// The run-time class records of the embedded sound kind, by name only.
const CRuntimeClass kSoundEmbedClass = {"CSoundEmbedObject", 0, 0xFFFF, nullptr, RUNTIME_CLASS(CTolvekObj)};
// The class record is what sets this apart from a plain object: with a sound attached it gets no
// link tag, where a plain object gets one.
class SoundEmbed : public CTolvekObj {
public:
    using CTolvekObj::CTolvekObj;
    const CRuntimeClass* GetRuntimeClass() const override { return &kSoundEmbedClass; }
};

// A thumbnail: its link tag points at the full picture.
class Thumbnail : public CTolvekObj {
public:
    using CTolvekObj::CTolvekObj;
    BOOL LinksToFullImage() const override { return TRUE; }
    CString GetFullImageFile() const override { return "site/FULL001.JPG"; }
};

// Leaves out both the DIV and the link tag, so its own HTML is all that is written.
class RawHtml : public CTolvekObj {
public:
    using CTolvekObj::CTolvekObj;
    BOOL UsesHtmlWrapper() const override { return FALSE; }
};

class ObjectHtml : public ::testing::Test {
protected:
    // The indent outlives a single test, and one that stops in the middle of writing would
    // otherwise shift the lines of the next.
    void SetUp() override {
        ResetHtmlIndent();
        m_site.AddPage(m_page, "Start", "index.html");
    }
    void TearDown() override { ResetHtmlIndent(); }

    // Puts the object on the page under a fixed name.
    template <class T> T* Add(T* object, const char* name = "OBJ1") {
        // Objects are added at the end of the list, and the z-index in the output follows that
        // order, counting from 0.
        object->SetName(name);
        m_page.InsertObject(object, -1);
        return object;
    }
    // Besides returning the text, this checks that each anchor was closed and the indent came back
    // to 0, so the tests using it check balanced tags as well. The offset moves the object down
    // only.
    std::string Positioned(CTolvekObj& object, int offset = 0) {
        std::string text = Written([&](CTextOutStream& out) {
            object.WritePositionedWrapper(out, m_pageFolder, "Start/", 1, "", offset);
        });
        EXPECT_EQ(GetOpenAnchorCount(), 0);
        EXPECT_EQ(GetHtmlIndent(), 0);
        return text;
    }
    // Checks the open anchors but not the indent. If the writing throws, the check is skipped and
    // the exception reaches the test.
    std::string Cell(CTolvekObj& object) {
        std::string text = Written(
            [&](CTextOutStream& out) { object.WriteTableCellWrapper(out, m_pageFolder, "Start/", 1, ""); });
        EXPECT_EQ(GetOpenAnchorCount(), 0);
        return text;
    }
    // The same bytes are written whatever the name's extension, so "song.mid" holds them too.
    std::string MakeSoundFile(const char* name) {
        std::string path = m_site.folder / name;
        WriteText(path, "RIFF....WAVE");
        return path;
    }

    // The order of these members matters: m_pageFolder is built from m_site.output, and the page
    // is destroyed before the site it was added to.
    ExportSite m_site;
    CTolvekDoc m_page;
    CString m_pageFolder = CString(m_site.output.c_str()) + "/Start";
};

TEST_F(ObjectHtml, PositionedWrapperPlacesTheObjectWithItsLinkAndOwnHtml) {
    // 110 - 10 gives the width of 100 and 70 - 20 the height of 50. With the offset of 7 the top
    // becomes 27, while left stays 10.
    auto* object = Add(new CTolvekObj(CRect(10, 20, 110, 70)));
    object->SetLink(MakeLink(CHyperLink::NORMAL, "http://a.example/?q=1&r=2", "Home", "Say \"hi\" <now>"));
    object->SetHtmlInsideTag("<B>x</B>");
    object->SetHtmlBeforeObject("<!-- before -->");
    object->SetHtmlAfterObject("<!-- after -->");
    object->SetHtmlInsideDiv("class=\"mine\"");
    // The extra HTML before and after the object ends up inside the link, and the DIV's extra
    // attributes come after its style. In attribute values "&" and the double quote become numeric
    // entities, while "<" and ">" stay as they are.
    EXPECT_EQ(Positioned(*object, 7),
              "<DIV ID=\"OBJ1\" STYLE=\" position:absolute; top:27px; left:10px; width:100px; height:50px; "
              "z-index:0;\" class=\"mine\">\r\n"
              "  <A class=a HREF=\"http://a.example/?q=1&#38;r=2\" NAME=\"#Home\" TITLE=\"Say &#34;hi&#34; "
              "<now>\">\r\n"
              "    <!-- before -->\r\n"
              "    <B>x</B>\r\n"
              "    <!-- after -->\r\n"
              "  </A>\r\n"
              "</DIV>\r\n");
}

TEST_F(ObjectHtml, PositionedWrapperStyleFollowsKindAndPlace) {
    // Takes z-index 0, so the objects after it show that the number follows the position in the
    // list.
    Add(new CTolvekObj(CRect(0, 0, 5, 5)), "BACK");
    // At 10 high this one gets the small font size, and the next, at 16, does not; the limit lies
    // between them.
    auto* thin = Add(new TestPicture(CRect(3, 4, 203, 14), 1, {200, 10}), "THIN");
    auto* tall = Add(new TestPicture(CRect(3, 4, 203, 20), 1, {200, 16}), "TALL");
    auto* text = Add(new TestText(CRect(0, 0, 50, 10), "Hi"), "TEXT");
    // Left and right are both 5, and an object without width writes nothing at all.
    auto* empty = Add(new CTolvekObj(CRect(5, 5, 5, 50)), "EMPTY");
    EXPECT_NE(Positioned(*thin).find("STYLE=\"FONT-SIZE: 1 pt;  position:absolute; top:4px; left:3px; "
                                     "width:200px; height:10px; z-index:1;\""),
              std::string::npos);
    EXPECT_NE(
        Positioned(*tall).find("STYLE=\" position:absolute; top:4px; left:3px; width:200px; height:16px; "
                               "z-index:2;\""),
        std::string::npos);
    // A text's box is a pixel narrower; no link tag, its links live in its text.
    EXPECT_EQ(Positioned(*text),
              "<DIV ID=\"TEXT\" STYLE=\" position:absolute; top:0px; left:0px; width:49px; "
              "height:10px; z-index:3;\">\r\n"
              "  Hi\r\n"
              "</DIV>\r\n");
    EXPECT_EQ(Positioned(*empty), "");
    // The project setting switches the small font size off for the same object that had it above.
    m_site.project.dontAdjustThin = TRUE;
    EXPECT_EQ(Positioned(*thin).find("FONT-SIZE"), std::string::npos);
}

TEST_F(ObjectHtml, ObjectWithoutWrapperWritesOnlyItsContent) {
    auto* raw = Add(new RawHtml(CRect(0, 0, 10, 10)));
    raw->SetHtmlInsideTag("<HR>");
    // Set to show that the link is dropped together with the wrapper.
    raw->SetLink(MakeLink(CHyperLink::NORMAL, "x.html"));
    EXPECT_EQ(Positioned(*raw), "<HR>\r\n");
    EXPECT_EQ(Cell(*raw), "<HR>\r\n");
}

TEST_F(ObjectHtml, SpacerLinkLaysALinkedTransparentPictureOverTheObject) {
    // This page setting is where BORDER=1 in the expected picture tag comes from.
    m_page.SetBorderLinkedImages(TRUE);
    auto* picture = Add(new TestPicture(CRect(10, 10, 60, 40), 1, {50, 30}), "PIC");
    picture->SetSpacerLink(TRUE);
    picture->SetAltText("A \"quoted\" view");
    picture->SetLink(MakeLink(CHyperLink::NORMAL, "next.html", "Next"));
    std::string html = Positioned(*picture);
    // The searched text starts at the end of the picture's own DIV, so it fixes what follows but
    // not how the picture itself is written. The second DIV repeats the first one's ID and place.
    EXPECT_NE(
        html.find(
            "</DIV>\r\n"
            "<DIV ID=\"PIC\" STYLE=\"position:absolute; top:10px; left:10px; width:50px; height:30px; "
            "z-index:0;\">\r\n"
            "  <A class=a HREF=\"next.html\" NAME=\"#Next\" TITLE=\"\">\r\n"
            "    <IMG SRC=\"SPACER.GIF\" WIDTH=50 HEIGHT=30 BORDER=1 ALT=\"A &#34;quoted&#34; view\">\r\n"
            "  </A>\r\n"
            "</DIV>\r\n"),
        std::string::npos)
        << html;
}

TEST_F(ObjectHtml, LinkTagForAnchorsTextsAndNewWindows) {
    auto* anchored = Add(new CTolvekObj(CRect(0, 0, 10, 10)), "A1");
    anchored->SetAnchor(MakeAnchor("top"));
    // The object has no content, so the tag closes at once, without a line break in between.
    EXPECT_EQ(Cell(*anchored), "<A class=a NAME=\"top\"></A>");

    auto* text = Add(new TestText(CRect(0, 0, 10, 10), "T"), "T1");
    // A text alone gets no tag; the anchor set next is what brings one.
    EXPECT_EQ(Cell(*text), "T\r\n");
    text->SetAnchor(MakeAnchor("intro"));
    EXPECT_EQ(Cell(*text), "<A class=a NAME=\"intro\">T\r\n</A>");

    auto* popup = Add(new CTolvekObj(CRect(0, 0, 10, 10)), "P1");
    CHyperLink* link = MakeLink(CHyperLink::NORMAL, "http://b.example/", "Out", "Away");
    link->SetNewWindow(TRUE);
    popup->SetLink(link);
    // The anchor's name takes the place of the link's: NAME is "here", not "#Out".
    popup->SetAnchor(MakeAnchor("here"));
    EXPECT_EQ(Cell(*popup), "<A class=a HREF=\"http://b.example/\" Target =\"first_window\"  NAME=\"here\" "
                            "TITLE=\"Away\"></A>");
}

TEST_F(ObjectHtml, LinkToAnotherPagesAnchorNamesThatPagesFile) {
    m_site.project.pages.emplace_back("LVXDOC42", "news.html");
    auto* object = Add(new CTolvekObj(CRect(0, 0, 10, 10)));
    // The part before "#" is a page id, which the writer looks up in the project's list. LVXDOC42
    // becomes news.html and "#latest" is kept.
    object->SetLink(MakeLink(CHyperLink::NORMAL, "LVXDOC42#latest", "Latest"));
    EXPECT_EQ(Cell(*object), "<A class=a HREF=\"news.html#latest\" NAME=\"#Latest\" TITLE=\"\"></A>");
}

TEST_F(ObjectHtml, ObjectWithImageMapLeavesTheLinkToTheMap) {
    auto* object = Add(new CTolvekObj(CRect(0, 0, 10, 10)));
    object->SetLink(MakeLink(CHyperLink::NORMAL, "x.html"));
    // Once a map is attached the object's own link is not written around it, so an object without
    // content writes nothing.
    object->SetLinkMap(new CLinkMap(CSize(10, 10)));
    EXPECT_EQ(Cell(*object), "");
}

TEST_F(ObjectHtml, SoundLinkIsClosedAndEmbeddedSoundsGetNone) {
    auto* sound = new CSoundObject;
    ASSERT_TRUE(sound->LoadFile(MakeSoundFile("bell.wav").c_str()));
    auto* object = Add(new CTolvekObj(CRect(0, 0, 10, 10)));
    // SetSound returns a pointer the caller has to delete. On this first call there is no earlier
    // sound to return, and deleting null does nothing.
    delete object->SetSound(sound);
    // The address is the page's HTML folder plus the bare file name; the source folder does not
    // appear.
    EXPECT_EQ(Cell(*object), "<A class=a HREF=\"Start/bell.wav\"></A>");

    auto* embedSound = new CSoundObject;
    ASSERT_TRUE(embedSound->LoadFile(MakeSoundFile("song.mid").c_str()));
    auto* embed = Add(new SoundEmbed(CRect(0, 0, 10, 10)), "EMB");
    delete embed->SetSound(embedSound);
    embed->SetHtmlInsideTag("<EMBED>");
    EXPECT_EQ(Cell(*embed), "<EMBED>\r\n");
}

TEST_F(ObjectHtml, ThumbnailLinksToItsFullPictureWithBalancedTags) {
    auto* thumb = Add(new Thumbnail(CRect(0, 0, 10, 10)));
    EXPECT_EQ(Cell(*thumb), "<A class=a HREF=\"site/FULL001.JPG\"></A>");
    // A link of the object's own takes precedence over the full picture.
    thumb->SetLink(MakeLink(CHyperLink::NORMAL, "elsewhere.html", "Else"));
    EXPECT_EQ(Cell(*thumb), "<A class=a HREF=\"elsewhere.html\" NAME=\"#Else\" TITLE=\"\"></A>");
}

TEST_F(ObjectHtml, MergedObjectsWriteThroughTheirMergedPicture) {
    auto* receiver = Add(new CTolvekObj(CRect(0, 0, 10, 10)), "R");
    // Not added to the page, so it is reached through the receiver alone.
    auto* merged = new CTolvekObj(CRect(0, 0, 20, 20));
    merged->SetHtmlInsideTag("merged");
    receiver->SetMergedPicture(merged);
    // Set to show that the receiver's own HTML gives way to the merged picture's.
    receiver->SetHtmlInsideTag("receiver");
    EXPECT_EQ(Cell(*receiver), "merged\r\n");
    auto* away = Add(new CTolvekObj(CRect(5, 5, 20, 20)), "G");
    away->SetHtmlInsideTag("gone");
    // An object marked this way writes nothing, although it is still on the page and has content.
    away->SetMergedAway();
    EXPECT_EQ(Cell(*away), "");
}

TEST_F(ObjectHtml, DownloadLinkCopiesItsFileIntoThePageFolder) {
    std::filesystem::create_directories(m_pageFolder.str());
    std::string file = m_site.folder / "files/report.pdf";
    WriteText(file, "%PDF");
    auto* object = Add(new CTolvekObj(CRect(0, 0, 10, 10)));
    CHyperLink* link = MakeLink(CHyperLink::DOWNLOAD, "report.pdf", "Report");
    link->SetFilePath(file.c_str());
    object->SetLink(link);
    EXPECT_EQ(Cell(*object), "<A class=a HREF=\"Start/report.pdf\" NAME=\"#Report\" TITLE=\"\"></A>");
    // The copy is a side effect of writing the link, so it is checked on disk and not in the
    // returned text.
    EXPECT_EQ(ReadText(m_pageFolder.str() + "/report.pdf"), "%PDF");
}

TEST_F(ObjectHtml, MissingDownloadFileIsDecidedByTheUser) {
    std::filesystem::create_directories(m_pageFolder.str());
    TestServices services;
    ScopedServices scoped(&services);
    auto* object = Add(new CTolvekObj(CRect(0, 0, 10, 10)));
    CHyperLink* link = MakeLink(CHyperLink::DOWNLOAD, "gone.zip", "Gone");
    std::string missing = m_site.folder / "nowhere/gone.zip";
    link->SetFilePath(missing.c_str());
    object->SetLink(link);

    // The answer steers what happens to the missing file: 2 ends the writing with an exception, 27
    // writes the link all the same, and 28 also makes the project ignore missing files.
    services.missingAnswer = 2;
    // Caught by hand because both the cause and the file name in the message are checked.
    try {
        Cell(*object);
        FAIL() << "a cancelled missing file must end the writing";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_NE(e.GetErrorText().Find("gone.zip"), -1);
    }
    // The exception left the writer partway through, so the indent may not be back at 0 before the
    // next write.
    ResetHtmlIndent();

    services.missingAnswer = 27;
    EXPECT_EQ(Cell(*object), "<A class=a HREF=\"Start/gone.zip\" NAME=\"#Gone\" TITLE=\"\"></A>");
    // Answer 27 settles this file alone; the project's setting stays as it was.
    EXPECT_FALSE(m_site.project.ignoreMissing);
    services.missingAnswer = 28;
    Cell(*object);
    EXPECT_TRUE(m_site.project.ignoreMissing);
    // One question for each of the three writes, including the last, whose answer turns the
    // ignoring on.
    EXPECT_EQ(services.missing.size(), 3u);
}

TEST_F(ObjectHtml, MapAreaCarriesTheLinkOrPlaysTheSound) {
    auto* linked = Add(new CTolvekObj(CRect(1, 2, 30, 40)), "AREA1");
    linked->SetLink(MakeLink(CHyperLink::NORMAL, "a.html"));
    // COORDS holds left, top, right and bottom, not a width and height.
    EXPECT_EQ(Written([&](CTextOutStream& out) { linked->WriteMapArea(out, "Start/", 0); }),
              "<AREA SHAPE=\"RECT\" COORDS=\"1,2,30,40\" HREF=\"a.html\">\r\n");

    auto* sound = new CSoundObject;
    ASSERT_TRUE(sound->LoadFile(MakeSoundFile("ding.wav").c_str()));
    auto* noisy = Add(new CTolvekObj(CRect(0, 0, 5, 5)), "AREA2");
    delete noisy->SetSound(sound);
    // Without a link the area starts the sound with a script call, which names the object so that
    // the script can find its clip.
    EXPECT_EQ(Written([&](CTextOutStream& out) { noisy->WriteMapArea(out, "Start/", 0); }),
              "<AREA SHAPE=\"RECT\" COORDS=\"0,0,5,5\" HREF=\"javascript://\" "
              "onclick=\"return playAudioClip('AREA2')\">\r\n");
    // Hovering replaces the click: the sound starts when the mouse enters the area and stops when
    // it leaves.
    noisy->SetPlaySoundOnHover(1);
    EXPECT_EQ(
        Written([&](CTextOutStream& out) { noisy->WriteMapArea(out, "Start/", 0); }),
        "<AREA SHAPE=\"RECT\" COORDS=\"0,0,5,5\" HREF=\"javascript://\" "
        "onmouseover=\"return playAudioClip('AREA2')\" onmouseout=\"return stopAudioClip('AREA2')\">\r\n");

    auto* plain = Add(new CTolvekObj(CRect(0, 0, 5, 5)), "AREA3");
    // With neither a link nor a sound there is nothing to click, so no area is written.
    EXPECT_EQ(Written([&](CTextOutStream& out) { plain->WriteMapArea(out, "Start/", 0); }), "");

    // A name that would end the handler's attribute or its script string stays inside both.
    noisy->SetName("x\"'); alert(1); ('");
    noisy->SetPlaySoundOnHover(0);
    // Each quote in the name is protected twice, first by a backslash for the script string and
    // then as an entity for the attribute, so a single quote becomes \&#39;. The browser decodes
    // the entity first and the script then sees an escaped quote, which does not end the string.
    EXPECT_EQ(Written([&](CTextOutStream& out) { noisy->WriteMapArea(out, "Start/", 0); }),
              "<AREA SHAPE=\"RECT\" COORDS=\"0,0,5,5\" HREF=\"javascript://\" "
              "onclick=\"return playAudioClip('x\\&#34;\\&#39;); alert(1); (\\&#39;')\">\r\n");
}

} // namespace
