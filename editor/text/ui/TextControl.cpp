#include "editor/text/ui/TextControl.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/text/TextObject.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/gfx/DC.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <glib-object.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

CTextControl* CTextControl::s_pActive = nullptr;

namespace {
std::unique_ptr<CTextWebView> s_live;
std::unique_ptr<CTextWebView> s_renderer;
wxFrame* s_rendererFrame = nullptr;

constexpr int kRenderTimeLimitMs = 3000;
// Texts whose picture is asked for, and the one being drawn now (null when it went meanwhile).
std::deque<CTextControl*> s_renderQueue;
// The texts being drawn now; an entry becomes null when its text goes meanwhile.
std::vector<CTextControl*> s_rendering;
// Texts drawn into one picture at a time: one layout and one snapshot for a whole page of texts.
constexpr size_t kTextsPerPicture = 32;
bool s_bRendering = false;

// Text objects reach their editors through this service, installed when the program starts.
class CTextEditorService : public ITextEditorService {
public:
    CTextEditorService() { SetTextEditorService(this); }
    ~CTextEditorService() override {
        if (GetTextEditorService() == this)
            SetTextEditorService(nullptr);
    }
    std::unique_ptr<ITextObjectEditor> CreateEditor(CTextObject* owner) override {
        return std::make_unique<CTextControl>(owner);
    }
} s_editorService;

// The editing layer's undo units: each one's name and the text as stored before it.
std::vector<std::pair<CString, CString>> ParseUnits(const CString& units) {
    std::vector<std::pair<CString, CString>> list;
    for (int at = units.Find("{\"name\":\""); at >= 0; at = units.Find("{\"name\":\"", at + 1)) {
        const CString name = ReadJsonStringAt(units, at + 8);
        const int stored = units.Find("\"stored\":\"", at);
        if (stored < 0)
            break;
        list.emplace_back(name, ReadJsonStringAt(units, stored + 9));
    }
    return list;
}

// Runs the work after the signal that asked, once no script of the live view waits: a script's wait
// runs the program's pending work, and a script started inside it would be lost. A timeout of the main
// loop, not a pending event, so that a wait that drains pending events does not spin on it.
void WhenScriptsDone(std::function<void()> work) {
    auto tick = +[](gpointer data) -> gboolean {
        if (s_live && s_live->IsInCall())
            return G_SOURCE_CONTINUE;
        auto* pending = static_cast<std::function<void()>*>(data);
        (*pending)();
        delete pending;
        return G_SOURCE_REMOVE;
    };
    g_timeout_add(1, tick, new std::function<void()>(std::move(work)));
}

// A view whose window went with its parent is made again.
CTextWebView* Alive(std::unique_ptr<CTextWebView>& view) {
    if (view && !view->IsCreated())
        view.reset();
    return view.get();
}
} // namespace

CTextControl::~CTextControl() {
    if (IsActive()) {
        s_pActive = nullptr;
        m_pOwner->SetActive(FALSE);
        if (CTextWebView* live = Alive(s_live))
            live->Show(FALSE);
    }
    s_renderQueue.erase(std::remove(s_renderQueue.begin(), s_renderQueue.end(), this), s_renderQueue.end());
    std::replace(s_rendering.begin(), s_rendering.end(), this, static_cast<CTextControl*>(nullptr));
    if (m_pPicture)
        cairo_surface_destroy(m_pPicture);
}

CTextWebView* CTextControl::GetLiveView(wxWindow* parent) {
    if (!Alive(s_live) && parent) {
        s_live = std::make_unique<CTextWebView>();
        if (!s_live->Create(parent, CRect(0, 0, 100, 20)))
            s_live.reset();
        else
            ConnectKeys(s_live.get());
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

void CTextControl::ConnectKeys(CTextWebView* live) {
    void* widget = live->GetView()->GetNativeBackend();
    if (!widget)
        return;
    // A signal may come while a script waits; the work is done once no script waits.
    auto released = +[](void*, void*, gpointer) -> gboolean {
        WhenScriptsDone([] {
            if (s_pActive)
                s_pActive->UpdateSize();
            if (s_pActive)
                s_pActive->RecordEndedUnits();
        });
        return FALSE;
    };
    g_signal_connect(widget, "key-release-event", G_CALLBACK(released), nullptr);
    // Enter is the editing layer's: a line break, or a paragraph right after one. Ctrl+Z and Ctrl+Y are
    // the page's Undo and Redo, which take the text's edits back through the page's history.
    using EventFieldFn = gboolean (*)(const void*, guint*);
    static const auto keyval = reinterpret_cast<EventFieldFn>(::dlsym(RTLD_DEFAULT, "gdk_event_get_keyval"));
    static const auto state = reinterpret_cast<EventFieldFn>(::dlsym(RTLD_DEFAULT, "gdk_event_get_state"));
    if (!keyval || !state)
        return;
    auto pressed = +[](void*, void* event, gpointer) -> gboolean {
        constexpr guint kReturn = 0xff0d, kKeypadEnter = 0xff8d;
        constexpr guint kShift = 1 << 0, kControl = 1 << 2, kAlt = 1 << 3;
        guint key = 0, modifiers = 0;
        if (!keyval(event, &key) || !wxTheApp || !s_pActive)
            return FALSE;
        state(event, &modifiers);
        if ((key == kReturn || key == kKeypadEnter) && !(modifiers & (kShift | kControl | kAlt))) {
            WhenScriptsDone([] {
                if (s_pActive)
                    s_pActive->Enter();
            });
            return TRUE;
        }
        // Cut, copy, paste, the HTML source and search are the page view's commands for the text.
        if ((modifiers & kControl) && !(modifiers & kAlt) && key < 0x80 &&
            std::strchr("cCeEfFvVxX", int(key))) {
            WhenScriptsDone([key] { OnCommandKey(static_cast<int>(key)); });
            return TRUE;
        }
        const bool undo = key == 'z' || key == 'Z', redo = key == 'y' || key == 'Y';
        if ((undo || redo) && (modifiers & kControl) && !(modifiers & kAlt)) {
            WhenScriptsDone([undo] {
                CTolvekViewBase* view = CTolvekViewBase::GetActivePageView();
                if (!view)
                    return;
                if (undo)
                    view->OnEditUndo();
                else
                    view->OnEditRedo();
            });
            return TRUE;
        }
        return FALSE;
    };
    g_signal_connect(widget, "key-press-event", G_CALLBACK(pressed), nullptr);
    ConnectContextMenu(live);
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
    m_recorded = {m_pOwner->GetHTML(), m_pOwner->GetRect()};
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
    // Fitting the height to the text on opening is no edit of the user's.
    m_recorded.rect = m_pOwner->GetRect();
    m_strUnchanged = live->GetHTML();
    return TRUE;
}

BOOL CTextControl::Activate() {
    auto* view = dynamic_cast<CTolvekView*>(CTolvekViewBase::GetActivePageView());
    if (!view || view->GetPageDocument() != m_pOwner->GetDocument())
        return FALSE;
    // The page point that shows at the client's top-left corner.
    CPoint origin(0, 0);
    view->DocToClient(origin);
    return Activate(view, CPoint(-origin.x, -origin.y));
}

void CTextControl::Sync() {
    CTextWebView* live = IsActive() ? Alive(s_live) : nullptr;
    if (!live)
        return;
    UpdateSize();
    const CString html = live->GetHTML();
    if (!html.IsEmpty() && html != m_pOwner->GetHTML()) {
        m_pOwner->LoadStoredHTML(html);
        m_pOwner->SetChanged(TRUE);
    }
}

void CTextControl::RecordStep(BOOL always) {
    CTextWebView* live = IsActive() ? Alive(s_live) : nullptr;
    if (!live)
        return;
    CString units;
    live->Call("VantrelText.takeUnits()", &units);
    const BOOL edited = units.GetLength() > 2;
    if (!edited && !always)
        return;
    // The serializer writes a loaded text in its own form; a text opened and closed without an edit
    // records nothing.
    if (!edited && live->GetHTML() == m_strUnchanged)
        return;
    Sync();
    CTextChangeAction::State now{m_pOwner->GetHTML(), m_pOwner->GetRect()};
    if (now.html == m_recorded.html && now.rect == m_recorded.rect)
        return;
    std::vector<std::pair<CString, CString>> list = ParseUnits(units);
    if (list.empty())
        list.emplace_back("Typing", m_recorded.html);
    list.emplace_back(CString(), now.html);
    RecordUnits(list, now.rect);
    m_strUnchanged = live->GetHTML();
}

void CTextControl::RecordUnits(const std::vector<std::pair<CString, CString>>& list, const CRect& rect) {
    // One step per unit of the editing layer, each from the text before it to the text before the next
    // (the last entry is where the units end): a paste is "Paste Text", every other edit "Typing".
    CTolvekDoc* page = m_pOwner->GetDocument();
    CUndoHistory* history = GetPageHistory(page);
    CTextChangeAction::State from = m_recorded;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        const CTextChangeAction::State to{list[i + 1].second, rect};
        if (to.html == from.html && to.rect == from.rect)
            continue;
        const char* name = list[i].first == "Paste Text" ? "Paste Text" : "Typing";
        if (history) {
            auto step = std::make_unique<CTextChangeAction>(name, m_pOwner, from, to);
            history->AddAndExecute(step.get(), FALSE);
            step.release();
        } else if (page) {
            page->SetModifiedFlag();
        }
        from = to;
    }
    m_recorded = from;
}

void CTextControl::RecordEndedUnits() {
    CTextWebView* live = IsActive() ? Alive(s_live) : nullptr;
    CString units;
    // The unit being typed stays open in the layer, so that typing goes on merging into it.
    if (!live || !live->Call("VantrelText.takeEndedUnits()", &units))
        return;
    const std::vector<std::pair<CString, CString>> list = ParseUnits(units);
    if (list.size() < 2)
        return;
    RecordUnits(list, m_pOwner->GetRect());
    m_strUnchanged = list.back().second;
}

void CTextControl::RecordUndoSteps() {
    RecordStep(FALSE);
}

void CTextControl::FollowScroll(CTextWebView* live) {
    if (auto* view = dynamic_cast<CTolvekViewBase*>(live->GetView()->GetParent())) {
        CPoint origin(0, 0);
        view->DocToClient(origin);
        m_scroll = CPoint(-origin.x, -origin.y);
    }
}

void CTextControl::Reload() {
    CTextWebView* live = IsActive() ? Alive(s_live) : nullptr;
    if (!live)
        return;
    FollowScroll(live);
    CRect rect = m_pOwner->GetRect();
    rect.OffsetRect(-m_scroll.x, -m_scroll.y);
    live->Place(nullptr, rect);
    live->Load(m_pOwner->GetHTML());
    live->Focus();
    UpdateSize();
    m_recorded = {m_pOwner->GetHTML(), m_pOwner->GetRect()};
    m_strUnchanged = live->GetHTML();
}

void CTextControl::Enter() {
    CTextWebView* live = IsActive() ? Alive(s_live) : nullptr;
    if (!live)
        return;
    // The typing before the Enter is a step of its own.
    RecordStep(FALSE);
    live->Call("VantrelText.enter()");
    UpdateSize();
}

void CTextControl::Deactivate() {
    if (!IsActive())
        return;
    RecordStep(TRUE);
    s_pActive = nullptr;
    m_pOwner->SetActive(FALSE);
    if (CTextWebView* live = Alive(s_live))
        live->Show(FALSE);
    if (m_pOwner->GetDocument())
        m_pOwner->Invalidate();
}

void CTextControl::UpdateSize() {
    CTextWebView* live = IsActive() ? Alive(s_live) : nullptr;
    if (!live || m_pOwner->GetSizeLock() || m_pOwner->GetPositionLock())
        return;
    const int height = live->GetContentHeight();
    CRect rect = m_pOwner->GetRect();
    if (height <= 0 || rect.Height() == height)
        return;
    m_pOwner->Invalidate();
    rect.bottom = rect.top + height;
    m_pOwner->SetRect(rect);
    RefitPage(m_pOwner->GetDocument());
    FollowScroll(live);
    rect.OffsetRect(-m_scroll.x, -m_scroll.y);
    live->Place(nullptr, rect);
}

cairo_surface_t* CTextControl::RenderSnapshot(int timeLimitMs) {
    CTextWebView* renderer = GetRenderer();
    if (!renderer)
        return nullptr;
    const CRect rect = m_pOwner->GetRect();
    renderer->Place(nullptr, CRect(0, 0, rect.Width(), std::max<LONG>(rect.Height(), 1)));
    if (!renderer->Load(m_pOwner->GetHTML(), std::max<int>(rect.Width(), 1)))
        return nullptr;
    return renderer->Snapshot(timeLimitMs);
}

void CTextControl::Draw(CDC* dc, const CRect& rect) {
    if (m_strPictureHTML != m_pOwner->GetHTML() || m_nPictureWidth != rect.Width() || !m_nPictureWidth) {
        if (std::find(s_renderQueue.begin(), s_renderQueue.end(), this) == s_renderQueue.end()) {
            s_renderQueue.push_back(this);
            // Never inside a paint: the renderer's scripts and snapshot wait in an event loop of their own.
            if (wxTheApp)
                wxTheApp->CallAfter([] { RenderQueued(); });
        }
    }
    cairo_t* cr = dc ? dc->GetCairo() : nullptr;
    if (!m_pPicture || !cr)
        return;
    CRect device = rect;
    dc->LPtoDP(&device);
    cairo_save(cr);
    cairo_rectangle(cr, device.left, device.top, device.Width(), device.Height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, m_pPicture, device.left, device.top);
    cairo_paint(cr);
    cairo_restore(cr);
}

BOOL CTextControl::DrawNow(CDC* dc, const CRect& rect, int timeLimitMs) {
    cairo_t* cr = dc ? dc->GetCairo() : nullptr;
    // A picture being drawn for the page waits in the renderer; this one would get its answer.
    if (!cr || s_bRendering)
        return FALSE;
    cairo_surface_t* picture = RenderSnapshot(timeLimitMs);
    if (!picture)
        return FALSE;
    CRect device = rect;
    dc->LPtoDP(&device);
    cairo_save(cr);
    cairo_rectangle(cr, device.left, device.top, device.Width(), device.Height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, picture, device.left, device.top);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(picture);
    return TRUE;
}

std::vector<std::pair<CString, CRect>> CTextControl::GetDrawnLinks() {
    std::vector<std::pair<CString, CRect>> links;
    CTextWebView* renderer = s_bRendering ? nullptr : GetRenderer();
    CString answer;
    if (!renderer || !renderer->Call("VantrelText.links()", &answer))
        return links;
    // [{"tag":"<A href=...>","boxes":[[l,t,r,b],...]},...]
    for (int at = answer.Find("{\"tag\":\""); at >= 0; at = answer.Find("{\"tag\":\"", at + 1)) {
        const CString tag = ReadJsonStringAt(answer, at + 7);
        const int boxes = answer.Find("\"boxes\":[", at);
        const int end = boxes < 0 ? -1 : answer.Find("]]", boxes);
        if (boxes < 0)
            break;
        if (answer.Mid(boxes + 9, 1) == "]")
            continue;
        for (int box = answer.Find('[', boxes + 9); box >= 0 && (end < 0 || box < end);
             box = answer.Find('[', box + 1)) {
            int v[4] = {0, 0, 0, 0};
            if (std::sscanf(answer.Mid(box).c_str(), "[%d,%d,%d,%d]", &v[0], &v[1], &v[2], &v[3]) == 4)
                links.emplace_back(tag, CRect(v[0], v[1], v[2], v[3]));
        }
    }
    return links;
}

void CTextControl::RenderQueued() {
    if (s_bRendering)
        return;
    s_bRendering = true;
    while (!s_renderQueue.empty()) {
        s_rendering.clear();
        std::vector<std::pair<CString, int>> texts;
        while (!s_renderQueue.empty() && s_rendering.size() < kTextsPerPicture) {
            CTextControl* control = s_renderQueue.front();
            s_renderQueue.pop_front();
            s_rendering.push_back(control);
            texts.emplace_back(control->m_pOwner->GetHTML(),
                               static_cast<int>(std::max<LONG>(control->m_pOwner->GetRect().Width(), 1)));
        }
        CTextWebView* renderer = GetRenderer();
        std::vector<CRect> places;
        cairo_surface_t* sheet = nullptr;
        if (renderer && renderer->LayOutMany(texts, places)) {
            int width = 1, height = 1;
            for (const CRect& place : places) {
                width = std::max<int>(width, place.right);
                height = std::max<int>(height, place.bottom);
            }
            renderer->Place(nullptr, CRect(0, 0, width, height));
            sheet = renderer->Snapshot(kRenderTimeLimitMs);
        }
        for (size_t i = 0; i < s_rendering.size(); ++i) {
            CTextControl* control = s_rendering[i];
            if (!control)
                continue;
            // A text whose picture failed is not asked for again until it changes.
            control->m_strPictureHTML = texts[i].first;
            control->m_nPictureWidth = texts[i].second;
            if (!sheet)
                continue;
            // Its own part of the sheet.
            const CRect& place = places[i];
            cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, place.Width(),
                                                                  std::max<LONG>(place.Height(), 1));
            cairo_t* cr = cairo_create(picture);
            cairo_set_source_surface(cr, sheet, -place.left, -place.top);
            cairo_paint(cr);
            cairo_destroy(cr);
            if (control->m_pPicture)
                cairo_surface_destroy(control->m_pPicture);
            control->m_pPicture = picture;
            if (control->m_pOwner->GetDocument())
                control->m_pOwner->Invalidate();
        }
        if (sheet)
            cairo_surface_destroy(sheet);
        s_rendering.clear();
    }
    s_bRendering = false;
}
