#include "WebBrowser.h"

#include "platform/ui/Menu.h"
#include "platform/ui/StandardIds.h"

#include <wx/webview.h>

#include <glib-object.h>

namespace {
// WebKit reports what the pointer is over; its link address is the status text of the page.
void OnMouseTargetChanged(GObject*, GObject* hitTest, guint, gpointer data) {
    auto* browser = static_cast<CWebBrowser*>(data);
    gchar* uri = nullptr;
    if (hitTest)
        g_object_get(hitTest, "link-uri", &uri, nullptr);
    CString text = uri ? uri : "";
    g_free(uri);
    if (browser->m_onStatusText)
        browser->m_onStatusText(text);
}
} // namespace

CWebBrowser::~CWebBrowser() {
    Disconnect();
}

void CWebBrowser::Disconnect() {
    // The widget may outlive this wrapper for a moment; it must not call into it then.
    if (m_pView && m_hoverHandler) {
        gpointer native = m_pView->GetNativeBackend();
        if (native && g_signal_handler_is_connected(native, m_hoverHandler))
            g_signal_handler_disconnect(native, m_hoverHandler);
    }
    m_hoverHandler = 0;
}

BOOL CWebBrowser::Create(wxWindow* parent, UINT id, const CRect& rect) {
    if (m_pView || !parent || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return FALSE;
    wxWebView* view = wxWebView::New(parent, CommandToWxId(id), wxWebViewDefaultURLStr,
                                     wxPoint(rect.left, rect.top), wxSize(rect.Width(), rect.Height()));
    if (!view)
        return FALSE;
    m_pView = view;
    // The parent destroys the window; this wrapper may outlive it inside its document.
    // The document may go first; then the window's end must not reach this wrapper.
    std::weak_ptr<bool> alive = m_alive;
    view->Bind(wxEVT_DESTROY, [this, view, alive](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == view && !alive.expired()) {
            Disconnect();
            m_pView = nullptr;
        }
        event.Skip();
    });
    if (void* native = view->GetNativeBackend())
        m_hoverHandler = g_signal_connect(G_OBJECT(native), "mouse-target-changed",
                                          G_CALLBACK(OnMouseTargetChanged), this);
    return TRUE;
}

void CWebBrowser::Navigate(const char* address) {
    if (m_pView)
        m_pView->LoadURL(ToWx(address));
}

BOOL CWebBrowser::GoBack() {
    if (!m_pView || !m_pView->CanGoBack())
        return FALSE;
    m_pView->GoBack();
    return TRUE;
}

BOOL CWebBrowser::GoForward() {
    if (!m_pView || !m_pView->CanGoForward())
        return FALSE;
    m_pView->GoForward();
    return TRUE;
}

BOOL CWebBrowser::Stop() {
    if (!m_pView)
        return FALSE;
    m_pView->Stop();
    return TRUE;
}

void CWebBrowser::Refresh2(int level) {
    if (m_pView)
        m_pView->Reload(level == 3 ? wxWEBVIEW_RELOAD_NO_CACHE : wxWEBVIEW_RELOAD_DEFAULT);
}

void CWebBrowser::SetWidth(int width) {
    if (m_pView)
        m_pView->SetSize(width, m_pView->GetSize().y);
}

void CWebBrowser::SetHeight(int height) {
    if (m_pView)
        m_pView->SetSize(m_pView->GetSize().x, height);
}

BOOL CWebBrowser::HasDocument() const {
    return m_pView && !m_pView->GetCurrentURL().empty() && m_pView->GetCurrentURL() != wxWebViewDefaultURLStr;
}

CString CWebBrowser::GetLocationURL() const {
    return m_pView ? FromWx(m_pView->GetCurrentURL()) : CString();
}

BOOL CWebBrowser::Print() {
    if (!HasDocument())
        return FALSE;
    m_pView->Print();
    return TRUE;
}
