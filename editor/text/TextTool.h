#pragma once
// The text tool (shape 7, taken while Alt is held): it selects and drags a frame as the select tool does,
// and when the button comes up it puts a new text object into the frame and opens it for editing.

#include "editor/view/SelectionTool.h"

class CTextTool : public CSelectionTool {
public:
    CTextTool() : CSelectionTool(kShape) {}
    static constexpr int kShape = 7;

    int OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) override;
};
