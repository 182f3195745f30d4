/*
 * Keeps a frame's status bar in step with the state of its commands. Create ties the bar to the
 * frame, SetIndicators lays out one pane per id with its default text, and on idle UpdatePanes
 * asks the frame's command routing what each indicator should show. m_ids and m_texts run in
 * parallel, with the pane number as the index into both.
 */
#include "StatusBar.h"

#include "FrameWnd.h"
#include "Menu.h"
#include "StandardIds.h"

#include "platform/core/StringTable.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(CStatusBar, wxStatusBar)
    EVT_IDLE(CStatusBar::OnIdle)
wxEND_EVENT_TABLE()

BOOL CStatusBar::Create(CFrameWnd* frame, UINT id) {
    if (!frame || !wxStatusBar::Create(frame, CommandToWxId(id), wxSTB_DEFAULT_STYLE))
        return FALSE;
    m_pFrame = frame;
    frame->SetStatusBar(this);
    frame->SetMessageBar(this);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    if (count <= 0)
        return FALSE;
    m_ids.assign(ids, ids + count);
    m_texts.assign(static_cast<size_t>(count), CString());
    std::vector<int> widths(static_cast<size_t>(count));
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    for (int i = 0; i < count; ++i) {
        UINT id = m_ids[static_cast<size_t>(i)];
        if (id == 0) {
            // A negative width is a proportional share in wxWidgets, so this pane takes the space
            // that the fixed ones leave.
            widths[static_cast<size_t>(i)] = -1;
            continue;
        }
        CString text = LoadStringById(id);
        if (text.IsEmpty())
            return FALSE;
        m_texts[static_cast<size_t>(i)] = text;
        // A string 30 pixels wide in the bar's font gets a 46 pixel pane.
        widths[static_cast<size_t>(i)] = dc.GetTextExtent(ToWx(text)).x + 16;
    }
    SetFieldsCount(count, widths.data());
    return TRUE;
}

UINT CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_ids[static_cast<size_t>(index)] : 0;
}

int CStatusBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_ids[static_cast<size_t>(i)] == id)
            return i;
    }
    return -1;
}

void CStatusBar::SetPaneText(int index, const char* text) {
    if (index < 0 || index >= GetFieldsCount())
        return;
    wxString value = ToWx(text);
    // UpdatePanes comes here on idle, so unchanged text is not set again.
    if (GetStatusText(index) != value)
        SetStatusText(value, index);
}

CString CStatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= GetFieldsCount())
        return CString();
    return FromWx(GetStatusText(index));
}

void CStatusBar::UpdatePanes() {
    if (!m_pFrame)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        UINT id = m_ids[static_cast<size_t>(i)];
        if (id == 0)
            continue;
        wxUpdateUIEvent state(CommandToWxId(id));
        state.SetEventObject(this);
        bool enabled = true;
        // With no handler, or one that leaves the enabled state alone, the pane counts as enabled
        // and shows its loaded string.
        if (m_pFrame->RouteCommand(state) && state.GetSetEnabled())
            enabled = state.GetEnabled();
        CString text = state.GetSetText() ? FromWx(state.GetText()) : m_texts[static_cast<size_t>(i)];
        SetPaneText(i, enabled ? text.c_str() : "");
    }
}

void CStatusBar::OnIdle(wxIdleEvent& event) {
    UpdatePanes();
    event.Skip();
}
