#include "editor/text/base/TextFormatState.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kTwipsPerPoint = 20;

bool IsUniform(int state) {
    return state == 0 || state == 1;
}
} // namespace

CTextFormatState::CTextFormatState(DWORD mask) : m_dwMask(mask) {}

CTextFormatState::~CTextFormatState() = default;

void CTextFormatState::Reset() {
    *this = CTextFormatState(m_dwMask);
}

int CTextFormatState::GetState(DWORD bit) const {
    switch (bit) {
    case TFS_BOLD:
        return m_nBold;
    case TFS_ITALIC:
        return m_nItalic;
    case TFS_UNDERLINE:
        return m_nUnderline;
    case TFS_COLOR:
        return m_nColorState;
    case TFS_FACE:
        return m_nFaceState;
    case TFS_SIZE:
        return m_nSizeState;
    case TFS_ALIGNMENT:
        return m_nAlignmentState;
    case TFS_INDENT:
        return m_nIndentKind;
    case TFS_BULLETS:
        return m_nBullets;
    case TFS_NUMBERING:
        return m_nNumbering;
    case TFS_INCREASE_INDENT:
        return m_nIncreaseIndent;
    case TFS_DECREASE_INDENT:
        return m_nDecreaseIndent;
    case TFS_HEADING:
        return m_nHeading;
    case TFS_HYPERLINK:
        return m_nHyperlink;
    default:
        return -1;
    }
}

void CTextFormatState::SetColor(COLORREF color, int state) {
    m_crColor = color;
    m_nColorState = state;
}

void CTextFormatState::SetFaceName(const char* name, int state) {
    m_nFaceState = state;
    m_strFaceName = state == 1 && name ? name : "";
}

void CTextFormatState::SetSize(int size, int state) {
    m_nSizeState = state;
    m_nSize = state == 1 ? size : 0;
}

void CTextFormatState::SetAlignment(UINT commandId, int state) {
    m_nAlignmentState = state;
    m_wAlignment = state == 1 ? static_cast<WORD>(commandId) : 0;
}

void CTextFormatState::GetCharFormat(CHARFORMAT& cf) const {
    cf = CHARFORMAT{};
    struct {
        int state;
        DWORD mask;
        DWORD effect;
    } const effects[] = {{m_nBold, CFM_BOLD, CFE_BOLD},
                         {m_nItalic, CFM_ITALIC, CFE_ITALIC},
                         {m_nUnderline, CFM_UNDERLINE, CFE_UNDERLINE}};
    for (const auto& e : effects) {
        if (!IsUniform(e.state))
            continue;
        cf.dwMask |= e.mask;
        if (e.state == 1)
            cf.dwEffects |= e.effect;
    }
    if (m_nSizeState == 1) {
        cf.dwMask |= CFM_SIZE;
        cf.yHeight = m_nSize * kTwipsPerPoint;
    }
    if (m_nColorState == 1) {
        cf.dwMask |= CFM_COLOR;
        cf.crTextColor = m_crColor;
    }
    if (m_nFaceState == 1) {
        cf.dwMask |= CFM_FACE | CFM_CHARSET;
        cf.SetFaceName(m_strFaceName);
        cf.bCharSet = TFS_DEFAULT_CHARSET;
    }
}

void CTextFormatState::SetFromCharFormat(const CHARFORMAT& cf) {
    Reset();
    if (cf.dwMask & CFM_BOLD)
        m_nBold = (cf.dwEffects & CFE_BOLD) ? 1 : 0;
    if (cf.dwMask & CFM_ITALIC)
        m_nItalic = (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
    if (cf.dwMask & CFM_UNDERLINE)
        m_nUnderline = (cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
    if (cf.dwMask & CFM_SIZE)
        SetSize(cf.yHeight / kTwipsPerPoint, 1);
    if (cf.dwMask & CFM_COLOR)
        SetColor(cf.crTextColor, 1);
    if (cf.dwMask & CFM_FACE) {
        char face[sizeof cf.szFaceName + 1] = {};
        std::memcpy(face, cf.szFaceName, sizeof cf.szFaceName);
        SetFaceName(face, 1);
    }
}
