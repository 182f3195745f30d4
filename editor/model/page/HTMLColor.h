#pragma once
// A colour as pages and objects keep it and write it into HTML: one of the sixteen HTML 4 names when
// the value is one of them, otherwise "#rrggbb".

#include "platform/core/CString.h"
#include "platform/core/Object.h"

class CHTMLColor : public CObject {
    DECLARE_SERIAL(CHTMLColor)
public:
    // White.
    CHTMLColor();
    explicit CHTMLColor(COLORREF color);
    CHTMLColor(const CHTMLColor& other) : CObject(), m_color(other.m_color) {}
    CHTMLColor& operator=(const CHTMLColor& other) {
        m_color = other.m_color;
        return *this;
    }

    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }
    // One of the sixteen basic colours (0 black ... 15 white); other indexes leave the colour unchanged.
    void SetColorIndex(int index);

    CString GetHtmlName() const;
    // Always "#rrggbb" in lower case.
    CString GetHexString() const;

    void Serialize(CArchive& ar) override;
    // A copy made through an archive, as every record of the page is copied. Exceptions pass on.
    virtual CHTMLColor* Clone() const;

    // The lightest grey the display does not show as pure white; it names "white" too.
    static COLORREF GetNearWhite();

private:
    COLORREF m_color = 0xFFFFFF;
};

// "#rrggbb" (any case) to a colour; text without a leading "#" goes to ColorFromName; anything
// malformed gives white.
COLORREF ParseHexColor(const char* text);
// A colour name of the extended table (compared without case), or "#rrggbb"; unknown names give white.
COLORREF ColorFromName(const char* text);
