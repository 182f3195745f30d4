#pragma once
// One font face with how safely web browsers show it (its class, 0 safest to 3 not at all) and its
// generic family, and the short string that text objects and text-style gallery items keep it as:
// "0", the class + 1, the installed family, the family in use, the mode, then the face name
// ("01111Times New Roman").

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gfx/GdiTypes.h" // FF_ROMAN ...

// Generic families; a pitch-and-family byte gives them in its high four bits (FF_ROMAN ...).
enum : int {
    FONT_FAMILY_NONE = 0,
    FONT_FAMILY_SERIF = 1,
    FONT_FAMILY_SANS_SERIF = 2,
    FONT_FAMILY_MONOSPACE = 3,
    FONT_FAMILY_CURSIVE = 4,
    FONT_FAMILY_FANTASY = 5,
};
// Web-safety classes.
enum : int {
    FONT_CLASS_WEB_SAFE = 0,
    FONT_CLASS_REASONABLY_SAFE = 1,
    FONT_CLASS_CAUTIONARY = 2, // "yellow" in the site settings
    FONT_CLASS_GRAPHIC = 3,    // "red": published as a picture when the site says so
};

// A face name with the generic family it is listed with; a table ends with an empty name.
struct FontTableEntry {
    const char* faceName;
    int family;
};

// The family code of a pitch-and-family byte's family bits.
int FamilyFromPitchAndFamily(BYTE pitchAndFamily);
// TRUE and the paired family when the face is in the table (exact, case-sensitive); else FALSE and 0.
BOOL LookupFontTable(const char* faceName, const FontTableEntry* table, int* family = nullptr);
BOOL IsWebSafeFont(const char* faceName);
BOOL IsReasonablyWebSafeFont(const char* faceName);
// The CSS generic family of a family code ("serif", ...), empty for none.
const char* GetGenericFamilyName(int family);

class CFontSpec {
public:
    // From the string form; null copies the font list's default face.
    explicit CFontSpec(const char* text = nullptr);
    // An installed face, classified by its name and family.
    CFontSpec(const char* faceName, BYTE pitchAndFamily);
    CFontSpec(const CFontSpec& other) = default;
    CFontSpec& operator=(const CFontSpec& other);
    ~CFontSpec();

    CString Format() const;
    const CString& GetFaceName() const { return m_strFaceName; }
    int GetClass() const { return m_nClass; }
    COLORREF GetClassColor() const;
    // The string-table id of the sentence that describes the class.
    UINT GetClassDescriptionId() const;
    // native: the family the installed font reports; else the family in use.
    int GetFamily(BOOL native) const { return native ? m_nNativeFamily : m_nFamily; }
    BYTE GetPitchAndFamily() const;
    // The stored mode, or with classDefault (or a stored 0) the class default: 1 for classes 0 and 1,
    // 2 for classes 2 and 3.
    int GetMode(BOOL classDefault = FALSE) const;
    // By class, then by face name byte for byte.
    int Compare(const CFontSpec& other) const;

private:
    int m_nClass = FONT_CLASS_GRAPHIC;
    int m_nNativeFamily = FONT_FAMILY_NONE;
    int m_nFamily = FONT_FAMILY_NONE;
    int m_nMode = 0;
    CString m_strFaceName;
};
