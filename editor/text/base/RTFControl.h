#pragma once
// Rich text (RTF) to the HTML that text objects hold. Two callers: a text object whose page file holds a
// text record of the old rich-text kind (CRTFControl::Serialize reads it, links included), and the text
// editor when rich text is pasted or dropped (the RTF goes into m_strRTF directly).
//
// The rich text is read by our own reader (RTFReader.h) and walked one character at a time; every change
// of paragraph format, font, effects or link against the character before writes its tags. The body is
// one DIV with the first paragraph's alignment, indents and font; a later paragraph of another format is
// a DIV inside it, font changes are FONT tags, and bold, italic and underline B, I and U tags. Underlined
// text on a link range (the old record's ranges, or the HYPERLINK fields of the rich text) becomes an A
// tag. A line break is a BR; two in a row end the paragraph. Text is escaped: "<", ">" and "&" as
// entities, characters above 127 as numeric references.

#include "editor/text/base/CharFormat.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <vector>

class CRichTextDocument;

// What an A tag needs of a stored link: the values of the page's link record.
struct CTextLinkTarget {
    enum Kind { ANCHOR = 0, SITE = 1, NORMAL = 2, DOWNLOAD = 3 };
    CString m_strName;
    CString m_strTitle;
    CString m_strPageId;
    CString m_strAnchor;
    // The address as the page shows it (the link record's href in display mode).
    CString m_strHref;
    CString m_strFilePath;
    int m_nKind = NORMAL;
    BOOL m_bNewWindow = FALSE;
};

// Reads one link record of the page file from the archive (with the page's document and version).
using TextLinkReader = std::function<CTextLinkTarget(CArchive&)>;

// A range of characters with the link (or the anchor) that the old rich-text record gave it.
class CTextHyperLink : public CObject {
    DECLARE_SERIAL(CTextHyperLink)
public:
    CTextHyperLink() = default;
    ~CTextHyperLink() override;

    BOOL HasLink() const { return m_pLink && m_bLinkEnabled; }
    BOOL HasAnchor() const { return m_pAnchor != nullptr; }
    // Reads the range's record; its link records go through the reader the manager gave it.
    void Serialize(CArchive& ar) override;
    void SetLinkReader(const TextLinkReader* reader) { m_pReader = reader; }

    std::unique_ptr<CTextLinkTarget> m_pLink;
    std::unique_ptr<CTextLinkTarget> m_pAnchor;
    BOOL m_bLinkEnabled = TRUE;
    LONG m_nStart = 0;
    LONG m_nEnd = 0;

private:
    const TextLinkReader* m_pReader = nullptr;
};

// The link ranges of a text, in the order they were stored.
class CTextLinkMgr : public CObject {
    DECLARE_SERIAL(CTextLinkMgr)
public:
    CTextLinkMgr() = default;
    ~CTextLinkMgr() override;

    // Reads the ranges; two ranges of the same link whose second lies over the first are kept as one.
    void Serialize(CArchive& ar) override;
    void SetLinkReader(TextLinkReader reader) { m_reader = std::move(reader); }

    // The first range with start <= pos < end, or null.
    CTextHyperLink* FindLinkAt(int pos) const;
    int GetCount() const { return static_cast<int>(m_links.size()); }
    CTextHyperLink* GetAt(int index) const { return m_links[static_cast<size_t>(index)].get(); }
    void Add(std::unique_ptr<CTextHyperLink> link) { m_links.push_back(std::move(link)); }

private:
    std::vector<std::unique_ptr<CTextHyperLink>> m_links;
    TextLinkReader m_reader;
};

// An indentation record of the old format: read and kept, never used.
class CSaveIndentationObject : public CObject {
    DECLARE_SERIAL(CSaveIndentationObject)
public:
    CSaveIndentationObject() = default;
    CSaveIndentationObject(LONG first, LONG second, LONG third, WORD flag)
        : m_nFirst(first), m_nSecond(second), m_nThird(third), m_wFlag(flag) {}
    void Serialize(CArchive& ar) override;

    LONG m_nFirst = 0;
    LONG m_nSecond = 0;
    LONG m_nThird = 0;
    WORD m_wFlag = 1;
};

class CRTFControl : public CObject {
    DECLARE_SERIAL(CRTFControl)
public:
    CRTFControl() = default;
    ~CRTFControl() override;
    CRTFControl(const CRTFControl&) = delete;
    CRTFControl& operator=(const CRTFControl&) = delete;

    // The page-file version the old record was written at (53 when the page is not known) and the reader
    // of the link records it holds.
    void SetFileVersion(DWORD version) { m_dwFileVersion = version; }
    void SetLinkReader(TextLinkReader reader) { m_linkReader = std::move(reader); }

    // Reads the old rich-text record; it is never written. Archive exceptions pass on.
    void Serialize(CArchive& ar) override;

    // The HTML of m_strRTF; an empty text gives "</DIV>". FALSE, with the reason in GetLastError and an
    // empty out, when the text is no rich text at all; damaged rich text converts as far as it reads.
    BOOL ConvertToHTML(CString& out);
    const CString& GetLastError() const { return m_strLastError; }

    CTextLinkMgr* GetLinkMgr() const { return m_pLinkMgr.get(); }
    const CObList& GetIndentList() const { return m_indentList; }

    CString m_strRTF;

private:
    enum { TAG_A, TAG_U, TAG_I, TAG_B, TAG_DIV, TAG_COUNT };

    void WriteBody(const CRichTextDocument& document, const CTextLinkMgr* links, bool exactLinks);
    void ParagraphRule(int pos);
    static std::string ParagraphStyle(const PARAFORMAT& format, const PARAFORMAT& base);
    void CharacterRule(int pos);
    void EffectsRule(int pos);
    void FlushTags();
    void WriteLinkTag(CTextHyperLink* range, int pos);
    void WriteChar(char32_t ch);
    // The first position at or after pos that a range covers, and the range; null when none.
    CTextHyperLink* FindNextLink(int pos, int* found) const;
    void IndexLinks(const CTextLinkMgr* links, int length, bool exact);

    CString m_strFontFace;
    LONG m_nFontHeight = 0;
    COLORREF m_crFontColor = 0;
    CTextHyperLink* m_pCurLink = nullptr;
    BOOL m_bFontOpen = FALSE;
    LONG m_nLinkBegin = 0;
    LONG m_nLinkEnd = 0;
    PARAFORMAT m_pfCurrent;
    PARAFORMAT m_pfPrevious;
    CHARFORMAT m_cfCurrent;
    CHARFORMAT m_cfPrevious;
    BOOL m_openTags[TAG_COUNT] = {};
    BOOL m_closeTags[TAG_COUNT] = {};
    CObList m_indentList;
    std::unique_ptr<CTextLinkMgr> m_pLinkMgr;

    DWORD m_dwFileVersion = 53;
    TextLinkReader m_linkReader;
    CString m_strLastError;
    // While converting: the HTML written so far, and for each character the range that covers it (and
    // the next covered position).
    std::string m_html;
    std::vector<CTextHyperLink*> m_linkAt;
    std::vector<int> m_nextLinked;
    bool m_bExactLinks = false;
    // The first paragraph's format, which the body states, and whether a later paragraph's DIV is open.
    PARAFORMAT m_pfBody;
    BOOL m_bParagraphDiv = FALSE;
};

// The old rich-text record of a text object, read at the page file's version and converted to HTML.
// Archive exceptions pass on; FALSE, with the reason in error, when the stored text is no rich text.
BOOL ConvertRichTextRecord(CArchive& ar, DWORD fileVersion, TextLinkReader readLink, CString& html,
                           CString* error = nullptr);
