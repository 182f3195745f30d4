#pragma once
// The text editor's exchange of HTML with the clipboard and with dropped data, as text: the "HTML Format"
// block it writes, and what each format it reads becomes as HTML. The clipboard itself is the window
// layer's (CTextControl); everything here is plain string work.

#include "platform/core/CString.h"

#include <functional>
#include <string>

// The formats read, in their order of preference.
enum class ClipboardTextFormat { None, Html, Url, RichText, PlainText };

// The "HTML Format" block for an HTML text: the header with the three end offsets (174 plus the text's
// length in bytes), the text, and four zero bytes.
std::string MakeHTMLFormatBlock(const CString& html);

// The text of clipboard data up to its first zero byte.
CString ClipboardBytesToText(const std::string& bytes);

// The HTML that data of the format becomes. richText answers the rich text of the same source, taken
// instead of HTML made by an Office program; convertRichText turns rich text into HTML (empty when it
// cannot). sourceUrlForAll: relative addresses are made absolute for every format (a dropped data object),
// else only for HTML from the clipboard.
CString ClipboardDataToHTML(ClipboardTextFormat format, const CString& data,
                            const std::function<CString()>& richText,
                            const std::function<CString(const CString&)>& convertRichText,
                            bool sourceUrlForAll = false);

// Single paragraph breaks of rich text become line breaks, a doubled one one paragraph break.
CString RichTextBreaksToLines(CString rtf);

// Relative "src=" and "href=" addresses in html become absolute against the source page's address.
void MakeURLsAbsolute(const CString& source, CString& html);

// Plain text as HTML: the markup characters escaped, each line break a <BR>.
CString PlainTextToHTML(const CString& text);
