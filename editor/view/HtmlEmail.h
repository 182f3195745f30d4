#pragma once
// The page as an HTML e-mail: its pictures and links are made under the published site's address, and
// links to anchors of the page itself become same-page links.

#include "platform/core/CString.h"

// The address, a "/" unless it ends with one, the last part of the site's preview folder (the site's
// folder name as published) and a "/".
CString MakeEmailLinkBase(const CString& homePageAddress, const CString& previewFolder);
// Links to anchors of the page (under its own file name, or the usual index and default names) become
// links to the anchor alone.
void MakeSamePageLinks(CString& html, const CString& pageName, int namingRules);
