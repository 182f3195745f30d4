#pragma once
// Which content-pack items get a gallery tab, and in which order: the last item of each of the kinds 2,
// 1, 9 and 3 comes first, in that order of kinds; then every item of any other kind, in the order the
// items were walked. Only items that ask for a tab of their own count; further items of the four
// preferred kinds get none. The standard tabs follow all of them.

#include "editor/model/page/ContentType.h"

#include <vector>

// The content types of the switched-on items in walking order; answers the indexes that get tabs.
std::vector<int> OrderGalleryTabs(const std::vector<CContentType>& items);
