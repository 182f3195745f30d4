#pragma once
// Check Spelling of the page view: the text being edited, or the selected text objects, go through the
// spelling dialog that the text layer installs.

#include "platform/ui/CmdTarget.h"

class CTolvekView;

class CSpellingCommands : public CCmdTarget {
public:
    explicit CSpellingCommands(CTolvekView& view) : m_view(view) {}

private:
    void OnCheckSpelling(wxCommandEvent& event);
    void OnUpdateCheckSpelling(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
