#pragma once
// One-handed tools: while a letter key is held, a click or drag first selects, moves or resizes as the
// select tool does and then, when the button comes up, applies one command to the resulting selection.
// F brings to the front, B sends to the back, L and R align the left or right sides, E makes the sizes
// equal and G places offset copies of the selected linked pictures. The resize tool resamples a picture
// to the size its handles were dragged to.

#include "editor/view/SelectionTool.h"

#include "platform/core/CString.h"

// A picture shown from a file it links to. The copy the duplicate tool makes comes from that file while
// it exists, else from the page's own copy of its pixels.
class ILinkedPicture {
public:
    virtual ~ILinkedPicture() = default;
    // The linked file's path; empty when it has none.
    virtual CString GetLinkedFile() const = 0;
};

// A tool that replays one command of the page view after the select tool's button-up.
class CCommandTool : public CSelectionTool {
public:
    CCommandTool(int shape, UINT commandId) : CSelectionTool(shape), m_nCommand(commandId) {}
    ~CCommandTool() override;
    int OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) override;
    UINT GetCommand() const { return m_nCommand; }

private:
    UINT m_nCommand;
};

class CFrontTool : public CCommandTool {
public:
    CFrontTool();
    ~CFrontTool() override;
};

class CBackTool : public CCommandTool {
public:
    CBackTool();
    ~CBackTool() override;
};

class CAlignLeftTool : public CCommandTool {
public:
    CAlignLeftTool();
    ~CAlignLeftTool() override;
};

class CAlignRightTool : public CCommandTool {
public:
    CAlignRightTool();
    ~CAlignRightTool() override;
};

class CEqualSizeTool : public CCommandTool {
public:
    CEqualSizeTool();
    ~CEqualSizeTool() override;
};

class CDuplicateTool : public CSelectionTool {
public:
    CDuplicateTool();
    ~CDuplicateTool() override;
    int OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) override;
    // Copies of the selected linked pictures, 15 pixels right of and below them, as one undo step;
    // the number of copies placed.
    static int DuplicateLinkedPictures(CTolvekViewBase* view);
};

class CResizeTool : public CSelectionTool {
public:
    CResizeTool();
    ~CResizeTool() override;
    int OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) override;
    // After a handle drag (mode 3) of the only selected picture: its new rectangle and its picture
    // resampled to it as one undo step "Resize". TRUE when a picture was resampled; FALSE leaves the
    // recording of the resize to the select tool, with nothing recorded here.
    static BOOL ResampleResized(CTolvekViewBase* view, int mode);
};
