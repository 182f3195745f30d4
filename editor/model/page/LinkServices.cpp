#include "editor/model/page/LinkServices.h"

namespace {
IAddAnchorDialog* g_addAnchor = nullptr;
ILinkDialogs* g_linkDialogs = nullptr;
} // namespace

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
