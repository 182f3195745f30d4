/*
 * Writes a page's HTML to a text stream, indented by two spaces for each nesting level. A block's
 * start tag is written before the shared level rises and its end tag after the level falls, so the
 * calls must nest in pairs. Open anchors are counted as well, and an end without an open anchor
 * writes nothing. Separate escape functions serve attributes, element text, URLs and script
 * strings, since each has its own special characters. The creation date is worked out here too, on
 * the US Pacific clock and without the C library's time zone or locale.
 */
#include "editor/model/html/HtmlWriter.h"

#include "editor/model/page/HTMLColor.h"
#include "editor/res/StringIds.h"
#include "editor/text/base/TextBuffer.h"
#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringTable.h"
#include "platform/core/Utf8.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Pages are written one at a time on one thread, so the level and the anchor count need no lock.
int s_nHtmlIndent = 0;
int s_nOpenAnchors = 0;

constexpr UINT kReplacementChar = 0xFFFD;

bool IsCharacter(UINT ch) {
    return ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
}

void AppendReference(std::string& out, UINT ch) {
    out += "&#";
    out += std::to_string(ch);
    out += ';';
}

// True lets the escape functions return the text as it is. Without the cast, bytes from 0x80 could
// compare as negative and pass for ASCII.
bool IsPlainAscii(const char* text, const char* special) {
    for (const char* p = text; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
        for (const char* s = special; *s; ++s)
            if (*p == *s)
                return false;
    }
    return true;
}

// Characters above 127 and the given ASCII characters as numeric references, the rest unchanged.
CString EscapeWithReferences(const char* text, const char* special) {
    if (!text)
        return {};
    if (IsPlainAscii(text, special))
        return text;
    std::string out;
    const char* p = text;
    const char* end = text + std::char_traits<char>::length(text);
    while (p < end) {
        UINT ch = NextUtf8CodePoint(p, end);
        bool isSpecial = false;
        for (const char* s = special; *s; ++s)
            isSpecial = isSpecial || ch == static_cast<unsigned char>(*s);
        if (ch >= 0x80 || isSpecial)
            AppendReference(out, ch);
        else
            out += static_cast<char>(ch);
    }
    return CString(std::move(out));
}

void WriteNumberAttribute(CTextOutStream& out, const char* name, int value) {
    out << ' ' << name << '=' << value;
}

// A value the program made: written as it comes.
void WriteQuotedAttribute(CTextOutStream& out, const char* name, const char* value) {
    out << ' ' << name << "=\"" << value << '"';
}

// A value that comes from the user: escaped so it cannot end the attribute.
void WriteUserAttribute(CTextOutStream& out, const char* name, const char* value) {
    out << ' ' << name << "=\"" << EscapeHtmlAttribute(value) << '"';
}

// Code 0 leaves the attribute out, so the browser's default alignment applies.
void WriteAlignAttribute(CTextOutStream& out, const char* name, int code) {
    if (code != 0)
        WriteQuotedAttribute(out, name, GetAlignName(code));
}

void WriteStartIndent(CTextOutStream& out) {
    WriteHtmlIndent(out);
    IncHtmlIndent();
}

void WriteEndIndent(CTextOutStream& out) {
    DecHtmlIndent();
    WriteHtmlIndent(out);
}

// Goes on to open the HTML element too, so a caller must not add its own WriteHtmlStart.
void WriteDocType(CTextOutStream& out, const char* dtd) {
    WriteHtmlIndent(out);
    out << "<!DOCTYPE HTML PUBLIC \"" << dtd << "\">";
    WriteHtmlStart(out);
}

// Leaves the tag open for WriteImgTail, so the rollover form can put its handlers between the two.
// Null strings and sizes of 0 are left out, but BORDER is written even at 0, since browsers may
// frame a linked picture without it.
void WriteImgAttributes(CTextOutStream& out, const char* src, const char* style, const char* cssClass,
                        int width, int height, int border) {
    out << "<IMG";
    if (src)
        WriteUserAttribute(out, "SRC", src);
    if (style)
        WriteQuotedAttribute(out, "STYLE", style);
    if (cssClass)
        WriteQuotedAttribute(out, "CLASS", cssClass);
    if (width > 0)
        WriteNumberAttribute(out, "WIDTH", width);
    if (height > 0)
        WriteNumberAttribute(out, "HEIGHT", height);
    WriteNumberAttribute(out, "BORDER", border);
}

void WriteImgTail(CTextOutStream& out, const char* alt, const char* mapName, const char* extra) {
    if (alt)
        WriteUserAttribute(out, "ALT", alt);
    if (mapName)
        out << " USEMAP=\"#" << EscapeHtmlAttribute(mapName) << '"';
    if (extra)
        out << ' ' << extra;
    out << '>';
}

// The handler is a script in single quotes holding a string in double quotes, so the parts must
// have gone through EscapeScriptInAttribute. Name go, base img/go, state A and suffix .gif give
// onmouseover='go.src="img/goA.gif"'.
void WriteRolloverHandler(CTextOutStream& out, const char* event, const CString& name, const CString& base,
                          const char* state, const CString& suffix) {
    WriteNewLines(out, 1);
    WriteHtmlIndent(out);
    out << ' ' << event << "='" << name << ".src=\"" << base << state << suffix << "\"'";
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at its very end.
    year -= month <= 2;
    // Rounds down for negative years too, which keeps yoe within 0 to 399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = static_cast<int>(year - era * 400);
    // Day of the year with 1 March as 0. The 153 days of five months from March give the month
    // starts: April (1) starts at (153 + 2) / 5 = 31.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 1 March of year 0 and 1970-01-01.
    // For 2024-03-10: 5 * 146097 + 8775 - 719468 = 19792.
    return era * 146097 + doe - 719468;
}

// 0 = Sunday.
int WeekdayOf(long long days) {
    // 1970-01-01 was a Thursday, hence the 4. Earlier days can leave a negative remainder, which
    // is moved back into range. Day 19792 gives 19796 % 7 = 0, a Sunday.
    int weekday = static_cast<int>((days + 4) % 7);
    return weekday < 0 ? weekday + 7 : weekday;
}

// The day of the month of the nth Sunday (n > 0), or of the last Sunday (n = 0).
int SundayOfMonth(int year, int month, int n) {
    if (n > 0) {
        int first = WeekdayOf(DaysFromCivil(year, month, 1));
        // The % 7 keeps a month that starts on a Sunday at day 1 and not 8. March 2024 starts on a
        // Friday (5), so its second Sunday is 1 + 2 + 7 = 10.
        return 1 + (7 - first) % 7 + 7 * (n - 1);
    }
    int nextMonthYear = month == 12 ? year + 1 : year;
    int nextMonth = month == 12 ? 1 : month + 1;
    // The day before the next month's first is this month's last, whatever its length. October
    // 2006 ends on a Tuesday (2), so its last Sunday is 31 - 2 = 29.
    long long last = DaysFromCivil(nextMonthYear, nextMonth, 1) - 1;
    return static_cast<int>(last - WeekdayOf(last) - DaysFromCivil(year, month, 1)) + 1;
}

// Daylight saving time on the US Pacific clock, by the federal rules of the year.
bool IsPacificDaylightTime(long long utcSeconds, int standardYear) {
    int startMonth, startDay, endMonth, endDay;
    // The newest rule comes first, since each test checks only the lower bound.
    if (standardYear >= 2007) {
        startMonth = 3, startDay = SundayOfMonth(standardYear, 3, 2);
        endMonth = 11, endDay = SundayOfMonth(standardYear, 11, 1);
    } else if (standardYear >= 1987) {
        startMonth = 4, startDay = SundayOfMonth(standardYear, 4, 1);
        endMonth = 10, endDay = SundayOfMonth(standardYear, 10, 0);
    } else {
        startMonth = 4, startDay = SundayOfMonth(standardYear, 4, 0);
        endMonth = 10, endDay = SundayOfMonth(standardYear, 10, 0);
    }
    // 02:00 standard time (10:00 UTC) to 02:00 daylight time (09:00 UTC).
    long long start = DaysFromCivil(standardYear, startMonth, startDay) * 86400 + 10 * 3600;
    long long end = DaysFromCivil(standardYear, endMonth, endDay) * 86400 + 9 * 3600;
    // The end is left out: at exactly 09:00 UTC the clock has already gone back to standard time.
    return utcSeconds >= start && utcSeconds < end;
}

struct CivilTime {
    int year, month, day, hour, minute, second, weekday;
};

CivilTime ToCivil(long long seconds) {
    // Rounds down, so rest stays within 0 to 86399: second -1 is day -1 with 86399 left, 23:59:59
    // on 1969-12-31.
    long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    long long rest = seconds - days * 86400;
    CivilTime t{};
    t.weekday = WeekdayOf(days);
    long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes out the leap days so far before dividing, or the last days of a year would count as
    // the next one. Day 8775 of the era gives 8769 / 365 = 24.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The month with March as 0; 10 and 11 are January and February, for which the year is raised
    // by one below.
    const long long mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

// The time-format conventions of the C library for the fields the date uses, with English names
// whatever the locale.
CString FormatTime(const char* format, const CivilTime& t) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    CString out;
    for (const char* p = format; *p; ++p) {
        // A percent sign at the very end has no field letter after it and is copied as it is.
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        CString field;
        switch (*++p) {
        case 'a':
            field = kDays[t.weekday];
            break;
        case 'b':
            field = kMonths[t.month - 1];
            break;
        case 'd':
            field.Format("%02d", t.day);
            break;
        case 'Y':
            field.Format("%d", t.year);
            break;
        case 'H':
            field.Format("%02d", t.hour);
            break;
        case 'M':
            field.Format("%02d", t.minute);
            break;
        case 'S':
            field.Format("%02d", t.second);
            break;
        case '%':
            field = "%";
            break;
        default:
            field = CString('%') + *p;
            break;
        }
        out += field;
    }
    return out;
}

} // namespace

int SetHtmlIndent(int level) {
    return s_nHtmlIndent = level;
}
int GetHtmlIndent() {
    return s_nHtmlIndent;
}
int IncHtmlIndent() {
    return ++s_nHtmlIndent;
}

// Stops at 0, so an end writer called without its start cannot make the level negative.
int DecHtmlIndent() {
    if (s_nHtmlIndent > 0)
        --s_nHtmlIndent;
    return s_nHtmlIndent;
}

// Both counters outlive a page, so this keeps blocks or anchors left open in one page from
// affecting the next.
void ResetHtmlIndent() {
    s_nHtmlIndent = 0;
    s_nOpenAnchors = 0;
}

void WriteHtmlIndent(CTextOutStream& out) {
    if (s_nHtmlIndent > 0)
        out << std::string(static_cast<size_t>(s_nHtmlIndent) * 2, ' ');
}

void WriteNewLines(CTextOutStream& out, int count) {
    for (int i = 0; i < count; ++i)
        out << '\n';
}

void WriteTagClose(CTextOutStream& out, int count) {
    out << '>';
    WriteNewLines(out, count);
}

int SpacesToIndentLevel(int spaces) {
    return spaces / 2;
}

CString GetAlignName(int code) {
    switch (code) {
    case HTML_ALIGN_TOP:
        return "TOP";
    case HTML_ALIGN_LEFT:
        return "LEFT";
    case HTML_ALIGN_CENTER:
        return "CENTER";
    case HTML_ALIGN_RIGHT:
        return "RIGHT";
    default:
        return {};
    }
}

// An empty text writes only the line break, so blank lines carry no trailing spaces.
void WriteHtmlLine(CTextOutStream& out, const CString& text) {
    if (!text.IsEmpty()) {
        WriteHtmlIndent(out);
        out << text;
    }
    WriteNewLines(out, 1);
}

void WriteTextBuffer(CTextOutStream& out, CTextBuffer& buffer) {
    buffer.Rewind();
    CString line;
    while (buffer.GetNextLine(line))
        WriteHtmlLine(out, line);
}

// The text goes out unescaped, so it must be HTML already. An empty one writes nothing, not even a
// line break.
void WriteHtmlText(CTextOutStream& out, const CString& text) {
    if (text.IsEmpty())
        return;
    CTextBuffer buffer;
    if (!buffer.SetText(text))
        AfxThrowMemoryException();
    WriteTextBuffer(out, buffer);
}

// The file is loaded before anything is written, so one that cannot be loaded throws and leaves
// the output as it was.
void WriteHtmlFile(CTextOutStream& out, const char* path) {
    CTextBuffer buffer;
    if (!buffer.LoadFile(path))
        AfxThrowFileException(CFileException::generic, -1, path);
    WriteTextBuffer(out, buffer);
}

// Moves p past the character it returns, and the callers' loops end only because of that. At the
// end of the text it returns U+FFFD and leaves p alone.
UINT NextUtf8CodePoint(const char*& p, const char* end) {
    if (p >= end)
        return kReplacementChar;
    size_t at = 0;
    const char32_t ch = NextUtf8Char(std::string_view(p, static_cast<size_t>(end - p)), at);
    p += at;
    return ch;
}

void WriteHtmlChar(CTextOutStream& out, UINT ch) {
    if (!IsCharacter(ch))
        ch = kReplacementChar;
    if (ch == '"' || ch == '&' || ch == '<' || ch == '>' || ch >= 0x80) {
        CString reference;
        reference.Format("%s%u%s", "&#", ch, ";");
        out << reference;
    } else {
        out << static_cast<char>(ch);
    }
}

// A plain char argument is promoted to int and lands here, so where char is signed a byte from
// 0x80 becomes U+FFFD. UTF-8 text belongs in WriteHtmlChars.
void WriteHtmlChar(CTextOutStream& out, int ch) {
    WriteHtmlChar(out, ch < 0 ? kReplacementChar : static_cast<UINT>(ch));
}

void WriteHtmlChars(CTextOutStream& out, const CString& text) {
    const char* p = text.c_str();
    const char* end = p + text.GetLength();
    while (p < end)
        WriteHtmlChar(out, NextUtf8CodePoint(p, end));
}

// For values in double quotes only, as a single quote passes unchanged. Escape just once: a second
// pass turns the & of each reference into a reference again.
CString EscapeHtmlAttribute(const char* value) {
    return EscapeWithReferences(value, "\"&");
}

// Leaves quotes as they are, so the result suits element content but not an attribute value.
CString EscapeHtmlText(const char* text) {
    return EscapeWithReferences(text, "<>&");
}

// Works byte by byte and keeps bytes above 127 as they are, where EscapeHtmlText and
// EscapeHtmlAttribute write numeric references.
std::string EscapeMarkupChars(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The browser decodes the attribute before it runs the script, so the script escape comes first
// and the references go on top: it's becomes it\'s and then it\&#39;s. In the other order the
// script would see a bare quote ending its string.
CString EscapeScriptInAttribute(const char* text) {
    CString script = EscapeScriptString(text);
    std::string out;
    for (char ch : script.str()) {
        if (ch == '\'')
            out += "&#39;";
        else if (ch == '"')
            out += "&#34;";
        else if (ch == '&')
            out += "&amp;";
        else
            out += ch;
    }
    return CString(std::move(out));
}

// Slashes and colons stay, so a whole path can be passed. The percent sign is encoded too, so a
// name that is encoded already would turn %20 into %2520. An & stays and still needs
// EscapeHtmlAttribute.
CString EncodeUrlName(const char* name) {
    if (!name)
        return {};
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char* p = name; *p; ++p) {
        const auto ch = static_cast<unsigned char>(*p);
        // What would end the path or change its meaning; bytes beyond ASCII as they are stored, so a
        // name that is not UTF-8 still finds its file.
        if (ch <= ' ' || ch >= 0x7F || std::strchr("\"#%<>?[\\]^`{|}'", ch)) {
            out += '%';
            out += kHex[ch >> 4];
            out += kHex[ch & 15];
        } else {
            out += static_cast<char>(ch);
        }
    }
    return CString(std::move(out));
}

CString EscapeScriptString(const char* text) {
    if (!text)
        return {};
    // This list must name the same ASCII characters as the switch below; one missing here could be
    // returned unescaped.
    if (IsPlainAscii(text, "\\\"'<\r\n"))
        return text;
    std::string out;
    const char* p = text;
    const char* end = text + std::char_traits<char>::length(text);
    auto appendUnit = [&out](UINT unit) {
        char hex[12];
        std::snprintf(hex, sizeof hex, "\\u%04X", unit);
        out += hex;
    };
    while (p < end) {
        UINT ch = NextUtf8CodePoint(p, end);
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\'':
            out += "\\'";
            break;
        case '<':
            // Keeps an end tag inside the string from closing the script element early.
            out += "\\x3C";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (ch < 0x80) {
                out += static_cast<char>(ch);
            } else if (ch < 0x10000) {
                appendUnit(ch);
            } else {
                // Script escapes of this form hold 16 bits, so characters above FFFF become a
                // surrogate pair: U+1F600 leaves F600, which gives D83D and DE00.
                appendUnit(0xD800 + ((ch - 0x10000) >> 10));
                appendUnit(0xDC00 + ((ch - 0x10000) & 0x3FF));
            }
        }
    }
    return CString(std::move(out));
}

void WriteHtml32DocType(CTextOutStream& out) {
    WriteDocType(out, "-//W3C//DTD HTML 3.2//EN");
}
void WriteHtml401DocType(CTextOutStream& out) {
    WriteDocType(out, "-//W3C//DTD HTML 4.01 Transitional//EN");
}
void WriteFramesetDocType(CTextOutStream& out) {
    WriteDocType(out, "-//W3C//DTD HTML 4.0 Frameset//EN");
}

void WriteHtmlStart(CTextOutStream& out) {
    WriteNewLines(out, 2);
    WriteStartIndent(out);
    out << "<HTML>";
    WriteNewLines(out, 2);
}

// Resets the level where the other end writers lower it by one, so the tag stands at the margin
// whatever was left open.
void WriteHtmlEnd(CTextOutStream& out) {
    ResetHtmlIndent();
    out << "</HTML>";
    WriteNewLines(out, 1);
}

void WriteHeadStart(CTextOutStream& out) {
    WriteStartIndent(out);
    out << "<HEAD>";
    WriteNewLines(out, 2);
}

void WriteHeadEnd(CTextOutStream& out) {
    WriteEndIndent(out);
    out << "</HEAD>";
    WriteNewLines(out, 2);
}

void WriteTitle(CTextOutStream& out, const char* title) {
    if (!title || !*title)
        return;
    WriteHtmlIndent(out);
    out << "<TITLE>" << EscapeHtmlText(title) << "</TITLE>";
    WriteNewLines(out, 2);
}

void WriteMeta(CTextOutStream& out, const char* name, const char* content) {
    if (!name || !*name || !content || !*content)
        return;
    WriteHtmlIndent(out);
    out << "<META NAME=\"" << name << "\" CONTENT=\"" << EscapeHtmlAttribute(content) << "\">";
    WriteNewLines(out, 1);
}

// Spacing and padding are written even at 0, because browsers put in their own when they are
// missing. A width of 0 lets the table size itself.
void WriteTableStart(CTextOutStream& out, int border, int cellSpacing, int cellPadding, int width,
                     const CHTMLColor* background, BOOL center) {
    WriteStartIndent(out);
    out << "<TABLE";
    WriteNumberAttribute(out, "BORDER", border);
    if (center)
        WriteQuotedAttribute(out, "ALIGN", "CENTER");
    WriteNumberAttribute(out, "CELLSPACING", cellSpacing);
    WriteNumberAttribute(out, "CELLPADDING", cellPadding);
    if (width > 0)
        WriteNumberAttribute(out, "WIDTH", width);
    if (background)
        WriteQuotedAttribute(out, "BGCOLOR", background->GetHtmlName());
    WriteTagClose(out, 2);
}

void WriteTableEnd(CTextOutStream& out) {
    WriteEndIndent(out);
    out << "</TABLE>";
    WriteNewLines(out, 2);
}

void WriteTrStart(CTextOutStream& out, int vertAlign, int horzAlign, int height) {
    WriteStartIndent(out);
    out << "<TR";
    WriteAlignAttribute(out, "VALIGN", vertAlign);
    WriteAlignAttribute(out, "ALIGN", horzAlign);
    if (height > 0)
        WriteNumberAttribute(out, "HEIGHT", height);
    WriteTagClose(out, 1);
}

void WriteTrEnd(CTextOutStream& out) {
    WriteEndIndent(out);
    out << "</TR>";
    WriteNewLines(out, 2);
}

// Spans of 1 are the HTML default and are left out, as are sizes and alignment codes of 0.
void WriteTdStart(CTextOutStream& out, BOOL noWrap, int vertAlign, int horzAlign, int width, int height,
                  int colSpan, int rowSpan) {
    WriteStartIndent(out);
    out << "<TD";
    if (noWrap)
        out << " NOWRAP";
    WriteAlignAttribute(out, "VALIGN", vertAlign);
    WriteAlignAttribute(out, "ALIGN", horzAlign);
    if (width > 0)
        WriteNumberAttribute(out, "WIDTH", width);
    if (height > 0)
        WriteNumberAttribute(out, "HEIGHT", height);
    if (colSpan > 1)
        WriteNumberAttribute(out, "COLSPAN", colSpan);
    if (rowSpan > 1)
        WriteNumberAttribute(out, "ROWSPAN", rowSpan);
    WriteTagClose(out, 1);
}

void WriteTdEnd(CTextOutStream& out) {
    WriteEndIndent(out);
    out << "</TD>";
    WriteNewLines(out, 1);
}

void WriteDivStart(CTextOutStream& out, const char* id, const char* cssClass, const char* style,
                   const char* extra) {
    WriteStartIndent(out);
    out << "<DIV";
    if (id)
        WriteUserAttribute(out, "ID", id);
    if (cssClass)
        WriteQuotedAttribute(out, "CLASS", cssClass);
    if (style)
        WriteQuotedAttribute(out, "STYLE", style);
    if (extra)
        out << ' ' << extra;
    WriteTagClose(out, 1);
}

void WriteDivEnd(CTextOutStream& out) {
    WriteEndIndent(out);
    out << "</DIV>";
    WriteNewLines(out, 1);
}

// Opens two levels: the tag and an HTML comment that hides the script from browsers that do not
// know the element. From level 1, the script's own lines stand at level 3.
void WriteScriptStart(CTextOutStream& out, CString language) {
    WriteStartIndent(out);
    out << "<SCRIPT LANGUAGE=\"" << language << "\">";
    WriteNewLines(out, 1);
    WriteStartIndent(out);
    out << "<!--";
    WriteNewLines(out, 1);
}

// The slashes make the end of the HTML comment a comment of the script too; without them it could
// be read as code.
void WriteScriptEnd(CTextOutStream& out) {
    WriteEndIndent(out);
    out << "//-->";
    WriteNewLines(out, 1);
    WriteEndIndent(out);
    out << "</SCRIPT>";
    WriteNewLines(out, 2);
}

void WriteStyleStart(CTextOutStream& out, CString type) {
    WriteStartIndent(out);
    out << "<STYLE TYPE=\"" << type << "\">";
    WriteNewLines(out, 1);
    WriteStartIndent(out);
    out << "<!--";
    WriteNewLines(out, 1);
}

// No slashes here, since CSS skips the HTML comment marks and has no line comments.
void WriteStyleEnd(CTextOutStream& out) {
    WriteEndIndent(out);
    out << "-->";
    WriteNewLines(out, 1);
    WriteEndIndent(out);
    out << "</STYLE>";
    WriteNewLines(out, 2);
}

void WriteAppletStart(CTextOutStream& out, const char* codeBase, const char* code, const char* name,
                      int width, int height, const char* archive) {
    WriteStartIndent(out);
    out << "<APPLET";
    if (codeBase)
        WriteUserAttribute(out, "CODEBASE", codeBase);
    if (code)
        WriteUserAttribute(out, "CODE", code);
    if (name)
        WriteUserAttribute(out, "NAME", name);
    if (width > 0)
        WriteNumberAttribute(out, "WIDTH", width);
    if (height > 0)
        WriteNumberAttribute(out, "HEIGHT", height);
    if (archive)
        WriteUserAttribute(out, "ARCHIVE", archive);
    WriteTagClose(out, 1);
}

void WriteAppletEnd(CTextOutStream& out) {
    WriteEndIndent(out);
    out << "</APPLET>";
    WriteNewLines(out, 2);
}

// An empty value drops the whole parameter, so the applet cannot tell it from one that was not
// given.
void WriteParam(CTextOutStream& out, CString name, CString value) {
    if (name.IsEmpty() || value.IsEmpty())
        return;
    WriteHtmlIndent(out);
    out << "<PARAM NAME=\"" << EscapeHtmlAttribute(name) << "\" VALUE=\"" << EscapeHtmlAttribute(value)
        << "\">";
    WriteNewLines(out, 1);
}

// Adds no indent or line break, since white space in running text could show as a gap.
void WriteSpanStart(CTextOutStream& out, const char* cssClass, const char* style) {
    out << "<SPAN";
    if (cssClass)
        WriteQuotedAttribute(out, "CLASS", cssClass);
    if (style)
        WriteQuotedAttribute(out, "STYLE", style);
    out << '>';
}

void WriteSpanEnd(CTextOutStream& out) {
    out << "</SPAN>";
}

void WriteImgTag(CTextOutStream& out, const char* src, const char* style, const char* cssClass, int width,
                 int height, int border, const char* alt, const char* mapName, const char* extra) {
    WriteImgAttributes(out, src, style, cssClass, width, height, border);
    WriteImgTail(out, alt, mapName, extra);
}

// Takes the same arguments as WriteRolloverImgTag, so a caller can use either; the last five have
// no effect here.
void WriteImgTagEx(CTextOutStream& out, const char* src, const char* style, const char* cssClass, int width,
                   int height, int border, const char* alt, const char* mapName, const char* extra,
                   const char* /*imageName*/, const char* /*baseName*/, const char* /*normalSuffix*/,
                   const char* /*overSuffix*/, const char* /*downSuffix*/) {
    WriteImgTag(out, src, style, cssClass, width, height, border, alt, mapName, extra);
}

void WriteRolloverImgTag(CTextOutStream& out, const char* src, const char* style, const char* cssClass,
                         int width, int height, int border, const char* alt, const char* mapName,
                         const char* extra, const char* imageName, const char* baseName,
                         const char* normalSuffix, const char* overSuffix, const char* downSuffix) {
    WriteImgAttributes(out, src, style, cssClass, width, height, border);
    if (imageName) {
        WriteUserAttribute(out, "NAME", imageName);
        CString name = EscapeScriptInAttribute(imageName);
        CString base = EscapeScriptInAttribute(baseName);
        CString normal = EscapeScriptInAttribute(normalSuffix);
        CString over = EscapeScriptInAttribute(overSuffix);
        CString down = EscapeScriptInAttribute(downSuffix);
        WriteRolloverHandler(out, "onmouseover", name, base, "A", over);
        WriteRolloverHandler(out, "onmousedown", name, base, "B", down);
        WriteRolloverHandler(out, "onmouseout", name, base, "", normal);
        // Goes back to the "over" picture and not the normal one, as the pointer is still on it
        // after the release.
        WriteRolloverHandler(out, "onmouseup", name, base, "A", over);
    }
    WriteImgTail(out, alt, mapName, extra);
}

void WriteSpacerImg(CTextOutStream& out, int width, int height) {
    WriteImgTag(out, LoadStringById(IDS_SPACER_GIF), nullptr, nullptr, width, height, 0, nullptr, nullptr,
                nullptr);
}

void WriteBr(CTextOutStream& out) {
    out << "<BR>";
    WriteNewLines(out, 1);
}

// The text in rawAttributes must begin with its own space, while extra gets one here. Pass the
// same ownLine to WriteAnchorEnd, or the indent level drifts by one. In running text use FALSE, as
// the line breaks could show as gaps.
void WriteAnchorStart(CTextOutStream& out, BOOL ownLine, const char* href, const char* rawAttributes,
                      const char* name, const char* extra, const char* title) {
    if (ownLine)
        WriteStartIndent(out);
    out << "<A class=a";
    if (href)
        WriteUserAttribute(out, "HREF", href);
    if (rawAttributes)
        out << rawAttributes;
    if (name)
        WriteUserAttribute(out, "NAME", name);
    if (extra)
        out << ' ' << extra;
    if (title)
        WriteUserAttribute(out, "TITLE", title);
    out << '>';
    ++s_nOpenAnchors;
    if (ownLine)
        WriteNewLines(out, 1);
}

// With no anchor open, neither the output nor the indent level changes, so a surplus call has no
// effect.
void WriteAnchorEnd(CTextOutStream& out, BOOL ownLine) {
    if (s_nOpenAnchors <= 0)
        return;
    --s_nOpenAnchors;
    if (ownLine) {
        WriteEndIndent(out);
        out << "</A>";
        WriteNewLines(out, 1);
    } else {
        out << "</A>";
    }
}

int GetOpenAnchorCount() {
    return s_nOpenAnchors;
}

// Unlike in WriteAnchorStart, extra must bring its own leading space. A null href gives an empty
// HREF.
void WriteAreaTag(CTextOutStream& out, const char* shape, const char* coords, const char* href,
                  const char* extra) {
    WriteHtmlIndent(out);
    out << "<AREA SHAPE=\"" << shape << '"';
    WriteQuotedAttribute(out, "COORDS", coords);
    WriteUserAttribute(out, "HREF", href);
    if (extra)
        out << extra;
    WriteTagClose(out, 1);
}

void WriteLinkStyles(CTextOutStream& out, const CHTMLColor& link, const CHTMLColor& visited,
                     const CHTMLColor& hover, BOOL linkUnderline, BOOL visitedUnderline,
                     BOOL hoverUnderline) {
    WriteStyleStart(out, "text/css");
    // One more level for the rules; it must be taken back before WriteStyleEnd, which lowers only
    // the two that WriteStyleStart raised.
    IncHtmlIndent();
    struct State {
        const char* format;
        const CHTMLColor& color;
        BOOL underline;
    };
    // The order counts: the selectors weigh the same and the last match wins, so hover must follow
    // visited to show on visited links. Each format takes the decoration first, then the colour.
    const State states[] = {
        {"a:link { text-decoration:%s; color: %s;}", link, linkUnderline},
        {"a:visited { text-decoration:%s; color: %s;}", visited, visitedUnderline},
        {"a:hover { text-decoration:%s; color: %s;}", hover, hoverUnderline},
    };
    for (const State& state : states) {
        CString line;
        line.Format(state.format, state.underline ? "underline" : "none", state.color.GetHtmlName().c_str());
        WriteHtmlIndent(out);
        out << line;
        WriteNewLines(out, 1);
    }
    DecHtmlIndent();
    WriteStyleEnd(out);
    // Leaves the next line indented already for what the caller writes there.
    WriteHtmlIndent(out);
}

CString FormatCreationDate() {
    long long utc = GetClock().NowMilliseconds();
    utc = utc >= 0 ? utc / 1000 : (utc - 999) / 1000;
    // The year is needed before daylight time is known, so it is read on standard time. Both clock
    // changes lie far from New Year, so the result is the same either way.
    int standardYear = ToCivil(utc - 8 * 3600).year;
    bool daylight = IsPacificDaylightTime(utc, standardYear);
    CString format = LoadStringById(IDS_CREATION_DATE_FORMAT);
    if (daylight)
        format.Replace("PST", "PDT");
    // Shifts the seconds by the offset and splits them as if they were UTC: 19:00 UTC on 1 July
    // 2024 becomes 12:00.
    return FormatTime(format, ToCivil(utc - (daylight ? 7 : 8) * 3600));
}
