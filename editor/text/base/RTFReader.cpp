/*
 * Turns rich text into a document of UTF-32 characters, with a character format for each,
 * paragraph formats by end position and the ranges of hyperlinks. CRTFReader::Read checks the
 * opening and hands the text to Parser, which goes through it once and splits it into braces,
 * control words and text. A stack of group states decides where text goes and how it looks; an
 * opening brace copies the top state and a closing brace drops it. Text bytes run through Byte,
 * FlushBytes and Char to AppendChar, and gathered bytes must be flushed before the state they were
 * read under changes. A link is put together over two sibling groups: the instruction has to close
 * before the result opens.
 */
#include "editor/text/base/RTFReader.h"

#include "platform/core/Utf8.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// Stands in the text for whatever cannot be decoded: bad bytes, lone surrogates and noncharacters.
constexpr char32_t kReplacement = 0xFFFD;
// The page used until the text names another, and for single-byte pages that iconv does not know.
constexpr int kDefaultCodePage = 1252;
constexpr int kSymbolCodePage = 42; // the bytes of a symbol font
// Low enough that a parameter fits an int with either sign, so negating it cannot overflow.
constexpr int kMaxControlParam = 1000000000;
// Indents and sizes are kept within what an editing control takes (22 inches, 1638 points).
constexpr int kMaxIndentTwips = 31680;
constexpr int kMaxHalfPoints = 3276;

// What becomes of the text in a group. Inner groups inherit the value, so a skipped group stays
// skipped at all depths unless a destination word inside sets another one.
enum class Dest {
    Text,        // shown text
    Skip,        // read past
    FontTable,   // font entries
    ColorTable,  // colour entries
    FieldInst,   // a field's instruction
    UnicodePair, // \upr: the ANSI half, read past for the \ud half
};

// Everything that a closing brace must restore. OpenGroup copies the whole struct, so a new
// formatting property that belongs here is inherited and undone with no further code.
struct GroupState {
    Dest dest = Dest::Text;
    Dest uprParent = Dest::Text;
    // No font chosen yet. FontOf finds no entry for -1 and falls back to the default font, which
    // works even when \deff is read after this state was made.
    int font = -1;
    // In half points, so 24 is 12 points.
    int halfPoints = 24;
    // An index into the colour table; 0 leaves the colour of the character format as it is.
    int color = 0;
    DWORD effects = 0;
    int uc = 1;
    int alignment = PFA_LEFT;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    bool hidden = false;
    int field = -1;     // the field this group belongs to
    int linkField = -1; // the HYPERLINK field whose result this is
};

// What the text needs of a font: the name goes into the character format, and the charset or code
// page decides how bytes under this font are decoded.
struct FontEntry {
    CString name;
    int charset = 0;
    int codePage = 0; // 0: from the charset
};

// A charset not listed, such as 0, says nothing about the page, so the document's own page is
// used.
int CodePageOfCharset(int charset, int documentCodePage) {
    switch (charset) {
    case 2:
        return kSymbolCodePage;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return documentCodePage;
    }
}

// In these pages a character can take two bytes, so Byte has to gather them and Decode cannot use
// a table of 256 entries.
bool IsDoubleByte(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

// Two pages go by a name of their own; the others are CP and the number, so 1251 gives "CP1251".
CString IconvName(int codePage) {
    switch (codePage) {
    case 10000:
        return "MACINTOSH";
    case 1361:
        return "JOHAB";
    default: {
        CString name;
        name.Format("CP%d", codePage);
        return name;
    }
    }
}

// Bytes of one code page to characters; single-byte pages through a table made once.
class CodePageDecoder {
public:
    ~CodePageDecoder() {
        // Converter also remembers pages that failed to open, so the failed handles must be left
        // out here.
        for (auto& [page, cd] : m_converters)
            if (cd != reinterpret_cast<iconv_t>(-1))
                iconv_close(cd);
    }

    void Decode(int codePage, const std::string& bytes, std::u32string& out) {
        if (codePage == kSymbolCodePage) {
            // Symbol fonts mostly show their bullet through a text the reader has no font for.
            for (unsigned char b : bytes)
                out += b == 0xB7 ? U'\u2022' : Table(kDefaultCodePage)[b];
            return;
        }
        if (!IsDoubleByte(codePage)) {
            const auto& table = Table(codePage);
            for (unsigned char b : bytes)
                out += table[b];
            return;
        }
        // A double-byte page that iconv does not offer still gives its ASCII; each other byte
        // becomes a replacement character.
        iconv_t cd = Converter(codePage);
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            for (unsigned char b : bytes)
                out += b < 0x80 ? char32_t(b) : kReplacement;
            return;
        }
        // The converter is kept between calls and may still hold state from the last text, so it
        // is reset first.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        while (inLeft > 0) {
            char32_t buffer[256];
            char* outPtr = reinterpret_cast<char*>(buffer);
            size_t outLeft = sizeof buffer;
            size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
            // outPtr has moved past what was written even when iconv stopped with an error, so the
            // characters before a bad byte are kept. E2BIG only means that the 256 places are
            // full, and the loop goes on with the bytes left.
            out.append(buffer, static_cast<size_t>(reinterpret_cast<char32_t*>(outPtr) - buffer));
            if (result == static_cast<size_t>(-1) && errno != E2BIG) {
                // A byte that starts no character of the page (or a lead byte at the very end).
                out += kReplacement;
                // iconv leaves the input at the byte it could not take. Stepping over just that
                // one guarantees progress and gives the following byte a chance to start a
                // character.
                ++in;
                --inLeft;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
    }

private:
    // Opens a converter at its first use and keeps it for the life of the decoder. A failure is
    // kept as well, so an unknown page is tried once.
    iconv_t Converter(int codePage) {
        auto found = m_converters.find(codePage);
        if (found != m_converters.end())
            return found->second;
        // UTF-32LE rather than UTF-32, since the latter may put a byte order mark before the text.
        // The output is read as char32_t, which relies on a little-endian machine.
        iconv_t cd = iconv_open("UTF-32LE", IconvName(codePage));
        m_converters.emplace(codePage, cd);
        return cd;
    }

    // Tables of single-byte pages are made once for the whole program and never change.
    static const std::array<char32_t, 256>& Table(int codePage) {
        static std::mutex lock;
        static std::map<int, std::unique_ptr<std::array<char32_t, 256>>> tables;
        // The lock covers both lookup and creation. The returned reference stays valid after it is
        // released, because the arrays live on the heap and are not removed from the map.
        std::lock_guard guard(lock);
        auto found = tables.find(codePage);
        if (found != tables.end())
            return *found->second;
        iconv_t cd = iconv_open("UTF-32LE", IconvName(codePage));
        // An unknown page gets the characters of page 1252 but is stored under its own number, so
        // the next lookup finds it at once.
        if (cd == reinterpret_cast<iconv_t>(-1) && codePage != kDefaultCodePage)
            cd = iconv_open("UTF-32LE", IconvName(kDefaultCodePage));
        auto table = std::make_unique<std::array<char32_t, 256>>();
        for (int b = 0; b < 256; ++b) {
            char byte = static_cast<char>(b);
            // ASCII bytes stand for themselves whatever the page. The upper half starts as a
            // replacement and changes only if iconv turns the single byte into exactly one
            // character.
            char32_t ch = b < 0x80 ? char32_t(b) : kReplacement;
            if (b >= 0x80 && cd != reinterpret_cast<iconv_t>(-1)) {
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                char* in = &byte;
                size_t inLeft = 1;
                char32_t decoded[4];
                char* outPtr = reinterpret_cast<char*>(decoded);
                size_t outLeft = sizeof decoded;
                if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
                    outPtr == reinterpret_cast<char*>(decoded + 1))
                    ch = decoded[0];
            }
            (*table)[static_cast<size_t>(b)] = ch;
        }
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
        return *tables.emplace(codePage, std::move(table)).first->second;
    }

    std::map<int, iconv_t> m_converters;
};

// One HYPERLINK instruction: the address and its switches.
void ParseHyperlink(const std::string& instruction, CRichTextField& field) {
    // Field instructions reach this point with the RTF escapes already removed, so a switch
    // written as \\l in the rich text is \l here. For example HYPERLINK "page.htm" \l "top" sets
    // url to page.htm and anchor to top.
    size_t p = 0;
    auto skipBlanks = [&] {
        while (p < instruction.size() && (instruction[p] == ' ' || instruction[p] == '\t'))
            ++p;
    };
    // Takes the next word, quoted or not, and moves p past it. At the end of the instruction it
    // gives an empty string.
    auto word = [&]() {
        skipBlanks();
        std::string value;
        if (p < instruction.size() && instruction[p] == '"') {
            ++p;
            while (p < instruction.size() && instruction[p] != '"') {
                // Inside quotes a doubled backslash stands for one.
                if (instruction[p] == '\\' && p + 1 < instruction.size() &&
                    (instruction[p + 1] == '\\' || instruction[p + 1] == '"'))
                    ++p;
                value += instruction[p++];
            }
            // Steps over the closing quote. Without one p ends up one past the size, so the checks
            // on p must compare with < or >= and not with equality.
            ++p;
        } else {
            while (p < instruction.size() && instruction[p] != ' ' && instruction[p] != '\t')
                value += instruction[p++];
        }
        return value;
    };
    skipBlanks();
    std::string name = word();
    // Fields of other kinds leave url and anchor empty, and \fldrslt then treats their result as
    // plain text.
    if (strcasecmp(name.c_str(), "HYPERLINK") != 0)
        return;
    while (true) {
        skipBlanks();
        if (p >= instruction.size())
            break;
        if (instruction[p] == '\\' && p + 1 < instruction.size()) {
            char sw = instruction[p + 1];
            p += 2;
            switch (sw) {
            case 'l':
                field.anchor = word().c_str();
                break;
            case 'o':
                field.title = word().c_str();
                break;
            case 't': {
                std::string target = word();
                // Any target but _blank sets the flag to false, also after an earlier \n.
                field.newWindow = target == "_blank";
                break;
            }
            case 'n':
                field.newWindow = TRUE;
                break;
            default: // \m (an image map) and switches of other fields say nothing about the target
                break;
            }
            continue;
        }
        std::string url = word();
        // The first word that belongs to no switch is the address; later ones are read past.
        if (field.url.IsEmpty())
            field.url = url.c_str();
    }
}

// One pass over the rich text, writing into the document as it goes. An object serves one text:
// the stack, tables and pending fields are not reset for another Run.
class Parser {
public:
    Parser(std::string_view rtf, CRichTextDocument& document) : m_rtf(rtf), m_doc(document) {}

    void Run() {
        m_states.reserve(64);
        size_t p = 0;
        // The text starts with its opening brace.
        while (p < m_rtf.size() && m_rtf[p] != '{')
            ++p;
        while (p < m_rtf.size()) {
            char c = m_rtf[p];
            if (c == '{') {
                ++p;
                FlushBytes();
                m_skipCount = 0;
                m_ignorable = false;
                OpenGroup();
            } else if (c == '}') {
                ++p;
                FlushBytes();
                m_skipCount = 0;
                m_ignorable = false;
                m_destinationPending = false;
                // The outermost group has closed; whatever follows it is not part of the text.
                if (!CloseGroup())
                    break;
            } else if (c == '\\') {
                p = ControlWord(p + 1);
            } else if (c == '\r' || c == '\n') {
                // Bare line ends in the source only wrap it. Paragraph breaks come from \par and
                // its like, or from a backslash before the line end.
                ++p;
            } else {
                ++p;
                m_destinationPending = false;
                m_ignorable = false;
                if (m_skippedGroups > 0 || m_states.empty())
                    continue;
                if (m_skipCount > 0) {
                    --m_skipCount;
                    continue;
                }
                if (c == '\t')
                    Char(U'\t');
                else if (static_cast<unsigned char>(c) >= 0x20)
                    Byte(static_cast<unsigned char>(c));
            }
        }
        // When the text breaks off before its last brace, the stack is still filled, and these two
        // calls save the last bytes and give the open paragraph its format. After a regular end
        // both do nothing.
        FlushBytes();
        EndParagraph();
    }

private:
    GroupState& State() { return m_states.back(); }

    void OpenGroup() {
        // Past the depth limit groups are only counted, so their closing braces still pair up and
        // reading goes on at the right level. Once one group is skipped, the groups inside it must
        // be counted too.
        if (m_skippedGroups > 0 || static_cast<int>(m_states.size()) >= CRTFReader::kMaxDepth) {
            ++m_skippedGroups;
            return;
        }
        // The outermost group starts from the defaults and leaves m_destinationPending unset, so
        // \rtf is not looked up as a destination.
        if (m_states.empty()) {
            m_states.emplace_back();
            return;
        }
        m_states.push_back(m_states.back());
        m_destinationPending = true;
    }

    // FALSE when the text's outermost group has closed.
    bool CloseGroup() {
        if (m_skippedGroups > 0) {
            --m_skippedGroups;
            return true;
        }
        if (m_states.empty())
            return false;
        // The last paragraph may have no \par. It must be ended before the pop, because
        // EndParagraph takes its format from the top state.
        if (m_states.size() == 1)
            EndParagraph();
        GroupState closed = m_states.back();
        m_states.pop_back();
        // Saves a last font entry that has no semicolon after its name.
        if (closed.dest == Dest::FontTable && !m_fontName.empty())
            EndFontEntry();
        // Groups inside the instruction inherit its destination, so it is complete only when the
        // group around the closed one is something else. Parsing sooner would cut an instruction
        // that is spread over several groups.
        if (closed.dest == Dest::FieldInst && (m_states.empty() || m_states.back().dest != Dest::FieldInst)) {
            if (closed.field >= 0)
                ParseHyperlink(m_instruction, m_pendingFields[static_cast<size_t>(closed.field)]);
            m_instruction.clear();
        }
        // In the same way the result ends when the parent carries another linkField. With start 10
        // and the text "home", end is 14, one past the last character; an empty result adds no
        // field.
        if (closed.linkField >= 0 && (m_states.empty() || m_states.back().linkField != closed.linkField)) {
            CRichTextField& field = m_pendingFields[static_cast<size_t>(closed.linkField)];
            field.end = m_doc.GetLength();
            if (field.end > field.start)
                m_doc.AddField(field);
        }
        return !m_states.empty();
    }

    size_t ControlWord(size_t p) {
        if (p >= m_rtf.size())
            return p;
        char c = m_rtf[p];
        if (!IsLetter(c))
            return ControlSymbol(p);
        size_t start = p;
        while (p < m_rtf.size() && IsLetter(m_rtf[p]))
            ++p;
        // All the letters are consumed, but the name is cut to 32. The names looked for here are
        // shorter, so a cut name matches none of them.
        std::string_view word = m_rtf.substr(start, std::min<size_t>(p - start, 32));
        bool hasParam = false;
        bool negative = false;
        long long value = 0;
        // A minus sign belongs to the parameter only when a digit follows; otherwise it stays in
        // the text.
        if (p < m_rtf.size() && m_rtf[p] == '-' && p + 1 < m_rtf.size() && IsDigit(m_rtf[p + 1])) {
            negative = true;
            ++p;
        }
        while (p < m_rtf.size() && IsDigit(m_rtf[p])) {
            hasParam = true;
            // Digits past the limit are consumed but no longer added, so a very long number cannot
            // overflow; the limit itself is applied below.
            if (value <= kMaxControlParam)
                value = value * 10 + (m_rtf[p] - '0');
            ++p;
        }
        if (p < m_rtf.size() && m_rtf[p] == ' ')
            ++p;
        int param = static_cast<int>(std::min<long long>(value, kMaxControlParam)) * (negative ? -1 : 1);
        // Handled before Word, so the bytes are jumped over in skipped groups as well; braces or
        // backslashes among them would otherwise upset the nesting. The jump stops at the end of
        // the text.
        if (word == "bin" && hasParam) {
            // Raw bytes follow; they are never text.
            size_t count = param > 0 ? static_cast<size_t>(param) : 0;
            return std::min(m_rtf.size(), p + count);
        }
        Word(word, hasParam, param);
        return p;
    }

    size_t ControlSymbol(size_t p) {
        char c = m_rtf[p++];
        if (c == '\'') {
            int high = p < m_rtf.size() ? HexValue(m_rtf[p]) : -1;
            int low = p + 1 < m_rtf.size() ? HexValue(m_rtf[p + 1]) : -1;
            // Without two hex digits there is no byte; a valid first digit is dropped and reading
            // goes on at the character that failed.
            if (high < 0 || low < 0)
                return std::min(m_rtf.size(), p + (high >= 0 ? 1 : 0));
            p += 2;
            m_destinationPending = false;
            if (m_skippedGroups > 0 || m_states.empty())
                return p;
            if (m_skipCount > 0) {
                --m_skipCount;
                return p;
            }
            Byte(static_cast<unsigned char>(high * 16 + low));
            return p;
        }
        if (c == '*') {
            // Leaves m_destinationPending set, because the destination word is still to come.
            m_ignorable = true;
            return p;
        }
        if (m_skippedGroups > 0 || m_states.empty())
            return p;
        // An escaped character counts as one fallback character, like a plain one.
        if (m_skipCount > 0) {
            --m_skipCount;
            return p;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Byte(static_cast<unsigned char>(c));
            break;
        case '~':
            Char(U'\u00A0');
            break;
        case '_':
            Char(U'\u2011');
            break;
        case '\r':
        case '\n':
            // A backslash before a line end means the same as \par.
            Break(true);
            break;
        case '\t':
            Char(U'\t');
            break;
        default:
            // \- (an optional hyphen), \: and \| show nothing.
            break;
        }
        m_destinationPending = false;
        return p;
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexValue(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    void SetDest(Dest dest) { State().dest = dest; }

    // Destinations: control words that say what a group holds.
    bool Destination(std::string_view word) {
        static const std::string_view skipped[] = {
            "stylesheet",
            "info",
            "pict",
            "object",
            "header",
            "headerl",
            "headerr",
            "headerf",
            "footer",
            "footerl",
            "footerr",
            "footerf",
            "footnote",
            "annotation",
            "atnid",
            "atnauthor",
            "xe",
            "tc",
            "txe",
            "rxe",
            "listtable",
            "listoverridetable",
            "revtbl",
            "rsidtbl",
            "pn",
            "shp",
            "shpinst",
            "nonshppict",
            "do",
            "private",
            "userprops",
            "docvar",
            "filetbl",
            "xmlnstbl",
            "mmathPr",
            "pgdsctbl",
            "template",
            "comment",
            "doccomm",
            "title",
            "subject",
            "author",
            "operator",
            "keywords",
            "company",
            "category",
            "manager",
            "hlinkbase",
            "objdata",
            "result",
            "buptim",
            "creatim",
            "printim",
            "revtim",
            "pntxta",
            "pntxtb",
            "fldrslt_",
            "themedata",
            "colorschememapping",
            "latentstyles",
            "datastore",
            "generator",
            "bkmkstart",
            "bkmkend",
            "aftnsep",
            "ftnsep",
            "ftnsepc",
            "aftnsepc",
            "aftncn",
            "ftncn",
            "listpicture",
            "blipuid",
            "panose",
            "falt",
            "fchars",
            "lchars",
            "pgptbl",
            "protusertbl",
            "wgrffmtfilter",
            "ts",
            "tsrowd",
            "defchp",
            "defpap",
            "passwordhash",
        };
        // Returns true when the word has been dealt with and Word must not go on to read it as
        // formatting. The destinations that fill tables or fields come first; the names in the
        // list above just switch the group to Skip.
        if (word == "fonttbl") {
            SetDest(Dest::FontTable);
            return true;
        }
        if (word == "colortbl") {
            SetDest(Dest::ColorTable);
            // Colours are numbered by their place in the table, so a second table starts from zero
            // again.
            m_colors.clear();
            m_colorDefined = false;
            m_red = m_green = m_blue = 0;
            return true;
        }
        if (word == "fldinst") {
            // A field inside a skipped group must not bring its text back into the document.
            if (State().dest == Dest::Skip)
                return true;
            SetDest(Dest::FieldInst);
            m_instruction.clear();
            return true;
        }
        if (word == "fldrslt") {
            if (State().dest == Dest::Skip)
                return true;
            SetDest(Dest::Text);
            // The field number came down from the \field group, which holds both instruction and
            // result. By now the instruction has been parsed; if it gave neither address nor
            // anchor, the result is ordinary text.
            int field = State().field;
            if (field >= 0) {
                CRichTextField& pending = m_pendingFields[static_cast<size_t>(field)];
                if (!pending.url.IsEmpty() || !pending.anchor.IsEmpty()) {
                    pending.start = m_doc.GetLength();
                    State().linkField = field;
                }
            }
            return true;
        }
        if (word == "field") {
            // Groups refer to the field by index, not by pointer, since nested fields can make the
            // vector grow and move.
            m_pendingFields.emplace_back();
            State().field = static_cast<int>(m_pendingFields.size()) - 1;
            return true;
        }
        if (word == "upr") {
            State().uprParent = State().dest;
            SetDest(Dest::UnicodePair);
            return true;
        }
        if (word == "ud") {
            // The Unicode half of a pair: read as its surroundings are.
            GroupState* outer = m_states.size() >= 2 ? &m_states[m_states.size() - 2] : nullptr;
            if (outer && outer->dest == Dest::UnicodePair)
                SetDest(outer->uprParent);
            return true;
        }
        if (word == "listtext" || word == "pntext")
            return true; // the marker of a list item stays in the text
        for (std::string_view name : skipped) {
            if (word == name) {
                SetDest(Dest::Skip);
                return true;
            }
        }
        return false;
    }

    void Word(std::string_view word, bool hasParam, int param) {
        if (m_skippedGroups > 0 || m_states.empty())
            return;
        // Both flags hold for a single word, so they are taken and cleared before any return. A
        // destination name later in the group has no special meaning.
        const bool first = m_destinationPending;
        const bool ignorable = m_ignorable;
        m_destinationPending = false;
        m_ignorable = false;
        if (first && Destination(word))
            return;
        if (ignorable && first) {
            // An optional destination this reader does not know.
            SetDest(Dest::Skip);
            return;
        }
        if (State().dest == Dest::Skip || State().dest == Dest::UnicodePair)
            return;
        if (m_skipCount > 0 && word != "u") {
            --m_skipCount;
            return;
        }
        GroupState& s = State();
        if (s.dest == Dest::FontTable) {
            FontWord(word, hasParam, param);
            return;
        }
        if (s.dest == Dest::ColorTable) {
            // A missing parameter arrives as 0 and larger values are held to 255, so RGB gets a
            // byte for each part.
            int level = std::clamp(param, 0, 255);
            if (word == "red")
                m_red = level, m_colorDefined = true;
            else if (word == "green")
                m_green = level, m_colorDefined = true;
            else if (word == "blue")
                m_blue = level, m_colorDefined = true;
            return;
        }
        // A switch word turns its property on when it has no parameter or a nonzero one: \b and
        // \b1 set bold, \b0 clears it.
        auto on = [&] { return !hasParam || param != 0; };
        if (word == "u" && hasParam) {
            // The parameter is a signed 16-bit number: -10179 + 65536 = 55357, which is 0xD83D. A
            // value too large ends as 0xFFFF and becomes a replacement character; one too small
            // ends as 0, which Char drops.
            int value = param;
            if (value < 0)
                value += 65536;
            value = std::clamp(value, 0, 0xFFFF);
            // The two noncharacters of the plane are no text either.
            UnicodeChar(value >= 0xFFFE ? kReplacement : static_cast<char32_t>(value));
            m_skipCount = s.uc;
            return;
        }
        if (word == "uc") {
            s.uc = std::clamp(hasParam ? param : 1, 0, 16);
            return;
        }
        // A table row ends like a paragraph and its cells are set apart by tabs, so a table comes
        // out as lines of tabbed text.
        if (word == "par" || word == "sect" || word == "page" || word == "row") {
            Break(true);
            return;
        }
        if (word == "line") {
            // Writes the line break but records no paragraph, so the text on both sides shares one
            // paragraph format.
            Break(false);
            return;
        }
        if (word == "tab" || word == "cell" || word == "nestcell") {
            Char(U'\t');
            return;
        }
        static const std::pair<std::string_view, char32_t> named[] = {
            {"emdash", U'\u2014'},    {"endash", U'\u2013'},  {"emspace", U'\u2003'},
            {"enspace", U'\u2002'},   {"qmspace", U'\u2005'}, {"bullet", U'\u2022'},
            {"lquote", U'\u2018'},    {"rquote", U'\u2019'},  {"ldblquote", U'\u201C'},
            {"rdblquote", U'\u201D'}, {"zwj", U'\u200D'},     {"zwnj", U'\u200C'},
            {"ltrmark", U'\u200E'},   {"rtlmark", U'\u200F'},
        };
        for (const auto& [name, ch] : named) {
            if (word == name) {
                Char(ch);
                return;
            }
        }
        // Formatting: the bytes gathered so far belong to the format before it.
        FlushBytes();
        if (word == "b")
            SetEffect(CFE_BOLD, on());
        else if (word == "i")
            SetEffect(CFE_ITALIC, on());
        else if (word == "v")
            s.hidden = on();
        else if (word == "ulnone")
            SetEffect(CFE_UNDERLINE, false);
        else if (word.substr(0, 2) == "ul" && word != "ulc")
            SetEffect(CFE_UNDERLINE, on());
        else if (word == "plain") {
            // \plain resets the character properties and leaves alignment and indents alone; \pard
            // does the reverse.
            s.font = m_defaultFont;
            s.halfPoints = 24;
            s.color = 0;
            s.effects = 0;
            s.hidden = false;
        } else if (word == "f" && hasParam)
            s.font = param;
        else if (word == "fs" && hasParam)
            s.halfPoints = std::clamp(param, 1, kMaxHalfPoints);
        else if (word == "cf" && hasParam)
            s.color = std::max(param, 0);
        else if (word == "pard") {
            s.alignment = PFA_LEFT;
            s.leftIndent = s.rightIndent = s.firstIndent = 0;
        } else if (word == "ql")
            s.alignment = PFA_LEFT;
        else if (word == "qc")
            s.alignment = PFA_CENTER;
        else if (word == "qr")
            s.alignment = PFA_RIGHT;
        else if (word == "qj" || word == "qd")
            s.alignment = PFA_JUSTIFY;
        else if ((word == "li" || word == "lin") && hasParam)
            s.leftIndent = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
        else if ((word == "ri" || word == "rin") && hasParam)
            s.rightIndent = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
        else if (word == "fi" && hasParam)
            s.firstIndent = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
        else if (word == "deff" && hasParam)
            m_defaultFont = param;
        else if (word == "ansicpg" && hasParam && param > 0)
            m_codePage = param;
        else if (word == "mac")
            m_codePage = 10000;
        else if (word == "pc")
            m_codePage = 437;
        else if (word == "pca")
            m_codePage = 850;
    }

    // \f starts a new entry and saves the one before it if that lacked a semicolon. Charset and
    // page are cleared so that they do not pass from one font to the next.
    void FontWord(std::string_view word, bool hasParam, int param) {
        if (word == "f" && hasParam) {
            if (!m_fontName.empty())
                EndFontEntry();
            m_fontNumber = param;
            m_fontCharset = 0;
            m_fontCodePage = 0;
        } else if (word == "fcharset" && hasParam) {
            m_fontCharset = param;
        } else if (word == "cpg" && hasParam) {
            m_fontCodePage = param;
        }
    }

    void EndFontEntry() {
        FontEntry entry;
        entry.charset = m_fontCharset;
        entry.codePage = m_fontCodePage;
        // A page named by \cpg wins over the charset. The name was gathered as raw bytes so that a
        // double-byte name can be decoded whole.
        int page = m_fontCodePage > 0 ? m_fontCodePage : CodePageOfCharset(m_fontCharset, m_codePage);
        std::u32string name;
        m_decoder.Decode(page, m_fontName, name);
        std::string utf8;
        for (char32_t ch : name)
            AppendUtf8(utf8, ch);
        CString face(utf8);
        face.Trim();
        entry.name = face;
        m_fonts[m_fontNumber] = entry;
        m_fontName.clear();
    }

    void SetEffect(DWORD bit, bool set) {
        if (set)
            State().effects |= bit;
        else
            State().effects &= ~bit;
    }

    // The order is the font's own page, then the page of its charset, then the document's page.
    int TextCodePage() {
        const FontEntry* font = FontOf(State().font);
        if (!font)
            return m_codePage;
        if (font->codePage > 0)
            return font->codePage;
        return CodePageOfCharset(font->charset, m_codePage);
    }

    // A number missing from the table gives the default font, and null if that is missing too.
    const FontEntry* FontOf(int number) {
        auto found = m_fonts.find(number);
        if (found == m_fonts.end())
            found = m_fonts.find(m_defaultFont);
        return found == m_fonts.end() ? nullptr : &found->second;
    }

    // A byte of text in the current code page; bytes are gathered so double-byte pages decode whole.
    void Byte(unsigned char b) {
        Dest dest = State().dest;
        if (dest == Dest::FontTable) {
            if (b == ';')
                EndFontEntry();
            else
                m_fontName += static_cast<char>(b);
            return;
        }
        if (dest == Dest::ColorTable) {
            if (b == ';') {
                // An entry without red, green or blue means the automatic colour. The table
                // ;\red255\green0\blue0; therefore gives automatic at 0 and red at 1.
                m_colors.push_back(m_colorDefined ? RGB(m_red, m_green, m_blue) : CLR_AUTO);
                m_colorDefined = false;
                m_red = m_green = m_blue = 0;
            }
            return;
        }
        if (dest != Dest::Text && dest != Dest::FieldInst)
            return;
        int page = TextCodePage();
        // The gathered bytes share one page, so a byte of another page sends them out first.
        if (!m_bytes.empty() && page != m_bytesCodePage)
            FlushBytes();
        // ASCII can go straight on only when nothing waits before it, or the order would change.
        // In a double-byte page even a low byte may be the second half of a character, as 0x5C is
        // in 0x83 0x5C of page 932.
        if (m_bytes.empty() && b < 0x80 && !IsDoubleByte(page)) {
            Char(b);
            return;
        }
        m_bytesCodePage = page;
        m_bytes += static_cast<char>(b);
    }

    void FlushBytes() {
        if (m_bytes.empty())
            return;
        std::u32string decoded;
        m_decoder.Decode(m_bytesCodePage, m_bytes, decoded);
        // Cleared before the loop, because Char calls back into this method whenever bytes are
        // waiting.
        m_bytes.clear();
        for (char32_t ch : decoded)
            Char(ch);
    }

    void UnicodeChar(char32_t ch) {
        FlushBytes();
        if (ch >= 0xD800 && ch <= 0xDBFF) {
            m_highSurrogate = ch;
            return;
        }
        if (ch >= 0xDC00 && ch <= 0xDFFF) {
            if (m_highSurrogate) {
                char32_t high = m_highSurrogate;
                // Cleared before Char is called, which would take it for a half without a pair.
                m_highSurrogate = 0;
                // The halves 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                Char(0x10000 + ((high - 0xD800) << 10) + (ch - 0xDC00));
            } else {
                Char(kReplacement);
            }
            return;
        }
        Char(ch);
    }

    void Char(char32_t ch) {
        if (m_highSurrogate) {
            // A high surrogate without its pair.
            m_highSurrogate = 0;
            Char(kReplacement);
        }
        GroupState& s = State();
        // Tested before hidden, so an instruction that is formatted as hidden text is still read.
        if (s.dest == Dest::FieldInst) {
            AppendUtf8(m_instruction, ch);
            return;
        }
        if (s.dest != Dest::Text || s.hidden)
            return;
        if (ch < 0x20 && ch != U'\t')
            return; // lone line breaks and other control characters are not text
        if (!m_bytes.empty())
            FlushBytes();
        AppendChar(ch);
    }

    // Builds the full format from the current state for each character. The underline forced on
    // link text matters beyond its looks: the conversion to HTML makes an A tag from text on a
    // link range that is underlined.
    void AppendChar(char32_t ch) {
        const GroupState& s = State();
        CHARFORMAT cf;
        cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_CHARSET;
        cf.dwEffects = s.effects;
        // A link's text is shown underlined.
        if (s.linkField >= 0)
            cf.dwEffects |= CFE_UNDERLINE;
        // Heights are in twips, 20 to a point, so 24 half points give 240.
        cf.yHeight = s.halfPoints * 10;
        // Index 0, an index past the table and an automatic entry all leave the colour that
        // CHARFORMAT starts with.
        if (s.color > 0 && s.color < static_cast<int>(m_colors.size()) &&
            m_colors[static_cast<size_t>(s.color)] != CLR_AUTO)
            cf.crTextColor = m_colors[static_cast<size_t>(s.color)];
        if (const FontEntry* font = FontOf(s.font)) {
            cf.SetFaceName(font->name);
            cf.bCharSet = static_cast<BYTE>(std::clamp(font->charset, 0, 255));
        }
        m_doc.AppendChar(ch, cf);
        m_paragraphOpen = true;
    }

    void Break(bool paragraph) {
        FlushBytes();
        if (State().dest != Dest::Text || State().hidden)
            return;
        // Goes to AppendChar directly, because Char drops control characters. The break takes two
        // positions and is part of the paragraph it ends.
        AppendChar(U'\r');
        AppendChar(U'\n');
        if (paragraph)
            EndParagraph();
    }

    // Takes the format in force at the end of the paragraph, so a \qc anywhere before the \par
    // centres all of it. With nothing written since the last paragraph it does nothing.
    void EndParagraph() {
        if (!m_paragraphOpen || m_states.empty())
            return;
        const GroupState& s = State();
        PARAFORMAT pf;
        pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT;
        pf.wAlignment = static_cast<WORD>(s.alignment);
        // The first line stands at the left indent plus the first-line indent; the others at the left
        // indent.
        pf.dxStartIndent = s.leftIndent + s.firstIndent;
        // For \li720\fi-360 the start is 720 - 360 = 360 and the offset 360: the first line stands
        // at 360 and the others at 720.
        pf.dxOffset = -s.firstIndent;
        pf.dxRightIndent = s.rightIndent;
        m_doc.EndParagraph(pf);
        m_paragraphOpen = false;
    }

    // Lies outside the 24 bits of an RGB value, so no colour of the table can be mistaken for it.
    static constexpr COLORREF CLR_AUTO = 0xFFFFFFFF;

    std::string_view m_rtf;
    CRichTextDocument& m_doc;
    std::vector<GroupState> m_states;
    int m_skippedGroups = 0;
    // Set by an opening brace and cleared by the first control word or character after it.
    bool m_destinationPending = false;
    bool m_ignorable = false;
    int m_skipCount = 0;
    char32_t m_highSurrogate = 0;
    // Whether characters have been written since the last paragraph end.
    bool m_paragraphOpen = false;

    int m_codePage = kDefaultCodePage;
    int m_defaultFont = 0;
    std::unordered_map<int, FontEntry> m_fonts;
    std::string m_fontName;
    int m_fontNumber = -1;
    int m_fontCharset = 0;
    int m_fontCodePage = 0;

    std::vector<COLORREF> m_colors;
    bool m_colorDefined = false;
    int m_red = 0, m_green = 0, m_blue = 0;

    std::string m_bytes;
    int m_bytesCodePage = kDefaultCodePage;
    CodePageDecoder m_decoder;

    // Filled in over several groups; a field reaches the document only when its result closes with
    // text in it.
    std::vector<CRichTextField> m_pendingFields;
    std::string m_instruction;
};

} // namespace

// Paragraph ends are exclusive and grow, so a binary search finds the first one beyond pos: with
// ends 4 and 9, position 4 belongs to the second paragraph. Positions after the last end get a
// plain left-aligned format.
const PARAFORMAT& CRichTextDocument::GetParaFormat(int pos) const {
    static const PARAFORMAT plain = [] {
        PARAFORMAT pf;
        pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT;
        pf.wAlignment = PFA_LEFT;
        return pf;
    }();
    auto found = std::upper_bound(m_paragraphs.begin(), m_paragraphs.end(), pos,
                                  [](int p, const Paragraph& paragraph) { return p < paragraph.end; });
    return found == m_paragraphs.end() ? plain : found->format;
}

void CRichTextDocument::AppendChar(char32_t ch, const CHARFORMAT& cf) {
    // Formats are shared by runs of equal characters, compared with the last one only. Characters
    // formatted A, A, B, A store three formats and the indexes 0, 0, 1, 2.
    if (m_formats.empty() || std::memcmp(&m_formats.back(), &cf, sizeof cf) != 0)
        m_formats.push_back(cf);
    m_text.push_back(ch);
    m_charFormats.push_back(static_cast<unsigned>(m_formats.size() - 1));
}

void CRichTextDocument::EndParagraph(const PARAFORMAT& pf) {
    // Stores the length so far as the end, so the paragraph's characters must be appended before
    // this call.
    m_paragraphs.push_back({GetLength(), pf});
}

CString CRichTextDocument::GetText() const {
    std::string text;
    text.reserve(m_text.size());
    for (char32_t ch : m_text)
        AppendUtf8(text, ch);
    return CString(std::move(text));
}

BOOL CRTFReader::Read(std::string_view rtf, CRichTextDocument& document) {
    // Cleared before the check, so a refused text leaves an empty document and not the previous
    // one.
    document = CRichTextDocument();
    m_strLastError.Empty();
    size_t start = rtf.find_first_not_of(" \t\r\n");
    // Just the opening is tested. Whatever is damaged further on is read as far as it goes, and
    // the result is still TRUE.
    if (start == std::string_view::npos || rtf.substr(start, 5) != "{\\rtf") {
        m_strLastError = "The text is not in Rich Text Format.";
        return FALSE;
    }
    Parser(rtf.substr(start), document).Run();
    return TRUE;
}
