/*
 * Keeps one address for the whole process, in which null is stored as empty text.
 */
#include "PreviewUrl.h"

namespace {
CString& Buffer() {
    static CString buffer;
    return buffer;
}
} // namespace

void SetPreviewUrl(const char* address) {
    Buffer() = address ? address : "";
}

const CString& GetPreviewUrl() {
    return Buffer();
}
