// The text object in the page file and in the published page: its record at every version gate, the
// picture files a stored text carries, the dummy text the export asks for, and the text written where the
// object stands.

#include "editor/text/TextObject.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "tests/editor/model/ExportTestSupport.h"
#include "tests/editor/model/PageRecordBytes.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace pagebytes;
using namespace modeltest;

namespace {

// Checks that a text object comes through storing, reading, copying and publishing with its text,
// pictures and colours. Writer functions lay out the bytes of a record as a given version would,
// ReadPage loads them into a document, and several tests save that document and read it again. A
// plain object usually follows the text object, so a reader that takes too many or too few bytes
// shows up in that object's name. The fixtures open a project before each test, since the image
// folder depends on the project's title.
struct TextFields {
    LONG renderMode = 0;
    std::string fontSpec = "01111Arial", face = "Arial", size = "12pt";
    std::string html = "<DIV style=\"FONT-SIZE: 12pt; FONT-FAMILY: Arial\">Hello <B>world</B></DIV>";
    // Picture entries as the old records hold them: no count, no names.
    std::vector<std::string> oldFiles;
    // The two colours differ so that reading them in the wrong order, or reading one twice, is
    // noticed.
    DWORD htmlBack = 0x00FFEE, displayBack = 0x112233;
};

// A text object in a page's object list, written as the program of that version wrote it.
ObjectWriter TextObject(ObjectFields o, TextFields t) {
    // Both arguments are captured by value: the writer is kept in the page's object list and runs
    // later, when the page record is built and the version and the tags are known.
    return [o, t](Bytes& b, ArchiveTags& tags, DWORD version) {
        tags.ObjectTag(b, "CTextObject");
        AppendObject(b, tags, version, o);
        // The body starts with the version number, where the old rich-text record further down
        // starts with a small value from -1 to 2 in these tests.
        b.Long(static_cast<LONG>(version))
            .Long(t.renderMode)
            .Str(t.fontSpec)
            .Str(t.face)
            .Str(t.size)
            .Str(t.html);
        // An entry is a length and that many bytes, with nothing to say how many entries follow.
        // The reader has to work that out from the picture references in the HTML.
        for (const std::string& file : t.oldFiles)
            b.Dword(static_cast<DWORD>(file.size())).Raw(file.data(), file.size());
        // Each colour has its own gate: version 45 stores neither, 46 to 49 store the first, and
        // from 50 on both are there.
        if (version >= 46)
            b.Dword(t.htmlBack);
        if (version >= 50)
            b.Dword(t.displayBack);
    };
}

// The code 10 is the one a text object reports as its content type, checked again on the dummy
// text below.
ObjectFields TextFieldsOfObject() {
    ObjectFields o;
    o.name = "TXTOBJ7D1A";
    o.code = 10, o.flags = 0;
    return o;
}

// Gives null when the object is of another class, so callers check the result before they use it.
CTextObject* TextAt(CTolvekDoc& page, int index) {
    return dynamic_cast<CTextObject*>(ObjectAt(page, index));
}

// Reads a page of one text object (and a plain object after it, to see the record stays in step).
std::unique_ptr<CTolvekDoc> ReadTextPage(DWORD version, const TextFields& text) {
    PageFields fields;
    fields.version = version;
    fields.objects = {TextObject(TextFieldsOfObject(), text), BaseObject(ObjectFields())};
    auto page = std::make_unique<CTolvekDoc>();
    ReadPage(PageRecord(fields).data, *page);
    return page;
}

class TextObjectFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The indent level is shared by the whole process, so a test must not start with what an
        // earlier one left behind.
        ResetHtmlIndent();
        SetOpenProject(&m_site.project);
        m_site.project.siteTitle = "My Site";
    }
    // The open project is a global pointer to a member of this fixture. It has to be cleared
    // before the fixture goes, or it would point to a destroyed project.
    void TearDown() override { SetOpenProject(nullptr); }
    // The path comes back with a trailing separator, so callers append a file name directly. It
    // follows the project's title at the time of the call: after a rename the same call gives
    // another folder.
    std::string ImageFolder() const {
        std::filesystem::create_directories(GetPath(PATH_UPLOAD).str() + "/image");
        return GetSiteImageFolder(FALSE).str();
    }

    exporttest::ExportSite m_site;
};

TEST_F(TextObjectFile, RecordAtEveryVersionGate) {
    // 45 and 46 stand on either side of the first colour's gate, 49 and 50 on either side of the
    // second's.
    for (DWORD version : {45u, 46u, 49u, 50u, 53u}) {
        for (LONG mode : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "version " << version << ", render mode " << mode);
            TextFields fields;
            fields.renderMode = mode;
            auto page = ReadTextPage(version, fields);
            ASSERT_EQ(page->GetObjectList().GetCount(), 2);
            CTextObject* text = TextAt(*page, 0);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(ObjectAt(*page, 1)->GetName(), "LVXOBJ7D1A") << "the record is out of step";
            EXPECT_EQ(text->GetName(), "TXTOBJ7D1A");
            EXPECT_EQ(text->GetRenderMode(), mode) << "a stored choice reads back as itself";
            EXPECT_EQ(text->GetFontSpec(), "01111Arial");
            EXPECT_EQ(text->GetFaceName(), "Arial");
            EXPECT_EQ(text->GetFontSize(), "12pt");
            EXPECT_EQ(text->GetHTML(), fields.html.c_str());
            // A colour the version did not store must read as no colour and not as 0, which would
            // be black. At version 46 the first is 0x00FFEE while the second is still absent.
            EXPECT_EQ(text->GetHTMLBackColor(), version >= 46 ? 0x00FFEEu : kNoTextColor);
            EXPECT_EQ(text->GetDisplayBackColor(), version >= 50 ? 0x112233u : kNoTextColor);
            EXPECT_TRUE(IsTextObject(text));

            // Saved again it is a current record with both colours, and reads back the same.
            CTolvekDoc again;
            // Writing takes no version, so a record of version 45 comes back in the current
            // layout. Its missing colours must survive that as kNoTextColor.
            ReadPage(WritePage(*page), again);
            CTextObject* back = TextAt(again, 0);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->GetRenderMode(), mode);
            EXPECT_EQ(back->GetHTML(), text->GetHTML());
            EXPECT_EQ(back->GetFontSpec(), text->GetFontSpec());
            EXPECT_EQ(back->GetHTMLBackColor(), text->GetHTMLBackColor());
            EXPECT_EQ(back->GetDisplayBackColor(), text->GetDisplayBackColor());
            EXPECT_EQ(back->GetRect(), text->GetRect());
            EXPECT_EQ(ObjectAt(again, 1)->GetName(), "LVXOBJ7D1A");
        }
    }
}

TEST_F(TextObjectFile, CopyKeepsTheTextAndNamesItAnew) {
    CTextObject text(CRect(10, 10, 200, 40));
    // The face is not set separately: it is taken from the wrapper's style, which is why the copy
    // can be asked for Verdana.
    text.LoadHTML("<DIV style=\"FONT-SIZE: 9pt; FONT-FAMILY: Verdana\">copy <I>me</I></DIV>");
    text.SetRenderMode(CTextObject::renderNeverAsPicture);
    for (BOOL keep : {TRUE, FALSE}) {
        // The caller owns the clone. TRUE keeps the object's name; FALSE gives a new one that
        // still begins with TXTOBJ.
        std::unique_ptr<CTolvekObj> copy(text.Clone(keep));
        auto* copied = dynamic_cast<CTextObject*>(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->GetHTML(), text.GetHTML());
        EXPECT_EQ(copied->GetFaceName(), "Verdana");
        EXPECT_EQ(copied->GetRenderMode(), CTextObject::renderNeverAsPicture);
        if (keep)
            EXPECT_EQ(copied->GetName(), text.GetName());
        else
            EXPECT_TRUE(copied->GetName() != text.GetName() && copied->GetName().Left(6) == "TXTOBJ");
    }
}

// The old rich-text record as a text object of that version stored it after its first value: the rich
// text, its indentation records, its link ranges from version 20, and the values versions 25 and 37 added.
struct OldRichText {
    // This value becomes the render mode, and a negative one becomes the automatic choice.
    LONG first = 1;
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain\\f0\\fs20 See "
                      "{\\ul here} now\\par }";
    int indents = 1;
    // The bounds count characters of the plain text "See here now" and the end is exclusive:
    // "here" takes positions 4 to 7, so the range is 4 to 8.
    std::vector<std::pair<LinkFields, std::pair<DWORD, DWORD>>> ranges = {{LinkFields(), {4, 8}}};
};

// The optional pointer receives the archive index of the last indentation record. It is filled
// when the writer runs, not when this function returns, so its target must live until the page is
// built.
ObjectWriter OldRichTextObject(OldRichText t, DWORD* indentIndex = nullptr) {
    return [t, indentIndex](Bytes& b, ArchiveTags& tags, DWORD version) {
        tags.ObjectTag(b, "CTextObject");
        AppendObject(b, tags, version, TextFieldsOfObject());
        // The text is stored as a length and its bytes, without a terminator.
        b.Long(t.first).Long(static_cast<LONG>(t.rtf.size())).Raw(t.rtf.data(), t.rtf.size());
        b.Word(static_cast<WORD>(t.indents));
        for (int i = 0; i < t.indents; ++i) {
            // Each indentation is an archive object of its own and so takes an index. Right after
            // its tag is written, Next() - 1 is the index just given.
            tags.ObjectTag(b, "CSaveIndentationObject");
            if (indentIndex)
                *indentIndex = tags.Next() - 1;
            b.Dword(1).Dword(2).Dword(3).Word(1);
        }
        // The version gates are 20 for the link ranges, 25 for two more values and 37 for one
        // more. A reader that misses one gets out of step for the object that follows.
        if (version > 19) {
            b.Long(static_cast<LONG>(t.ranges.size()));
            for (const auto& [link, bounds] : t.ranges) {
                b.Long(1);
                AppendLink(b, version, link);
                // The two bounds come last in each range, after the link record, whose own layout
                // depends on the version too.
                b.Long(1).Long(0).Dword(bounds.first).Dword(bounds.second);
            }
        }
        if (version >= 25)
            b.Long(0).Long(0);
        if (version > 36)
            b.Long(0);
    };
}

TEST_F(TextObjectFile, OldRichTextRecordIsReadAsHtmlAndSavedAsCurrent) {
    // 19 has no ranges, 20 adds them, and 25 and 37 each add trailing values, so each gate is
    // crossed once.
    for (DWORD version : {19u, 20u, 25u, 37u, 40u, 53u}) {
        for (LONG first : {-1, 0, 2}) {
            SCOPED_TRACE(testing::Message() << "version " << version << ", first value " << first);
            OldRichText old;
            old.first = first;
            PageFields fields;
            fields.version = version;
            fields.objects = {OldRichTextObject(old), BaseObject(ObjectFields())};
            CTolvekDoc page;
            ReadPage(PageRecord(fields).data, page);
            ASSERT_EQ(page.GetObjectList().GetCount(), 2);
            EXPECT_EQ(ObjectAt(page, 1)->GetName(), "LVXOBJ7D1A") << "the record is out of step";
            CTextObject* text = TextAt(page, 0);
            ASSERT_NE(text, nullptr);
            const std::string html = text->GetHTML().str();
            // Ranges are stored from version 20: before, the underline stays an underline.
            const char* run =
                version > 19 ? "See <A href=\"http://example.com/\">here</A> now" : "See <U>here</U> now";
            EXPECT_NE(html.find(run), std::string::npos) << html;
            EXPECT_EQ(text->GetFaceName(), "Arial");
            // The old record carries no font spec, so it stays empty, while the face is taken from
            // the rich text's font table.
            EXPECT_EQ(text->GetFontSpec(), "");
            EXPECT_EQ(text->GetRenderMode(), first < 0 ? CTextObject::renderAutomatic : first);
            EXPECT_EQ(text->GetRect(), CRect(9, 19, 112, 70));

            // Saved again it is a current HTML record that reads back the same.
            CTolvekDoc again;
            ReadPage(WritePage(page), again);
            CTextObject* back = TextAt(again, 0);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->GetHTML(), text->GetHTML());
            EXPECT_EQ(back->GetFaceName(), "Arial");
            EXPECT_EQ(back->GetRenderMode(), text->GetRenderMode());
            EXPECT_EQ(back->GetRect(), text->GetRect());
            EXPECT_EQ(ObjectAt(again, 1)->GetName(), "LVXOBJ7D1A");
        }
    }
}

TEST_F(TextObjectFile, OldRecordThatIsNoRichTextRefusesThePage) {
    // The record is read whole, but a text the converter cannot read would be lost if the page opened.
    OldRichText plain;
    // The length of 10 written before these words is right, so the record is well formed and it is
    // the content that gets refused.
    plain.rtf = "just words";
    PageFields fields;
    fields.objects = {OldRichTextObject(plain), BaseObject(ObjectFields())};
    CTolvekDoc page;
    EXPECT_THROW(ReadPage(PageRecord(fields).data, page), CArchiveException);
}

TEST_F(TextObjectFile, OldIndentationRecordCannotBeReferredToLater) {
    // The converter deletes its indentation records when the text object is read; an entry of the page's
    // object list that refers back to one must be refused, not reach the deleted record.
    DWORD indentIndex = 0;
    PageFields fields;
    // The second writer captures the index by reference because it is still 0 here. It is set when
    // the first writer runs, and the list is written in order, so the reference that follows uses
    // the real index.
    fields.objects = {OldRichTextObject(OldRichText(), &indentIndex),
                      [&indentIndex](Bytes& b, ArchiveTags&, DWORD) {
                          ArchiveTags::ObjectReference(b, static_cast<WORD>(indentIndex));
                      }};
    CTolvekDoc page;
    // EXPECT_THROW could not look inside the exception. The cause matters here: the page has to
    // fail on the bad index and not on some other error.
    try {
        ReadPage(PageRecord(fields).data, page);
        ADD_FAILURE() << "the page was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
    // An index above 0 shows that the indentation record was really written and that the reference
    // pointed at it.
    EXPECT_GT(indentIndex, 0u);
}

TEST_F(TextObjectFile, PicturesTravelWithTheTextWhateverTheFolderIsCalled) {
    const std::string folder = ImageFolder();
    // The stream is a temporary that closes at the end of the statement, so the picture is
    // complete on disk before the page is written.
    std::ofstream(folder + "pic one.png", std::ios::binary) << "PNG bytes 1";
    CTolvekDoc page;
    auto* text = new CTextObject(CRect(0, 0, 100, 20));
    text->LoadHTML(("<IMG src=\"file://" + folder + "pic one.png\"> and <IMG src=\"" + folder +
                    "pic one.png\"><IMG src=\"/etc/hostname\">")
                       .c_str());
    page.InsertObject(text);
    const std::vector<BYTE> bytes = WritePage(page);

    // The project is renamed and the picture gone: reading places it in the new folder.
    std::filesystem::remove(folder + "pic one.png");
    // The new title changes the image folder. The stored bytes still name the old one, so reading
    // has to move both the file and the references.
    m_site.project.siteTitle = "Renamed";
    const std::string renamed = ImageFolder();
    ASSERT_NE(renamed, folder);
    CTolvekDoc back;
    ReadPage(bytes, back);
    CTextObject* read = TextAt(back, 0);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ReadText(renamed + "pic one.png"), "PNG bytes 1");
    EXPECT_FALSE(std::filesystem::exists(folder + "pic one.png"));
    // No trace of the old folder may remain, in either of the two forms, or the text would point
    // at a file that is gone.
    EXPECT_EQ(read->GetHTML().Find(folder.c_str()), -1) << read->GetHTML().c_str();
    EXPECT_GE(read->GetHTML().Find((renamed + "pic one.png").c_str()), 0);
    EXPECT_TRUE(read->GetReadProblems().IsEmpty());
}

TEST_F(TextObjectFile, ReadingNeverWritesOutsideTheImageFolderNorOverwrites) {
    const std::string folder = ImageFolder();
    // The file already there has other bytes than the stored logo of the same name, so reading
    // cannot simply reuse it.
    std::ofstream(folder + "logo.png", std::ios::binary) << "the user's logo";
    // Counted entries made by hand: a name that climbs out, and a different logo of the same name.
    const std::string html =
        "<DIV><IMG src=\"" + folder + "../../escape.png\"><IMG src=\"" + folder + "logo.png\"></DIV>";
    PageFields fields;
    // This is the counted layout: a marker where the HTML would stand, the number of entries, the
    // HTML, and then a name, a length and the bytes for each picture. The colours close the record
    // as before.
    fields.objects = {[&](Bytes& b, ArchiveTags& tags, DWORD version) {
                          tags.ObjectTag(b, "CTextObject");
                          AppendObject(b, tags, version, TextFieldsOfObject());
                          b.Long(53).Long(0).Str("").Str("Arial").Str("10pt");
                          b.Str("\x01PICTURES").Dword(2).Str(html);
                          b.Str(folder + "../../escape.png").Dword(4).Raw("evil", 4);
                          b.Str(folder + "logo.png").Dword(9).Raw("new logo!", 9);
                          b.Dword(kNoTextColor).Dword(kNoTextColor);
                      },
                      BaseObject(ObjectFields())};
    CTolvekDoc page;
    ReadPage(PageRecord(fields).data, page);
    ASSERT_EQ(page.GetObjectList().GetCount(), 2);
    CTextObject* text = TextAt(page, 0);
    ASSERT_NE(text, nullptr);
    // The path ends in a separator, so the first parent_path() strips just that. From /u/image/X/
    // the three steps give /u/image/X, /u/image and /u, which is where ../../escape.png would
    // land.
    const std::string upload =
        std::filesystem::path(folder).parent_path().parent_path().parent_path().string();
    EXPECT_FALSE(std::filesystem::exists(upload + "/escape.png"));
    // The refused picture is not stored under its bare name inside the folder either.
    EXPECT_FALSE(std::filesystem::exists(folder + "escape.png"));
    EXPECT_EQ(ReadText(folder + "logo.png"), "the user's logo");
    // The clash is solved by a new name, logo-2.png, and the HTML is changed to match, so the text
    // shows its own logo and the user's file stays as it was.
    EXPECT_EQ(ReadText(folder + "logo-2.png"), "new logo!");
    EXPECT_GE(text->GetHTML().Find((folder + "logo-2.png").c_str()), 0);
    // The one problem reported is the refused picture; giving the logo another name is not counted
    // as one.
    ASSERT_EQ(text->GetReadProblems().GetSize(), 1);
    EXPECT_GE(text->GetReadProblems()[0].Find("escape.png"), 0);
}

TEST_F(TextObjectFile, OldRecordsWithoutCountAreReadByTheirReferences) {
    const std::string folder = ImageFolder();
    const struct {
        const char* what;
        // The reader has just these references to tell how many entries follow, so a picture named
        // twice needs two entries.
        std::string html;
        std::vector<std::string> files;
        std::string placed; // the file expected in the project's folder, empty for none
    } cases[] = {
        {"picture in the project's folder", "<IMG src=\"" + folder + "a.png\">", {"AAAA"}, "a.png"},
        {"picture of another project's folder",
         "<IMG src=\"C:\\Upload\\image\\Old Name\\b.png\">",
         {"BBBBBB"},
         "b.png"},
        {"picture referred to twice is stored twice",
         "<IMG src=\"" + folder + "c.png\"><IMG src=\"" + folder + "c.png\">",
         {"CC", "CC"},
         "c.png"},
        {"picture the writer did not store", "<IMG src=\"/elsewhere/image/x/d.png\">", {}, ""},
        {"climbing reference is consumed, not written", "<IMG src=\"" + folder + "../e.png\">", {"EEE"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextFields fields;
        fields.html = c.html;
        fields.oldFiles = c.files;
        auto page = ReadTextPage(53, fields);
        ASSERT_EQ(page->GetObjectList().GetCount(), 2);
        CTextObject* text = TextAt(*page, 0);
        ASSERT_NE(text, nullptr);
        // The colours come straight after the pictures, so right values prove that the entries
        // were consumed exactly. In the case with no stored picture the next number is 0x00FFEE,
        // which must be read as a colour and not as a length. The climbing reference's three bytes
        // must be skipped even though no file is made.
        EXPECT_EQ(text->GetHTMLBackColor(), 0x00FFEEu);
        EXPECT_EQ(text->GetDisplayBackColor(), 0x112233u);
        EXPECT_EQ(ObjectAt(*page, 1)->GetName(), "LVXOBJ7D1A");
        if (!c.placed.empty()) {
            EXPECT_EQ(ReadText(folder + c.placed), c.files[0]);
            EXPECT_GE(text->GetHTML().Find((folder + c.placed).c_str()), 0) << text->GetHTML().c_str();
        }
    }
    // Two steps up from the folder's path, the first removing the trailing separator, give the
    // parent that ../e.png points to.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(folder).parent_path().parent_path() / "e.png"));
}

TEST(TextObjectClass, FoundByNameAndMadeAsTheDummyText) {
    // Tagged objects in a page name their class, so the class must be found by that name and be
    // able to make an object without arguments.
    const CRuntimeClass* rtc = CRuntimeClass::FromName("CTextObject");
    ASSERT_NE(rtc, nullptr);
    std::unique_ptr<CObject> made(rtc->CreateObject());
    auto* text = dynamic_cast<CTextObject*>(made.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetName().Left(6), "TXTOBJ");
    EXPECT_NE(dynamic_cast<IInPlaceText*>(text), nullptr);

    IDummyTextService* service = GetDummyTextService();
    ASSERT_NE(service, nullptr) << "text editing installs the dummy text service";
    // The service hands over a new object that the caller must delete, which the unique_ptr does.
    std::unique_ptr<CTolvekObj> dummy(service->CreateDummyTextObject());
    ASSERT_NE(dynamic_cast<CTextObject*>(dummy.get()), nullptr);
    EXPECT_EQ(dummy->GetRect(), CRect(1, 1, 2, 2));
    EXPECT_EQ(dummy->GetContentType().GetCode(), 10u);
}

// A spec is five flag characters followed by the face: "01111" and "Times New Roman". "0111" has
// four characters, so no face is left in it.
TEST(TextObjectClass, CreateTakesTheFaceOfTheFontSpec) {
    const struct {
        const char* spec;
        const char* face;
    } cases[] = {
        {"01111Times New Roman", "Times New Roman"},
        {"04005Comic Sans MS", "Comic Sans MS"},
        // Flag digits out of range do not change where the face starts.
        {"09999Verdana", "Verdana"},
        // A spec without a face, or none at all, leaves the face the text had.
        {"0111", "Georgia"},
        {"", "Georgia"},
        {nullptr, "Georgia"},
    };
    for (const auto& c : cases) {
        // The table has a null spec, which must not be used as a string, so the trace gets a
        // placeholder.
        SCOPED_TRACE(c.spec ? c.spec : "(none)");
        CTextObject text;
        text.LoadHTML("<DIV style=\"FONT-FAMILY: Georgia\">x</DIV>");
        ASSERT_EQ(text.GetFaceName(), "Georgia");
        const CString before = text.GetFontSpec();
        // Width and height of 0 ask for the default size, 350 by 15, so the rectangle runs from
        // (5, 6) to (355, 21).
        text.Create(nullptr, 5, 6, 0, 0, c.spec);
        EXPECT_EQ(text.GetFaceName(), c.face);
        // The spec is stored whenever one is given, even "0111" or an empty one that changes no
        // face. A null spec leaves the old one in place.
        EXPECT_EQ(text.GetFontSpec(), c.spec ? CString(c.spec) : before);
        // The wrapper's style must name the face too, since the HTML is what gets saved and
        // published.
        EXPECT_NE(text.GetHTML().Find((std::string("FONT-FAMILY: ") + c.face).c_str()), -1)
            << text.GetHTML().c_str();
        EXPECT_EQ(text.GetRect(), CRect(5, 6, 5 + 350, 6 + 15));
    }
}

TEST(TextObjectClass, LinksAnchorsAndRenderChoice) {
    CTextObject text(CRect(0, 0, 50, 20));
    EXPECT_FALSE(text.HasLinks());
    // The two named anchors are counted in either case of the attribute, and the link with href is
    // not among them: two, not three.
    text.LoadHTML("<A name=\"top\"></A>See <A href=\"http://x/\">x</A> and <A NAME=\"end\">e</A>");
    EXPECT_TRUE(text.HasLinks());
    EXPECT_EQ(text.GetAnchorCount(), 2);
    // For these calls, mode 2 alone makes the text a graphic; modes 0 and 1 do not.
    for (auto [mode, graphic] : {std::pair{0, FALSE}, std::pair{1, FALSE}, std::pair{2, TRUE}}) {
        text.SetRenderMode(mode);
        EXPECT_EQ(text.IsRenderedAsGraphic(TRUE), graphic) << mode;
    }
    // A white background shows as near white, so it stays visible over a white page.
    text.SetBackgroundColor(RGB(255, 255, 255));
    EXPECT_TRUE(text.HasBackgroundColor());
    EXPECT_EQ(text.GetDisplayBackColor(), RGB(254, 254, 254));
    // Clearing must give kNoTextColor rather than 0, as 0 is black and would be drawn.
    text.ClearBackgroundColor();
    EXPECT_FALSE(text.HasBackgroundColor());
    EXPECT_EQ(text.GetDisplayBackColor(), kNoTextColor);
}

class TextPublishing : public ::testing::Test {
protected:
    void SetUp() override { SetOpenProject(&m_site.project); }
    // Cleared here while m_site still exists, so the global pointer never outlives the project.
    void TearDown() override { SetOpenProject(nullptr); }
    exporttest::ExportSite m_site;
};

TEST_F(TextPublishing, PageShowsTheTextWithOnlyItsOwnPicturesAndPageLinks) {
    std::filesystem::create_directories(GetPath(PATH_UPLOAD).str() + "/image");
    const std::string folder = GetSiteImageFolder(FALSE).str();
    std::ofstream(folder + "used.png") << "used";
    std::ofstream(folder + "unused.png") << "unused";
    for (BOOL tables : {FALSE, TRUE}) {
        SCOPED_TRACE(tables ? "table layout" : "positioned layout");
        // Both layouts write to the same folder. Without emptying it, the picture copied in the
        // first round would let the second one pass even if it copied nothing.
        std::filesystem::remove_all(m_site.output);
        std::filesystem::create_directories(m_site.output);
        m_site.project.tables = tables;
        m_site.project.pages.clear();
        CTolvekDoc page;
        m_site.AddPage(page, "Home", "index.html");
        auto* text = new CTextObject(CRect(40, 60, 300, 100));
        // The %20 stands in plain text, not in an address, and must come out unchanged. The link's
        // target is the page's own id, which publishing replaces with the file name.
        text->LoadHTML(("<P>Hello <B>there</B> 50%20 off <IMG src=\"" + folder + "used.png\"> <A href=\"" +
                        page.GetPageId().str() + "\">home</A></P>")
                           .c_str());
        page.InsertObject(text);
        // WriteHtml returns 0 on success; otherwise the reason is in the build error text, which
        // is shown here if the check fails.
        ASSERT_EQ(page.WriteHtml(m_site.output.c_str(), FALSE, TRUE), 0) << page.GetBuildErrorText().c_str();
        const std::string html = m_site.Read("index.html");
        EXPECT_NE(html.find("Hello <B>there</B> 50%20 off"), std::string::npos) << html;
        EXPECT_NE(html.find("<A href=\"index.html\">home</A>"), std::string::npos) << html;
        EXPECT_EQ(html.find(folder), std::string::npos) << "a local path is published";
        EXPECT_EQ(GetHtmlIndent(), 0);
        // The whole output tree is searched by file name, so the test does not depend on the
        // folder the pictures are published to.
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_site.output))
            files.push_back(entry.path().filename().string());
        EXPECT_NE(std::find(files.begin(), files.end(), "used.png"), files.end());
        // A file that merely lies in the project's image folder is not published; the text has to
        // refer to it.
        EXPECT_EQ(std::find(files.begin(), files.end(), "unused.png"), files.end());
    }
}

// A project whose file name for one page cannot be had, as when its entry went bad during the build.
class BrokenPageProject : public FakeProject {
public:
    CString GetPageFileName(const CString& pageId, int mode) const override {
        // Fails for a single id, so the page's own file name can still be had and the build gets
        // as far as the text object's link.
        if (pageId == "LVXDOCBAD")
            throw CFileException(CFileException::accessDenied, 13, "/site/broken.html");
        return FakeProject::GetPageFileName(pageId, mode);
    }
};

TEST_F(TextPublishing, AnErrorNamesTheObjectAndTheReason) {
    // Declared before the page that is given its address, so it is destroyed after it.
    BrokenPageProject project;
    project.pages = {{"LVXDOCBAD", "broken.html"}};
    CTolvekDoc page;
    page.SetSiteDoc(&project);
    // The page's id exists only once the page does, so its entry is added here and not in the list
    // above.
    project.pages.emplace_back(page.GetPageId().c_str(), "index.html");
    auto* text = new CTextObject(CRect(0, 0, 100, 20));
    text->SetName("TXTOBJNEWS");
    text->LoadHTML("<A href=\"LVXDOCBAD\">news</A>");
    page.InsertObject(text);
    EXPECT_NE(page.WriteHtml(m_site.output.c_str(), FALSE, TRUE), 0);
    const std::string error = page.GetBuildErrorText().str();
    EXPECT_NE(error.find("TXTOBJNEWS"), std::string::npos) << error;
    // The expected words come from an exception made with the same values, so the check does not
    // depend on how the message is phrased.
    EXPECT_NE(error.find(
                  CFileException(CFileException::accessDenied, 13, "/site/broken.html").GetErrorText().str()),
              std::string::npos)
        << error;
    // The error interrupts the writing partway, yet the shared indent level must be back at 0, or
    // the next page would start indented.
    EXPECT_EQ(GetHtmlIndent(), 0);
}

TEST_F(TextObjectFile, BadStoredTextOpensAndSavesWhatWasReadable) {
    std::string big = "<P>";
    // The text grows 22 bytes at a time until it reaches 1,048,576, so it may end up to 21 bytes
    // above that.
    while (big.size() < 1024 * 1024)
        big += "All work and no play. ";
    const struct {
        const char* what;
        std::string html;
    } cases[] = {
        {"a megabyte of text", big + "</P>"},
        {"unbalanced tags", "<B>bold <I>both</B> italic</P></DIV></DIV>"},
        {"script and event attributes", "<SCRIPT>alert(1)</SCRIPT><IMG src=x onerror=alert(1)>"},
        {"invalid UTF-8", "caf\xE9 \xFF\xFE"},
        {"picture names that climb", "<IMG src=\"../../../../etc/passwd\"><IMG src=\"file:///../x.png\">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextFields fields;
        fields.html = c.html;
        auto page = ReadTextPage(53, fields);
        // Bad HTML must not make the page refuse to open, unlike an old rich-text record that
        // cannot be converted.
        ASSERT_EQ(page->GetObjectList().GetCount(), 2);
        CTextObject* text = TextAt(*page, 0);
        ASSERT_NE(text, nullptr);
        CTolvekDoc again;
        ReadPage(WritePage(*page), again);
        ASSERT_NE(TextAt(again, 0), nullptr);
        // The second reading is compared with the first and not with the table's HTML. Reading may
        // alter bad text, but saving and reading once more must not change it further.
        EXPECT_EQ(TextAt(again, 0)->GetHTML(), text->GetHTML());
        EXPECT_EQ(ObjectAt(again, 1)->GetName(), "LVXOBJ7D1A");
    }
}

} // namespace
