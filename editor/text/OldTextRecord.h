#pragma once
// Texts of the oldest page files are stored as rich text with their links as character ranges, not as
// HTML. The text object reads such a record through this one call and keeps only the HTML it gives.

#include "editor/text/base/RTFControl.h"
#include "platform/core/CString.h"

class CArchive;
class CTolvekDoc;

// Reads one of the page's link records inside the old record and keeps what an A tag needs of it.
CTextLinkTarget ReadOldRecordLink(CArchive& ar, CTolvekDoc* page);

// Reads the old rich-text record that follows the text object's first value (0, 1 or 2) and answers its
// text as HTML. CArchiveException when the record cannot be read (or converted).
CString ReadOldRichTextRecord(CArchive& ar, CTolvekDoc* page);
