#pragma once
// Print Page, Save as Graphic and View Page Source of the page view. The page prints through the toolkit's
// print dialog: the page's picture (as Save as Graphic makes it: no grid, no guides) drawn on each printed
// page through a CDC on the printer's cairo context.

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/ui/CmdTarget.h"

class CTolvekView;
class CTolvekViewBase;
class wxPrintData;
class wxWindow;

class CPagePrintCommands : public CCmdTarget {
public:
    explicit CPagePrintCommands(CTolvekView& view) : m_view(view) {}

    // Prints the page through the toolkit's printing: with the print dialog when prompt is TRUE,
    // else straight to the printer (or file) that the print data names. FALSE when nothing was printed,
    // after telling the user of a failure (a cancelled dialog is no failure and is not told).
    static BOOL PrintPage(CTolvekViewBase& view, wxWindow* parent, wxPrintData* data, BOOL prompt);

private:
    void OnPrintPage(wxCommandEvent& event);
    void OnSaveAsGraphic(wxCommandEvent& event);
    void OnUpdateSaveAsGraphic(CCmdUI& update);
    void OnViewPageSource(wxCommandEvent& event);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
