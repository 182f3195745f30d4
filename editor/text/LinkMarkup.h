#pragma once
// How a link or an anchor is written into a text's HTML: the A tag from the link's kind and fields, and
// the HTML that replaces the selection when the link is inserted. Every attribute value is escaped, so
// nothing a user types in a link ends its attribute or its tag.

#include "platform/core/CString.h"

class CHyperLink;

// The opening A tag for the link, closed with ">".
CString MakeLinkTag(const CHyperLink& link);

// The HTML that replaces the selection: the tag around the link text, with blanks at either end kept
// outside the link. linkText is the selection's HTML (empty when nothing was selected: the link's name,
// or its address, stands in); followingHTML is the HTML of the selection with one more character, which
// tells whether the selection ends a paragraph. centred: nothing was selected and no word was at the
// caret, so the anchor stands centred on a line of its own.
CString MakeLinkHTML(const CHyperLink& link, CString linkText, const CString& followingHTML, bool centred);

// A value as it stands between double quotes in a tag.
CString EscapeAttribute(const CString& value);
