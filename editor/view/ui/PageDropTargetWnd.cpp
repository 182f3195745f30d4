#include "PageDropTargetWnd.h"

#include "TolvekView.h"

#include "editor/view/DropData.h"
#include "editor/view/PageDropTarget.h"

#include "platform/ui/OleDragSource.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/utils.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A format by name, with the toolkit's names of plain text folded into one.
std::string CanonicalFormat(const std::string& name) {
    if (name == "UTF8_STRING" || name == "STRING" || name == "TEXT" || name == "COMPOUND_TEXT" ||
        name.rfind("text/plain", 0) == 0)
        return dropformat::kText;
    return name;
}

// Receives whichever one format the toolkit fetches on the drop, as bytes.
class CRawDropObject : public wxDataObject {
public:
    CRawDropObject() {
        // In the order the page prefers them.
        for (const char* name :
             {dropformat::kRecord, dropformat::kUriList, dropformat::kPng, dropformat::kBmp,
              dropformat::kHtml, "UTF8_STRING", "text/plain;charset=utf-8", "text/plain"})
            m_formats.emplace_back(wxDataFormat(name));
    }
    wxDataFormat GetPreferredFormat(Direction) const override { return m_formats.front(); }
    // The toolkit asks for the formats in either direction when it matches them with a drag's.
    size_t GetFormatCount(Direction) const override { return m_formats.size(); }
    void GetAllFormats(wxDataFormat* formats, Direction) const override {
        for (size_t i = 0; i < m_formats.size(); ++i)
            formats[i] = m_formats[i];
    }
    size_t GetDataSize(const wxDataFormat&) const override { return 0; }
    bool GetDataHere(const wxDataFormat&, void*) const override { return false; }
    bool SetData(const wxDataFormat& format, size_t len, const void* buf) override {
        m_name = CanonicalFormat(format.GetId().utf8_str().data());
        const auto* bytes = static_cast<const BYTE*>(buf);
        m_bytes.assign(bytes, bytes + len);
        return true;
    }
    std::string m_name;
    std::vector<BYTE> m_bytes;

private:
    std::vector<wxDataFormat> m_formats;
};

// What the drag offers: the names its source lists, and the bytes of the one format fetched on the drop
// (of every format, for a drag of this program's own).
class CDragOffer : public CDropBlocks {
public:
    std::vector<std::string> offered;
    BOOL IsOffered(const char* format) const override {
        for (const std::string& name : offered)
            if (name == format)
                return TRUE;
        return CDropBlocks::IsOffered(format);
    }
};

class CPageDropTargetWnd : public wxDropTarget {
public:
    explicit CPageDropTargetWnd(CTolvekView& view)
        : wxDropTarget(new CRawDropObject), m_view(view), m_target(view) {}

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override {
        ReadOffer();
        return Answer(m_target.OnDragEnter(m_offer, Keys(), CPoint(x, y)), def);
    }
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override {
        if (m_offer.offered.empty())
            ReadOffer();
        return Answer(m_target.OnDragOver(m_offer, Keys(), CPoint(x, y)), def);
    }
    void OnLeave() override {
        m_target.OnDragLeave();
        m_offer = CDragOffer();
    }
    // Whatever is dropped is fetched; the page decides what to make of it.
    bool OnDrop(wxCoord, wxCoord) override { return true; }
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override {
        if (!GetData())
            return wxDragNone;
        auto* raw = static_cast<CRawDropObject*>(GetDataObject());
        // The toolkit has left the window before the drop: what the drag offered is read again.
        CDragOffer offer = m_offer;
        if (const COleDataSource* own = CWxDragSource::GetRunningDrag())
            offer.TakeSource(*own);
        offer.formats[raw->m_name] = raw->m_bytes;
        m_offer = CDragOffer();
        // The drop runs once the toolkit's drag has ended: a picture or text may ask the user something.
        CTolvekView* view = &m_view;
        CPageDropTarget* target = &m_target;
        const DWORD keys = Keys();
        m_view.CallAfter([view, target, offer, keys, x, y]() mutable {
            target->OnDragOver(offer, keys, CPoint(x, y));
            target->OnDrop(offer, DROPEFFECT_COPY, CPoint(x, y));
            view->Refresh();
        });
        return def == wxDragNone ? wxDragCopy : def;
    }

private:
    static DWORD Keys() {
        const wxMouseState state = wxGetMouseState();
        DWORD keys = 0;
        if (state.ControlDown())
            keys |= DRAGKEY_CONTROL;
        if (state.AltDown())
            keys |= DRAGKEY_ALT;
        return keys;
    }
    // GTK calls a drag with Shift+Ctrl held a link and allows nothing else then: the page's copy is
    // answered as what the toolkit asks for.
    static wxDragResult Answer(DWORD effect, wxDragResult def) {
        if (effect == DROPEFFECT_COPY && def == wxDragLink)
            return wxDragLink;
        return effect == DROPEFFECT_MOVE ? wxDragMove : effect == DROPEFFECT_COPY ? wxDragCopy : wxDragNone;
    }
    // What the drag offers that the page takes: the first of the page's formats, in its order of
    // preference, that the drag's source lists; all of a drag of this program's own.
    void ReadOffer() {
        m_offer = CDragOffer();
        if (const COleDataSource* own = CWxDragSource::GetRunningDrag())
            m_offer.TakeSource(*own);
        const wxDataFormat format = GetMatchingPair();
        if (format.GetType() != wxDF_INVALID)
            m_offer.offered.push_back(CanonicalFormat(format.GetId().utf8_str().data()));
    }

    CTolvekView& m_view;
    CPageDropTarget m_target;
    CDragOffer m_offer;
};

} // namespace

wxDropTarget* CreatePageDropTarget(CTolvekView& view) {
    return new CPageDropTargetWnd(view);
}
