// The converter table, the open filter and document import, through the converter libraries staged
// in the program folder and the real back ends (pandoc for DOCX and ODT; LibreOffice only when
// installed; rich text needs none).
#include "editor/text/converters/TextConverters.h"
#include "platform/store/Folders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The shell's "command -v" exits with 0 when it can find the name, so the answer follows the PATH
// of the moment. The name goes into the command unquoted and must be a plain word.
bool HasProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Binary mode keeps "\r\n" and other bytes exactly as given. The stream is a temporary, so the
// file is flushed and closed when the statement ends, before an import opens it.
void WriteFile(const fs::path& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns the raw status of std::system, not a decoded exit code; callers compare it with 0 and
// nothing else.
int Shell(const std::string& command) {
    return std::system(command.c_str());
}

// The four arrays are parallel: one index describes one converter across all of them. They are
// emptied together, because clearing fewer would pair names with the wrong files or extensions.
void ClearTable() {
    theConverterNames.RemoveAll();
    theConverterFiles.RemoveAll();
    theConverterExtensions.RemoveAll();
    theConverterDirections.RemoveAll();
}

// Each test gets its own temporary folder (TMPDIR), so what an import leaves behind shows.
class TextConvertersTest : public testing::Test {
protected:
    // The order matters: the folders exist before TMPDIR points into them, and the program folder
    // is set before the converters are loaded from it.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "cnvtestXXXXXX").string();
        // mkdtemp replaces the six X characters in place, hence the writable string; afterwards
        // tmpl holds the real folder name.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_root = tmpl;
        m_tmp = m_root / "tmp";
        m_docs = m_root / "docs";
        // Named here but not created, unlike the other two folders, so that a test can tell
        // whether an import made it.
        m_images = m_root / "images";
        fs::create_directories(m_tmp);
        fs::create_directories(m_docs);
        // Copied into a string before setenv, which may invalidate the pointer getenv returned. An
        // unset variable is stored as an empty string, and TearDown then unsets it again.
        m_oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("TMPDIR", m_tmp.c_str(), 1);
        SetProgramFolder(VANTREL_STAGE_DIR);
        LoadTextConverters();
    }
    void TearDown() override {
        if (m_oldTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", m_oldTmp.c_str(), 1);
        SetProgramFolder(nullptr);
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        fs::remove_all(m_root, ec);
    }
    // Documents are written to m_docs and pictures go to m_images, so a file found here was left
    // by a program or library that used TMPDIR.
    bool TempFolderEmpty() const { return fs::is_empty(m_tmp); }
    // A small red PNG made by ImageMagick, and a document of two paragraphs with bold, italic and it.
    fs::path MakeDocument(const char* format, const char* colour = "red") {
        // The 6x4 size is what ExpectDocumentHtml later reads back from the imported picture. The
        // output is named doc plus the format, so a second call with the same format replaces the
        // first document.
        fs::path png = m_docs / "dot.png";
        EXPECT_EQ(Shell(std::string("convert -size 6x4 xc:") + colour + " '" + png.string() + "'"), 0);
        WriteFile(m_docs / "doc.md", "First paragraph with **strong words** and *slanted words*.\n\n"
                                     "Second paragraph.\n\n![](dot.png)\n");
        fs::path out = m_docs / (std::string("doc.") + format);
        // Pandoc runs inside the folder because the Markdown names dot.png by a relative path.
        EXPECT_EQ(Shell("cd '" + m_docs.string() + "' && pandoc doc.md -o '" + out.string() + "'"), 0);
        // With the source picture gone, an imported picture can only have come out of the document
        // itself.
        fs::remove(png);
        return out;
    }
    // Paragraphs, bold, italic and the picture, copied into the image folder and readable there.
    void ExpectDocumentHtml(const CString& html) {
        std::string text = html.str();
        EXPECT_NE(text.find("<strong>strong words</strong>"), std::string::npos) << text;
        EXPECT_NE(text.find("<em>slanted words</em>"), std::string::npos) << text;
        EXPECT_NE(text.find("<p>Second paragraph.</p>"), std::string::npos) << text;
        std::smatch m;
        // The match refers into text, which therefore has to be a named string that outlives it.
        // Group 1 is the path between the quotes of the first img tag.
        ASSERT_TRUE(std::regex_search(text, m, std::regex("<img src=\"([^\"]+)\""))) << text;
        std::string picture = m[1];
        // Kept so that a test importing several documents can compare their pictures afterwards.
        m_pictures.push_back(picture);
        // rfind with position 0 tries a match at the very start and nowhere else, so this checks
        // that the path begins with the image folder.
        EXPECT_EQ(picture.rfind(m_images.string(), 0), 0u) << picture;
        // The format has no newline, so fgets returns the bare "PNG 6x4". If the file is missing,
        // the error text is discarded, nothing is printed and fgets returns null.
        FILE* identify = popen(("identify -format '%m %wx%h' '" + picture + "' 2>/dev/null").c_str(), "r");
        char answer[64] = {};
        ASSERT_NE(identify, nullptr);
        ASSERT_NE(fgets(answer, sizeof answer, identify), nullptr);
        pclose(identify);
        EXPECT_STREQ(answer, "PNG 6x4");
    }

    fs::path m_root, m_tmp, m_docs, m_images;
    std::string m_oldTmp;
    std::vector<std::string> m_pictures;
};

TEST_F(TextConvertersTest, TableListsConvertersWhoseBackEndIsInstalled) {
    struct Case {
        const char* description;
        const char* extensions;
        UINT direction;
        // Worked out on the machine at hand: a row for a missing back end must be absent from the
        // table, not merely tolerated.
        bool expected;
    } cases[] = {
        {"Text", "txt text", 0, true},
        {"HTML Document", "htm html", 0, true},
        // Rich text is read by the HTML converter itself.
        {"HTML Document", "htm html", 1, true},
        {"Word Document (DOCX)", "docx", 0, HasProgram("pandoc")},
        {"OpenDocument Text", "odt", 0, HasProgram("pandoc")},
        {"Word 97-2003 Document", "doc dot", 0, HasProgram("soffice") || HasProgram("libreoffice")},
    };
    for (const Case& c : cases) {
        bool found = false;
        // All three values must match at the same index. The two HTML Document rows differ in
        // direction alone, so leaving it out would let one entry satisfy both.
        for (int i = 0; i < theConverterNames.GetSize(); ++i)
            if (theConverterNames[i] == c.description && theConverterExtensions[i] == c.extensions &&
                theConverterDirections[i] == c.direction) {
                found = true;
                EXPECT_EQ(theConverterFiles[i].Left(1), "/") << "loaded by full path";
            }
        EXPECT_EQ(found, c.expected) << c.description << " direction " << c.direction;
    }
}

TEST_F(TextConvertersTest, OpenFilterAndFileTypesFollowTheTable) {
    // SetUp has already loaded the table once; this second load checks that loading leaves the
    // working directory where it was.
    fs::path before = fs::current_path();
    LoadTextConverters();
    EXPECT_EQ(fs::current_path(), before);
    ClearTable();
    // Each list is a run of strings ended by "\0", and the literal's own terminator adds the empty
    // string that closes it. Names and extensions pair by position: "Word Document" gets "doc
    // dot", "Word Template" gets "dotx".
    RecordConverterNames(0, "/c/word.cnv", "Word Document\0Word Template\0", "doc dot\0dotx\0");
    RecordConverterNames(1, "/c/html.cnv", "Web Page\0", "htm\0");
    RecordConverterNames(0, "/c/c.cnv", "C Source\0", "c\0");
    RecordConverterNames(0, "/c/up.cnv", "Upper\0", "WPD\0");
    // The built-in types come first, then the recorded ones in the order they were added. An
    // extension keeps the case it was recorded in, as "*.WPD" shows.
    EXPECT_EQ(BuildTextOpenFilter(),
              "All Readable Files|*.txt;*.rtf;*.htm;*.html;*.doc;*.dot;*.dotx;*.c;*.WPD|"
              "Text (*.txt)|*.txt|Rich Text (*.rtf)|*.rtf|HTML (*.htm, *.html)|*.htm;*.html|"
              "Word Document (*.doc,*.dot)|*.doc;*.dot|Word Template (*.dotx)|*.dotx|Upper (*.WPD)|*.WPD|||");
    // "*.htm" is already in the filter; "*.c" is in the "all" entry but too short for a line of its own.
    struct Case {
        const char* ext;
        BOOL expected;
    } cases[] = {{".DOC", TRUE}, {"dot", TRUE}, {"htm", TRUE}, {".c", TRUE}, {"WPD", FALSE},
                 {"wpd", FALSE}, {"do", FALSE}, {"", FALSE},   {".", FALSE}};
    // A leading dot and the case of the argument do not matter: ".DOC" finds "doc". A match needs
    // the whole extension, so "do" is refused although "doc" starts with it, and an empty string
    // or a lone dot matches nothing.
    for (const Case& c : cases)
        EXPECT_EQ(IsConverterFileType(c.ext), c.expected) << c.ext;
}

TEST_F(TextConvertersTest, ImportsDocxAndOdtMadeByPandoc) {
    if (!HasProgram("pandoc"))
        GTEST_SKIP() << "pandoc is not installed";
    // The second DOCX names its other picture as the first did: the first one's copy must stay.
    for (auto [format, colour] : {std::pair{"docx", "red"}, {"odt", "red"}, {"docx", "blue"}}) {
        SCOPED_TRACE(format);
        fs::path doc = MakeDocument(format, colour);
        CString html, failure;
        ASSERT_EQ(ConvertFileToHtml(doc.c_str(), html, failure, m_images.c_str()), 1) << failure.c_str();
        ExpectDocumentHtml(html);
        EXPECT_TRUE(TempFolderEmpty());
    }
    // ExpectDocumentHtml can return early without storing a path, and a fatal failure there does
    // not end this test, so the count is checked before indexing.
    ASSERT_EQ(m_pictures.size(), 3u);
    EXPECT_NE(m_pictures[0], m_pictures[2]);
    // Reads the top left pixel of the first and third pictures. Red in the first shows that the
    // later blue import did not overwrite it.
    for (auto [picture, colour] :
         {std::pair{m_pictures[0], "srgb(255,0,0)"}, {m_pictures[2], "srgb(0,0,255)"}}) {
        FILE* identify =
            popen(("convert '" + picture + "' -format '%[pixel:p{0,0}]' info: 2>/dev/null").c_str(), "r");
        char answer[64] = {};
        ASSERT_NE(identify, nullptr);
        ASSERT_NE(fgets(answer, sizeof answer, identify), nullptr);
        pclose(identify);
        EXPECT_STREQ(answer, colour) << picture;
    }
}

TEST_F(TextConvertersTest, ImportsRichTextThroughTheHtmlConverter) {
    // No other program takes part: the search path holds none while the file is imported.
    struct SearchPath {
        // Initialised before the constructor body runs, so it holds the old PATH. The destructor
        // puts it back even when an ASSERT leaves the test early.
        std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
        explicit SearchPath(const fs::path& only) { setenv("PATH", only.c_str(), 1); }
        ~SearchPath() { setenv("PATH", saved.c_str(), 1); }
    } emptyPath(m_tmp);
    // Sizes in rich text are half points, so \fs24 must come out as 12pt. The escape \'e9 is byte
    // 0xE9, 233 in decimal, hence "&#233;". A raw line break in the source adds nothing; \par
    // gives the <BR>.
    struct Case {
        const char* what;
        std::string rtf;
        // Fragments that must occur somewhere in the result, which leaves the markup around them
        // free.
        std::vector<std::string> expected;
    } cases[] = {
        {"effects, and paragraph marks as line breaks",
         "{\\rtf1\\ansi {\\b bold words} and {\\i italic words}\\par \r\n\\par \r\nNext\\par \r\nline\\par}",
         {"<B>bold words</B>", "<I>italic words</I>", "Next<BR>line"}},
        {"fonts, sizes, colours, characters beyond ASCII and markup characters",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Georgia;}{\\f1\\fswiss Verdana;}}"
         "{\\colortbl;\\red255\\green0\\blue0;}\\pard\\plain\\f0\\fs24 Caf\\'e9 "
         "{\\f1\\fs32\\cf1 big red} a<b & c\\par}",
         {"FONT-FAMILY: Georgia", "FONT-SIZE: 12pt", "Caf&#233; ", "Verdana", "big red", "a&lt;b &amp; c"}},
        {"a link field",
         "{\\rtf1\\ansi See {\\field{\\*\\fldinst HYPERLINK \"http://example.org/\"}"
         "{\\fldrslt {\\ul here}}} now\\par}",
         {"<A href=\"http://example.org/\">here</A>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path rtf = m_docs / "letter.txt"; // the content decides, not the extension
        WriteFile(rtf, c.rtf);
        CString html, failure;
        ASSERT_EQ(ConvertFileToHtml(rtf.c_str(), html, failure, m_images.c_str()), 1) << failure.c_str();
        for (const std::string& part : c.expected)
            EXPECT_NE(html.Find(part.c_str()), -1) << part << " in " << html.c_str();
        EXPECT_TRUE(TempFolderEmpty());
        EXPECT_EQ(ReadFile(rtf), c.rtf) << "the user's file is never changed";
    }
}

TEST_F(TextConvertersTest, ImportsDocThroughLibreOfficeWhenInstalled) {
    // Pandoc is needed as well, because MakeDocument uses it to write the DOCX that LibreOffice
    // then turns into a DOC.
    if (!HasProgram("soffice") || !HasProgram("pandoc"))
        GTEST_SKIP() << "LibreOffice is not installed";
    fs::path docx = MakeDocument("docx");
    ASSERT_EQ(
        Shell("cd '" + m_docs.string() + "' && soffice --headless --convert-to doc doc.docx >/dev/null 2>&1"),
        0);
    CString html, failure;
    ASSERT_EQ(ConvertFileToHtml((m_docs / "doc.doc").c_str(), html, failure, m_images.c_str()), 1)
        << failure.c_str();
    // The words are looked for without their tags, since the text has been through another format
    // on the way.
    EXPECT_NE(html.Find("strong words"), -1);
    EXPECT_NE(html.Find("slanted words"), -1);
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(TextConvertersTest, PlainTextAndTextGivenDirectly) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"one\r\ntwo\r\n\r\nthree", "<P>one<BR>two</P><P>three</P>"},
        {"a < b & c\nd", "<P>a &lt; b &amp; c<BR>d</P>"},
    };
    // One line break becomes <BR> and a blank line starts a new <P>, whether lines end in "\r\n"
    // or "\n".
    for (const Case& c : cases) {
        fs::path file = m_docs / "note.txt";
        WriteFile(file, c.text);
        // The same function takes a path or the text itself, and both must give identical HTML.
        for (const std::string& source : {file.string(), std::string(c.text)}) {
            CString html, failure;
            ASSERT_EQ(ConvertFileToHtml(source.c_str(), html, failure, m_images.c_str()), 1)
                << failure.c_str();
            EXPECT_EQ(html, c.expected);
            EXPECT_TRUE(TempFolderEmpty());
        }
        EXPECT_EQ(ReadFile(file), c.text) << "the user's file is never changed";
    }
}

TEST_F(TextConvertersTest, HtmlPicturesAreCopiedOnlyFromTheDocumentsOwnFolder) {
    fs::create_directories(m_docs / "page_files");
    WriteFile(m_docs / "page_files" / "in.gif", "GIF89a");
    WriteFile(m_root / "outside.gif", "GIF89a");
    // The link lies inside the document's folder but its target does not, so a check of the path's
    // spelling alone would let it through.
    fs::create_symlink(m_root / "outside.gif", m_docs / "link.gif");
    fs::path page = m_docs / "page.htm";
    WriteFile(page, "<html><head><title>t</title></head><BODY bgcolor=white>"
                    "<IMG SRC=\"page_files/in.gif\"><img src='../outside.gif'><img src=\"" +
                        (m_root / "outside.gif").string() +
                        "\"><img src=\"link.gif\"><img src=\"http://example.org/x.gif\"></BODY></html>");
    CString html, failure;
    ASSERT_EQ(ConvertFileToHtml(page.c_str(), html, failure, m_images.c_str()), 1) << failure.c_str();
    std::string copied = (m_images / "page_files" / "in.gif").string();
    // The head is dropped and BODY becomes a DIV that keeps its attributes. Of the five pictures,
    // the first alone has its address rewritten; the others keep theirs, quotes included.
    EXPECT_EQ(html, "<DIV bgcolor=white><IMG SRC=\"" + copied + "\"><img src='../outside.gif'><img src=\"" +
                        (m_root / "outside.gif").string() +
                        "\"><img src=\"link.gif\"><img src=\"http://example.org/x.gif\"></DIV>");
    EXPECT_TRUE(fs::exists(copied));
    EXPECT_TRUE(fs::exists(m_docs / "page_files" / "in.gif")) << "the user's picture stays";
    EXPECT_TRUE(fs::exists(m_root / "outside.gif"));
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(m_images), {}), 2) << "one folder, one picture";

    // html still holds the first import's result here, so finding it empty shows that a failed
    // import clears it.
    WriteFile(page, "<html><body><p>never ends");
    EXPECT_EQ(ConvertFileToHtml(page.c_str(), html, failure, m_images.c_str()), 0);
    EXPECT_TRUE(html.IsEmpty());
    EXPECT_FALSE(failure.IsEmpty());
}

TEST_F(TextConvertersTest, BadInputFailsWithAMessageAndLeavesNoTemporaryFiles) {
    // A zip bomb: a document part that unpacks to 64 MB from a few hundred kilobytes.
    fs::path bomb = m_docs / "bomb.docx";
    // 64<<20 is 67,108,864 spaces, which deflate shrinks to a tiny fraction of that size.
    ASSERT_EQ(Shell("python3 -c \"import zipfile,sys\n"
                    "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                    "z.writestr('[Content_Types].xml','<Types/>')\n"
                    "z.writestr('word/document.xml',b'<' + b' '*(64<<20) + b'/>')\n"
                    "z.close()\" '" +
                    bomb.string() + "'"),
              0);
    // A DOCX whose main part is not a document at all.
    fs::path broken = m_docs / "broken.docx";
    ASSERT_EQ(Shell("python3 -c \"import zipfile,sys\n"
                    "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                    "z.writestr('word/document.xml','this is not xml <<<')\n"
                    "z.close()\" '" +
                    broken.string() + "'"),
              0);
    fs::path empty = m_docs / "empty.docx";
    WriteFile(empty, "");
    fs::path picture = m_docs / "photo.docx";
    // The "png:" prefix makes ImageMagick write a PNG whatever the file name says, giving a
    // picture with a .docx extension.
    ASSERT_EQ(Shell("convert -size 4x4 xc:blue 'png:" + picture.string() + "'"), 0);
    fs::path folder = m_docs / "folder.docx";
    fs::create_directories(folder);

    struct Case {
        fs::path path;
        // Marks the cases whose expected message depends on pandoc being installed; the others run
        // on every machine.
        bool needsPandoc;
        const char* says;
    } cases[] = {
        {bomb, true, "unpacks to more data than is safe"},
        {broken, true, "could not convert the document to HTML"},
        {empty, false, "is empty"},
        {picture, false, "No installed converter recognises"},
        {folder, false, "cannot be read"},
    };
    for (const Case& c : cases) {
        if (c.needsPandoc && !HasProgram("pandoc"))
            continue;
        SCOPED_TRACE(c.path.filename().string());
        CString html = "untouched", failure;
        EXPECT_EQ(ConvertFileToHtml(c.path.c_str(), html, failure, m_images.c_str()), 0) << html.c_str();
        EXPECT_NE(failure.Find(c.says), -1) << failure.c_str();
        EXPECT_TRUE(TempFolderEmpty());
        // SetUp leaves this folder uncreated, so its absence shows that a failed import did not
        // get as far as making it.
        EXPECT_FALSE(fs::exists(m_images));
    }
}

} // namespace
