#include "editor/model/page/LinkServices.h"

#include "editor/model/page/LinksGallery.h"

namespace {
ILinksGallery* g_gallery = nullptr;
IAddAnchorDialog* g_addAnchor = nullptr;
ILinkDialogs* g_linkDialogs = nullptr;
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
void SetLinkDialogs(ILinkDialogs* dialogs) {
    g_linkDialogs = dialogs;
}
ILinkDialogs* GetLinkDialogs() {
    return g_linkDialogs;
}
