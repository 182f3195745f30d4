#include "editor/text/ui/TextWebView.h"

#include "editor/text/TextFormatScript.h"

#include "platform/store/Folders.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/webview.h>
#include <wx/window.h>

#include <gio/gio.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr int kPageTimeLimitMs = 5000;

// WebKitGTK's snapshot and the toolkit's focus, found in the libraries the web view has loaded already;
// the program builds without the engine's headers.
using SnapshotFn = void (*)(void*, int, int, GCancellable*, GAsyncReadyCallback, gpointer);
using SnapshotFinishFn = cairo_surface_t* (*)(void*, GAsyncResult*, GError**);
using GrabFocusFn = void (*)(void*);
constexpr int kSnapshotFullDocument = 1;
constexpr int kSnapshotTransparentBackground = 1 << 1;

template <class Fn> Fn Lookup(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_DEFAULT, name));
}

// While the editor waits for its document (loading, a script's answer) the toolkit keeps dispatching
// events; the user's input and commands among them are held back and sent on once the wait is over, so
// none of them can close or delete the very text being opened. A native control (a button, an entry, a
// web view) takes its own keys and clicks, which cannot be sent to it again later: it gets them now, and
// the commands it makes of them are held instead.
class CHeldInput : public wxEventFilter {
public:
    CHeldInput() {
        if (s_depth++ == 0)
            wxEvtHandler::AddFilter(this);
        else
            m_bOuter = false;
    }
    ~CHeldInput() override {
        if (!m_bOuter) {
            --s_depth;
            return;
        }
        wxEvtHandler::RemoveFilter(this);
        --s_depth;
        for (auto& [target, event] : m_held)
            if (target)
                target->GetEventHandler()->QueueEvent(event.release());
    }
    int FilterEvent(wxEvent& event) override {
        // Keys, the mouse and commands; the web views' own notifications go through.
        const wxEventType type = event.GetEventType();
        const bool input = wxDynamicCast(&event, wxKeyEvent) || wxDynamicCast(&event, wxMouseEvent);
        if (!input && !IsCommand(type))
            return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (!window || (input && IsNative(window)))
            return Event_Skip;
        m_held.emplace_back(wxWeakRef<wxWindow>(window), std::unique_ptr<wxEvent>(event.Clone()));
        return Event_Processed;
    }

private:
    static bool IsCommand(wxEventType type) {
        return type == wxEVT_MENU || type == wxEVT_TOOL || type == wxEVT_BUTTON ||
               type == wxEVT_TOGGLEBUTTON || type == wxEVT_CHECKBOX || type == wxEVT_RADIOBUTTON ||
               type == wxEVT_LISTBOX_DCLICK || type == wxEVT_TEXT_ENTER;
    }
    // A window the toolkit draws and drives itself, which has no client area of the window library's own.
    static bool IsNative(wxWindow* window) { return window->m_wxwindow == nullptr; }

    static inline int s_depth = 0;
    bool m_bOuter = true;
    std::vector<std::pair<wxWeakRef<wxWindow>, std::unique_ptr<wxEvent>>> m_held;
};

// Runs the events of the program, its user's input held back, until done or the time is up.
template <class Done> bool PumpUntil(Done done, int timeLimitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMs);
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    wxGUIEventLoop own;
    std::unique_ptr<wxEventLoopActivator> activate;
    if (!loop) {
        activate = std::make_unique<wxEventLoopActivator>(&own);
        loop = &own;
    }
    CHeldInput held;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        while (loop->Pending())
            loop->Dispatch();
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        loop->ProcessIdle();
        // The web process answers within a millisecond or two: a short nap keeps the wait from adding
        // a whole millisecond to every answer without spinning a core.
        if (!done())
            wxMicroSleep(100);
    }
    return true;
}

struct SnapshotWait {
    SnapshotFinishFn finish = nullptr;
    cairo_surface_t* surface = nullptr;
    bool done = false;
    bool abandoned = false;
};

void OnSnapshot(GObject* source, GAsyncResult* result, gpointer data) {
    auto* wait = static_cast<SnapshotWait*>(data);
    GError* error = nullptr;
    cairo_surface_t* surface = wait->finish ? wait->finish(source, result, &error) : nullptr;
    if (error)
        g_error_free(error);
    // A wait that gave up has left; the late picture is dropped here.
    if (wait->abandoned) {
        if (surface)
            cairo_surface_destroy(surface);
        delete wait;
        return;
    }
    wait->surface = surface;
    wait->done = true;
}

} // namespace

CTextWebView::~CTextWebView() {
    if (m_pView && !m_bInCall)
        m_pView->Destroy();
}

const CString& CTextWebView::GetScript() {
    static CString script;
    if (script.IsEmpty()) {
        // The layer comes in several scripts; each later one extends what the first defines.
        std::ostringstream text;
        for (const char* name : kEditorScripts) {
            std::ifstream in((GetProgramFolder() + "/" + name).str());
            if (!in)
                return script; // a partial layer would fail in odd places: none at all is plain
            text << in.rdbuf() << "\n";
        }
        script = text.str();
    }
    return script;
}

BOOL CTextWebView::Create(wxWindow* parent, const CRect& rect) {
    if (m_pView || !parent || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault) ||
        GetScript().IsEmpty())
        return FALSE;
    // Sized before it loads: an unsized view lays the text out far too narrow.
    m_pView = wxWebView::New(parent, wxID_ANY, wxWebViewDefaultURLStr, wxPoint(rect.left, rect.top),
                             wxSize(std::max<LONG>(rect.Width(), 1), std::max<LONG>(rect.Height(), 1)));
    if (!m_pView)
        return FALSE;
    m_pView->Hide();
    m_pView->EnableContextMenu(false);
    m_pView->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == m_pView)
            m_pView = nullptr;
        event.Skip();
    });
    m_pView->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) {
        // The first load is the blank page the view starts with.
        if (event.GetURL() != "about:blank")
            m_bLoaded = TRUE;
        event.Skip();
    });
    const CString page = "<html><head><meta charset=\"utf-8\"><style>html,body{margin:0;padding:0;border:0;"
                         "background:transparent}html{overflow:hidden}body{margin:1px;display:flow-root;"
                         "word-wrap:break-word}</style><script>" +
                         GetScript() + "</script></head><body></body></html>";
    m_pView->SetPage(wxString::FromUTF8(page.c_str()), "file:///");
    return WaitForPage(kPageTimeLimitMs);
}

BOOL CTextWebView::WaitForPage(int timeLimitMs) {
    if (!PumpUntil([this] { return !m_pView || m_bLoaded; }, timeLimitMs) || !m_pView)
        return FALSE;
    CString kind;
    return Call("typeof VantrelText", &kind) && kind == "object";
}

BOOL CTextWebView::Call(const CString& script, CString* result) {
    if (!m_pView || m_bInCall)
        return FALSE;
    m_bInCall = TRUE;
    // The script's wait dispatches events too.
    CHeldInput held;
    wxString out;
    const bool ok = m_pView->RunScript(wxString::FromUTF8(script.c_str()), &out);
    m_bInCall = FALSE;
    if (result)
        *result = CString(std::string(out.utf8_str()));
    return ok;
}

BOOL CTextWebView::Load(const CString& stored) {
    return Load(stored, 0);
}

namespace {
// The stored text's content (its outer DIV taken off) and its base style as a script object.
CString ContentAndBase(const CString& stored, CString& base) {
    CString content = stored;
    CTextBaseStyle style;
    ReadWrapperStyles(content, style);
    base = "{fontSize:" + QuoteScriptString(style.m_strFontSize) +
           ",fontFamily:" + QuoteScriptString(style.m_strFaceName);
    if (!style.m_strTextAlign.IsEmpty())
        base += ",textAlign:" + QuoteScriptString(style.m_strTextAlign);
    if (style.m_crText != kNoTextColor && style.m_crText != 0)
        base += ",color:" + QuoteScriptString(ColorToHtml(style.m_crText));
    base += "}";
    return content;
}
} // namespace

BOOL CTextWebView::LayOutMany(const std::vector<std::pair<CString, int>>& texts, std::vector<CRect>& places) {
    places.clear();
    if (m_pView && m_pView->GetZoomFactor() != 1.0f)
        m_pView->SetZoomFactor(1.0f);
    CString items = "[";
    for (const auto& [stored, width] : texts) {
        CString base, item;
        const CString content = ContentAndBase(stored, base);
        item.Format(",width:%d}", std::max(width, 1));
        items += (items.GetLength() > 1 ? "," : "") + CString("{content:") + QuoteScriptString(content) +
                 ",base:" + base + item;
    }
    items += "]";
    CString answer;
    if (!Call("VantrelText.renderMany(" + items + ")", &answer))
        return FALSE;
    // [{"top":0,"height":23},...]
    for (int at = answer.Find("\"top\":"); at >= 0; at = answer.Find("\"top\":", at + 1)) {
        const int top = std::atoi(answer.Mid(at + 6));
        const int height = answer.Find("\"height\":", at);
        if (height < 0)
            return FALSE;
        const int index = static_cast<int>(places.size());
        if (index >= static_cast<int>(texts.size()))
            return FALSE;
        places.emplace_back(0, top, std::max(texts[index].second, 1),
                            top + std::atoi(answer.Mid(height + 9)));
    }
    return places.size() == texts.size();
}

BOOL CTextWebView::Load(const CString& stored, int widthPx) {
    // A text is laid out at its published size, whatever zoom the view was left at.
    if (m_pView && m_pView->GetZoomFactor() != 1.0f)
        m_pView->SetZoomFactor(1.0f);
    CString base;
    const CString content = ContentAndBase(stored, base);
    CString script = "VantrelText.load(" + QuoteScriptString(content) + "," + base + ")";
    // A view never shown gets no size from the toolkit: the page takes the width itself, in the same
    // round trip.
    if (widthPx > 0) {
        CString width;
        width.Format("document.documentElement.style.width='%dpx';", widthPx);
        script = width + script;
    }
    return Call(script);
}

CString CTextWebView::GetHTML() {
    CString html;
    if (!Call("VantrelText.html()", &html))
        return {};
    return html;
}

int CTextWebView::GetContentHeight() {
    CString state;
    if (!Call("VantrelText.state()", &state))
        return 0;
    const int at = state.Find("\"height\":");
    return at < 0 ? 0 : std::atoi(state.Mid(at + 9));
}

void CTextWebView::Place(wxWindow* parent, const CRect& rect) {
    if (!m_pView)
        return;
    if (parent && m_pView->GetParent() != parent)
        m_pView->Reparent(parent);
    m_pView->SetSize(rect.left, rect.top, std::max<LONG>(rect.Width(), 1), std::max<LONG>(rect.Height(), 1));
}

void CTextWebView::Show(BOOL show) {
    if (m_pView)
        m_pView->Show(show != FALSE);
}

void CTextWebView::Focus() {
    if (!m_pView)
        return;
    static const GrabFocusFn grab = Lookup<GrabFocusFn>("gtk_widget_grab_focus");
    if (void* native = m_pView->GetNativeBackend(); native && grab)
        grab(native);
    Call("VantrelText.focus()");
}

cairo_surface_t* CTextWebView::Snapshot(int timeLimitMs) {
    static const SnapshotFn snapshot = Lookup<SnapshotFn>("webkit_web_view_get_snapshot");
    static const SnapshotFinishFn finish = Lookup<SnapshotFinishFn>("webkit_web_view_get_snapshot_finish");
    void* native = m_pView ? m_pView->GetNativeBackend() : nullptr;
    if (!native || !snapshot || !finish)
        return nullptr;
    auto* wait = new SnapshotWait;
    wait->finish = finish;
    snapshot(native, kSnapshotFullDocument, kSnapshotTransparentBackground, nullptr, OnSnapshot, wait);
    if (!PumpUntil([wait] { return wait->done; }, timeLimitMs)) {
        wait->abandoned = true;
        return nullptr;
    }
    cairo_surface_t* surface = wait->surface;
    delete wait;
    return surface;
}
