#include "editor/text/ConvertedFonts.h"

#include "editor/text/base/FontList.h"

#include <string>
#include <vector>

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t'\"");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t'\"");
    return text.substr(first, last - first + 1);
}

// The faces named: every FONT-FAMILY value (up to ";", a quote or the tag's end, so the last property of
// a style counts too) and every face attribute (quoted, or up to a blank or ">").
std::vector<std::string> NamedFaces(const std::string& html) {
    std::vector<std::string> faces;
    static const std::string kFamily = "FONT-FAMILY:";
    for (size_t at = html.find(kFamily); at != std::string::npos; at = html.find(kFamily, at + 1)) {
        const size_t start = at + kFamily.size();
        const size_t end = html.find_first_of(";\">", start);
        faces.push_back(Trim(html.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    }
    static const std::string kFace = "face=";
    for (size_t at = html.find(kFace); at != std::string::npos; at = html.find(kFace, at + 1)) {
        size_t start = at + kFace.size();
        size_t end;
        if (start < html.size() && html[start] == '"') {
            ++start;
            end = html.find('"', start);
        } else {
            end = html.find_first_of(" >", start);
        }
        faces.push_back(html.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    return faces;
}

} // namespace

BOOL UsesConvertedFonts(const CString& html, BOOL convertYellow, BOOL convertRed, const CFontList& fonts) {
    if (!convertYellow && !convertRed)
        return FALSE;
    std::string previous;
    for (const std::string& named : NamedFaces(html.str())) {
        if (named == previous)
            continue;
        previous = named;
        // A list of families is judged by the face the browser tries first.
        const CFontSpec* spec = fonts.FindByName(named.c_str());
        if (!spec && named.find(',') != std::string::npos)
            spec = fonts.FindByName(Trim(named.substr(0, named.find(','))).c_str());
        if (!spec)
            continue;
        const int cls = spec->GetClass();
        if ((cls == 2 && convertYellow) || (cls == 3 && convertRed))
            return TRUE;
    }
    return FALSE;
}
