/*
 * Keeps the list of special-effect keywords and takes type texts apart. GetEffectsList builds its
 * string once, on the first call, and IsEffectKeyword walks that string word by word.
 * SplitEffectTypeText does not consult the list, so a keyword it returns still has to be checked.
 */
#include "editor/view/effects/EffectKeywords.h"

#include <string_view>

const CString& GetEffectsList() {
    static const CString list(
        "FILL BW PICF ANTIQUE TEXTURIZE GRAFITTI SATURATION DESATURATE COLORIZE ROTATE SHADOW FLIP PHOTO "
        "REVERSE EMBOSS BLUR_LOW BLUR_MED BLUR_HI POSTERIZE_2 POSTERIZE_3 POSTERIZE_4 POSTERIZE_5 "
        "POSTERIZE_6 MOSAIC_SMALL MOSAIC_MED MOSAIC_LARGE SHARPEN NOISE COLOR_NOISE EDGE UNDER HALFTONE_1 "
        "HALFTONE_2 GRAY HUE INVERT_COLOR EQUALIZE LIGHTEN DARKEN CONTRAST_ADD CONTRAST_LESS OIL_PAINT "
        "SOLARIZE ENHANCE_EDGES PAINT_BY_NUMBERS PAINT_WITH_SPARKLES");
    return list;
}

BOOL IsEffectKeyword(const CString& keyword) {
    // Whole words only: a part of a keyword (SATURATE inside DESATURATE, EDGE inside ENHANCE_EDGES) would
    // otherwise start an effect nobody offered.
    CString upper = keyword;
    upper.MakeUpper();
    if (upper.IsEmpty())
        return FALSE;
    std::string_view list = GetEffectsList().view();
    size_t start = 0;
    // The last keyword has no blank after it, so end falls back to the list's size; start then
    // becomes size + 1, which ends the loop.
    while (start <= list.size()) {
        size_t end = list.find(' ', start);
        if (end == std::string_view::npos)
            end = list.size();
        if (list.substr(start, end - start) == upper.view())
            return TRUE;
        start = end + 1;
    }
    return FALSE;
}

void SplitEffectTypeText(const CString& typeText, CString* keyword, CString* argument) {
    CString text = typeText;
    text.Trim();
    CString kw = text, arg;
    int blank = text.Find(' ');
    if (blank >= 0) {
        kw = text.Left(blank);
        // The cut is at the first blank: "rotate  15" with two blanks gives " 15" here, and the
        // second trim leaves "15".
        arg = text.Mid(blank + 1);
        arg.Trim();
    }
    kw.MakeUpper();
    arg.MakeUpper();
    if (keyword)
        *keyword = kw;
    if (argument)
        *argument = arg;
}
