/*
 * Keeps the list of font faces the editor can offer and answers lookups by index, name, prefix and
 * TrueType format. The first query builds the list once: fontconfig reports the installed fonts,
 * FreeType supplies family details, and Build filters, sorts and picks a default. A list
 * constructed from given faces is built at once and does not consult the system. Queries reach the
 * entries through EnsureBuilt, and the spec pointers they return belong to the list, apart from
 * the static fallback of GetDefault.
 */
#include "editor/text/base/FontList.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <strings.h>

// Constructing it does no font work; that waits for the first query.
CFontList theFontList;

namespace {
// Counted in characters, not bytes; longer names are left out of the list, not cut.
constexpr int kMaxFaceLength = 31;

// Web-safe faces and the installed faces fontconfig draws them with when they are missing.
struct StandIn {
    const char* faceName;
    const char* standIn;
};
constexpr StandIn kStandIns[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter
// such as C3 A9 counts once.
int CodePointCount(const char* text) {
    int count = 0;
    for (const char* p = text; *p; ++p)
        count += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return count;
}

// The generic family the font's own description gives: the PANOSE classification first, then the IBM
// font class of its OS/2 table.
BYTE FamilyBitsFromOs2(const TT_OS2& os2) {
    const FT_Byte* panose = os2.panose;
    enum { FAMILY_TYPE = 0, SERIF_STYLE = 1, PROPORTION = 3 };
    switch (panose[FAMILY_TYPE]) {
    case 2: // Latin text
        // Tested before the serif style, so a monospaced sans face (serif style 11, proportion 9)
        // is modern and not swiss. A serif style outside 2 to 15 falls through to the class table
        // below.
        if (panose[PROPORTION] == 9)
            return FF_MODERN;
        if (panose[SERIF_STYLE] >= 2 && panose[SERIF_STYLE] <= 10)
            return FF_ROMAN;
        if (panose[SERIF_STYLE] >= 11 && panose[SERIF_STYLE] <= 15)
            return FF_SWISS;
        break;
    case 3: // hand written
        return FF_SCRIPT;
    case 4: // decorative
    case 5: // pictorial
        return FF_DECORATIVE;
    default:
        break;
    }
    // The high byte is the class and the low byte the subclass: 0x0801 gives 8, which is swiss.
    switch ((os2.sFamilyClass >> 8) & 0xFF) {
    case 1: // old-style serifs
    case 2: // transitional serifs
    case 3: // modern serifs
    case 4: // clarendon serifs
    case 5: // slab serifs
    case 7: // free-form serifs
        return FF_ROMAN;
    case 8:
        return FF_SWISS;
    case 9:  // ornamentals
    case 12: // symbolic
        return FF_DECORATIVE;
    case 10:
        return FF_SCRIPT;
    default:
        return FF_DONTCARE;
    }
}

// The family of the first font (plainest first) that describes itself; monospaced faces are modern.
BYTE PitchAndFamilyOf(FT_Library library, const std::vector<FcPattern*>& fonts) {
    // Stays proportional when the pattern has no spacing property. The fonts vector must not be
    // empty, as front() is read unchecked.
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(fonts.front(), FC_SPACING, 0, &spacing);
    // Character-cell fonts pass too, since FC_CHARCELL is greater than FC_MONO; dual-width fonts
    // lie below it and go on to the OS/2 test.
    if (spacing >= FC_MONO)
        return FF_MODERN | FIXED_PITCH;
    BYTE family = FF_DONTCARE;
    for (FcPattern* font : fonts) {
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FT_Face face = nullptr;
        // The low 16 bits select the face inside a collection file; fontconfig uses the upper bits
        // for named instances of a variable font. A font that cannot be opened is passed over for
        // the next one.
        if (!library || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file ||
            FT_New_Face(library, reinterpret_cast<const char*>(file), index & 0xFFFF, &face) != 0)
            continue;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        // The table belongs to the face, so it must be read before FT_Done_Face. Its mere presence
        // ends the search, even when it yields FF_DONTCARE.
        if (os2)
            family = FamilyBitsFromOs2(*os2);
        FT_Done_Face(face);
        if (os2)
            break;
    }
    return static_cast<BYTE>(family | (family == FF_MODERN ? FIXED_PITCH : VARIABLE_PITCH));
}

// Regular upright styles first, so a family takes its family and pitch from its plain face.
int StylePenalty(FcPattern* font) {
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    // Regular upright scores 0, regular italic 100 and bold upright 120 (200 less 80), so an
    // italic is preferred to a bold when the plain face is missing.
    return std::abs(weight - FC_WEIGHT_REGULAR) + slant;
}
} // namespace

CFontList::CFontList() = default;

CFontList::CFontList(const std::vector<CEnumeratedFace>& faces, BOOL englishLocale) {
    // Uses up the once flag, so a later EnsureBuilt does not replace these faces with the
    // installed ones.
    std::call_once(m_built, [&] { Build(faces, englishLocale); });
}

CFontList::~CFontList() = default;

void CFontList::EnsureBuilt() const {
    // Concurrent first queries wait here until one of them has built the list. If the build
    // throws, the flag stays unset and the next query tries again.
    std::call_once(m_built, [this] { Build(EnumerateInstalledFaces(), IsEnglishLocale()); });
}

// Runs inside call_once, so it must work on m_entries directly: calling a public query here would
// enter EnsureBuilt again on the same flag and could deadlock.
void CFontList::Build(const std::vector<CEnumeratedFace>& faces, BOOL englishLocale) const {
    m_entries.clear();
    // Holds pointers into faces, so that vector must stay unchanged until the entries are made.
    // Names are keyed with their case, so two spellings make two entries.
    std::map<std::string, const CEnumeratedFace*> seen;
    for (const CEnumeratedFace& face : faces) {
        if (face.symbol || (englishLocale && !face.western))
            continue;
        if (face.faceName.IsEmpty() || CodePointCount(face.faceName) > kMaxFaceLength)
            continue;
        // The first report of a face wins.
        seen.emplace(face.faceName.str(), &face);
    }
    for (const auto& [name, face] : seen)
        m_entries.push_back(
            std::make_unique<Entry>(Entry{CFontSpec(name.c_str(), face->pitchAndFamily), face->trueType}));
    // The map delivers names in byte order, and the stable sort keeps that order for specs that
    // compare equal.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const auto& a, const auto& b) { return a->spec.Compare(b->spec) < 0; });
    // Only the leading web-safe faces can be the default.
    m_nDefault = -1;
    for (const char* wanted : {"Times New Roman", "Arial"}) {
        for (size_t i = 0; m_nDefault < 0 && i < m_entries.size(); ++i) {
            // Relies on the sort placing web-safe faces at the front: the first face of another
            // class ends the search for this name.
            if (m_entries[i]->spec.GetClass() != FONT_CLASS_WEB_SAFE)
                break;
            if (m_entries[i]->spec.GetFaceName() == wanted)
                m_nDefault = static_cast<int>(i);
        }
    }
    // Without either face the first entry serves. In an empty list index 0 is out of range, so
    // GetDefault turns to its fallback.
    if (m_nDefault < 0)
        m_nDefault = 0;
}

int CFontList::GetCount() const {
    EnsureBuilt();
    return static_cast<int>(m_entries.size());
}

const CFontSpec* CFontList::GetAt(int index) const {
    EnsureBuilt();
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return nullptr;
    // Entries are held through unique_ptr and built once, so the pointer stays good for the life
    // of the list.
    return &m_entries[static_cast<size_t>(index)]->spec;
}

const CFontSpec* CFontList::GetDefault() const {
    EnsureBuilt();
    if (const CFontSpec* spec = GetAt(m_nDefault))
        return spec;
    // Returned only when the list is empty, so callers get a spec even on a system that reports no
    // fonts.
    static const CFontSpec fallback("Times New Roman", FF_ROMAN | VARIABLE_PITCH);
    return &fallback;
}

const CFontSpec* CFontList::FindByName(const char* faceName) const {
    EnsureBuilt();
    if (!faceName)
        return nullptr;
    for (const auto& entry : m_entries) {
        if (::strcasecmp(entry->spec.GetFaceName(), faceName) == 0)
            return &entry->spec;
    }
    return nullptr;
}

const CFontSpec* CFontList::FindByPrefix(const char* text) const {
    EnsureBuilt();
    // A null or empty text has length 0 and matches the first entry. Unlike FindByName, the
    // comparison respects case: "ari" does not find "Arial".
    const size_t length = text ? std::strlen(text) : 0;
    for (const auto& entry : m_entries) {
        if (std::strncmp(entry->spec.GetFaceName(), text ? text : "", length) == 0)
            return &entry->spec;
    }
    if (const CFontSpec* spec = FindByName("Times New Roman"))
        return spec;
    return GetDefault();
}

std::vector<CString> CFontList::GetTrueTypeFaceNames() const {
    EnsureBuilt();
    std::vector<CString> names;
    for (const auto& entry : m_entries) {
        if (entry->trueType)
            names.push_back(entry->spec.GetFaceName());
    }
    // Reorders by name without regard to case, since the entries follow the order of
    // CFontSpec::Compare.
    std::stable_sort(names.begin(), names.end(),
                     [](const CString& a, const CString& b) { return ::strcasecmp(a, b) < 0; });
    return names;
}

BOOL CFontList::IsTrueTypeFace(const char* faceName) const {
    EnsureBuilt();
    for (const auto& entry : m_entries) {
        // A null name is compared as an empty one, which Build keeps out of the list, so the
        // answer is FALSE.
        if (entry->trueType && ::strcasecmp(entry->spec.GetFaceName(), faceName ? faceName : "") == 0)
            return TRUE;
    }
    return FALSE;
}

std::vector<CEnumeratedFace> CFontList::EnumerateInstalledFaces() {
    std::vector<CEnumeratedFace> faces;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_SCALABLE, FcTypeBool, FcTrue, nullptr);
    // The returned patterns carry only the properties named here, so one that is read further down
    // must be in this set.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_SPACING,
                                            FC_LANG, FC_SYMBOL, FC_FONTFORMAT, nullptr);
    FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    if (set) {
        // Each family once, described by its plainest face; TrueType when any of its faces is.
        std::map<std::string, std::vector<FcPattern*>> families;
        std::vector<std::string> order;
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            // A font may carry its family name in several forms; the first is the one it is known by.
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family)
                continue;
            std::string name(reinterpret_cast<const char*>(family));
            auto [it, added] = families.try_emplace(name);
            if (added)
                order.push_back(name);
            // The pattern is borrowed from the set, which therefore has to live until the families
            // have been described.
            it->second.push_back(set->fonts[i]);
        }
        std::sort(order.begin(), order.end());
        FT_Library library = nullptr;
        // Without FreeType the list is still made; families that are not monospaced then get
        // FF_DONTCARE.
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
        for (const std::string& name : order) {
            std::vector<FcPattern*>& fonts = families[name];
            std::stable_sort(fonts.begin(), fonts.end(),
                             [](FcPattern* a, FcPattern* b) { return StylePenalty(a) < StylePenalty(b); });
            CEnumeratedFace face;
            face.faceName = name.c_str();
            face.pitchAndFamily = PitchAndFamilyOf(library, fonts);
            // Starting values for a merge over the family's fonts: one font covering English makes
            // it western, and one covering a language without the symbol flag clears symbol. A
            // family without language data stays a symbol family and is dropped by Build.
            face.western = false;
            face.symbol = true;
            for (FcPattern* font : fonts) {
                FcLangSet* langs = nullptr;
                bool hasLangs = FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch && langs;
                // A match that differs only in territory, such as en-US, also counts as English.
                if (hasLangs &&
                    FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("en")) != FcLangDifferentLang)
                    face.western = true;
                FcBool symbol = FcFalse;
                FcPatternGetBool(font, FC_SYMBOL, 0, &symbol);
                // A font that covers no language at all is a symbol font as well.
                if (!symbol && hasLangs) {
                    FcStrSet* covered = FcLangSetGetLangs(langs);
                    FcStrList* list = covered ? FcStrListCreate(covered) : nullptr;
                    // One covered language is enough, so only the first is fetched.
                    if (list && FcStrListNext(list))
                        face.symbol = false;
                    if (list)
                        FcStrListDone(list);
                    if (covered)
                        FcStrSetDestroy(covered);
                }
                FcChar8* format = nullptr;
                if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch && format &&
                    std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0)
                    face.trueType = true;
            }
            faces.push_back(face);
        }
        if (library)
            FT_Done_FreeType(library);
        FcFontSetDestroy(set);
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);

    for (const StandIn& pair : kStandIns) {
        auto has = [&faces](const char* name) {
            return std::find_if(faces.begin(), faces.end(),
                                [name](const CEnumeratedFace& f) { return f.faceName == name; });
        };
        auto standIn = has(pair.standIn);
        if (has(pair.faceName) == faces.end() && standIn != faces.end()) {
            // Copied before push_back, which may reallocate the vector and invalidate the
            // iterator.
            CEnumeratedFace face = *standIn;
            face.faceName = pair.faceName;
            faces.push_back(face);
        }
    }
    return faces;
}

BOOL CFontList::IsEnglishLocale() {
    const char* locale = nullptr;
    // The first variable that is set and not empty decides, so LC_ALL=de_DE outweighs LANG=en_US.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = std::getenv(variable);
        if (locale && *locale)
            break;
    }
    // No setting at all, or the plain C or POSIX locale in its variants, counts as English.
    if (!locale || !*locale || std::strcmp(locale, "C") == 0 || std::strncmp(locale, "C.", 2) == 0 ||
        std::strcmp(locale, "POSIX") == 0)
        return TRUE;
    // The character after "en" must end the language code: "en_GB.UTF-8" passes, while a
    // three-letter code such as "enm" does not.
    return std::strncmp(locale, "en", 2) == 0 &&
           (locale[2] == '\0' || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
}
