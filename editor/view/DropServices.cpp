/*
 * Keeps one pointer for each drop service without owning it, so an installer must set nullptr
 * before destroying its service.
 */
#include "DropServices.h"

#include "PageTransferDrops.h"

namespace {
ITextDrops* g_text = nullptr;
IObjectKindDrops* g_kinds = nullptr;
IGalleryDrops* g_gallery = nullptr;
ITransferDrops* g_transfer = nullptr;
} // namespace

void SetTextDrops(ITextDrops* service) {
    g_text = service;
}
ITextDrops* GetTextDrops() {
    return g_text;
}
void SetObjectKindDrops(IObjectKindDrops* service) {
    g_kinds = service;
}
IObjectKindDrops* GetObjectKindDrops() {
    return g_kinds;
}
void SetGalleryDrops(IGalleryDrops* service) {
    g_gallery = service;
}
IGalleryDrops* GetGalleryDrops() {
    return g_gallery;
}
void SetTransferDrops(ITransferDrops* service) {
    g_transfer = service;
}
ITransferDrops& GetTransferDrops() {
    // Built on the first call even when a service is installed, so this getter can return a
    // reference and callers need no null check.
    static CPageTransferDrops own;
    return g_transfer ? *g_transfer : own;
}
