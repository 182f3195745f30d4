#pragma once
// The frame's status bar: a message pane and indicator panes named by string ids. The indicator panes
// are kept current by the update handlers of their ids (a disabled indicator shows no text).

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <wx/statusbr.h>

#include <vector>

class CFrameWnd;

class CStatusBar : public wxStatusBar {
public:
    CStatusBar() = default;

    // Creates the bar at the bottom of the frame.
    BOOL Create(CFrameWnd* frame, UINT id);
    // One pane per id; id 0 (ID_SEPARATOR) is the stretching message pane, any other id names the string
    // that the pane shows while its update handler enables it.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    void SetPaneText(int index, const char* text);
    CString GetPaneText(int index) const;
    // Asks the update handlers of the indicator panes and shows what they answer.
    void UpdatePanes();

private:
    void OnIdle(wxIdleEvent& event);

    CFrameWnd* m_pFrame = nullptr;
    std::vector<UINT> m_ids;
    std::vector<CString> m_texts;
    wxDECLARE_EVENT_TABLE();
};
