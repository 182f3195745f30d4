// Feeds arbitrary bytes to what the text editor reads from outside: clipboard and dropped data in each
// format (HTML with its header, an address, rich text, plain text), the addresses made absolute against a
// source, an imported HTML file cut to its body and shown one tag per line, a link tag read back and
// written again, and Search / Replace over the text. Any outcome but text is a fault.
#include "editor/model/page/HyperLink.h"
#include "editor/text/HtmlSourceText.h"
#include "editor/text/LinkMarkup.h"
#include "editor/text/SearchReplace.h"
#include "editor/text/TextClipboard.h"
#include "editor/text/base/RTFControl.h"

#include "platform/core/UserPrompts.h"

#include <cstdint>
#include <string>

namespace {
class CText : public ISearchTarget {
public:
    explicit CText(std::u32string text) : m_text(std::move(text)) {}
    std::u32string GetSearchText() override { return m_text; }
    void GetSelection(int& start, int& end) override { start = end = 0; }
    void SelectFound(int, int) override {}
    int ReplaceRange(int start, int end, const CString& replacement) override {
        const std::u32string chars = ToChars(replacement);
        m_text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), chars);
        return static_cast<int>(chars.size());
    }
    std::u32string m_text;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const uint8_t mode = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const CString text = ClipboardBytesToText(bytes);
    static CScriptedPrompts prompts;
    static CScopedPrompts scope(&prompts);
    prompts.Clear();
    switch (mode % 5) {
    case 0: {
        const auto format = static_cast<ClipboardTextFormat>((mode >> 3) % 5);
        auto convert = [](const CString& rtf) {
            CRTFControl control;
            control.m_strRTF = rtf;
            CString html;
            control.ConvertToHTML(html);
            return html;
        };
        ClipboardDataToHTML(
            format, text, [&] { return text; }, convert, mode & 8);
        break;
    }
    case 1: {
        const int cut = text.Find('\n');
        CString html = cut < 0 ? text : text.Mid(cut + 1);
        MakeURLsAbsolute(cut < 0 ? CString("http://h/d/p") : text.Left(cut), html);
        break;
    }
    case 2:
        FormatHTMLSource(ExtractBodyContent(ImportedBytesToText(bytes)));
        break;
    case 3: {
        CHyperLink link(text.c_str(), nullptr);
        MakeLinkHTML(link, text, text, mode & 8);
        break;
    }
    default: {
        // The first line is the search, the second the replacement, the rest the text.
        const int first = text.Find('\n');
        const int second = first < 0 ? -1 : text.Find('\n', first + 1);
        if (second < 0)
            break;
        CText target(ToChars(text.Mid(second + 1)));
        CSearchReplace search(target);
        search.SetFind(text.Left(first));
        search.SetReplace(text.Mid(first + 1, second - first - 1));
        search.SetMatchCase(mode & 8);
        search.FindNext();
        search.Replace();
        search.ReplaceAll();
        break;
    }
    }
    return 0;
}
