// The old rich-text record of text objects, built byte by byte at each version that changed it, read with
// the page model's own link records and converted to HTML.
#include "editor/text/OldTextRecord.h"
#include "editor/text/base/RTFControl.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "tests/editor/model/PageRecordBytes.h"

#include <gtest/gtest.h>

#include <optional>

using pagebytes::AppendLink;
using pagebytes::ArchiveTags;
using pagebytes::Bytes;
using pagebytes::LinkFields;

namespace {
// Written after a record and read back through the same archive, so a reader that takes too few or
// too many bytes gets a different value here.
constexpr DWORD kSentinel = 0x5EA1ED00;

// What a text object hands the converter: its page's link record reader.
CTextLinkTarget ReadPageLink(CArchive& ar) {
    // The null page makes the reader expect the newest form of a link record, which is why Record
    // writes its links as version 53 even inside a record of an older version.
    return ReadOldRecordLink(ar, nullptr);
}

// One stored link range. An optional left empty is written as a zero flag with no record after it,
// so a range with neither link nor anchor still takes 20 bytes: three LONGs and two positions.
struct Range {
    std::optional<LinkFields> link;
    LONG enabled = 1;
    std::optional<LinkFields> anchor;
    DWORD start = 0, end = 0;
};

// Three numbers and a flag, written in this order after the object's class tag. They are unsigned
// here but read back as signed, so 0xFFFFFFFF comes back as -1.
struct Indent {
    DWORD a, b, c;
    WORD flag;
};

// The record as a text object's file holds it after its first value. Link records are written in the
// form the page model reads without a page (its own newest form).
Bytes Record(DWORD version, const std::string& rtf, const std::vector<Indent>& indents = {},
             const std::vector<Range>& ranges = {}) {
    // The order of the writes below is the format itself: text, indentation objects, ranges, then
    // the late extra values. Nothing in the record names its fields, so a field moved or left out
    // shifts all that follow it.
    Bytes b;
    ArchiveTags tags;
    // The length counts the bytes of the whole string, zero bytes included, and no terminator is
    // written.
    b.Long(static_cast<LONG>(rtf.size())).Raw(rtf.data(), rtf.size());
    b.Word(static_cast<WORD>(indents.size()));
    for (const Indent& indent : indents) {
        // One ArchiveTags serves the whole record because archive tags are numbered across it: the
        // class name comes with the first object, and later objects refer back to it.
        tags.ObjectTag(b, "CSaveIndentationObject");
        b.Dword(indent.a).Dword(indent.b).Dword(indent.c).Word(indent.flag);
    }
    // Below version 20 the range count is missing altogether, not written as zero, so any ranges
    // passed in are dropped.
    if (version > 19) {
        b.Long(static_cast<LONG>(ranges.size()));
        for (const Range& r : ranges) {
            b.Long(r.link ? 1 : 0);
            if (r.link)
                AppendLink(b, 53, *r.link);
            // The enabled flag follows even when no link was written, so the reader must take it
            // in either case.
            b.Long(r.enabled);
            b.Long(r.anchor ? 1 : 0);
            if (r.anchor)
                AppendLink(b, 53, *r.anchor);
            b.Dword(r.start).Dword(r.end);
        }
    }
    // The numbers 7, 8 and 9 are fillers that no test compares. What counts is their size: a
    // reader that skips one of them at the wrong version misses the sentinel by four bytes.
    if (version >= 25)
        b.Long(7).Long(8);
    if (version > 36)
        b.Long(9);
    return b;
}

// What a test can compare after one read and conversion. The bounds stand in the order in which
// the link manager keeps its ranges, after pieces of one link have been joined.
struct Read {
    std::string html;
    int indents = 0;
    int ranges = 0;
    std::vector<std::pair<LONG, LONG>> bounds;
};

// Reads the record and checks that exactly its bytes were taken.
Read ReadRecord(Bytes bytes, DWORD version) {
    // The bytes were passed by value, so the sentinel goes onto this copy and the caller's record
    // stays as it was.
    bytes.Dword(kSentinel);
    CMemFile file(bytes.data.data(), bytes.data.size());
    CArchive ar(&file, CArchive::load);
    CRTFControl converter;
    // The version and the link reader must be set before Serialize, which needs the version to
    // know which fields are there and the reader to get past each link record.
    converter.SetFileVersion(version);
    converter.SetLinkReader(ReadPageLink);
    converter.Serialize(ar);
    DWORD sentinel = 0;
    ar >> sentinel;
    EXPECT_EQ(sentinel, kSentinel) << version;
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    Read read;
    CString html;
    // The conversion works on what Serialize left in the converter, so it has to come after it.
    EXPECT_TRUE(converter.ConvertToHTML(html));
    read.html = html.str();
    read.indents = static_cast<int>(converter.GetIndentList().GetCount());
    read.ranges = converter.GetLinkMgr()->GetCount();
    for (int i = 0; i < read.ranges; ++i)
        read.bounds.emplace_back(converter.GetLinkMgr()->GetAt(i)->m_nStart,
                                 converter.GetLinkMgr()->GetAt(i)->m_nEnd);
    return read;
}

// The opening of the HTML for a text from OldRtf: Arial from its font table, and 10pt because \fs
// counts half points, so \fs20 is 10 points.
const char* const kHead = "<DIV style=\"TEXT-ALIGN: left; FONT-FAMILY: Arial; FONT-SIZE: 10pt\"><P>";

// The closing \par is a trailing break, which the conversion drops, so the expected HTML has no
// <BR> before </DIV>.
std::string OldRtf(const std::string& body) {
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain\\f0\\fs20 " + body + "\\par }";
}

// The fields not set here keep the defaults of LinkFields; tests that need a kind, a title or a
// file path set them on the returned copy.
LinkFields Link(const std::string& url, const std::string& name = "Home page") {
    LinkFields link;
    link.name = name;
    link.url = url;
    return link;
}
} // namespace

// Each version is written and read with the same number, so the writer's and the reader's idea of
// the version limits must agree for the sentinel to be found.
TEST(RichTextRecord, EachVersionReadsItsFields) {
    // Ranges are stored from version 20, two more values from 25 and one more from 37.
    const std::string rtf = OldRtf("See {\\ul here} now");
    // Positions count characters of the plain text with the end left out: in "See here now" the
    // word "here" is 4 to 8.
    const std::vector<Range> ranges = {{Link("http://example.com/"), 1, std::nullopt, 4, 8}};
    struct Case {
        DWORD version;
        std::string html;
    };
    const std::string linked = std::string(kHead) + "See <A href=\"http://example.com/\">here</A> now</DIV>";
    const std::string underlined = std::string(kHead) + "See <U>here</U> now</DIV>";
    // The versions stand on both sides of each limit, 19 and 20, 24 and 25, 36 and 37, with 1 and
    // 53 at the ends. Without stored ranges the underlined run stays a <U>; with them it becomes
    // the link.
    const Case cases[] = {
        {1, underlined}, {19, underlined}, {20, linked}, {24, linked},
        {25, linked},    {36, linked},     {37, linked}, {53, linked},
    };
    for (const Case& c : cases) {
        Read read = ReadRecord(Record(c.version, rtf, {{1, 2, 3, 1}}, ranges), c.version);
        EXPECT_EQ(read.html, c.html) << c.version;
        EXPECT_EQ(read.indents, 1) << c.version;
        EXPECT_EQ(read.ranges, c.version > 19 ? 1 : 0) << c.version;
    }
    // Without a page the newest version applies.
    Bytes bytes = Record(53, rtf, {}, ranges);
    CMemFile file(bytes.data.data(), bytes.data.size());
    CArchive ar(&file, CArchive::load);
    CString html, error;
    EXPECT_TRUE(ConvertRichTextRecord(ar, 53, ReadPageLink, html, &error));
    EXPECT_EQ(html.str(), linked);
    EXPECT_EQ(error, "");
}

TEST(RichTextRecord, TheTextEndsAtItsFirstZeroByte) {
    std::string rtf = OldRtf("kept");
    // The length 13 is one zero byte and twelve characters. It has to be given, since building the
    // string from the literal alone would stop at the zero. The stored length covers these bytes
    // too, so the reader must pass over them even though they add no text.
    rtf += std::string("\0{\\rtf1 lost}", 13);
    Read read = ReadRecord(Record(53, rtf), 53);
    EXPECT_EQ(read.html, std::string(kHead) + "kept</DIV>");
    // An empty text converts to the empty body.
    EXPECT_EQ(ReadRecord(Record(53, ""), 53).html, "</DIV>");
    // A stored text that is no rich text is refused with its reason.
    Bytes bytes = Record(53, "just words");
    CMemFile file(bytes.data.data(), bytes.data.size());
    CArchive ar(&file, CArchive::load);
    // The output starts with a value so that the check below shows it is emptied on failure, not
    // just left alone.
    CString html = "x", error;
    EXPECT_FALSE(ConvertRichTextRecord(ar, 53, ReadPageLink, html, &error));
    EXPECT_EQ(html, "");
    EXPECT_EQ(error, "The text is not in Rich Text Format.");
}

TEST(RichTextRecord, IndentationRecordsAreKept) {
    Read read = ReadRecord(Record(53, OldRtf("x"), {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}), 53);
    EXPECT_EQ(read.indents, 3);
    Bytes bytes = Record(53, OldRtf("x"), {{1, 0xFFFFFFFF, 3, 4}});
    CMemFile file(bytes.data.data(), bytes.data.size());
    CArchive ar(&file, CArchive::load);
    CRTFControl converter;
    // No link reader is set. That is enough here because the record holds a range count of zero,
    // so no link record has to be read.
    converter.Serialize(ar);
    // The cast relies on Serialize accepting no other class into this list;
    // DamagedRecordsAreRefused covers an object of another class.
    auto* indent = static_cast<CSaveIndentationObject*>(converter.GetIndentList().GetHead());
    EXPECT_EQ(indent->m_nFirst, 1);
    EXPECT_EQ(indent->m_nSecond, -1);
    EXPECT_EQ(indent->m_nThird, 3);
    EXPECT_EQ(indent->m_wFlag, 4);
    // An object made without a record starts with its flag at 1.
    EXPECT_EQ(CSaveIndentationObject().m_wFlag, 1);
}

// A piece is joined to the range kept last when both carry the same link and the piece's middle
// lies within that range. The joined range takes the piece's bounds, not the union of both.
TEST(RichTextRecord, PiecesOfOneLinkAreReadAsOne) {
    struct Case {
        const char* what;
        std::vector<Range> ranges;
        std::vector<std::pair<LONG, LONG>> bounds;
    };
    // The middle is half the sum of the bounds. With 0 to 5 kept, a piece 4 to 9 has its middle at
    // 6 and stays apart, while 5 to 5 has it at 5 and is joined. "A" and "a" differ, so case
    // counts in names.
    const Case cases[] = {
        // The second piece's middle (4) lies in the first: the first takes its bounds.
        {"overlapping piece", {{Link("u", "A"), 1, {}, 0, 5}, {Link("u", "A"), 1, {}, 2, 7}}, {{2, 7}}},
        {"middle past the first",
         {{Link("u", "A"), 1, {}, 0, 5}, {Link("u", "A"), 1, {}, 4, 9}},
         {{0, 5}, {4, 9}}},
        // Both ends count as inside.
        {"middle on the end", {{Link("u", "A"), 1, {}, 0, 5}, {Link("u", "A"), 1, {}, 5, 5}}, {{5, 5}}},
        {"middle past the end",
         {{Link("u", "A"), 1, {}, 0, 5}, {Link("u", "A"), 1, {}, 5, 8}},
         {{0, 5}, {5, 8}}},
        {"another link's name",
         {{Link("u", "A"), 1, {}, 0, 5}, {Link("u", "a"), 1, {}, 1, 4}},
         {{0, 5}, {1, 4}}},
        {"only the last kept counts",
         {{Link("u", "A"), 1, {}, 0, 5}, {Link("v", "B"), 1, {}, 10, 12}, {Link("u", "A"), 1, {}, 1, 4}},
         {{0, 5}, {10, 12}, {1, 4}}},
        {"a piece without a link",
         {{Link("u", "A"), 1, {}, 0, 5}, {std::nullopt, 1, Link("", "A"), 1, 4}},
         {{0, 5}, {1, 4}}},
    };
    // The text has no underlined run, so the ranges leave no mark in the HTML, and only their
    // bounds are compared.
    for (const Case& c : cases) {
        Read read = ReadRecord(Record(53, OldRtf("abcdefghijkl"), {}, c.ranges), 53);
        EXPECT_EQ(read.bounds, c.bounds) << c.what;
    }
}

TEST(RichTextRecord, LinkRangesBecomeAnchorTags) {
    // The link comes in by value, so the kind is changed on a copy.
    auto withKind = [](LinkFields link, LONG kind) {
        link.kind = kind;
        return link;
    };
    // The page id and the place are joined with "#" into the address. With no title set, the name
    // serves as title for this link; the download below has a name too but gets no title
    // attribute.
    LinkFields site = Link("", "About us");
    site.pageId = "LVXDOC1";
    site.anchor = "team";
    site.kind = 1;
    LinkFields download = withKind(Link("", "Get it"), 3);
    download.filePath = "/files/a b.zip";
    LinkFields titled = Link("http://x.org/?a=1&b=<2>");
    titled.title = "Say \"hi\"";
    titled.newWindow = 1;
    LinkFields anchorName = Link("", "here");
    struct Case {
        const char* what;
        Range range;
        std::string tag;
    };
    // Kind 0 turns on whether the address names a place: "part2" has no "#" and gives an anchor
    // with the link's name, while "p.htm#two" stays an href. In a title a double quote is written
    // as &#34; so that it cannot end the attribute.
    const Case cases[] = {
        {"an address, escaped, with its title and a new window",
         {titled, 1, {}, 4, 8},
         "<A href=\"http://x.org/?a=1&amp;b=&lt;2&gt;\" title=\"Say &#34;hi&#34;\" target=_blank>"},
        {"a page of the site with a place in it, titled by its name",
         {site, 1, {}, 4, 8},
         "<A href=\"LVXDOC1#team\" title=\"About us\">"},
        {"a file to download", {download, 1, {}, 4, 8}, "<A href=\"file:///files/a b.zip\">"},
        // An anchor link that names no place is an anchor of its own.
        {"an anchor link without a place",
         {withKind(Link("part2", "Part two"), 0), 1, {}, 4, 8},
         "<A name=\"Part two\">"},
        {"an anchor link with a place",
         {withKind(Link("p.htm#two", "Part two"), 0), 1, {}, 4, 8},
         "<A href=\"p.htm#two\">"},
        {"a disabled link gives way to the anchor",
         {Link("http://x.org/"), 0, anchorName, 4, 8},
         "<A name=\"here\">"},
    };
    for (const Case& c : cases) {
        Read read = ReadRecord(Record(53, OldRtf("See {\\ul here} now"), {}, {c.range}), 53);
        EXPECT_EQ(read.html, std::string(kHead) + "See " + c.tag + "here</A> now</DIV>") << c.what;
    }
    // A file path of one blank stands for no address at all.
    Bytes bytes = Record(53, OldRtf("See {\\ul here} now"), {}, {{Link("http://x.org/"), 1, {}, 4, 8}});
    CMemFile file(bytes.data.data(), bytes.data.size());
    CArchive ar(&file, CArchive::load);
    CString html;
    ASSERT_TRUE(ConvertRichTextRecord(
        ar, 53,
        [](CArchive& archive) {
            // The record is read in full first, so the archive stands at the next field whatever
            // is then changed in the target.
            CTextLinkTarget target = ReadPageLink(archive);
            target.m_strFilePath = " ";
            return target;
        },
        html));
    EXPECT_EQ(html.str(), std::string(kHead) + "See <A name=\"Home page\">here</A> now</DIV>");
    // A range with neither a usable link nor an anchor leaves the underline as it is.
    Read read =
        ReadRecord(Record(53, OldRtf("See {\\ul here} now"), {}, {{Link("http://x.org/"), 0, {}, 4, 8}}), 53);
    EXPECT_EQ(read.html, std::string(kHead) + "See <U>here</U> now</DIV>");
}

TEST(RichTextRecord, UnderlinedRunsFollowTheStoredRanges) {
    struct Case {
        const char* what;
        std::string body;
        std::vector<Range> ranges;
        std::string html;
    };
    // A line break is two characters of the text, so "ab", the break and "cd" span 0 to 6. In the
    // case of a range a little ahead the run is 2 to 5 and the range 3 to 6, and it is still
    // taken. 0xFFFFFFF0 would be -16 as a signed position.
    const Case cases[] = {
        {"outside every range", "a {\\ul b} c", {}, "a <U>b</U> c"},
        {"colour inside a link writes none",
         "a {\\ul b{\\cf1 c}d} e",
         {{Link("u"), 1, {}, 2, 5}},
         "a <A href=\"u\">bcd</A> e"},
        // Stored ranges may lie a little off the text: the next range ahead is taken.
        {"a range a little ahead", "a {\\ul bcd} e", {{Link("u"), 1, {}, 3, 6}}, "a <A href=\"u\">bcd</A> e"},
        {"a link over a line break",
         "{\\ul ab\\par cd} e",
         {{Link("u"), 1, {}, 0, 6}},
         "<A href=\"u\">ab<BR>cd</A> e"},
        {"positions far outside the text",
         "{\\ul ab} c",
         {{Link("u"), 1, {}, 0xFFFFFFF0u, 0x7FFFFFF0u}},
         "<A href=\"u\">ab</A> c"},
        {"two links",
         "{\\ul ab} {\\ul cd}",
         {{Link("u"), 1, {}, 0, 2}, {Link("v"), 1, {}, 3, 5}},
         "<A href=\"u\">ab</A> <A href=\"v\">cd</A>"},
    };
    for (const Case& c : cases) {
        // Built here and not with OldRtf because the colour case needs a colour table for \cf1 to
        // name a colour.
        std::string rtf =
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
            "\\pard\\plain\\f0\\fs20 " +
            c.body + "\\par }";
        Read read = ReadRecord(Record(53, rtf, {}, c.ranges), 53);
        EXPECT_EQ(read.html, std::string(kHead) + c.html + "</DIV>") << c.what;
    }
}

TEST(RichTextRecord, DamagedRecordsAreRefused) {
    struct Case {
        const char* what;
        Bytes bytes;
        DWORD version;
    };
    Bytes negative;
    negative.Long(-1);
    Bytes longer;
    // The length claims 1000 bytes where seven follow.
    longer.Long(1000).Raw("{\\rtf1}", 7);
    Bytes manyIndents;
    // An empty text, then a count of 65535 entries with four bytes left to hold them.
    manyIndents.Long(0).Word(0xFFFF).Dword(0x7FFFFFFF);
    Bytes manyRanges;
    manyRanges.Long(0).Word(0).Long(0x7FFFFFFF);
    Bytes otherClass;
    // A well-formed object tag: 0xFFFF announces a new class, then come its schema number, the
    // length of its name and the name. The entry must be refused for its class, not for a broken
    // tag.
    otherClass.Long(0).Word(1).Word(0xFFFF).Word(0).Word(7).Raw("CObList", 7).Word(0);
    // The second entry refers back to the first object instead of bringing one of its own.
    Bytes twice;
    twice.Long(0).Word(2);
    ArchiveTags tags;
    tags.ObjectTag(twice, "CSaveIndentationObject");
    twice.Dword(1).Dword(2).Dword(3).Word(4);
    // Classes and objects share one numbering in an archive: the class took 1 and the first object
    // 2, so this entry names the object already read.
    ArchiveTags::ObjectReference(twice, 2);
    // A sound record, read at the end by a converter that has no link reader.
    Bytes noReader = Record(53, "{\\rtf1}", {}, {{Link("u"), 1, {}, 0, 1}});
    const Case cases[] = {
        {"negative length", negative, 53},
        {"length beyond the data", longer, 53},
        {"more indentation records than bytes", manyIndents, 53},
        {"more ranges than bytes", manyRanges, 53},
        {"an object of another class", otherClass, 53},
        {"an entry that refers back", twice, 53},
        {"truncated before the extra values", Record(19, "{\\rtf1}"), 37},
    };
    // In the last case a version 19 record is read as version 37, so the data ends where the range
    // count should be.
    for (const Case& c : cases) {
        CMemFile file(c.bytes.data.data(), c.bytes.data.size());
        CArchive ar(&file, CArchive::load);
        CRTFControl converter;
        converter.SetFileVersion(c.version);
        converter.SetLinkReader(ReadPageLink);
        // The base class is expected because the cases need not fail with the same kind of
        // exception.
        EXPECT_THROW(converter.Serialize(ar), CException) << c.what;
    }
    // Link records cannot be read past without the page's reader.
    CMemFile file(noReader.data.data(), noReader.data.size());
    CArchive ar(&file, CArchive::load);
    CRTFControl converter;
    EXPECT_THROW(converter.Serialize(ar), CArchiveException);
}
