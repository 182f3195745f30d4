/*
 * Ties a scrolled window to a document: Create adds the view to the document and the destructor
 * takes it out again. Command dispatch and handler lookup both try the view first, then the
 * document.
 */
#include "ViewWnd.h"

#include "CmdTarget.h"
#include "DocTemplate.h"
#include "StandardIds.h"

IMPLEMENT_DYNAMIC(CViewWnd, CView)

CViewWnd::~CViewWnd() {
    // Without this the document would keep a pointer to a destroyed view.
    if (CDocument* doc = GetDocument())
        doc->RemoveView(this);
}

BOOL CViewWnd::Create(wxWindow* parentFrame, CCreateContext* context) {
    if (!wxScrolledCanvas::Create(parentFrame, CommandToWxId(AFX_IDW_PANE_FIRST), wxDefaultPosition,
                                  wxDefaultSize,
                                  wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS))
        return FALSE;
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return TRUE;
}

void CViewWnd::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CViewWnd::OnActivateView(BOOL, CViewWnd*, CViewWnd*) {}

bool CViewWnd::OnCmdMsg(wxEvent& event) {
    if (OfferCommand(this, event))
        return true;
    // The cast gives null both for a missing document and for one that is no event handler.
    auto* docTarget = dynamic_cast<wxEvtHandler*>(GetDocument());
    return docTarget && OfferCommand(docTarget, event);
}

bool CViewWnd::HasHandlerFor(int id) const {
    if (HasCommandHandler(this, id))
        return true;
    auto* docTarget = dynamic_cast<const wxEvtHandler*>(GetDocument());
    return docTarget && HasCommandHandler(docTarget, id);
}
