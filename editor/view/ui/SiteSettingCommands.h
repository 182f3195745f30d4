#pragma once
// The site settings of the page view: Snap to Grid, Grid Settings and the choice of the publishing
// host.

#include "platform/ui/CmdTarget.h"

class CTolvekView;

class CSiteSettingCommands : public CCmdTarget {
public:
    explicit CSiteSettingCommands(CTolvekView& view) : m_view(view) {}

private:
    void OnSnapToGrid(wxCommandEvent& event);
    void OnUpdateSnapToGrid(CCmdUI& update);
    void OnGridSettings(wxCommandEvent& event);
    void OnUpdateGridSettings(CCmdUI& update);
    void OnUseHostingService(wxCommandEvent& event);
    void OnUpdateUseHostingService(CCmdUI& update);
    void OnUseOtherHost(wxCommandEvent& event);
    void OnUpdateUseOtherHost(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
