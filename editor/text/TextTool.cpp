#include "editor/text/TextTool.h"

#include "editor/text/NewTextObjects.h"
#include "editor/view/TolvekViewBase.h"

namespace {
CTextTool s_textTool;
} // namespace

int CTextTool::OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) {
    if (!view->HoldsCapture())
        return 0;
    // A drag that began on an object moved or sized it as the select tool does: it ends as that tool's
    // gesture, recorded for Undo, and makes no text.
    if (m_mode == modeMove || m_mode == modeResize || m_mode == modeCrop)
        return CSelectionTool::OnLButtonUp(view, flags, point);
    s_lastPoint = point;
    CRect frame(s_downPoint, s_lastPoint);
    frame.NormalizeRect();
    view->HideFeedback();
    // The Alt key that holds this tool is left to the window system: under the toolkit its release
    // opens no menu, so there is no key message to drop.
    CPageTool::OnLButtonUp(view, flags, point);
    view->ClientToDoc(frame);
    InsertNewTextObject(view, frame.TopLeft(), frame.Size());
    m_mode = modeNone;
    return 0;
}
