#pragma once
// The page's HTML as a site preview would write it, for View Page Source: the page is built into its
// site's folder inside the program's preview folder, and the page's HTML file is read back. That site
// folder is emptied first, and only ever a folder directly inside the preview folder is deleted: never
// the preview folder itself, an empty path or a folder elsewhere.

#include "platform/core/CString.h"

class CTolvekDoc;

// Empty when the page belongs to no site, the folder cannot be made afresh or the page's file cannot be
// read. previewRoot empty: the program's preview folder.
CString GetPageSourceText(CTolvekDoc& page, const CString& previewRoot = CString());
