#pragma once
// The HTML editor's text rules apart from its window: the formatted form the page view's HTML source is
// shown in (one tag per line), and what is kept of an imported page.

#include "platform/core/CString.h"

#include <string>

// One tag per line: a line break after every ">" and before every "<", no empty lines, none at either
// end.
CString FormatHTMLSource(const CString& text);

// The content of the first BODY without the DIV elements wrapped around all of it. A text without a BODY
// keeps its whole length; the tags are found regardless of letter case and line breaks.
CString ExtractBodyContent(const CString& text);

// Bytes read from a file as text: UTF-8 when they are, else each byte one Latin-1 character, so nothing
// is lost. Reading stops at the first zero byte.
CString ImportedBytesToText(const std::string& bytes);
