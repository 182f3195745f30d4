#pragma once
// The installed font faces, each classified by how safely web browsers show it, sorted by class and then
// by name, with a default face. The format toolbar's font box, the font dialog, the text-style gallery and
// the text editors read the one list, theFontList; its specs belong to it for the whole run.
//
// Faces come from fontconfig: scalable fonts only, the first family name of each, shorter than 32
// characters. Under an English locale only faces that cover Western text are listed; faces with a symbol
// encoding only never are. Where a web-safe face is not installed but its metric-compatible Liberation
// face is, the list offers it under its own name, since fontconfig draws it with that stand-in; so
// "Times New Roman" is there wherever the set-up script installed the Liberation fonts.

#include "editor/text/base/FontSpec.h"

#include <memory>
#include <mutex>
#include <vector>

// A face as the enumeration reports it.
struct CEnumeratedFace {
    CString faceName;
    BYTE pitchAndFamily = 0;
    bool western = true;   // covers Western (Latin) text
    bool symbol = false;   // a symbol encoding only
    bool trueType = false; // TrueType outlines
};

class CFontList {
public:
    // The installed faces, enumerated when the list is first read.
    CFontList();
    // A list of the given faces, built as from an enumeration under the given locale.
    CFontList(const std::vector<CEnumeratedFace>& faces, BOOL englishLocale);
    ~CFontList();
    CFontList(const CFontList&) = delete;
    CFontList& operator=(const CFontList&) = delete;

    int GetCount() const;
    // Null outside 0 .. GetCount() - 1.
    const CFontSpec* GetAt(int index) const;
    // Never null: with no face installed at all, a "Times New Roman" spec that fontconfig substitutes.
    const CFontSpec* GetDefault() const;
    // The first face equal to the name without regard to case, or null.
    const CFontSpec* FindByName(const char* faceName) const;
    // The first face that begins with the text (case-sensitive); else "Times New Roman", else the default.
    const CFontSpec* FindByPrefix(const char* text) const;

    // TrueType faces only, sorted without regard to case (the font dialog offers these).
    std::vector<CString> GetTrueTypeFaceNames() const;
    BOOL IsTrueTypeFace(const char* faceName) const;

    // What fontconfig reports, with the stand-ins of the web-safe faces added.
    static std::vector<CEnumeratedFace> EnumerateInstalledFaces();
    // Whether the user's language is English (also for the C locale).
    static BOOL IsEnglishLocale();

private:
    struct Entry {
        CFontSpec spec;
        bool trueType;
    };
    void EnsureBuilt() const;
    void Build(const std::vector<CEnumeratedFace>& faces, BOOL englishLocale) const;

    mutable std::once_flag m_built;
    mutable std::vector<std::unique_ptr<Entry>> m_entries;
    mutable int m_nDefault = -1;
};

extern CFontList theFontList;
