#include "editor/text/ui/TextControl.h"

#include "editor/text/TextObject.h"

#include <wx/frame.h>
#include <wx/webview.h>

#include <algorithm>
#include <memory>

CTextControl* CTextControl::s_pActive = nullptr;

namespace {
std::unique_ptr<CTextWebView> s_live;
std::unique_ptr<CTextWebView> s_renderer;
wxFrame* s_rendererFrame = nullptr;

// A view whose window went with its parent is made again.
CTextWebView* Alive(std::unique_ptr<CTextWebView>& view) {
    if (view && !view->IsCreated())
        view.reset();
    return view.get();
}
} // namespace

CTextControl::~CTextControl() {
    if (IsActive())
        Deactivate();
}

CTextWebView* CTextControl::GetLiveView(wxWindow* parent) {
    if (!Alive(s_live) && parent) {
        s_live = std::make_unique<CTextWebView>();
        if (!s_live->Create(parent, CRect(0, 0, 100, 20)))
            s_live.reset();
    }
    return s_live.get();
}

CTextWebView* CTextControl::GetRenderer() {
    if (!Alive(s_renderer)) {
        if (!s_rendererFrame) {
            // Never shown; snapshots of hidden views work.
            s_rendererFrame = new wxFrame(nullptr, wxID_ANY, "Text renderer", wxPoint(-4000, -4000),
                                          wxSize(800, 600), wxFRAME_NO_TASKBAR);
            s_rendererFrame->Bind(wxEVT_DESTROY, [](wxWindowDestroyEvent& event) {
                if (event.GetEventObject() == s_rendererFrame)
                    s_rendererFrame = nullptr;
                event.Skip();
            });
        }
        s_renderer = std::make_unique<CTextWebView>();
        if (!s_renderer->Create(s_rendererFrame, CRect(0, 0, 800, 600)))
            s_renderer.reset();
    }
    return s_renderer.get();
}

void CTextControl::CloseViews() {
    if (s_pActive)
        s_pActive->Deactivate();
    s_live.reset();
    s_renderer.reset();
    if (s_rendererFrame)
        s_rendererFrame->Destroy();
    s_rendererFrame = nullptr;
}

BOOL CTextControl::Activate(wxWindow* pageView, CPoint scroll) {
    if (s_pActive && s_pActive != this)
        s_pActive->Deactivate();
    CTextWebView* live = GetLiveView(pageView);
    if (!live)
        return FALSE;
    m_scroll = scroll;
    CRect rect = m_pOwner->GetRect();
    rect.OffsetRect(-scroll.x, -scroll.y);
    live->Place(pageView, rect);
    if (!live->Load(m_pOwner->GetHTML()))
        return FALSE;
    live->Show(TRUE);
    live->Focus();
    s_pActive = this;
    m_pOwner->SetActive(TRUE);
    UpdateSize();
    return TRUE;
}

void CTextControl::Deactivate() {
    if (!IsActive())
        return;
    s_pActive = nullptr;
    m_pOwner->SetActive(FALSE);
    CTextWebView* live = Alive(s_live);
    if (!live)
        return;
    const CString html = live->GetHTML();
    if (!html.IsEmpty() && html != m_pOwner->GetHTML())
        m_pOwner->LoadHTML(html);
    live->Show(FALSE);
}

void CTextControl::UpdateSize() {
    CTextWebView* live = IsActive() ? Alive(s_live) : nullptr;
    if (!live || m_pOwner->GetSizeLock() || m_pOwner->GetPositionLock())
        return;
    const int height = live->GetContentHeight();
    CRect rect = m_pOwner->GetRect();
    if (height <= 0 || rect.Height() == height)
        return;
    rect.bottom = rect.top + height;
    m_pOwner->SetRect(rect);
    rect.OffsetRect(-m_scroll.x, -m_scroll.y);
    live->Place(nullptr, rect);
}

cairo_surface_t* CTextControl::RenderSnapshot(int timeLimitMs) {
    CTextWebView* renderer = GetRenderer();
    if (!renderer)
        return nullptr;
    const CRect rect = m_pOwner->GetRect();
    renderer->Place(nullptr, CRect(0, 0, rect.Width(), std::max<LONG>(rect.Height(), 1)));
    // A view never shown gets no size from the toolkit: the page takes the text's width itself.
    CString width;
    width.Format("document.documentElement.style.width='%ldpx'", static_cast<long>(rect.Width()));
    if (!renderer->Call(width) || !renderer->Load(m_pOwner->GetHTML()))
        return nullptr;
    return renderer->Snapshot(timeLimitMs);
}
