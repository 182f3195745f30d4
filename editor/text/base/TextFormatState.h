#pragma once
// The character and paragraph format of a text selection, as the page views, the format toolbar, the
// font dialog and the text editors hand it to each other. A record speaks only about the attributes of
// its mask; each attribute has a state: -1 undetermined (its command is disabled), 0 off, 1 on (for a
// value attribute: the value is valid), 2 mixed (the selection holds several values).

#include "editor/text/base/CharFormat.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

// Mask bits, one per attribute.
enum : DWORD {
    TFS_BOLD = 0x0001,
    TFS_ITALIC = 0x0002,
    TFS_UNDERLINE = 0x0004,
    TFS_COLOR = 0x0008,
    TFS_FACE = 0x0010,
    TFS_SIZE = 0x0020,
    TFS_ALIGNMENT = 0x0040,
    TFS_INDENT = 0x0080,
    TFS_BULLETS = 0x0100,
    TFS_NUMBERING = 0x0200,
    TFS_INCREASE_INDENT = 0x0400,
    TFS_DECREASE_INDENT = 0x0800,
    TFS_HEADING = 0x1000,
    TFS_HYPERLINK = 0x2000,
    // What a character format can say: every attribute but alignment and indent kind.
    TFS_CHARFORMAT = 0x3F3F,
    TFS_ALL = 0xFFFFFFFF,
};

// Indent kinds of a paragraph.
enum : int {
    INDENT_UNDETERMINED = -1,
    INDENT_NONE = 0,
    INDENT_FIRST_LINE = 1,
    INDENT_HANGING = 2,
    INDENT_ALL_LINES = 3,
};

// Default character set of a face the record names.
enum : BYTE { TFS_DEFAULT_CHARSET = 1 };

// (twips + 5) / 20, truncated toward zero.
int TwipsToPoints(int twips);
int PointsToTwips(int points);

class CTextFormatState {
public:
    // Every state starts undetermined; the mask says which attributes the record speaks about.
    explicit CTextFormatState(DWORD mask = TFS_ALL);
    explicit CTextFormatState(const CHARFORMAT& cf);
    virtual ~CTextFormatState();

    DWORD GetMask() const { return m_dwMask; }
    void SetMask(DWORD mask) { m_dwMask = mask; }
    // Every attribute undetermined, every value cleared, and the given mask.
    void Reset(DWORD mask);

    // The state of one attribute by its mask bit; for TFS_INDENT the indent kind; -1 for anything else
    // (also two bits at once).
    int GetState(DWORD bit) const;

    void SetBold(int state) { m_nBold = state; }
    void SetItalic(int state) { m_nItalic = state; }
    void SetUnderline(int state) { m_nUnderline = state; }
    void SetHyperlink(int state) { m_nHyperlink = state; }
    void SetBullets(int state) { m_nBullets = state; }
    void SetNumbering(int state) { m_nNumbering = state; }
    void SetIncreaseIndent(int state) { m_nIncreaseIndent = state; }
    void SetDecreaseIndent(int state) { m_nDecreaseIndent = state; }
    // A state, or +1 / -1 for one heading step up or down.
    void SetHeading(int state) { m_nHeading = state; }
    void SetIndentKind(int kind) { m_nIndentKind = kind; }
    int GetIndentKind() const { return m_nIndentKind; }
    // The explicit indents the editor read from the selection; -1 while unknown. The indent-kind
    // commands are enabled only while the first one is known.
    void SetFirstIndent(int value) { m_nFirstIndent = value; }
    int GetFirstIndent() const { return m_nFirstIndent; }
    void SetSecondIndent(int value) { m_nSecondIndent = value; }
    int GetSecondIndent() const { return m_nSecondIndent; }

    // The value setters keep their value only with state 1 and clear it otherwise.
    void SetColor(COLORREF color, int state);
    COLORREF GetColor() const { return m_crColor; }
    void SetFaceName(const char* name, int state);
    const CString& GetFaceName() const { return m_strFaceName; }
    void SetSize(int points, int state);
    int GetSize() const { return m_nSize; }
    // The alignment is held as the command id of its toolbar button.
    void SetAlignment(UINT commandId, int state);
    WORD GetAlignment() const { return m_wAlignment; }

    // The character format of what the mask carries and is known; alignment and indent kind have no
    // place in it.
    void GetCharFormat(CHARFORMAT& cf) const;
    // Resets the record to the attributes a character format can carry and takes them from it.
    void SetFromCharFormat(const CHARFORMAT& cf);

private:
    DWORD m_dwMask = 0;
    int m_nBold = -1;
    int m_nItalic = -1;
    int m_nUnderline = -1;
    COLORREF m_crColor = 0;
    CString m_strFaceName;
    int m_nSize = 0;
    WORD m_wAlignment = 0;
    int m_nFirstIndent = -1;
    int m_nSecondIndent = -1;
    int m_nBullets = -1;
    int m_nNumbering = -1;
    int m_nIncreaseIndent = -1;
    int m_nDecreaseIndent = -1;
    int m_nHeading = -1;
    int m_nHyperlink = -1;
    int m_nColorState = -1;
    int m_nFaceState = -1;
    int m_nSizeState = -1;
    int m_nAlignmentState = -1;
    int m_nIndentKind = INDENT_UNDETERMINED;
};
