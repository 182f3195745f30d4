#pragma once
// The character and paragraph format of a text selection, as the page views, the format toolbar and the
// font dialog hand it to each other. A record carries only the attributes of its mask; each attribute
// has a state: -1 undetermined, 0 off, 1 on (or "this value"), 2 mixed where that applies.

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gfx/CharFormat.h"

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

class CTextFormatState {
public:
    // Every state starts undetermined; the mask says which attributes the record carries.
    explicit CTextFormatState(DWORD mask = TFS_ALL);
    virtual ~CTextFormatState();

    DWORD GetMask() const { return m_dwMask; }
    BOOL Carries(DWORD bit) const { return (m_dwMask & bit) != 0; }
    // Every attribute undetermined again; the mask stays.
    void Reset();

    // The state of one attribute by its mask bit; for TFS_INDENT the indent kind; -1 for any other value.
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
    void SetIndent(int kind) { m_nIndentKind = kind; }
    int GetIndent() const { return m_nIndentKind; }
    // The first explicit indent of the paragraph; -1 while unknown.
    void SetFirstIndent(int value) { m_nFirstIndent = value; }
    int GetFirstIndent() const { return m_nFirstIndent; }

    void SetColor(COLORREF color, int state);
    COLORREF GetColor() const { return m_crColor; }

    const CString& GetFaceName() const { return m_strFaceName; }
    // State 1 keeps the name; any other state empties it.
    void SetFaceName(const char* name, int state);
    int GetSize() const { return m_nSize; }
    // State 1 keeps the size; any other state makes it 0.
    void SetSize(int size, int state);

    // The alignment is held as the command id of its toolbar button; it is kept only with state 1.
    void SetAlignment(UINT commandId, int state);
    WORD GetAlignment() const { return m_wAlignment; }

    // The character format of the attributes that are known and uniform (state 0 or 1).
    void GetCharFormat(CHARFORMAT& cf) const;
    // Resets the record, then takes every attribute the format's mask carries.
    void SetFromCharFormat(const CHARFORMAT& cf);

private:
    DWORD m_dwMask;
    int m_nBold = -1;
    int m_nItalic = -1;
    int m_nUnderline = -1;
    COLORREF m_crColor = 0;
    int m_nColorState = -1;
    CString m_strFaceName;
    int m_nFaceState = -1;
    int m_nSize = 0;
    int m_nSizeState = -1;
    WORD m_wAlignment = 0;
    int m_nAlignmentState = -1;
    int m_nFirstIndent = -1;
    int m_nIndentKind = INDENT_UNDETERMINED;
    int m_nBullets = -1;
    int m_nNumbering = -1;
    int m_nIncreaseIndent = -1;
    int m_nDecreaseIndent = -1;
    int m_nHeading = -1;
    int m_nHyperlink = -1;
};
