#pragma once
// The page grid's spacing, 6 to 144 pixels each way. A value out of range is refused with the reason and
// the dialog stays open with what was typed.

#include "platform/core/Geometry.h"
#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CGridSizeDialog : public CDialog {
public:
    enum { GRID_MIN = 6, GRID_MAX = 144 };

    explicit CGridSizeDialog(wxWindow* parent = nullptr);

    void SetGridSize(int cx, int cy);
    CSize GetGridSize() const;

    UINT m_nHorizontalGrid = 6;
    UINT m_nVerticalGrid = 6;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};
