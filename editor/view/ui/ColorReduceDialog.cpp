/*
 * Shows a picture reduced to 8 bits per pixel beside its source and writes the reduced one back
 * when the user accepts. Both panes draw through PaintPane, each with its own layout rectangle.
 * The preview is built on demand by Rebuild, which reads the two switch fields; the first paint of
 * the new pane, a switch change or OK can start it. OnOK copies the preview into the source, while
 * OnCancel just drops it.
 */
#include "editor/view/ui/ColorReduceDialog.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/res/DialogIds.h"

#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>

#include <cairo.h>

wxBEGIN_EVENT_TABLE(CColorReduceDialog, CDialog)
    EVT_CHECKBOX(IDC_REDUCE_DITHER, CColorReduceDialog::OnDither)
    EVT_CHECKBOX(IDC_REDUCE_NETSCAPE, CColorReduceDialog::OnNetscape)
wxEND_EVENT_TABLE()

namespace {
// Paints into a window through the page's drawing surface.
template <class Paint> void PaintWindow(wxWindow* window, Paint paint) {
    // wxWidgets requires a wxPaintDC in each paint handler, even when nothing gets drawn, or the
    // window may stay invalid and be asked to paint again and again.
    wxPaintDC dc(window);
    auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    const wxSize size = window->GetClientSize();
    CDC target;
    // The cairo context belongs to dc, so target borrows it and must let go before dc is destroyed
    // at the end of the function.
    if (cr && target.AttachCairo(cr, size.x, size.y)) {
        paint(target, CRect(0, 0, size.x, size.y));
        target.DetachCairo();
    }
}
} // namespace

CColorReduceDialog::CColorReduceDialog(CGraphicObject* source, wxWindow* parent)
    : CDialog(IDD_COLOR_REDUCE, parent), m_pSource(source) {}

CColorReduceDialog::~CColorReduceDialog() = default;

BOOL CColorReduceDialog::Rebuild() {
    if (!m_pSource)
        return TRUE;
    m_pPreview = std::make_unique<CGraphicObject>();
    std::unique_ptr<CImageBitmap> copy(m_pSource->CopyImage());
    // The two calls signal success differently: ReduceTo8Bits with 1, AttachImage with 0. A
    // failure at any step leaves no preview, and copy still frees the bitmap.
    if (!copy || copy->ReduceTo8Bits(m_nNetscapePalette, m_nDither) != 1 ||
        m_pPreview->AttachImage(copy.get()) != 0) {
        m_pPreview.reset();
        if (wxWindow* pane = GetDlgItem(IDC_REDUCE_NEW_PANE))
            pane->Refresh();
        return TRUE;
    }
    // The preview holds the bitmap from here on, so the smart pointer must give it up or it would
    // be deleted twice.
    copy.release();
    if (wxWindow* pane = GetDlgItem(IDC_REDUCE_NEW_PANE))
        pane->Refresh();
    return FALSE;
}

BOOL CColorReduceDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (wxWindow* pane = GetDlgItem(IDC_REDUCE_NEW_PANE))
        pane->Bind(wxEVT_PAINT, [this, pane](wxPaintEvent&) {
            // The first paint shows the conversion with both switches as they stand.
            if (!m_pPreview)
                Rebuild();
            PaintPane(pane, m_pPreview.get(), m_rectNew);
        });
    if (wxWindow* pane = GetDlgItem(IDC_REDUCE_OLD_PANE))
        pane->Bind(wxEVT_PAINT, [this, pane](wxPaintEvent&) { PaintPane(pane, m_pSource, m_rectSource); });
    return TRUE;
}

void CColorReduceDialog::PaintPane(wxWindow* pane, CGraphicObject* picture, CRect& layout) {
    PaintWindow(pane, [&](CDC& dc, const CRect& client) {
        dc.FillSolidRect(client, RGB(128, 128, 128));
        if (!picture || !picture->HasImage())
            return;
        // The layout is worked out at the first paint that has a picture and then kept, so later
        // rebuilds draw into the same rectangle.
        if (layout.IsRectEmpty()) {
            const CSize native = picture->GetNativeSize();
            layout = CRect(0, 0, native.cx, native.cy);
            FitRectKeepAspect(layout, client, TRUE);
        }
        picture->DrawHueShifted(&dc, layout, FALSE, 0);
    });
}

bool CColorReduceDialog::IsChecked(int id) const {
    auto* box = wxDynamicCast(GetDlgItem(id), wxCheckBox);
    return box && box->GetValue();
}

void CColorReduceDialog::OnDither(wxCommandEvent&) {
    m_nDither = IsChecked(IDC_REDUCE_DITHER) ? 1 : 0;
    Rebuild();
}

void CColorReduceDialog::OnNetscape(wxCommandEvent&) {
    m_nNetscapePalette = IsChecked(IDC_REDUCE_NETSCAPE) ? 1 : 0;
    Rebuild();
}

void CColorReduceDialog::OnOK() {
    // OK pressed before the first paint still gives the reduced picture.
    if (!m_pPreview)
        Rebuild();
    // After a failed reduction there is no preview, and the source keeps its picture although the
    // dialog still ends with IDOK.
    if (m_pPreview && m_pSource)
        m_pSource->CopyImageFrom(m_pPreview.get());
    m_pPreview.reset();
    EndDialog(IDOK);
}

void CColorReduceDialog::OnCancel() {
    m_pPreview.reset();
    EndDialog(IDCANCEL);
}
