/*
 * Prints the page, saves it as a bitmap and shows its source. For printing, the page is rendered
 * once into a picture, and the printout then draws from that picture for each sheet, with a layout
 * worked out from the sheet's pixel size and resolution. PrintPage holds the picture for the whole
 * job and carries the print settings from the caller to the printer and back.
 */
#include "editor/view/ui/PagePrintCommands.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/ui/AppCommands.h"
#include "editor/shell/ui/VantrelApp.h"
#include "editor/shell/ui/dialogs/ViewSourceDialog.h"
#include "editor/view/PagePicture.h"
#include "editor/view/PageSource.h"
#include "editor/view/ui/SaveFileChooser.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"
#include "platform/ui/StandardIds.h"

#include <wx/dc.h>
#include <wx/print.h>

#include <cairo.h>

wxBEGIN_EVENT_TABLE(CPagePrintCommands, CCmdTarget)
    ON_COMMAND(ID_FILE_PRINT, CPagePrintCommands::OnPrintPage)
    ON_COMMAND(ID_SAVE_AS_GRAPHIC, CPagePrintCommands::OnSaveAsGraphic)
    ON_UPDATE_COMMAND_UI(ID_SAVE_AS_GRAPHIC, CPagePrintCommands::OnUpdateSaveAsGraphic)
    ON_COMMAND(ID_VIEW_PAGE_SOURCE, CPagePrintCommands::OnViewPageSource)
wxEND_EVENT_TABLE()

namespace {
// The page's picture laid on the printed pages.
class CPagePrintout : public wxPrintout {
public:
    // The printout refers to the picture without owning it, so the picture must outlive the
    // printing.
    CPagePrintout(CBitmapDC& picture, const CString& title)
        : wxPrintout(wxString::FromUTF8(title.c_str())), m_picture(picture) {}

    // The number of sheets depends on paper size and resolution, which the toolkit sets before
    // this call but not before the constructor. GetPageInfo and HasPage rely on the count made
    // here.
    void OnPreparePrinting() override { m_nPages = MakeLayout().GetPageCount(); }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override {
        *minPage = *pageFrom = 1;
        *maxPage = *pageTo = m_nPages;
    }
    bool HasPage(int page) override { return page >= 1 && page <= m_nPages; }
    bool OnPrintPage(int page) override {
        wxDC* dc = GetDC();
        auto* cr = dc ? static_cast<cairo_t*>(dc->GetImpl()->GetCairoContext()) : nullptr;
        if (!cr)
            return false;
        int width = 0, height = 0;
        GetPageSizePixels(&width, &height);
        CDC target;
        if (!target.AttachCairo(cr, width, height, 24))
            return false;
        // The toolkit counts pages from 1 and the layout from 0, so printed page 1 is drawn as
        // index 0.
        MakeLayout().DrawPage(&target, &m_picture, page - 1);
        // The cairo context belongs to the printer's DC, so the CDC gives it back once the drawing
        // is done.
        target.DetachCairo();
        m_bPrinted = true;
        return true;
    }
    bool Printed() const { return m_bPrinted; }

private:
    // Counting and drawing both build their layout here, so they agree on how the picture is
    // divided. Only the horizontal resolution is used, and 72 stands in when the printer reports
    // zero or less.
    CPagePrintLayout MakeLayout() {
        int width = 0, height = 0, ppiX = 72, ppiY = 72;
        GetPageSizePixels(&width, &height);
        GetPPIPrinter(&ppiX, &ppiY);
        return CPagePrintLayout(m_picture.Bitmap().GetSize(), width, height, ppiX > 0 ? ppiX : 72);
    }

    CBitmapDC& m_picture;
    int m_nPages = 1;
    bool m_bPrinted = false;
};

CString Message(UINT id, const char* detail) {
    CString text;
    text.Format(LoadStringById(id).c_str(), detail);
    return text;
}
} // namespace

BOOL CPagePrintCommands::PrintPage(CTolvekViewBase& view, wxWindow* parent, wxPrintData* data, BOOL prompt) {
    CString problem;
    std::unique_ptr<CBitmapDC> picture = RenderPagePicture(view, &problem, FALSE);
    if (!picture) {
        // A failed rendering without a message ends the printing silently.
        if (!problem.IsEmpty())
            GetUserPrompts().ShowError(problem);
        return FALSE;
    }
    CTolvekDoc* page = view.GetPageDocument();
    wxPrintDialogData dialogData;
    if (data)
        dialogData.SetPrintData(*data);
    wxPrinter printer(&dialogData);
    CPagePrintout printout(*picture, page ? page->GetPageName() : CString());
    const bool printed = printer.Print(parent, &printout, prompt != FALSE);
    // The settings reach the caller only after a successful print; a cancelled dialog leaves them
    // as they were.
    if (printed && data)
        *data = printer.GetPrintDialogData().GetPrintData();
    // Print returns false for a cancel as well, so the last error decides whether the user is
    // told.
    if (!printed && wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        GetUserPrompts().ShowError(Message(IDS_PRINT_PAGE_FAILED, ""));
        return FALSE;
    }
    // A job that ran without drawing a single sheet counts as not printed.
    return printed && printout.Printed();
}

void CPagePrintCommands::OnPrintPage(wxCommandEvent&) {
    // Printing adds nothing to the page and leaves it as it was; the printer and paper chosen in Print
    // Setup (and in this dialog) are the program's.
    CVantrelApp* app = GetVantrelApp();
    // Without an application object the print starts from default settings and the user's choices
    // are not kept.
    PrintPage(m_view, &m_view, app ? &app->GetAppCommands().GetPrintData() : nullptr, TRUE);
}

void CPagePrintCommands::OnSaveAsGraphic(wxCommandEvent&) {
    CTolvekDoc* page = m_view.GetPageDocument();
    if (!page)
        return;
    CString path;
    int filter = 1;
    // A page named Home is offered as Home.bmp, and one without a name as untitled.bmp.
    const CString name = (page->GetPageName().IsEmpty() ? CString("untitled") : page->GetPageName()) + ".bmp";
    if (!ChooseFileToSave(&m_view, "Bitmap File (*.bmp)|*.bmp||", "bmp", name, path, filter))
        return;
    CString problem;
    if (!SavePageAsGraphic(m_view, path, problem))
        GetUserPrompts().ShowError(problem);
}

void CPagePrintCommands::OnUpdateSaveAsGraphic(CCmdUI& update) {
    update.Enable(TRUE);
}

void CPagePrintCommands::OnViewPageSource(wxCommandEvent&) {
    CTolvekDoc* page = m_view.GetPageDocument();
    if (!page)
        return;
    CViewSourceDialog dialog(&m_view);
    dialog.SetSource(GetPageSourceText(*page));
    dialog.DoModal();
}
