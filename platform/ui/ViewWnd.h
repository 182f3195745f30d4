#pragma once
// A view that is a window: the framework's view of a document, shown inside a frame. Commands reach the
// view first and then its document, when the document is a command target too.

#include "platform/core/Document.h"
#include "platform/core/Types.h"

#include <wx/scrolwin.h>

struct CCreateContext;

class CViewWnd : public wxScrolledCanvas, public CView {
    DECLARE_DYNAMIC(CViewWnd)
public:
    // The framework's run-time class test, not the toolkit's.
    using CObject::IsKindOf;
    CViewWnd() = default;
    ~CViewWnd() override;

    // Creates the window inside the frame and attaches it to the context's document.
    virtual BOOL Create(wxWindow* parentFrame, CCreateContext* context);
    // After the document is loaded and before the frame is first shown.
    virtual void OnInitialUpdate();
    // The frame made this view (or another) the active one.
    virtual void OnActivateView(BOOL activate, CViewWnd* activateView, CViewWnd* deactiveView);

    // This view's tables, then its document's when the document is a command target.
    virtual bool OnCmdMsg(wxEvent& event);
    virtual bool HasHandlerFor(int id) const;
};
