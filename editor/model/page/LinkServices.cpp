#include "editor/model/page/LinkServices.h"

namespace {
ILinksGallery* g_gallery = nullptr;
IAddAnchorDialog* g_addAnchor = nullptr;
} // namespace

void SetLinksGallery(ILinksGallery* gallery) {
    g_gallery = gallery;
}
ILinksGallery* GetLinksGallery() {
    return g_gallery;
}
void SetAddAnchorDialog(IAddAnchorDialog* dialog) {
    g_addAnchor = dialog;
}
IAddAnchorDialog* GetAddAnchorDialog() {
    return g_addAnchor;
}
