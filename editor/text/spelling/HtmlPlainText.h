#pragma once
// The plain words of an HTML text and the way back: every byte of the plain form remembers the bytes
// of the HTML it came from, so a word can be replaced in the HTML without touching the markup around
// or inside it. Markup, comments, scripts and styles give no words; block tags end a line; entities
// are decoded; a byte that is not UTF-8 becomes U+FFFD, which is never part of a word.

#include <cstddef>
#include <string>
#include <vector>

class CHtmlPlainText {
public:
    CHtmlPlainText() = default;
    explicit CHtmlPlainText(std::string html) { SetHtml(std::move(html)); }

    void SetHtml(std::string html);
    const std::string& GetHtml() const { return m_html; }
    const std::string& GetPlain() const { return m_plain; }
    // The plain bytes before the offset without the line breaks that tags stand for: the text as the
    // document's text nodes hold it, which is where the text's editor searches.
    std::string GetNodeText(size_t plainEnd) const;

    struct Edit {
        size_t start = 0;
        size_t length = 0;
        std::string text;
    };
    // The HTML with the plain range [start, start + length) replaced by the text (escaped). Markup
    // inside the range stays; the new text takes the place of the range's first character.
    std::string ReplacePlain(size_t start, size_t length, const std::string& text) const;
    // The same for several ranges at once, in order and not overlapping: one pass over the HTML.
    std::string ReplacePlain(const std::vector<Edit>& edits) const;

    // Characters with a special meaning in HTML as entities.
    static std::string Escape(const std::string& text);

private:
    struct Source {
        size_t pos; // first HTML byte this plain byte came from
        size_t len; // HTML bytes it came from; 0 for a line break that a tag stands for
    };
    void Emit(const std::string& bytes, size_t pos, size_t len);

    std::string m_html;
    std::string m_plain;
    std::vector<Source> m_source; // one for each byte of m_plain
};
