#pragma once
// Arranging the selected objects of a page in rows: the largest size a picture may keep and the space
// between them. OK with values in range arranges at once; a value out of range is refused.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

// The page view the objects are arranged in.
class IArrangeObjectsTarget {
public:
    virtual ~IArrangeObjectsTarget() = default;
    virtual void ArrangeObjects(int maxWidth, int maxHeight, UINT horizontalSpacing,
                                UINT verticalSpacing) = 0;
};

class CArrangeObjectsDialog : public CDialog {
public:
    // Without a target OK only closes.
    explicit CArrangeObjectsDialog(IArrangeObjectsTarget* target, wxWindow* parent = nullptr);

    int m_nMaxHeight = 100;
    UINT m_nHorizontalSpacing = 10;
    UINT m_nVerticalSpacing = 10;
    int m_nMaxWidth = 100;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    IArrangeObjectsTarget* m_pTarget;
};
