/*
 * Translates between a CTextFormatState and the text the editing layer exchanges.
 * MakeFormatChangeScript writes the attributes a record asks for as a script object literal;
 * ReadFormatAnswer and GetFormatAnswer take the layer's JSON apart with the small ReadJson
 * functions. Those readers share FindTopLevelValue, which scans the text afresh for each key, so
 * no parsed form is kept and the order of calls does not matter. An attribute state is 1 for set,
 * 0 for not set, 2 for mixed and -1 for one that does not apply.
 */
#include "editor/text/TextFormatScript.h"

#include "editor/res/CommandIds.h"

#include "platform/core/Utf8.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Far beyond any size a text is given.
constexpr double kMaxPoints = 4000;

// One row for each id that GetFormatStepText can name. An id without a row gives the empty string,
// so a new step id needs a row here.
struct StepText {
    UINT id;
    const char* text;
};
constexpr StepText kStepTexts[] = {
    {IDS_UNDO_FONT_CHANGE, "Font Change"},
    {IDS_UNDO_TEXT_COLOR, "Text Color"},
    {IDS_UNDO_INDENTATION_CHANGE, "Indentation Change"},
    {IDS_UNDO_TEXT_STYLE_CHANGE, "Text Style Change"},
    {IDS_UNDO_JUSTIFICATION_CHANGE, "Justification Change"},
    {IDS_UNDO_TEXT_SIZE, "Text Size"},
    {IDS_UNDO_REMOVE_LINKS, "Remove Links"},
    {IDS_UNDO_FONT_CHANGES, "Font Changes"},
};

// What each step the layer reports is named.
struct StepAnswer {
    // The name is compared whole and with case against the first entry of the layer's "ran" list.
    // Several names may share one id, as the list, heading and indent steps do with the text style
    // change.
    const char* step;
    UINT id;
};
constexpr StepAnswer kStepAnswers[] = {
    {"color", IDS_UNDO_TEXT_COLOR},
    {"face", IDS_UNDO_FONT_CHANGE},
    {"size", IDS_UNDO_TEXT_SIZE},
    {"align", IDS_UNDO_JUSTIFICATION_CHANGE},
    {"indentKind", IDS_UNDO_INDENTATION_CHANGE},
    {"bold", IDS_UNDO_TEXT_STYLE_CHANGE},
    {"italic", IDS_UNDO_TEXT_STYLE_CHANGE},
    {"underline", IDS_UNDO_TEXT_STYLE_CHANGE},
    {"hyperlink", IDS_UNDO_REMOVE_LINKS},
    {"list", IDS_UNDO_TEXT_STYLE_CHANGE},
    {"indent", IDS_UNDO_TEXT_STYLE_CHANGE},
    {"outdent", IDS_UNDO_TEXT_STYLE_CHANGE},
    {"heading", IDS_UNDO_TEXT_STYLE_CHANGE},
};

// Read in both directions: command to value when a change is written, value to command when a
// reading comes back.
struct AlignValue {
    UINT command;
    const char* value;
};
constexpr AlignValue kAlignments[] = {
    {ID_FORMAT_ALIGN_LEFT, "left"},
    {ID_FORMAT_ALIGN_CENTER, "center"},
    {ID_FORMAT_ALIGN_RIGHT, "right"},
    {ID_FORMAT_ALIGN_FULL, "justify"},
};

// The position just after the value's key at the top level of the object, or npos.
size_t FindTopLevelValue(const std::string& json, const char* key) {
    // The quotes are part of the comparison, so the key "size" does not match inside a longer key
    // such as "fontsize" or "sizes".
    const std::string wanted = std::string("\"") + key + "\"";
    int depth = 0;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            // A key at depth 1 is compared whole; any string is skipped with its escapes.
            const size_t start = i;
            // Skipping whole strings keeps brackets and braces inside them from changing the
            // depth. A backslash takes the next character with it, so an escaped quote does not
            // end the string.
            for (++i; i < json.size() && json[i] != '"'; ++i) {
                if (json[i] == '\\')
                    ++i;
            }
            if (depth == 1 && json.compare(start, wanted.size(), wanted) == 0 &&
                i == start + wanted.size() - 1) {
                // A string counts as a key only when a colon follows. In {"face":"size","size":12}
                // the first "size" is a value followed by a comma, so the scan goes on and returns
                // the position of 12.
                size_t at = i + 1;
                while (at < json.size() && json[at] == ' ')
                    ++at;
                if (at < json.size() && json[at] == ':') {
                    ++at;
                    while (at < json.size() && json[at] == ' ')
                        ++at;
                    return at;
                }
            }
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return std::string::npos;
}

// Reads the string that starts at the quote; the position after it goes to end. FALSE when unclosed.
BOOL ReadStringAt(const std::string& json, size_t at, std::string& out, size_t* end) {
    // The test for the opening quote is what makes null, numbers and lists fail when a string is
    // wanted.
    if (at >= json.size() || json[at] != '"')
        return FALSE;
    out.clear();
    for (size_t i = at + 1; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            // The end position is written only on success. ReadJsonStrings relies on this, passing
            // the same variable as start and as end.
            if (end)
                *end = i + 1;
            return TRUE;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves the string unclosed.
        if (++i >= json.size())
            return FALSE;
        switch (json[i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'u': {
            // Four digits must follow the u. The step of 4 afterwards lands on the last digit, and
            // the loop's own increment moves past it.
            if (i + 4 >= json.size())
                return FALSE;
            const unsigned code =
                static_cast<unsigned>(std::strtoul(json.substr(i + 1, 4).c_str(), nullptr, 16));
            // Surrogates stand for characters a text never carries here: the replacement character.
            AppendUtf8(out, static_cast<char32_t>(code));
            i += 4;
            break;
        }
        // Covers the escaped quote, backslash and slash, which stand for themselves.
        default:
            out += json[i];
        }
    }
    return FALSE;
}

// Lets a loop over attribute bits reach the setter for each style; a bit other than these three is
// ignored.
void SetToggle(CTextFormatState& state, DWORD bit, int value) {
    switch (bit) {
    case TFS_BOLD:
        state.SetBold(value);
        break;
    case TFS_ITALIC:
        state.SetItalic(value);
        break;
    case TFS_UNDERLINE:
        state.SetUnderline(value);
        break;
    default:
        break;
    }
}

} // namespace

const char* GetFormatStepText(UINT id) {
    for (const StepText& s : kStepTexts) {
        if (s.id == id)
            return s.text;
    }
    return "";
}

// An attribute counts only when the record speaks about it (its mask) and it is set.
static int StateOf(const CTextFormatState& change, DWORD bit) {
    // Returns -1 for an attribute outside the mask, so callers can test one value instead of mask
    // and state separately.
    return (change.GetMask() & bit) ? change.GetState(bit) : -1;
}

// Any state but -1 counts, a 0 included, for either of the two list attributes.
BOOL WantsBullets(const CTextFormatState& change) {
    return StateOf(change, TFS_BULLETS) != -1 || StateOf(change, TFS_NUMBERING) != -1;
}

// The result includes its surrounding single quotes. For example, it's becomes 'it\'s', and a line
// feed becomes \x0a.
CString QuoteScriptString(const CString& text) {
    std::string out = "'";
    // The byte must be unsigned: as a signed char, each UTF-8 byte from 0x80 up would be negative,
    // fall below 0x20 and be escaped as a control character.
    for (unsigned char c : text.str()) {
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Always four characters and the closing zero, since c fits two hex digits.
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return CString(out + "'");
}

CString MakeFormatChangeScript(const CTextFormatState& change, BOOL backwards, BulletChoice bullets,
                               BOOL whole) {
    std::string out;
    // The first item opens the brace and later ones bring a comma, so an out that is still empty
    // at the end means nothing was asked for. Size 12 with bold on gives {size:12,bold:1}.
    auto add = [&out](const std::string& item) {
        out += out.empty() ? "{" : ",";
        out += item;
    };
    if (whole)
        add("whole:true");
    if (StateOf(change, TFS_COLOR) == 1) {
        // The parts are taken out singly because a COLORREF holds red in its lowest byte, while
        // the script colour starts with red: RGB(255, 0, 128) becomes '#ff0080'.
        const COLORREF c = change.GetColor();
        char hex[16];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
        add(std::string("color:'") + hex + "'");
    }
    // A mixed face or size carries no value: only a value the user chose is applied.
    if (StateOf(change, TFS_FACE) == 1 && !change.GetFaceName().IsEmpty())
        add("face:" + QuoteScriptString(change.GetFaceName()).str());
    // A size of zero or less is left out even when the state says it is set.
    if (StateOf(change, TFS_SIZE) == 1 && change.GetSize() > 0)
        add("size:" + std::to_string(change.GetSize()));
    if (StateOf(change, TFS_ALIGNMENT) == 1) {
        // Stays "left" when the record's alignment command is not in the table.
        const char* value = "left";
        for (const AlignValue& a : kAlignments) {
            if (a.command == change.GetAlignment())
                value = a.value;
        }
        add(std::string("align:'") + value + "'");
    }
    // The kind is read only when the mask covers indents, so a leftover kind in the record adds
    // nothing. Hanging and all-lines indents both ask for paragraphIndent, and backwards adds
    // "back" just for a kind in the known range.
    const int kind = (change.GetMask() & TFS_INDENT) ? change.GetIndentKind() : INDENT_UNDETERMINED;
    if (kind == INDENT_FIRST_LINE)
        add("firstIndent:true");
    else if (kind == INDENT_HANGING || kind == INDENT_ALL_LINES)
        add("paragraphIndent:true");
    if (kind >= INDENT_FIRST_LINE && kind <= INDENT_ALL_LINES && backwards)
        add("back:true");
    // The state asked for is what the text takes, so "plain text" (all three off) never turns a style on.
    static const struct {
        DWORD bit;
        const char* name;
    } kToggles[] = {{TFS_BOLD, "bold"}, {TFS_ITALIC, "italic"}, {TFS_UNDERLINE, "underline"}};
    for (const auto& t : kToggles) {
        // Only 0 and 1 are written. A mixed state (2) or an absent one (-1) leaves the style as
        // the text has it.
        const int s = StateOf(change, t.bit);
        if (s == 0 || s == 1)
            add(std::string(t.name) + ":" + std::to_string(s));
    }
    if (StateOf(change, TFS_HYPERLINK) != -1)
        add("unlink:true");
    // Indexed by BulletChoice, so the order must follow that enum. None and Cancelled come first
    // and give null, which adds no list part.
    static const char* const kShapes[] = {nullptr, nullptr, "remove", "disc", "circle", "square"};
    if (const char* shape = kShapes[static_cast<int>(bullets)])
        add(std::string("bullets:'") + shape + "'");
    if (StateOf(change, TFS_INCREASE_INDENT) != -1)
        add("indent:true");
    if (StateOf(change, TFS_DECREASE_INDENT) != -1)
        add("outdent:true");
    // The value is the direction rather than on or off: true when the step goes backwards.
    if (StateOf(change, TFS_HEADING) != -1)
        add(std::string("heading:") + (backwards ? "true" : "false"));
    return CString(out.empty() ? std::string("{}") : out + "}");
}

UINT GetFormatAnswer(const CString& layerAnswer) {
    std::vector<CString> ran;
    // A missing list, a malformed one and an empty one all answer 0, as does a single step whose
    // name is not in the table.
    if (!ReadJsonStrings(layerAnswer, "ran", ran) || ran.empty())
        return 0;
    if (ran.size() > 1)
        return IDS_UNDO_FONT_CHANGES;
    for (const StepAnswer& a : kStepAnswers) {
        if (ran[0] == a.step)
            return a.id;
    }
    return 0;
}

void ReadFormatAnswer(const CString& layerAnswer, CTextFormatState& state) {
    // Taken before any setter runs and put back at the end, so the caller's mask survives whatever
    // the setters do to it.
    const DWORD mask = state.GetMask();
    BOOL none = FALSE;
    double selLength = 0;
    if (layerAnswer.IsEmpty() || (ReadJsonBool(layerAnswer, "none", none) && none) ||
        !ReadJsonNumber(layerAnswer, "selLength", selLength))
        return;
    // A bare caret has length 0. The attributes set from this flag get 0 with a selection and -1
    // without one.
    const BOOL selection = selLength >= 1;
    double heading = -1;
    ReadJsonNumber(layerAnswer, "heading", heading);
    BOOL link = FALSE;
    ReadJsonBool(layerAnswer, "link", link);

    static const struct {
        DWORD bit;
        const char* name;
    } kToggles[] = {{TFS_BOLD, "bold"}, {TFS_ITALIC, "italic"}, {TFS_UNDERLINE, "underline"}};
    for (const auto& t : kToggles) {
        // Stays 0 when the key is missing, so an attribute the answer does not mention reads as
        // off.
        double value = 0;
        ReadJsonNumber(layerAnswer, t.name, value);
        int s = value == 1 ? 1 : value == 2 ? 2 : 0;
        // A heading is bold by itself and a link underlined: neither counts as the style.
        if ((t.bit == TFS_BOLD && heading >= 1) || (t.bit == TFS_UNDERLINE && link))
            s = 0;
        SetToggle(state, t.bit, s);
    }
    state.SetHyperlink(link && selection ? 1 : 0);
    state.SetIncreaseIndent(selection ? 0 : -1);
    state.SetDecreaseIndent(selection ? 0 : -1);
    state.SetFirstIndent(selection ? 0 : -1);
    state.SetBullets(selection ? 0 : -1);
    state.SetNumbering(selection ? 0 : -1);
    state.SetHeading(selection ? 0 : -1);

    // Stays empty when the answer has no alignment, which gives state 0. A value from the table
    // gives its command with state 1, and "mixed" gives state 2.
    CString align;
    UINT alignment = 0;
    if (ReadJsonString(layerAnswer, "align", align)) {
        for (const AlignValue& a : kAlignments) {
            if (align == a.value)
                alignment = a.command;
        }
    }
    // Paragraphs of several alignments are mixed.
    state.SetAlignment(alignment, alignment ? 1 : align == "mixed" ? 2 : 0);

    // An empty face means none is named (state 0), while a missing or null one means several
    // (state 2).
    CString face;
    if (ReadJsonString(layerAnswer, "face", face))
        state.SetFaceName(face, face.IsEmpty() ? 0 : 1);
    else
        state.SetFaceName("", 2);
    // Fractions are cut off, so 10.5 is stored as 10. A number outside 1 to kMaxPoints gives size
    // 0 with state 0, and a missing number means mixed.
    double size = 0;
    // A size no font has is no size at all.
    if (ReadJsonNumber(layerAnswer, "size", size))
        state.SetSize(size >= 1 && size <= kMaxPoints ? static_cast<int>(size) : 0,
                      size >= 1 && size <= kMaxPoints ? 1 : 0);
    else
        state.SetSize(0, 2);
    CString color;
    if (ReadJsonString(layerAnswer, "color", color) && color.GetLength() == 7 && color[0] == '#' &&
        color.str().find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        // With "#ff0080" the number is 0xFF0080; its parts 255, 0 and 128 go through RGB because a
        // COLORREF keeps them in the opposite order.
        const unsigned long rgb = std::strtoul(color.Mid(1).c_str(), nullptr, 16);
        state.SetColor(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), 1);
    } else {
        state.SetColor(0, 2);
    }
    state.SetMask(mask);
}

BOOL ReadJsonNumber(const CString& json, const char* key, double& value) {
    const std::string& text = json.str();
    const size_t at = FindTopLevelValue(text, key);
    if (at == std::string::npos || at >= text.size())
        return FALSE;
    const char c = text[at];
    // strtod alone would also take leading blanks, "inf" and "nan"; requiring a digit or a minus
    // first rules those out, and null with them.
    if (c != '-' && (c < '0' || c > '9'))
        return FALSE;
    char* end = nullptr;
    const double v = std::strtod(text.c_str() + at, &end);
    // A number too large for a double comes back as infinity and is refused. The caller's value
    // changes only on success, so a default set beforehand stands.
    if (end == text.c_str() + at || !std::isfinite(v))
        return FALSE;
    value = v;
    return TRUE;
}

CString ReadJsonStringAt(const CString& json, int at) {
    std::string out;
    // A negative position, such as a failed search gives, returns an empty text instead of
    // wrapping to a huge index.
    return at >= 0 && ReadStringAt(json.str(), static_cast<size_t>(at), out, nullptr) ? CString(out) : CString();
}

BOOL ReadJsonString(const CString& json, const char* key, CString& value) {
    const std::string& text = json.str();
    const size_t at = FindTopLevelValue(text, key);
    std::string out;
    if (at == std::string::npos || !ReadStringAt(text, at, out, nullptr))
        return FALSE;
    value = CString(out);
    return TRUE;
}

// The value is left untouched when the key is missing or holds something other than true or false.
BOOL ReadJsonBool(const CString& json, const char* key, BOOL& value) {
    const std::string& text = json.str();
    const size_t at = FindTopLevelValue(text, key);
    if (at == std::string::npos)
        return FALSE;
    if (text.compare(at, 4, "true") == 0)
        value = TRUE;
    else if (text.compare(at, 5, "false") == 0)
        value = FALSE;
    else
        return FALSE;
    return TRUE;
}

BOOL ReadJsonStrings(const CString& json, const char* key, std::vector<CString>& values) {
    const std::string& text = json.str();
    size_t at = FindTopLevelValue(text, key);
    if (at == std::string::npos || at >= text.size() || text[at] != '[')
        return FALSE;
    // From here on the caller's list is replaced. After a FALSE from a broken list it may hold the
    // items read before the break.
    values.clear();
    ++at;
    while (at < text.size()) {
        if (text[at] == ']')
            return TRUE;
        if (text[at] == ',' || text[at] == ' ') {
            ++at;
            continue;
        }
        std::string item;
        // Moves at past the closing quote. An item that is not a string, such as a number, makes
        // the whole list fail.
        if (!ReadStringAt(text, at, item, &at))
            return FALSE;
        values.emplace_back(item);
    }
    return FALSE;
}
