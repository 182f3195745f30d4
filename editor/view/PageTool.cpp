/*
 * Keeps a list of the page tools, finds the one for a shape number or a held key, and supplies the
 * basic mouse handling for a tool. A button press starts the capture and records where it
 * happened; the matching release ends the capture and compares its point with that record. The
 * press state is static, so all tools share one press at a time.
 */
#include "editor/view/PageTool.h"

#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/TolvekViewBase.h"

int CPageTool::s_currentShape = 0;
UINT CPageTool::s_downFlags = 0;
CPoint CPageTool::s_downPoint;
CPoint CPageTool::s_lastPoint;

CPtrList& CPageTool::GetToolList() {
    // Made on first use, so tools in any file can register while the program starts.
    static CPtrList tools(10);
    return tools;
}

// The list stores the bare pointer and does not own the tool; the destructor takes it out again,
// so a lookup never meets a destroyed tool.
CPageTool::CPageTool(int shape) : m_nShape(shape) {
    GetToolList().AddTail(this);
}

CPageTool::~CPageTool() {
    CPtrList& tools = GetToolList();
    if (POSITION pos = tools.Find(this))
        tools.RemoveAt(pos);
}

// The first held key in table order wins: with Alt and F both down the result is 7, not 9. With
// none held, the shape passes through unchanged.
int CPageTool::ApplyKeyOverride(int shape) {
    static const struct {
        int key;
        int shape;
    } kOverrides[] = {{VK_MENU, 7}, {VK_F4, 8}, {'F', 9},  {'B', 10},
                      {'L', 11},    {'R', 12},  {'E', 15}, {'G', 14}};
    for (const auto& o : kOverrides)
        if (IsKeyHeld(o.key))
            return o.shape;
    return shape;
}

CPageTool* CPageTool::FindTool(int shape) {
    CPtrList& tools = GetToolList();
    if (tools.IsEmpty())
        return nullptr;
    // A held key replaces the requested shape before the search, so the result can be null even
    // though a tool for the requested shape exists.
    shape = ApplyKeyOverride(shape);
    // The tool made last for a shape stands in for one made before it.
    for (POSITION pos = tools.GetTailPosition(); pos;) {
        auto* tool = static_cast<CPageTool*>(tools.GetPrev(pos));
        if (tool->m_nShape == shape)
            return tool;
    }
    return nullptr;
}

void CPageTool::OnLButtonDown(CTolvekViewBase* view, UINT flags, CPoint point) {
    view->BeginCapture();
    s_downFlags = flags;
    s_downPoint = point;
    s_lastPoint = point;
}

void CPageTool::OnLButtonDblClk(CTolvekViewBase*, UINT, CPoint) {}

// Returns 1 for a click, when the release is at exactly the pressed point, and also resets the
// current shape to 0. Moving by a single pixel counts as a drag and returns 0, keeping the shape.
int CPageTool::OnLButtonUp(CTolvekViewBase* view, UINT, CPoint point) {
    view->EndCapture();
    // Selecting anything but the text being edited ends the editing of every unselected text.
    CTolvekObj* edited = view->GetActiveTextObject();
    CObList& selection = view->GetSelection();
    if (edited && !selection.IsEmpty()) {
        CObject* first = selection.GetHead();
        if (selection.GetCount() > 1 || first != edited)
            view->DeactivateUnselectedText();
    }
    if (point == s_downPoint) {
        s_currentShape = 0;
        return 1;
    }
    return 0;
}

void CPageTool::OnMouseMove(CTolvekViewBase* view, UINT, CPoint point) {
    s_lastPoint = point;
    view->SetToolCursor(IDC_ARROW);
}

void CPageTool::OnAltButtonDown(CTolvekViewBase* view, UINT flags, CPoint point) {
    // The qualified name runs this class's own press handling even if a derived tool overrides
    // OnLButtonDown.
    CPageTool::OnLButtonDown(view, flags, point);
}

// Tells click from drag as the left button does, but leaves text editing alone.
int CPageTool::OnAltButtonUp(CTolvekViewBase* view, UINT, CPoint point) {
    view->EndCapture();
    if (point == s_downPoint) {
        s_currentShape = 0;
        return 1;
    }
    return 0;
}
