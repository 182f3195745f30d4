/*
 * Picks the items that get gallery tabs and answers their indexes into the input, not their kinds.
 * With tab items of kinds 1, 5, 2, 1, 7 the order is 2, 3, 1, 4.
 */
#include "GalleryTabOrder.h"

#include <cstddef>

namespace {
constexpr DWORD kPreferredKinds[] = {2, 1, 9, 3};

bool IsPreferredKind(DWORD kind) {
    for (DWORD k : kPreferredKinds) {
        if (k == kind)
            return true;
    }
    return false;
}
} // namespace

std::vector<int> OrderGalleryTabs(const std::vector<CContentType>& items) {
    std::vector<int> order;
    for (DWORD kind : kPreferredKinds) {
        int last = -1;
        // The scan runs to the end without a break, so a later item of the kind replaces an
        // earlier one.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].HasTabProperties() && items[i].IsKind(kind))
                last = static_cast<int>(i);
        }
        if (last >= 0)
            order.push_back(last);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].HasTabProperties() && !IsPreferredKind(items[i].GetKind()))
            order.push_back(static_cast<int>(i));
    }
    return order;
}
