#include "editor/model/page/LinksGallery.h"

namespace {
ILinksGallery* g_gallery = nullptr;
} // namespace

void SetLinksGallery(ILinksGallery* gallery) {
    g_gallery = gallery;
}

ILinksGallery* GetLinksGallery() {
    return g_gallery;
}
