#include "platform/ui/OleDragSource.h"

#include "platform/ui/OleClipboard.h"

#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <dlfcn.h>

#include <memory>
#include <vector>

namespace {
const COleDataSource* g_running = nullptr;

// GTK's drag, reached through the loaded library (its headers are not part of the build). The window
// library's own drag allows copying and moving only, and GTK turns Shift+Ctrl, which a drag of the
// selection starts with, into linking: a drag that does not allow linking is refused wherever it goes
// while the keys are held. This one also allows linking, which the page's drop target takes as a copy.
enum : int { kActionCopy = 2, kActionMove = 4, kActionLink = 8 };

struct GtkDragCalls {
    using Atom = void*;
    void* (*targetListNew)(const void*, unsigned);
    void (*targetListAdd)(void*, Atom, unsigned, unsigned);
    void (*targetListUnref)(void*);
    Atom (*atomIntern)(const char*, int);
    char* (*atomName)(Atom);
    void (*freeMemory)(void*);
    void* (*currentEvent)();
    void (*eventFree)(void*);
    int (*eventButton)(const void*, unsigned*);
    void* (*dragBegin)(void*, void*, int, int, void*, int, int);
    int (*selectedAction)(void*);
    Atom (*selectionTarget)(const void*);
    void (*selectionSet)(void*, Atom, int, const unsigned char*, int);
    int (*mainIteration)();
    unsigned long (*connect)(void*, const char*, void*, void*, void*, int);
    void (*disconnect)(void*, unsigned long);

    bool loaded = false;

    GtkDragCalls() {
        void** slots[] = {
            reinterpret_cast<void**>(&targetListNew),   reinterpret_cast<void**>(&targetListAdd),
            reinterpret_cast<void**>(&targetListUnref), reinterpret_cast<void**>(&atomIntern),
            reinterpret_cast<void**>(&atomName),        reinterpret_cast<void**>(&freeMemory),
            reinterpret_cast<void**>(&currentEvent),    reinterpret_cast<void**>(&eventFree),
            reinterpret_cast<void**>(&eventButton),     reinterpret_cast<void**>(&dragBegin),
            reinterpret_cast<void**>(&selectedAction),  reinterpret_cast<void**>(&selectionTarget),
            reinterpret_cast<void**>(&selectionSet),    reinterpret_cast<void**>(&mainIteration),
            reinterpret_cast<void**>(&connect),         reinterpret_cast<void**>(&disconnect)};
        const char* names[] = {"gtk_target_list_new",
                               "gtk_target_list_add",
                               "gtk_target_list_unref",
                               "gdk_atom_intern",
                               "gdk_atom_name",
                               "g_free",
                               "gtk_get_current_event",
                               "gdk_event_free",
                               "gdk_event_get_button",
                               "gtk_drag_begin_with_coordinates",
                               "gdk_drag_context_get_selected_action",
                               "gtk_selection_data_get_target",
                               "gtk_selection_data_set",
                               "gtk_main_iteration",
                               "g_signal_connect_data",
                               "g_signal_handler_disconnect"};
        loaded = true;
        for (size_t i = 0; i < std::size(names); ++i)
            loaded = (*slots[i] = ::dlsym(RTLD_DEFAULT, names[i])) != nullptr && loaded;
    }
    static const GtkDragCalls& Get() {
        static const GtkDragCalls calls;
        return calls;
    }
};

// One drag run by GTK: it hands the blocks out as the drop asks for them and ends with the drag.
class CGtkDrag {
public:
    CGtkDrag(const GtkDragCalls& gtk, wxDataObject& data) : m_gtk(gtk), m_data(data) {}

    // The effect of the drop (0 when there was none); -1 when GTK could not start the drag.
    int Run(void* widget, BOOL allowMove) {
        void* event = m_gtk.currentEvent();
        unsigned button = 0;
        if (!event || !m_gtk.eventButton(event, &button)) {
            if (event)
                m_gtk.eventFree(event);
            return -1;
        }
        void* targets = m_gtk.targetListNew(nullptr, 0);
        std::vector<wxDataFormat> formats(m_data.GetFormatCount(wxDataObject::Get));
        m_data.GetAllFormats(formats.data(), wxDataObject::Get);
        for (const wxDataFormat& format : formats)
            m_gtk.targetListAdd(targets, m_gtk.atomIntern(format.GetId().utf8_str(), 0), 0, 0);
        const unsigned long dataGet = m_gtk.connect(
            widget, "drag-data-get", reinterpret_cast<void*>(&CGtkDrag::OnDataGet), this, nullptr, 0);
        const unsigned long dragEnd = m_gtk.connect(
            widget, "drag-end", reinterpret_cast<void*>(&CGtkDrag::OnDragEnd), this, nullptr, 0);
        const int actions = kActionCopy | kActionLink | (allowMove ? kActionMove : 0);
        void* context = m_gtk.dragBegin(widget, targets, actions, static_cast<int>(button), event, -1, -1);
        m_gtk.targetListUnref(targets);
        m_gtk.eventFree(event);
        m_waiting = context != nullptr;
        while (m_waiting)
            m_gtk.mainIteration();
        m_gtk.disconnect(widget, dataGet);
        m_gtk.disconnect(widget, dragEnd);
        if (!context)
            return -1;
        return m_action == kActionMove ? 2 : m_action ? 1 : 0;
    }

private:
    static void OnDataGet(void*, void* context, void* selection, unsigned, unsigned, CGtkDrag* self) {
        const GtkDragCalls& gtk = self->m_gtk;
        char* name = gtk.atomName(gtk.selectionTarget(selection));
        const wxDataFormat format(wxString::FromUTF8(name ? name : ""));
        gtk.freeMemory(name);
        const size_t size = self->m_data.GetDataSize(format);
        std::vector<unsigned char> bytes(size);
        if (size == 0 || !self->m_data.GetDataHere(format, bytes.data()))
            return;
        self->m_action = gtk.selectedAction(context);
        gtk.selectionSet(selection, gtk.selectionTarget(selection), 8, bytes.data(), static_cast<int>(size));
    }
    static void OnDragEnd(void*, void*, CGtkDrag* self) { self->m_waiting = false; }

    const GtkDragCalls& m_gtk;
    wxDataObject& m_data;
    bool m_waiting = false;
    int m_action = 0;
};
} // namespace

DWORD CWxDragSource::DoDragDrop(const COleDataSource& source, BOOL allowMove) {
    // One drag at a time: the toolkit runs it in a loop of its own, in which another could be asked for.
    // A press handled after its button came up already starts none: that drag would wait for a release
    // that never comes.
    if (g_running || source.IsEmpty() || !wxGetMouseState().LeftIsDown())
        return 0;
    wxPoint pointer;
    wxWindow* from = wxFindWindowAtPointer(pointer);
    if (!from && wxTheApp)
        from = wxTheApp->GetTopWindow();
    if (!from || !from->GetHandle())
        return 0;
    std::unique_ptr<wxDataObject> data(NewWxDataObject(source));
    g_running = &source;
    int effect = -1;
    if (const GtkDragCalls& gtk = GtkDragCalls::Get(); gtk.loaded)
        effect = CGtkDrag(gtk, *data).Run(from->GetHandle(), allowMove);
    if (effect < 0) {
        // The window library's drag, which the keys may turn down.
        wxDropSource drag(*data, from);
        const wxDragResult result = drag.DoDragDrop(allowMove ? wxDrag_AllowMove : wxDrag_CopyOnly);
        effect = result == wxDragMove ? 2 : result == wxDragCopy ? 1 : 0;
    }
    g_running = nullptr;
    return static_cast<DWORD>(effect);
}

const COleDataSource* CWxDragSource::GetRunningDrag() {
    return g_running;
}

void CWxDragSource::Install() {
    static CWxDragSource drag;
    SetDragSourceService(&drag);
}
