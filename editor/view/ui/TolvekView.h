#pragma once
// The page window's view on the toolkit: it paints the page from the off-screen picture of the page, keeps
// scrolling, the mouse capture and the cursor, tracks the keys the tools ask for, shows the status-bar
// help for what lies under the pointer and takes the Undo and Redo commands. Everything else is the
// headless page view it is built on.

#include "editor/view/TolvekViewBase.h"
#include "editor/view/ui/ArrangeCommands.h"
#include "editor/view/ui/EditCommands.h"
#include "editor/view/ui/ObjectPropertyCommands.h"
#include "editor/view/ui/PageDocCommands.h"
#include "editor/view/ui/PageOutputCommands.h"
#include "editor/view/ui/TextEditCommands.h"
#include "editor/view/ui/TextFormatCommands.h"

#include "platform/ui/CmdTarget.h"
#include "platform/ui/ViewWnd.h"

class wxMouseEvent;

class CTolvekView : public CViewWnd, public CTolvekViewBase {
    DECLARE_DYNCREATE(CTolvekView)
public:
    CTolvekView();
    ~CTolvekView() override;

    BOOL Create(wxWindow* parentFrame, CCreateContext* context) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CViewWnd* activateView, CViewWnd* deactiveView) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    // The view's commands, then the page's own.
    bool OnCmdMsg(wxEvent& event) override;
    bool HasHandlerFor(int id) const override;

    CView* GetViewObject() override { return this; }
    CRect GetClientArea() const override;
    CPoint GetScrollOrigin() const override;
    void ScrollToOrigin(CPoint origin) override;
    void ApplyScrollSizes(CSize total, CSize page, CSize line) override;
    void InvalidateClient(const CRect* rect) override;
    void RepaintNow() override;
    void BeginCapture() override;
    void EndCapture() override;
    BOOL HoldsCapture() const override;
    void SetToolCursor(UINT cursorId) override;
    CPoint GetCursorClientPoint() const override;
    void PostButtonUp() override;
    int GetVerticalScrollBarWidth() override;
    BOOL RunViewCommand(UINT commandId) override;
    // A child window over the page is the in-place text editor: the pointer over it gets its own help.
    void AddChild(wxWindowBase* child) override;
    void RemoveChild(wxWindowBase* child) override;
    // The right-click menu for a client point: selects what the click asks and shows the menu there.
    void ShowContextMenu(CPoint clientPoint);
    // The right-click menu chosen last (0 before the first).
    UINT GetLastContextMenu() const { return m_nLastContextMenu; }
    // The status help over the in-place text editor, which is a window of its own.
    void ShowTextEditorStatus();

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnChildMouse(wxMouseEvent& event);
    void OnFocusLost(wxFocusEvent& event);
    void OnEditUndo(wxCommandEvent& event);
    void OnEditRedo(wxCommandEvent& event);
    void OnUpdateEditUndo(CCmdUI& update);
    void OnUpdateEditRedo(CCmdUI& update);
    // The message pane of the main window tells what lies under the point.
    void ShowStatusAt(CPoint point);

    CPageDocCommands m_pageCommands;
    CEditCommands m_editCommands;
    CObjectPropertyCommands m_propertyCommands;
    CTextFormatCommands m_textFormatCommands{*this};
    CArrangeCommands m_arrangeCommands;
    CPageOutputCommands m_outputCommands{*this};
    CTextEditCommands m_textCommands{*this};
    CPoint m_lastMouse;
    UINT m_nCursor = 0;
    UINT m_nLastContextMenu = 0;
    wxDECLARE_EVENT_TABLE();
};
