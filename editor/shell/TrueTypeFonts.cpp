/*
 * Asks fontconfig for the installed scalable TrueType fonts and turns the answer into a sorted
 * list of family names without duplicates. The list is built afresh on each call, and the
 * single-face test searches such a fresh list, so code that tests many faces does better to fetch
 * the list once.
 */
#include "TrueTypeFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <strings.h>

std::vector<CString> GetTrueTypeFaceNames() {
    std::vector<CString> names;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_SCALABLE, FcTypeBool, FcTrue, FC_FONTFORMAT, FcTypeString,
                                        reinterpret_cast<const FcChar8*>("TrueType"), nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // Stays null when either build failed; the clean-up below then frees just the objects that
    // exist.
    FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            // A font may carry its family name in several languages; the first is the one it is known by.
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family)
                continue;
            CString name(reinterpret_cast<const char*>(family));
            if (name.IsEmpty() || name[0] == '@')
                continue;
            names.push_back(name);
        }
        FcFontSetDestroy(set);
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return ::strcasecmp(a, b) < 0; });
    // unique drops only neighbours, so it needs the sort above with the same case-blind
    // comparison: "Arial", "Courier", "ARIAL" sort to two adjacent Arials and one of them goes.
    names.erase(std::unique(names.begin(), names.end(),
                            [](const CString& a, const CString& b) { return ::strcasecmp(a, b) == 0; }),
                names.end());
    return names;
}

BOOL IsTrueTypeFace(const char* faceName) {
    for (const CString& name : GetTrueTypeFaceNames()) {
        if (name.CompareNoCase(faceName) == 0)
            return TRUE;
    }
    return FALSE;
}
