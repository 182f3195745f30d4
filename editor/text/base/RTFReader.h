#pragma once
// Reads rich text (RTF) into the characters it shows, each with its character format, and its paragraphs,
// each with its paragraph format, the way an editing control holds a pasted rich text: a paragraph or
// line break is CR LF, a tab is a tab, and every other control character is left out.
//
// What it reads: groups and their formatting scopes, the font and colour tables, bold, italic,
// underline, face, size and colour, alignment and indents, Unicode escapes (\u with its fallback count
// \uc), bytes (\'hh and 8-bit text) in the code page of the font's character set or of the document, the
// named special characters, list markers, and HYPERLINK fields (their results become link ranges and are
// shown underlined). Pictures, objects, headers, footers, notes and the document's tables of styles,
// lists and information are left out. Damaged input is read as far as it goes: a missing closing brace
// ends the text, a closing brace too many ends it where it stands, numbers are kept within bounds and
// groups nested deeper than kMaxDepth are skipped whole.

#include "editor/text/base/CharFormat.h"
#include "platform/core/CString.h"

#include <string>
#include <string_view>
#include <vector>

// A HYPERLINK field: the characters of its result and where it leads.
struct CRichTextField {
    int start = 0; // first character of the result
    int end = 0;   // the character after it
    CString url;
    CString anchor; // \l: a place in the target (or in this page when there is no address)
    CString title;  // \o: the screen tip
    BOOL newWindow = FALSE;
};

// The characters of a rich text and their formats.
class CRichTextDocument {
public:
    int GetLength() const { return static_cast<int>(m_text.size()); }
    char32_t GetChar(int pos) const { return m_text[static_cast<size_t>(pos)]; }
    const CHARFORMAT& GetCharFormat(int pos) const {
        return m_formats[m_charFormats[static_cast<size_t>(pos)]];
    }
    // The format of the paragraph that holds the character (the paragraph ends after its CR LF).
    const PARAFORMAT& GetParaFormat(int pos) const;
    const std::vector<CRichTextField>& GetFields() const { return m_fields; }
    // The text as UTF-8.
    CString GetText() const;

    // Building, for the reader: a character with its format, the end of a paragraph after the last
    // character, and a field.
    void AppendChar(char32_t ch, const CHARFORMAT& cf);
    void EndParagraph(const PARAFORMAT& pf);
    void AddField(const CRichTextField& field) { m_fields.push_back(field); }

private:
    std::u32string m_text;
    std::vector<unsigned> m_charFormats;
    std::vector<CHARFORMAT> m_formats;
    struct Paragraph {
        int end;
        PARAFORMAT format;
    };
    std::vector<Paragraph> m_paragraphs;
    std::vector<CRichTextField> m_fields;
};

class CRTFReader {
public:
    static constexpr int kMaxDepth = 100000;

    // FALSE, with the reason in GetLastError and an empty document, when the text is no rich text at all.
    BOOL Read(std::string_view rtf, CRichTextDocument& document);
    const CString& GetLastError() const { return m_strLastError; }

private:
    CString m_strLastError;
};
