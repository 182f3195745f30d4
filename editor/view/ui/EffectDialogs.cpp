/*
 * Supplies the colour dialog and photo wizard that effects ask through, behind the IEffectDialogs
 * interface. One static instance serves the whole program and is registered only if no other is
 * set.
 */
#include "editor/view/ui/EffectDialogs.h"

#include "editor/shell/ui/dialogs/CustomColorDialog.h"
#include "editor/view/EffectDropPage.h"
#include "editor/view/ui/PhotoWizard.h"

#include <wx/app.h>

namespace {
wxWindow* TopWindow() {
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

class CWxEffectDialogs : public IEffectDialogs {
public:
    BOOL ChooseEffectColor(COLORREF* color) override {
        // A null colour is allowed: the dialog then starts at black and the choice is not reported
        // back.
        CCustomColorDialog dialog(color ? *color : RGB(0, 0, 0), 0, nullptr);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        if (color)
            *color = dialog.GetColor();
        return TRUE;
    }
    // The leading :: is needed because the member hides the free function of the same name.
    int RunPhotoWizard(CImageBitmap* picture) override { return ::RunPhotoWizard(TopWindow(), picture); }
};
} // namespace

void InstallEffectDialogs() {
    static CWxEffectDialogs dialogs;
    // A scripted run may have put its own answers in place.
    if (!GetEffectDialogs())
        SetEffectDialogs(&dialogs);
}
