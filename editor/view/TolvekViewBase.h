#pragma once
// The page view without its window: the selection, the conversion between page and client coordinates
// (one scale, a scroll offset), invalidation and update hints, the off-screen picture of the page that
// every paint copies from, the forwarding of mouse messages to the current tool, and the Undo and Redo
// steps. The window (CTolvekView) supplies scrolling, repainting, the mouse capture and the cursor; a
// test supplies them without a window.

#include "editor/model/page/PageDrawing.h"
#include "editor/shell/PageViewCommands.h"

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Document.h"
#include "platform/core/Geometry.h"

#include <memory>

class CBitmapDC;
class CDC;
class CTolvekDoc;
class CTolvekObj;

class CTolvekViewBase : public IPageViewCommands, public IPageViewDrawing {
public:
    CTolvekViewBase();
    ~CTolvekViewBase() override;
    CTolvekViewBase(const CTolvekViewBase&) = delete;
    CTolvekViewBase& operator=(const CTolvekViewBase&) = delete;

    // The view that takes the mouse: the active page view of the program, or null.
    static CTolvekViewBase* GetActivePageView();

    // This view as the framework's view of its page.
    virtual CView* GetViewObject() = 0;
    CTolvekDoc* GetPageDocument() override;

    // Selection, in the order objects were selected.
    CObList& GetSelection() { return m_selection; }
    void Select(CTolvekObj* object, BOOL add) override;
    void Deselect(CTolvekObj* object) override;
    // The object, or null when it was not selected.
    CTolvekObj* Unselect(CTolvekObj* object);
    BOOL IsSelected(const CTolvekObj* object) const;
    CTolvekObj* GetSingleSelection() const;
    int SelectAll();
    int DeselectAll();
    // Adds every object the client rectangle meets.
    void SelectInRect(const CRect& clientRect, BOOL add);
    // The union of the selected objects' bounds; empty without a selection.
    CRect GetSelectionRect() const;
    // Copies of the selected objects go on top of the page as one undo step; the selection stays.
    void CopySelectionInPlace();
    // Drags the selection out of the window as one object-list record (over the selection's bounds) through
    // the mouse-action service; FALSE when no drag could start or nothing was dropped. The clipboard is
    // left alone.
    virtual BOOL StartSelectionDrag();
    // The object of the page under a page point that the user sees on top, or null.
    CTolvekObj* ObjectAt(CPoint pagePoint) const;

    // Page and client coordinates.
    void ClientToDoc(CPoint& point) const;
    void ClientToDoc(CRect& rect) const;
    void DocToClient(CPoint& point) const;
    // Normalises the rectangle.
    void DocToClient(CRect& rect) const;

    // Repaints the object's area (with room for its handles while selected in the active view).
    void InvalidateObject(CTolvekObj* object);
    // The update hints of the page: 0 and 1 rescroll and repaint everything, 2 repaints an object, 3 a
    // list (none: the selection), 4 forgets a list of objects that leave the page.
    void OnUpdateHint(CView* sender, LPARAM hint, CObject* hintObject);
    // Scroll sizes from the page: the total is the page, a page step a tenth of it, a line a tenth of that.
    void SetScrollSizesFromPage();
    CSize GetTotalSize() const { return m_sizeTotal; }
    CSize GetPageStep() const { return m_sizePageStep; }
    CSize GetLineStep() const { return m_sizeLineStep; }
    // Scrolls so that the page rectangle is centred, when none of it is visible.
    void ScrollToShow(const CRect& pageRect);

    // Activation: only the active view takes the mouse, shows handles, grid and guides.
    BOOL IsActive() const { return m_bActive; }
    void ActivateView(BOOL activate);

    // Painting. The page is drawn into a picture exactly the page's size; a paint draws the part of the
    // page that waits to be drawn and copies the asked part to the target (client coordinates), white
    // beyond the page, with the rubber band or crop frame over it.
    void PaintClient(CDC* target, const CRect& clientClip);
    // Makes the picture when it is missing or no longer the page's size, and draws what waits.
    BOOL UpdateBackgroundBitmap();
    void ReleaseBackgroundBitmap();
    CBitmapDC* GetPageBitmap() const { return m_pPageBitmap.get(); }
    // A clean picture (no grid, handles or guides) of the selection, or of the whole page, fitted into the
    // destination.
    void RenderPagePreview(CDC* dc, const CRect& destination);
    void SetCleanDrawFlag() { m_bCleanDraw = TRUE; }
    BOOL ConsumeCleanDrawFlag();
    BOOL IsExportDrawing() const { return m_bExportDrawing; }
    void SetExportDrawing(BOOL on) { m_bExportDrawing = on; }

    // The frame of a gesture (rubber band, crop), in page coordinates, drawn over the page picture and
    // removed by repainting its place.
    void ShowFeedback(const CRect& pageRect);
    void HideFeedback();
    BOOL HasFeedback() const { return m_bFeedback; }
    const CRect& GetFeedback() const { return m_rectFeedback; }

    // Mouse messages, handed to the current tool while the view is active.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    // A key went down: the tools start again from the select tool.
    void OnKeyDown();
    // The status-bar help for what lies under a client point.
    CString GetStatusTextAt(CPoint point) const;
    // Runs the view's own handler of a command at once, whatever its menu state says; FALSE when no
    // handler of the view takes it.
    virtual BOOL RunViewCommand(UINT) { return FALSE; }
    // The colour reduction of the selected pictures (Shift+2).
    virtual void ReduceSelectionColors();

    // Undo and Redo of the page's history; the selection is emptied afterwards.
    void OnEditUndo();
    void OnEditRedo();
    // The Edit menu's texts: "&Undo " or "&Redo " with the step's description and the shortcut.
    CString GetUndoMenuText() const;
    CString GetRedoMenuText() const;
    BOOL CanUndo() const;
    BOOL CanRedo() const;

    // In-place text.
    CTolvekObj* GetActiveTextObject() const;
    void DeactivateUnselectedText() override;
    BOOL OpenSelectedText();
    BOOL IsActiveTextEditing() override;
    BOOL HasActiveText() override;
    void GetTextFormat(CTextFormatState& state) override;
    void ApplyTextFormat(const CTextFormatState& state) override;

    // Editing through the clipboard. Copy and Cut put the selection on the clipboard as one object-list
    // record; Paste reads the clipboard's record first, then a picture, then text. A paste lands at the
    // cascade step of the program-wide paste counter (1 to 20) from where the objects were copied.
    void DeleteSelection(const char* description);
    void CopySelection();
    // FALSE when nothing was pasted; a damaged record of ours is reported.
    BOOL PasteFromClipboard(BOOL inPlace);
    BOOL PasteObjects(class CTransferReader& reader, UINT descriptionId, BOOL useOffset, BOOL inPlace,
                      CRect* outRect);
    // 1 front, 2 back, 3 forward, 4 backward, as one undo step.
    void ArrangeSelection(int kind);
    void PasteAsBackground();
    // Puts a copy of the background picture on the clipboard; FALSE without one.
    BOOL CopyBackground();
    // The offset that brings an object copied out of sight into the visible area, plus the cascade step.
    CPoint GetPasteOffset(const CRect& objectRect, int cascade) const;
    static int GetPasteCascade();
    static void SetPasteCascade(int value);
    // TRUE while the active text object is being edited in place.
    BOOL IsEditingText() const;

    // The commands of other parts of the page editor that the shell asks for.
    BOOL IsPrinting() const override { return FALSE; }
    void CutAndPasteAll() override;
    void PasteSpecialCharacters() override {}
    void OnPrintPage() override {}
    void OnPageProperties() override;
    int OnSavePageToInternet() override { return 1; }

    // What the page's drawing asks.
    BOOL TakeCleanDrawingRequest() override { return ConsumeCleanDrawFlag(); }
    BOOL IsActiveView() override { return m_bActive; }
    BOOL IsSavingPagePicture() override { return m_bExportDrawing; }
    BOOL IsPrintingPage() override { return IsPrinting(); }
    BOOL IsObjectSelected(CTolvekObj* object) override { return IsSelected(object); }

    // What the window supplies. Client rectangles start at (0, 0); the scroll origin is the page point
    // shown at the client's top-left corner.
    virtual CRect GetClientArea() const = 0;
    virtual CPoint GetScrollOrigin() const = 0;
    // Scrolls (kept inside the scroll range) and repaints what came into view.
    virtual void ScrollToOrigin(CPoint origin) = 0;
    virtual void ApplyScrollSizes(CSize total, CSize page, CSize line) = 0;
    // Null: the whole client area. Nothing is ever erased first.
    virtual void InvalidateClient(const CRect* rect) = 0;
    virtual void RepaintNow() = 0;
    virtual void BeginCapture() = 0;
    virtual void EndCapture() = 0;
    virtual BOOL HoldsCapture() const = 0;
    virtual void SetToolCursor(UINT cursorId) = 0;
    virtual CPoint GetCursorClientPoint() const = 0;
    // Ends the mouse gesture as a released button would, once the current message is handled.
    virtual void PostButtonUp() = 0;

protected:
    // Fills the client part outside the page white.
    void FillOutsidePage(CDC* target, const CRect& clientClip, const CRect& pageInClient);
    void DrawFeedback(CDC* target);

private:
    CObList m_selection{10};
    BOOL m_bActive = FALSE;
    BOOL m_bCleanDraw = FALSE;
    BOOL m_bExportDrawing = FALSE;
    std::unique_ptr<CBitmapDC> m_pPageBitmap;
    CSize m_sizeTotal;
    CSize m_sizePageStep;
    CSize m_sizeLineStep;
    BOOL m_bFeedback = FALSE;
    CRect m_rectFeedback;
};
