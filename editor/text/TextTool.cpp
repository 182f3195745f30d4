#include "editor/text/TextTool.h"

#include "editor/text/NewTextObjects.h"
#include "editor/view/TolvekViewBase.h"

namespace {
CTextTool s_textTool;
} // namespace

int CTextTool::OnLButtonUp(CTolvekViewBase* view, UINT flags, CPoint point) {
    if (!view->HoldsCapture())
        return 0;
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
