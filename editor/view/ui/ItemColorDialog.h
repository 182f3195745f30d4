#pragma once
// The standard colour dialog a colour swatch of the gallery asks through, shown without an owner.

#include "editor/view/GalleryItems.h"

class CItemColorDialog : public IItemColorDialog {
public:
    BOOL AskColor(COLORREF initial, COLORREF& chosen) override;
    // Installs one dialog for the program's page views.
    static void Install();
};
