#pragma once
// Take Object Apart of the page view.

#include "platform/ui/CmdTarget.h"

class CTolvekView;

class CTakeApartCommands : public CCmdTarget {
public:
    explicit CTakeApartCommands(CTolvekView& view) : m_view(view) {}

private:
    void OnTakeApart(wxCommandEvent& event);
    void OnUpdateTakeApart(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
