/*
 * Keeps one program-wide list of distinct failure texts, which ShowPaintErrors empties and
 * displays.
 */
#include "editor/model/bitmaps/PaintErrors.h"

#include "platform/core/UserPrompts.h"

#include <algorithm>

namespace {
std::vector<CString>& Pending() {
    static std::vector<CString> pending;
    return pending;
}
} // namespace

void ReportPaintError(const CString& text) {
    auto& pending = Pending();
    if (std::find(pending.begin(), pending.end(), text) == pending.end())
        pending.push_back(text);
}

std::vector<CString> TakePaintErrors() {
    std::vector<CString> out;
    out.swap(Pending());
    return out;
}

int ShowPaintErrors() {
    // The list is emptied first, so a failure noted while a dialog is open waits for the next
    // call.
    std::vector<CString> errors = TakePaintErrors();
    for (const CString& e : errors)
        GetUserPrompts().ShowError(e);
    return static_cast<int>(errors.size());
}
