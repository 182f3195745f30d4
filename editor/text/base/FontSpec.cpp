/*
 * Classifies font faces and moves them to and from a short digit string. A face met by name is
 * looked up in two fixed tables, then judged by its family bits, and the resulting class decides
 * its default mode, colour and description. The string constructor puts a fallback in place of
 * each digit that is out of range, so Format can rely on one character per number. Null text takes
 * a copy of the default spec in theFontList instead.
 */
#include "editor/text/base/FontSpec.h"

#include "editor/res/StringIds.h"
#include "editor/text/base/FontList.h"

#include <cstring>

namespace {
constexpr FontTableEntry kWebSafeFonts[] = {
    {"Times New Roman", FONT_FAMILY_SERIF},
    {"Arial", FONT_FAMILY_SANS_SERIF},
    {"Courier New", FONT_FAMILY_MONOSPACE},
    {"", 0},
};
constexpr FontTableEntry kReasonablyWebSafeFonts[] = {
    {"Arial Black", FONT_FAMILY_SANS_SERIF},
    {"Impact", FONT_FAMILY_SANS_SERIF},
    {"Helvetica", FONT_FAMILY_SANS_SERIF},
    {"Verdana", FONT_FAMILY_SANS_SERIF},
    {"", 0},
};

// One digit of the string form; anything else reads as 0.
int DigitAt(const CString& text, int index) {
    // The -1 fails the range checks of the families and the mode, so a string cut short still
    // yields a usable spec.
    if (index >= text.GetLength())
        return -1;
    char ch = text[index];
    return ch >= '0' && ch <= '9' ? ch - '0' : 0;
}

int InRange(int value, int low, int high, int otherwise) {
    return value >= low && value <= high ? value : otherwise;
}
} // namespace

int FamilyFromPitchAndFamily(BYTE pitchAndFamily) {
    // The low four bits carry the pitch and are masked off, so 0x22 and 0x20 both give sans-serif.
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
        return FONT_FAMILY_SERIF;
    case FF_SWISS:
        return FONT_FAMILY_SANS_SERIF;
    case FF_MODERN:
        return FONT_FAMILY_MONOSPACE;
    case FF_SCRIPT:
        return FONT_FAMILY_CURSIVE;
    case FF_DECORATIVE:
        return FONT_FAMILY_FANTASY;
    default:
        return FONT_FAMILY_NONE;
    }
}

BOOL LookupFontTable(const char* faceName, const FontTableEntry* table, int* family) {
    // Cleared before the checks so that every FALSE return leaves 0 behind.
    if (family)
        *family = 0;
    if (!faceName || !table)
        return FALSE;
    // The loop stops only at the empty name, so each table must end with one; an empty face name
    // therefore never matches.
    for (const FontTableEntry* entry = table; entry->faceName[0]; ++entry) {
        if (std::strcmp(entry->faceName, faceName) == 0) {
            if (family)
                *family = entry->family;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL IsWebSafeFont(const char* faceName) {
    return LookupFontTable(faceName, kWebSafeFonts);
}

BOOL IsReasonablyWebSafeFont(const char* faceName) {
    return LookupFontTable(faceName, kReasonablyWebSafeFonts);
}

const char* GetGenericFamilyName(int family) {
    static const char* const names[] = {"", "serif", "sans-serif", "monospace", "cursive", "fantasy"};
    return family >= 0 && family <= 5 ? names[family] : "";
}

CFontSpec::CFontSpec(const char* text) {
    if (!text) {
        *this = *theFontList.GetDefault();
        return;
    }
    CString form = text;
    // A digit out of range, a missing position or a character that is no digit falls back: class 3,
    // families 0, mode 0.
    m_nClass = InRange(DigitAt(form, 1) - 1, 0, 3, FONT_CLASS_GRAPHIC);
    m_nNativeFamily = InRange(DigitAt(form, 2), 0, 5, FONT_FAMILY_NONE);
    m_nFamily = InRange(DigitAt(form, 3), 0, 5, FONT_FAMILY_NONE);
    m_nMode = InRange(DigitAt(form, 4), 0, 2, 0);
    m_strFaceName = form.GetLength() > 5 ? form.Mid(5) : CString();
}

CFontSpec::CFontSpec(const char* faceName, BYTE pitchAndFamily)
    : m_nNativeFamily(FamilyFromPitchAndFamily(pitchAndFamily)), m_nFamily(m_nNativeFamily),
      m_strFaceName(faceName ? faceName : "") {
    // The name tables outrank the family: Arial is class 0 even when its byte names no family.
    if (IsWebSafeFont(faceName))
        m_nClass = FONT_CLASS_WEB_SAFE;
    else if (IsReasonablyWebSafeFont(faceName))
        m_nClass = FONT_CLASS_REASONABLY_SAFE;
    else if (m_nFamily != FONT_FAMILY_NONE)
        m_nClass = FONT_CLASS_CAUTIONARY;
    else
        m_nClass = FONT_CLASS_GRAPHIC;
    // Must follow the class choice, which it reads.
    m_nMode = GetMode(TRUE);
}

CFontSpec& CFontSpec::operator=(const CFontSpec& other) {
    if (this == &other)
        return *this;
    // A field added to the class must be copied here too, or the null-text constructor loses it.
    m_nClass = other.m_nClass;
    m_nNativeFamily = other.m_nNativeFamily;
    m_nFamily = other.m_nFamily;
    m_nMode = other.m_nMode;
    m_strFaceName = other.m_strFaceName;
    return *this;
}

CFontSpec::~CFontSpec() = default;

CString CFontSpec::Format() const {
    CString text;
    text.Format("0%d%d%d%d%s", m_nClass + 1, m_nNativeFamily, m_nFamily, m_nMode, m_strFaceName.c_str());
    return text;
}

COLORREF CFontSpec::GetClassColor() const {
    switch (m_nClass) {
    case FONT_CLASS_WEB_SAFE:
        return RGB(0, 0, 0);
    case FONT_CLASS_REASONABLY_SAFE:
        return RGB(0, 0, 128);
    case FONT_CLASS_CAUTIONARY:
        return RGB(192, 128, 0);
    default:
        return RGB(128, 0, 0);
    }
}

UINT CFontSpec::GetClassDescriptionId() const {
    static const UINT ids[] = {IDS_FONT_WEB_SAFE, IDS_FONT_REASONABLY_WEB_SAFE, IDS_FONT_CAUTIONARY,
                               IDS_FONT_AS_GRAPHIC};
    return ids[InRange(m_nClass, 0, 3, FONT_CLASS_GRAPHIC)];
}

BYTE CFontSpec::GetPitchAndFamily() const {
    // The family codes are the FF_ values shifted down four bits, so 2 gives 0x20; the pitch bits
    // stay 0.
    return static_cast<BYTE>(m_nFamily >= 1 && m_nFamily <= 5 ? m_nFamily << 4 : 0);
}

int CFontSpec::GetMode(BOOL classDefault) const {
    if (!classDefault && m_nMode != 0)
        return m_nMode;
    return m_nClass >= FONT_CLASS_CAUTIONARY ? 2 : 1;
}

int CFontSpec::Compare(const CFontSpec& other) const {
    if (m_nClass != other.m_nClass)
        return m_nClass < other.m_nClass ? -1 : 1;
    // Capitals sort before small letters; specs that differ only in family or mode compare equal.
    return std::strcmp(m_strFaceName.c_str(), other.m_strFaceName.c_str());
}
