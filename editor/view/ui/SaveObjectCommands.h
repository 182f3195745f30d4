#pragma once
// Save Selected Object As of the page view: the selected picture as a GIF, JPEG, BMP or PNG file, or
// the selected text as plain text or HTML. A failed write is reported; the page never changes.

#include "platform/core/CString.h"
#include "platform/ui/CmdTarget.h"

class CTolvekView;
class CTolvekViewBase;
class wxWindow;

class CSaveObjectCommands : public CCmdTarget {
public:
    explicit CSaveObjectCommands(CTolvekView& view) : m_view(view) {}

    // Saves the first selected object that is a text or a picture. The filter override, when not
    // empty, replaces the picture filter. Answers the path of the picture written; empty when no
    // picture was written (always for a text).
    static CString SaveSelectedObjectAs(CTolvekViewBase& view, wxWindow* parent,
                                        const CString& filterOverride);

private:
    void OnSaveObjectAs(wxCommandEvent& event);
    void OnUpdateSaveObjectAs(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
