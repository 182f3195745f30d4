/*
 * Lets the user pick a picture's transparent colour by clicking a palette cell or a pixel. The
 * constructor reduces the picture and fills the palette that cell drawing and lookup share.
 * Rectangles are computed on demand in dialog coordinates and cached, so the painters and
 * RefreshClientRect subtract a pane's origin before drawing or invalidating. Clicks on the table
 * and preview panes are converted to dialog coordinates, and these, like clicks on the dialog
 * itself, end in PickAt, which updates the object and invalidates what shows the colour.
 */
#include "editor/view/ui/TransparencyColorDialog.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/res/DialogIds.h"

#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"

#include <wx/dcclient.h>

#include <cairo.h>

namespace {
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Runs a drawing callback on the Cairo context behind a wxPaintDC, so call it only from a paint
// handler. The CDC borrows that context and is detached before the wxPaintDC goes away. Without a
// Cairo context nothing is drawn.
template <class Paint> void PaintWindow(wxWindow* window, Paint paint) {
    wxPaintDC dc(window);
    auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    const wxSize size = window->GetClientSize();
    CDC target;
    if (cr && target.AttachCairo(cr, size.x, size.y)) {
        paint(target, CRect(0, 0, size.x, size.y));
        target.DetachCairo();
    }
}
} // namespace

// The members are set only after the reduction and palette rebuild succeed. Otherwise m_pObject
// stays null, which makes PickAt refuse every click and GetPreviewRect return an empty rectangle.
// The object is not owned and must outlive its use here.
CTransparencyColorDialog::CTransparencyColorDialog(CGraphicObject* picture, wxWindow* parent)
    : CDialog(IDD_TRANSPARENCY_COLOR, parent) {
    if (!picture)
        return;
    std::unique_ptr<CImageBitmap> copy(picture->CopyImage());
    if (!copy || copy->ReduceTo8Bits(FALSE, FALSE) != 1 || copy->RebuildPalette() != 1)
        return;
    picture->ReplaceImage(copy.get(), TRUE);
    m_pObject = picture;
    m_pCopy = std::move(copy);
    for (const RGBQUAD& q : m_pCopy->GetHandle()->palette)
        m_palette.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    m_crCurrent = m_pObject->GetTransparentColor();
    m_nSelected = FindPaletteIndex(m_crCurrent);
}

// Defined here because the header only forward-declares CImageBitmap, and unique_ptr needs the
// complete type to delete it.
CTransparencyColorDialog::~CTransparencyColorDialog() = default;

CRect CTransparencyColorDialog::ControlRect(int id) const {
    wxWindow* control = GetDlgItem(id);
    if (!control)
        return {};
    // Children stand in the dialog's client area; their drawing starts inside their even border.
    const wxPoint position = control->GetPosition();
    const wxSize size = control->GetClientSize();
    // Half the difference between outer and client size is the border on one side: a control at
    // (10, 20) sized 104 by 84 with a 100 by 80 client area gives a rectangle starting at (12,
    // 22).
    const wxSize border = (control->GetSize() - size) / 2;
    const CPoint at(position.x + border.x, position.y + border.y);
    return CRect(at, CSize(size.x, size.y));
}

CRect CTransparencyColorDialog::GetTableRect() {
    if (m_rectTable.IsRectEmpty())
        m_rectTable = ControlRect(IDC_TRANSPARENCY_TABLE);
    return m_rectTable;
}

CRect CTransparencyColorDialog::GetCellRect(int index) {
    if (index < 0 || index > 255)
        return {};
    if (!m_bCellsLaidOut) {
        const CRect table = GetTableRect();
        const int width = table.Width() / 16;
        const int height = table.Height() / 16;
        for (int i = 0; i < 256; ++i) {
            // With a table 160 pixels wide and high, cells are 10 by 10, and index 35 is column 3,
            // row 2: its corner lies 34 pixels right of the table's corner and 24 below it.
            const CPoint corner(table.left + 4 + (i % 16) * width, table.top + 4 + (i / 16) * height);
            m_cells[static_cast<size_t>(i)] = CRect(corner, CSize(width, height));
        }
        // An empty table rectangle leaves the flag unset, so the layout is tried again on the next
        // call instead of keeping useless cells.
        m_bCellsLaidOut = !table.IsRectEmpty();
    }
    return m_cells[static_cast<size_t>(index)];
}

COLORREF CTransparencyColorDialog::GetCellColor(int index) const {
    if (index < 0 || index >= static_cast<int>(m_palette.size()))
        return kGrey;
    return m_palette[static_cast<size_t>(index)];
}

int CTransparencyColorDialog::FindPaletteIndex(COLORREF color) const {
    // Only the low 24 bits count, so a flag in the top byte of a COLORREF does not prevent a
    // match.
    for (size_t i = 0; i < m_palette.size(); ++i)
        if ((m_palette[i] & 0xFFFFFF) == (color & 0xFFFFFF))
            return static_cast<int>(i);
    return -1;
}

// The cached rectangle also keeps the copy from being resized again on later calls. If the resize
// fails the copy is dropped: preview clicks then pick nothing, while the table still works.
CRect CTransparencyColorDialog::GetPreviewRect() {
    if (m_rectPreview.IsRectEmpty() && m_pObject) {
        const CRect pane = ControlRect(IDC_TRANSPARENCY_PREVIEW);
        const CSize native = m_pObject->GetNativeSize();
        if (pane.IsRectEmpty() || native.cx <= 0 || native.cy <= 0)
            return {};
        m_rectPreview = CRect(CPoint(0, 0), native);
        FitRectKeepAspect(m_rectPreview, pane, TRUE);
        // One pixel of the copy is one pixel on the screen, so a click finds the colour it sees.
        if (m_pCopy && m_pCopy->Resize(m_rectPreview.Width(), m_rectPreview.Height(), 0) != 1)
            m_pCopy.reset();
    }
    return m_rectPreview;
}

BOOL CTransparencyColorDialog::PickAt(CPoint point) {
    if (!m_pObject)
        return FALSE;
    bool picked = false;
    COLORREF color = 0;
    // GetPreviewRect must run before m_pCopy is tested, because its first call resizes the copy
    // and may drop it. It also fills m_rectPreview, which the pixel offsets below rely on.
    if (GetTableRect().PtInRect(point)) {
        for (int i = 0; i < 256 && !picked; ++i)
            if (GetCellRect(i).PtInRect(point)) {
                color = GetCellColor(i);
                picked = true;
            }
    } else if (GetPreviewRect().PtInRect(point) && m_pCopy) {
        const int column = point.x - m_rectPreview.left;
        const int row = point.y - m_rectPreview.top;
        if (row < m_pCopy->GetHeight() && column < m_pCopy->GetWidth()) {
            color = m_pCopy->GetPixelColor(row, column) & 0xFFFFFF;
            picked = true;
        }
    }
    if (!picked || color == m_pObject->GetTransparentColor())
        return FALSE;
    m_pObject->SetTransparentColor(color);
    const int index = FindPaletteIndex(color);
    // m_nSelected must still hold the old index here so that its ring is erased. Both cells are
    // grown by one pixel because PaintTable draws the ring that far outside the cell.
    if (m_nSelected >= 0) {
        CRect old = GetCellRect(m_nSelected);
        old.InflateRect(1, 1);
        RefreshClientRect(old);
    }
    if (index >= 0) {
        CRect cell = GetCellRect(index);
        cell.InflateRect(1, 1);
        RefreshClientRect(cell);
    }
    m_nSelected = index;
    m_crCurrent = color;
    if (wxWindow* swatch = GetDlgItem(IDC_TRANSPARENCY_SWATCH))
        swatch->Refresh();
    if (wxWindow* preview = GetDlgItem(IDC_TRANSPARENCY_PREVIEW))
        preview->Refresh();
    return TRUE;
}

void CTransparencyColorDialog::RefreshClientRect(const CRect& rect) {
    wxWindow* table = GetDlgItem(IDC_TRANSPARENCY_TABLE);
    if (!table)
        return;
    const CRect origin = GetTableRect();
    table->RefreshRect(wxRect(rect.left - origin.left, rect.top - origin.top, rect.Width(), rect.Height()));
}

BOOL CTransparencyColorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int id : {IDC_TRANSPARENCY_SWATCH, IDC_TRANSPARENCY_PREVIEW, IDC_TRANSPARENCY_TABLE}) {
        wxWindow* pane = GetDlgItem(id);
        if (!pane)
            continue;
        pane->Bind(wxEVT_PAINT, [this, pane, id](wxPaintEvent&) {
            if (id == IDC_TRANSPARENCY_SWATCH)
                PaintSwatch(pane);
            else if (id == IDC_TRANSPARENCY_PREVIEW)
                PaintPreview(pane);
            else
                PaintTable(pane);
        });
        if (id != IDC_TRANSPARENCY_SWATCH)
            pane->Bind(wxEVT_LEFT_DOWN, [this, pane](wxMouseEvent& event) { OnChildClick(pane, event); });
    }
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        // A click that changes nothing is skipped so that other handlers can still process it.
        if (!PickAt(CPoint(event.GetX(), event.GetY())))
            event.Skip();
    });
    return TRUE;
}

void CTransparencyColorDialog::OnChildClick(wxWindow* child, wxMouseEvent& event) {
    const wxPoint screen = child->ClientToScreen(event.GetPosition());
    const wxPoint client = ScreenToClient(screen);
    if (!PickAt(CPoint(client.x, client.y)))
        event.Skip();
}

void CTransparencyColorDialog::PaintSwatch(wxWindow* pane) {
    PaintWindow(pane, [&](CDC& dc, const CRect& client) { dc.FillSolidRect(client, m_crCurrent); });
}

void CTransparencyColorDialog::PaintPreview(wxWindow* pane) {
    const CRect preview = GetPreviewRect();
    const CRect origin = ControlRect(IDC_TRANSPARENCY_PREVIEW);
    PaintWindow(pane, [&](CDC& dc, const CRect& client) {
        dc.FillSolidRect(client, kGrey);
        if (!m_pObject || preview.IsRectEmpty())
            return;
        // The rectangle is moved from dialog to pane coordinates. The object itself is drawn here;
        // the resized copy serves only for reading pixels.
        CRect at = preview;
        at.OffsetRect(-origin.left, -origin.top);
        m_pObject->DrawHueShifted(&dc, at, TRUE, 0);
    });
}

void CTransparencyColorDialog::PaintTable(wxWindow* pane) {
    const CRect origin = GetTableRect();
    PaintWindow(pane, [&](CDC& dc, const CRect& client) {
        dc.FillSolidRect(client, RGB(240, 240, 240));
        for (int i = 0; i < 256; ++i) {
            CRect cell = GetCellRect(i);
            cell.OffsetRect(-origin.left, -origin.top);
            // The ring goes down before the colour: a 10 by 10 cell gets a 12 by 12 white square,
            // then an 8 by 8 colour, leaving a two-pixel frame. Neighbours drawn later are inset
            // by one pixel and do not cover it.
            if (i == m_nSelected) {
                CRect ring = cell;
                ring.InflateRect(1, 1);
                dc.FillSolidRect(ring, RGB(255, 255, 255));
            }
            CRect inner = cell;
            inner.DeflateRect(1, 1);
            dc.FillSolidRect(inner, GetCellColor(i));
        }
    });
}

void CTransparencyColorDialog::OnOK() {
    m_pCopy.reset();
    EndDialog(IDOK);
}

void CTransparencyColorDialog::OnCancel() {
    m_pCopy.reset();
    EndDialog(IDCANCEL);
}
