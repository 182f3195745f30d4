#pragma once
// Text offered by the clipboard or a drop, in the formats a new text object takes: HTML, an address, rich
// text and plain text. The clipboard layer fills it from the toolkit's data objects; the text layer turns
// it into the HTML a text object loads.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct CTextTransferData {
    CString m_strHTML; // the HTML format, with or without the clipboard's header
    CString m_strURL;  // an address
    CString m_strRTF;  // rich text
    CString m_strText; // plain text, lines ending in CR LF or LF
    BOOL m_bHasHTML = FALSE;
    BOOL m_bHasURL = FALSE;
    BOOL m_bHasRTF = FALSE;
    BOOL m_bHasText = FALSE;
};

// TRUE when the data offers plain text, HTML or rich text.
BOOL IsTextDataAvailable(const CTextTransferData& data);

// The data as HTML for a text object, from the first format it offers of HTML, address, rich text and
// plain text. HTML made by an office program is taken from its rich text instead, here and only here:
// a stored text never depends on what the clipboard holds later. Plain text and addresses are escaped,
// so they stay text. Empty when nothing usable is offered.
CString GetTransferHTML(const CTextTransferData& data);

// Insert Special Characters: the characters a character map put on the clipboard as plain text (UTF-8),
// in the face its rich text names (the face after the first "\fcharset" of the font table), as
// "<FONT face=...>" around one numeric reference per character. Empty when either text is missing or
// the rich text names no face.
CString SpecialCharactersHTML(const CString& rtf, const CString& text);
