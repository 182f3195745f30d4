#pragma once
// A special effect dropped on a page view: the effect code works on the view's page and selection, and
// everything it changes becomes one "Special Effect" step of the page's history.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CImageBitmap;
class CTolvekViewBase;

// The dialogs an effect dropped on the page asks the user through: the colour dialog and the
// photo-correction wizard. Installed by the page view's window part; without them those effects are
// cancelled and the page stays as it was.
class IEffectDialogs {
public:
    virtual ~IEffectDialogs() = default;
    // FALSE when the user cancelled; the colour given is where the dialog starts.
    virtual BOOL ChooseEffectColor(COLORREF* color) = 0;
    // 1 after Finish (the picture then holds the corrected picture), 0 after Cancel.
    virtual int RunPhotoWizard(CImageBitmap* picture) = 0;
};
// The caller keeps ownership; nullptr removes the dialogs.
void SetEffectDialogs(IEffectDialogs* dialogs);
IEffectDialogs* GetEffectDialogs();

// TRUE when the page changed (and one step was recorded).
BOOL ApplyDroppedEffect(CTolvekViewBase& view, const CString& keyword, const CString& argument, CPoint point);
