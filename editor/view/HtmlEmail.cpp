/*
 * Builds the address base for a page sent as mail and finds the links that point to the page's own
 * anchors.
 */
#include "editor/view/HtmlEmail.h"

#include "editor/model/paths/Paths.h"
#include "editor/view/ObjectSaving.h"

#include <algorithm>

CString MakeEmailLinkBase(const CString& homePageAddress, const CString& previewFolder) {
    CString base = homePageAddress;
    if (base.IsEmpty() || base[base.GetLength() - 1] != '/')
        base += "/";
    CString folder = previewFolder;
    while (!folder.IsEmpty() &&
           (folder[folder.GetLength() - 1] == '/' || folder[folder.GetLength() - 1] == '\\'))
        folder = folder.Left(folder.GetLength() - 1);
    // For "C:\Work\Site" the last separator is at 7 and Mid(8) gives "Site"; with no separator
    // both searches give -1 and Mid(0) keeps the whole name.
    const int slash = std::max(folder.ReverseFind('/'), folder.ReverseFind('\\'));
    return base + folder.Mid(slash + 1) + "/";
}

void MakeSamePageLinks(CString& html, const CString& pageName, int namingRules) {
    CString name = pageName;
    MakeWebSafeName(name, namingRules);
    const CString own = "href=\"" + name;
    // Each pattern ends with "#", so a link to the page without an anchor does not match.
    for (const CString& pattern :
         {own + ".html#", own + ".htm#", CString("href=\"index.html#"), CString("href=\"index.htm#"),
          CString("href=\"default.html#"), CString("href=\"default.asp#")})
        ReplaceAnchorLinks(html, pattern);
}
