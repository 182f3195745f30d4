/*
 * Converts between a format record, where each attribute has a state, and a CHARFORMAT, where mask
 * bits say which attributes are present. SetFromCharFormat empties the record and fills in what
 * the structure carries; GetCharFormat builds the structure from the attributes the record's mask
 * names. The value setters store state and value together, so both directions can go by the state
 * and need not test the value itself. Sizes are points in the record and twips in the structure.
 */
#include "editor/text/base/TextFormatState.h"

#include "editor/text/base/FontList.h"

#include <cstring>
#include <iterator>

namespace {
// Mixed (2) and undetermined (-1) both fail here, which keeps such an effect out of the format
// GetCharFormat builds.
bool IsUniform(int state) {
    return state == 0 || state == 1;
}

// The list, indent, heading and link attributes travel in the character format under their own bits.
constexpr DWORD kPassedBits[] = {TFS_BULLETS,         TFS_NUMBERING, TFS_INCREASE_INDENT,
                                 TFS_DECREASE_INDENT, TFS_HEADING,   TFS_HYPERLINK};
} // namespace

// Rounds up only from a remainder of 15 twips: 235 gives 240 / 20 = 12, while 234 gives 239 / 20 =
// 11.
int TwipsToPoints(int twips) {
    return (twips + 5) / 20;
}

// Comes back unchanged through TwipsToPoints: 12 points are 240 twips, and 245 / 20 is 12 again.
int PointsToTwips(int points) {
    return points * 20;
}

CTextFormatState::CTextFormatState(DWORD mask) {
    Reset(mask);
}

CTextFormatState::CTextFormatState(const CHARFORMAT& cf) {
    SetFromCharFormat(cf);
}

CTextFormatState::~CTextFormatState() = default;

// Colour, size and alignment are cleared to 0, so the matching state has to be read first to tell
// a cleared value from a real one.
void CTextFormatState::Reset(DWORD mask) {
    m_dwMask = mask;
    m_nBold = m_nItalic = m_nUnderline = -1;
    m_crColor = 0;
    m_strFaceName.Empty();
    m_nSize = 0;
    m_wAlignment = 0;
    m_nFirstIndent = m_nSecondIndent = -1;
    m_nBullets = m_nNumbering = m_nIncreaseIndent = m_nDecreaseIndent = m_nHeading = m_nHyperlink = -1;
    m_nColorState = m_nFaceState = m_nSizeState = m_nAlignmentState = -1;
    m_nIndentKind = INDENT_UNDETERMINED;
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
    m_nColorState = state;
    m_crColor = state == 1 ? color : 0;
}

// A null name with state 1 is stored as an empty face name while the state stays 1.
void CTextFormatState::SetFaceName(const char* name, int state) {
    m_nFaceState = state;
    m_strFaceName = state == 1 && name ? name : "";
}

void CTextFormatState::SetSize(int points, int state) {
    m_nSizeState = state;
    m_nSize = state == 1 ? points : 0;
}

void CTextFormatState::SetAlignment(UINT commandId, int state) {
    m_nAlignmentState = state;
    m_wAlignment = state == 1 ? static_cast<WORD>(commandId) : 0;
}

void CTextFormatState::GetCharFormat(CHARFORMAT& cf) const {
    cf = CHARFORMAT{};
    struct {
        DWORD bit;
        int state;
        DWORD mask;
        DWORD effect;
    } const effects[] = {{TFS_BOLD, m_nBold, CFM_BOLD, CFE_BOLD},
                         {TFS_ITALIC, m_nItalic, CFM_ITALIC, CFE_ITALIC},
                         {TFS_UNDERLINE, m_nUnderline, CFM_UNDERLINE, CFE_UNDERLINE}};
    // State 0 still sets the mask bit but leaves the effect bit clear, which is how the format
    // says "switch this off".
    for (const auto& e : effects) {
        if (!(m_dwMask & e.bit) || !IsUniform(e.state))
            continue;
        cf.dwMask |= e.mask;
        if (e.state == 1)
            cf.dwEffects |= e.effect;
    }
    // Here any state but 0 sets the effect, so a heading step of -1 is passed on just like +1.
    for (DWORD bit : kPassedBits) {
        if (!(m_dwMask & bit))
            continue;
        cf.dwMask |= bit;
        if (GetState(bit) != 0)
            cf.dwEffects |= bit;
    }
    if ((m_dwMask & TFS_SIZE) && m_nSizeState == 1) {
        cf.dwMask |= CFM_SIZE;
        cf.yHeight = PointsToTwips(m_nSize);
    }
    if ((m_dwMask & TFS_COLOR) && m_nColorState == 1) {
        cf.dwMask |= CFM_COLOR;
        cf.crTextColor = m_crColor;
    }
    if ((m_dwMask & TFS_FACE) && m_nFaceState == 1) {
        cf.dwMask |= CFM_FACE | CFM_CHARSET;
        cf.SetFaceName(m_strFaceName);
        cf.bCharSet = TFS_DEFAULT_CHARSET;
        // The pitch and family are known only for faces in the font list; for others the field
        // keeps its zero.
        if (const CFontSpec* spec = theFontList.FindByName(m_strFaceName))
            cf.bPitchAndFamily = spec->GetPitchAndFamily();
    }
}

void CTextFormatState::SetFromCharFormat(const CHARFORMAT& cf) {
    // Reset overwrites the mask as well, so the mask is set after it.
    Reset(0);
    SetMask(TFS_CHARFORMAT);
    // An effect the format's mask carries is on or off; one it does not carry counts only when it is set.
    auto effect = [&cf](DWORD mask, DWORD bit) {
        if (cf.dwEffects & bit)
            return 1;
        return (cf.dwMask & mask) ? 0 : -1;
    };
    m_nBold = effect(CFM_BOLD, CFE_BOLD);
    m_nItalic = effect(CFM_ITALIC, CFE_ITALIC);
    m_nUnderline = effect(CFM_UNDERLINE, CFE_UNDERLINE);
    // Matched by position with kPassedBits: both lists must keep the same order and length, or a
    // bit lands in the wrong attribute.
    int* passed[] = {&m_nBullets,        &m_nNumbering, &m_nIncreaseIndent,
                     &m_nDecreaseIndent, &m_nHeading,   &m_nHyperlink};
    for (size_t i = 0; i < std::size(kPassedBits); ++i)
        *passed[i] = (cf.dwMask & kPassedBits[i]) ? 1 : -1;
    // A value the format does not carry stays undetermined, so applying the record leaves it alone.
    if (cf.dwMask & CFM_SIZE)
        SetSize(TwipsToPoints(cf.yHeight), 1);
    if (cf.dwMask & CFM_COLOR)
        SetColor(cf.crTextColor, 1);
    if (cf.dwMask & CFM_FACE) {
        // The name may fill szFaceName without a terminating zero; the extra zeroed byte
        // guarantees one.
        char face[sizeof cf.szFaceName + 1] = {};
        std::memcpy(face, cf.szFaceName, sizeof cf.szFaceName);
        SetFaceName(face, 1);
    }
}
