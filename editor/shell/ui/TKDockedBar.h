#pragma once
// The base of the main window's two resizable side bars (galleries and page list). The bar takes its
// strip of the frame itself when the frame lays its bars out; the user docks it to any edge by dragging
// its gripper, sizes it by dragging the splitter edge that faces the frame's centre, and hides it with the
// small close button in its corner. A subclass supplies the content: the command that shows and hides the
// bar, the content's default and smallest size for each side, and where the content windows lie.

#include "editor/shell/BarServices.h"
#include "editor/shell/DockedBarState.h"
#include "platform/ui/ControlBar.h"

#include <memory>
#include <vector>

class CDragFeedback;

class CTKDockedBar : public CControlBar, public IDockedBarState, public IToggleBar {
public:
    // The status texts shown over the gripper and over the splitter.
    CTKDockedBar(UINT moveHintId, UINT sizeHintId);
    ~CTKDockedBar() override;

    // Makes the bar a visible child of the frame with an empty rectangle, with its close button, and enters
    // it in the registry of docked bars. FALSE when the window cannot be made.
    virtual BOOL Create(CFrameWnd* frame, UINT id);

    // The command that shows and hides the bar; also the close button's id.
    virtual UINT GetToggleCommandId() const = 0;
    // Docks the bar to the side as the outermost docked bar and lays the frame out; the previous side.
    DWORD SetDockSide(DWORD side, BOOL force) override;
    DWORD GetDockSide() const override { return m_dwDockSide; }
    virtual CSize GetDefaultSize(DWORD side) = 0;
    virtual CSize GetMinimumSize(DWORD side) = 0;
    // The current content size: by default the size of GetContentRect.
    virtual CSize GetContentSize();
    // Shrinks the bar's inner rectangle (the bar less its borders) to where the content would lie.
    virtual void CalcContentRect(CRect& inner);
    // Converts between a content area and the content windows' rectangle (larger: area to windows).
    virtual void AdjustContentRect(BOOL larger, CRect& rect);
    void AdjustContentSize(BOOL larger, CSize& size);
    // The screen rectangle of the content windows.
    virtual void GetContentRect(CRect& rect) = 0;

    // Hiding keeps the content size, showing asks for it again.
    void HideBar();
    void ShowBar();
    void ToggleBar() override;
    BOOL IsBarVisible() const override;
    void StoreDockSide(DWORD side) override;
    void RequestSavedSize() override;
    void RaiseToTop() override;

    // The bar's borders applied to a rectangle: grown (content to window) or shrunk (window to content).
    void AdjustBorders(BOOL grow, CRect& rect) const;

    void OnSizeParent(CRect& remaining) override;
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;

    // What a drag is doing: 0 nothing, 1 sizing by the splitter, 2 moving by the gripper.
    int GetTrackState() const { return m_nTrackState; }
    CSize GetRequestedSize() const { return m_sizeRequested; }
    CSize GetSavedSize() const { return m_sizeSaved; }
    const CRect& GetGhostRect() const { return m_rectGhost; }
    DWORD GetDropSide() const { return m_dwDropSide; }
    wxWindow* GetCloseButton() const { return m_pCloseButton; }
    // The control ids of the live docked bars, ascending.
    static const std::vector<DWORD>& GetRegistry();

protected:
    // After the bar's size changed (the close button has moved already).
    virtual void OnBarSize(int cx, int cy);
    // Runs at every idle time; nothing in the base.
    virtual void OnIdleUpdate();
    // The status text over the close button; 0 for none.
    virtual UINT GetCloseHintId() const;
    void SetStatusText(const char* text);
    // The window rectangle less the borders, as a content area.
    CSize GetCurrentContentSize();
    CFrameWnd* GetFrame() const { return GetDockingFrame(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSizeEvent(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnCloseButton();

    void BeginSizing(CPoint point);
    void TrackSizing(CPoint point);
    void EndSizing(CPoint point);
    void BeginMoving(CPoint screenPoint);
    void TrackMoving(CPoint screenPoint);
    void EndMoving(CPoint screenPoint);
    void CancelTracking();
    void UpdateCursorAndHint(CPoint point);
    // The ghost's rectangle in the frame's client coordinates.
    CRect GhostInFrame() const;

    friend class CLittleCloseButton;

    CRect m_rectLastLayout;
    CRect m_rectLastBar;
    wxWindow* m_pCloseButton = nullptr;
    DWORD m_dwDockSide = 0x2000;
    int m_nTrackState = 0;
    CRect m_rectGhost;
    CPoint m_ptLast;
    CRect m_rectTrackLimits;
    CSize m_sizeRequested;
    CSize m_sizeSaved;
    DWORD m_dwDropSide = 0;
    UINT m_nMoveHintId;
    UINT m_nSizeHintId;

    CPoint m_ptPress;
    int m_nCursor = -1;
    std::unique_ptr<CDragFeedback> m_pFeedback;
    wxDECLARE_EVENT_TABLE();
};
