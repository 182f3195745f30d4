/*
 * Edits one colour through swatches, a hue and saturation field, a luminosity strip and six number
 * boxes. Every input ends in SetCurrentColor, which derives hue, luminosity and saturation from
 * RGB, or in SetHLS, which goes the other way; both then update the boxes and repaint. The custom
 * colours live in one array shared by all dialogs, loaded from the profile by the constructor and
 * written back by the destructor. The chosen colour becomes the result only in OnOK.
 */
#include "editor/shell/ui/dialogs/CustomColorDialog.h"

#include "editor/res/DialogIds.h"
#include "editor/shell/AppProfile.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Menu.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include <cstdlib>

wxBEGIN_EVENT_TABLE(CCustomColorDialog, CDialog)
    EVT_TEXT(IDC_COLOR_HUE, CCustomColorDialog::OnValueEdited)
    EVT_TEXT(IDC_COLOR_SAT, CCustomColorDialog::OnValueEdited)
    EVT_TEXT(IDC_COLOR_LUM, CCustomColorDialog::OnValueEdited)
    EVT_TEXT(IDC_COLOR_RED, CCustomColorDialog::OnValueEdited)
    EVT_TEXT(IDC_COLOR_GREEN, CCustomColorDialog::OnValueEdited)
    EVT_TEXT(IDC_COLOR_BLUE, CCustomColorDialog::OnValueEdited)
    EVT_BUTTON(IDC_COLOR_ADD, CCustomColorDialog::OnAdd)
wxEND_EVENT_TABLE()

namespace {
const char* const kSection = "CustomColors";
constexpr int kBasicColumns = 8;
constexpr int kBasicCount = 48;
constexpr int kCustomCount = 16;

// Shared by every dialog in the process. The entries are black until LoadCustomColors first runs.
COLORREF g_customColors[kCustomCount] = {};

// Laid out row by row, eight to a row, so index 8 starts the second row. The count should stay a
// multiple of kBasicColumns, because SwatchAt and PaintSwatches divide by it to get the rows.
const COLORREF kBasicColors[kBasicCount] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(51, 51, 51),    RGB(255, 255, 255),
};

wxColour ToColour(COLORREF c) {
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Gives one colour channel on the HLSMAX scale, where n1 is the lowest and n2 the highest level.
// Around the hue circle the channel rises for a sixth, stays at n2 up to the half, falls until two
// thirds and then stays at n1. Adding H / 12, half the divisor, rounds the slopes to the nearest
// number. The hue is wrapped only once, so it may lie at most one turn outside the range.
int HueToRGB(int n1, int n2, int hue) {
    const int H = CCustomColorDialog::HLSMAX;
    if (hue < 0)
        hue += H;
    if (hue > H)
        hue -= H;
    if (hue < H / 6)
        return n1 + (((n2 - n1) * hue + (H / 12)) / (H / 6));
    if (hue < H / 2)
        return n2;
    if (hue < (H * 2) / 3)
        return n1 + (((n2 - n1) * (((H * 2) / 3) - hue) + (H / 12)) / (H / 6));
    return n1;
}

// A whole number typed into a value box, or -1.
int ReadValue(wxWindow* window) {
    auto* edit = wxDynamicCast(window, wxTextCtrl);
    long long value = 0;
    if (!edit || !ParseDialogInt(FromWx(edit->GetValue()), value) || value < 0)
        return -1;
    // Capped before narrowing, so that a huge number cannot wrap into a wrong or negative int.
    return static_cast<int>(std::min<long long>(value, 100000));
}
} // namespace

// Hands out the live array, not a copy. A change made through it must be stored with
// SaveCustomColors before another dialog is constructed, or the reload there overwrites it.
COLORREF* CCustomColorDialog::GetSavedCustomColors() {
    return g_customColors;
}

const COLORREF* CCustomColorDialog::GetBasicColors() {
    return kBasicColors;
}

// Reads Color0 to Color15 as decimal COLORREF values, with red in the low byte: 255 is pure red. A
// missing entry becomes white, 16777215 being 0xFFFFFF.
void CCustomColorDialog::LoadCustomColors() {
    CAppProfile& profile = GetAppProfile();
    for (int i = 0; i < kCustomCount; ++i) {
        CString name;
        name.Format("%s%i", "Color", i);
        CString value = profile.GetProfileString(kSection, name, "16777215");
        // Text that is no number reads as 0, as the C library's conversion gives.
        g_customColors[i] = static_cast<COLORREF>(std::strtoul(value.c_str(), nullptr, 10));
    }
}

// Writes the names and decimal form that LoadCustomColors reads; RGB(255, 128, 0) is stored as 255
// + 128 * 256 = 33023.
void CCustomColorDialog::SaveCustomColors() {
    CAppProfile& profile = GetAppProfile();
    for (int i = 0; i < kCustomCount; ++i) {
        CString name, value;
        name.Format("%s%i", "Color", i);
        value.Format("%u", static_cast<unsigned>(g_customColors[i]));
        profile.WriteProfileString(kSection, name, value);
    }
}

// Works in integers and rounds each division by adding half the divisor first. Mind the order of
// the results: luminosity comes before saturation. With RGBMAX 255 and an even HLSMAX, pure red
// gives hue 0, luminosity HLSMAX / 2 and saturation HLSMAX.
void CCustomColorDialog::RGBtoHLS(COLORREF color, int& hue, int& lum, int& sat) {
    int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    int cMax = std::max({r, g, b});
    int cMin = std::min({r, g, b});
    lum = ((cMax + cMin) * HLSMAX + RGBMAX) / (2 * RGBMAX);
    // Greys must leave here, since the divisions below use cMax - cMin, which is 0 for them.
    if (cMax == cMin) {
        sat = 0;
        hue = (HLSMAX * 2) / 3; // no hue: the one the colour field starts at
        return;
    }
    if (lum <= HLSMAX / 2)
        sat = ((cMax - cMin) * HLSMAX + (cMax + cMin) / 2) / (cMax + cMin);
    else
        sat = ((cMax - cMin) * HLSMAX + (2 * RGBMAX - cMax - cMin) / 2) / (2 * RGBMAX - cMax - cMin);
    // Each delta tells how far a channel lies below the highest one, scaled so that the full
    // spread is a sixth of the hue circle.
    int rDelta = ((cMax - r) * (HLSMAX / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    int gDelta = ((cMax - g) * (HLSMAX / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    int bDelta = ((cMax - b) * (HLSMAX / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    if (r == cMax)
        hue = bDelta - gDelta;
    else if (g == cMax)
        hue = (HLSMAX / 3) + rDelta - bDelta;
    else
        hue = ((2 * HLSMAX) / 3) + gDelta - rDelta;
    // Hues between magenta and red come out negative: RGB(255, 0, 255) gives -HLSMAX / 6, which
    // wraps to five sixths of the circle.
    if (hue < 0)
        hue += HLSMAX;
    if (hue >= HLSMAX)
        hue -= HLSMAX;
}

// Without saturation the hue has no effect and all channels get the same level. Otherwise magic2
// is the highest channel level and magic1 the lowest, placed evenly around the luminosity. Full
// saturation at half luminosity gives HLSMAX and 0, the widest spread.
COLORREF CCustomColorDialog::HLStoRGB(int hue, int lum, int sat) {
    if (sat == 0) {
        int v = (lum * RGBMAX) / HLSMAX;
        return RGB(v, v, v);
    }
    int magic2 = lum <= HLSMAX / 2 ? (lum * (HLSMAX + sat) + (HLSMAX / 2)) / HLSMAX
                                   : lum + sat - ((lum * sat) + (HLSMAX / 2)) / HLSMAX;
    int magic1 = 2 * lum - magic2;
    auto part = [&](int h) {
        return std::clamp((HueToRGB(magic1, magic2, h) * RGBMAX + (HLSMAX / 2)) / HLSMAX, 0, 255);
    };
    // Red and blue read the same curve a third of the circle ahead of and behind green. These
    // offsets can leave the range, and HueToRGB wraps them.
    return RGB(part(hue + HLSMAX / 3), part(hue), part(hue - HLSMAX / 3));
}

// The result starts as the initial colour, so a cancelled dialog still holds the colour it was
// given.
CCustomColorDialog::CCustomColorDialog(COLORREF initial, DWORD flags, wxWindow* parent)
    : CDialog(IDD_COLOR, parent), m_dwFlags(flags | CC_RGBINIT), m_clrCurrent(initial), m_clrResult(initial) {
    LoadCustomColors();
    RGBtoHLS(m_clrCurrent, m_nHue, m_nLum, m_nSat);
}

// Runs however the dialog ended, so custom colours added before a Cancel are kept.
CCustomColorDialog::~CCustomColorDialog() {
    SaveCustomColors();
}

BOOL CCustomColorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    struct Part {
        int id;
        std::function<void(wxWindow*)> paint;
    };
    const Part parts[] = {
        {IDC_COLOR_BASIC,
         [this](wxWindow* w) { PaintSwatches(w, kBasicColors, kBasicCount, m_nBasicSelected); }},
        {IDC_COLOR_CUSTOM,
         [this](wxWindow* w) { PaintSwatches(w, g_customColors, kCustomCount, m_nCustomSlot); }},
        {IDC_COLOR_RAINBOW, [this](wxWindow* w) { PaintRainbow(w); }},
        {IDC_COLOR_LUMSCROLL, [this](wxWindow* w) { PaintLum(w); }},
        {IDC_COLOR_CURRENT, [this](wxWindow* w) { PaintCurrent(w); }},
    };
    for (const Part& part : parts) {
        wxWindow* window = GetDlgItem(part.id);
        if (!window)
            continue;
        // wxAutoBufferedPaintDC requires this background style, and the handlers draw the whole
        // surface themselves.
        window->SetBackgroundStyle(wxBG_STYLE_PAINT);
        // The handler needs its own copy, because the parts array is gone once OnInitDialog
        // returns.
        auto paint = part.paint;
        window->Bind(wxEVT_PAINT, [window, paint](wxPaintEvent&) { paint(window); });
    }
    auto bindMouse = [this](int id, std::function<void(wxMouseEvent&)> handler) {
        if (wxWindow* window = GetDlgItem(id)) {
            window->Bind(wxEVT_LEFT_DOWN, handler);
            window->Bind(wxEVT_MOTION, handler);
            window->Bind(wxEVT_LEFT_UP, handler);
            window->Bind(wxEVT_LEFT_DCLICK, handler);
        }
    };
    bindMouse(IDC_COLOR_BASIC, [this](wxMouseEvent& e) { OnSwatchMouse(e, IDC_COLOR_BASIC); });
    bindMouse(IDC_COLOR_CUSTOM, [this](wxMouseEvent& e) { OnSwatchMouse(e, IDC_COLOR_CUSTOM); });
    bindMouse(IDC_COLOR_RAINBOW, [this](wxMouseEvent& e) { OnRainbowMouse(e); });
    bindMouse(IDC_COLOR_LUMSCROLL, [this](wxMouseEvent& e) { OnLumMouse(e); });
    for (int id :
         {IDC_COLOR_HUE, IDC_COLOR_SAT, IDC_COLOR_LUM, IDC_COLOR_RED, IDC_COLOR_GREEN, IDC_COLOR_BLUE}) {
        if (auto* edit = wxDynamicCast(GetDlgItem(id), wxTextCtrl))
            edit->SetMaxLength(3);
    }
    // Marks the first basic swatch equal to the starting colour; if none is equal, the selection
    // is left alone.
    for (int i = 0; i < kBasicCount; ++i) {
        if (kBasicColors[i] == m_clrCurrent) {
            m_nBasicSelected = i;
            break;
        }
    }
    ShowValues();
    return TRUE;
}

// Drops the high byte of the COLORREF, so that comparisons and stored values hold plain RGB.
void CCustomColorDialog::SetCurrentColor(COLORREF color) {
    m_clrCurrent = color & 0xFFFFFF;
    RGBtoHLS(m_clrCurrent, m_nHue, m_nLum, m_nSat);
    ShowValues();
    RefreshColorParts();
}

// Keeps the given hue and saturation instead of deriving them again from RGB. At luminosity 0 the
// colour is black, and RGBtoHLS would reset the hue, so raising the luminosity again could not
// bring the old colour back. The hue stops at HLSMAX - 1 because HLSMAX is the same point on the
// circle as 0.
void CCustomColorDialog::SetHLS(int hue, int lum, int sat) {
    m_nHue = std::clamp(hue, 0, HLSMAX - 1);
    m_nLum = std::clamp(lum, 0, HLSMAX);
    m_nSat = std::clamp(sat, 0, HLSMAX);
    m_clrCurrent = HLStoRGB(m_nHue, m_nLum, m_nSat);
    ShowValues();
    RefreshColorParts();
}

void CCustomColorDialog::SelectCustomSlot(int slot) {
    m_nCustomSlot = std::clamp(slot, 0, kCustomCount - 1);
    if (wxWindow* w = GetDlgItem(IDC_COLOR_CUSTOM))
        w->Refresh(false);
}

// Overwrites the selected slot and moves on, so repeated adds fill the slots in turn; after slot
// 15 comes slot 0.
void CCustomColorDialog::AddToCustomColors() {
    g_customColors[m_nCustomSlot] = m_clrCurrent;
    SelectCustomSlot((m_nCustomSlot + 1) % kCustomCount);
}

void CCustomColorDialog::ShowValues() {
    // The colour can be set before the window exists; OnInitDialog shows the values later.
    if (!GetHandle())
        return;
    // While this is set OnValueEdited returns at once, so writing the boxes cannot start another
    // colour change.
    m_bShowingValues = true;
    const std::pair<int, int> values[] = {{IDC_COLOR_HUE, m_nHue},
                                          {IDC_COLOR_SAT, m_nSat},
                                          {IDC_COLOR_LUM, m_nLum},
                                          {IDC_COLOR_RED, GetRValue(m_clrCurrent)},
                                          {IDC_COLOR_GREEN, GetGValue(m_clrCurrent)},
                                          {IDC_COLOR_BLUE, GetBValue(m_clrCurrent)}};
    for (const auto& [id, value] : values) {
        auto* edit = wxDynamicCast(GetDlgItem(id), wxTextCtrl);
        if (!edit)
            continue;
        wxString text = wxString::Format("%d", value);
        // Leave the box being typed into alone when it already says the same number.
        if (ReadValue(edit) != value)
            edit->ChangeValue(text);
    }
    m_bShowingValues = false;
}

// Leaves out the custom swatches, which SelectCustomSlot repaints. Nothing is erased first, as the
// paint handlers cover their whole area.
void CCustomColorDialog::RefreshColorParts() {
    for (int id : {IDC_COLOR_RAINBOW, IDC_COLOR_LUMSCROLL, IDC_COLOR_CURRENT, IDC_COLOR_BASIC}) {
        if (wxWindow* w = GetDlgItem(id))
            w->Refresh(false);
    }
}

void CCustomColorDialog::OnValueEdited(wxCommandEvent& event) {
    if (m_bShowingValues)
        return;
    int id = static_cast<int>(GetCommandId(event));
    int limit = (id == IDC_COLOR_HUE)                          ? HLSMAX - 1
                : (id == IDC_COLOR_SAT || id == IDC_COLOR_LUM) ? HLSMAX
                                                               : RGBMAX;
    wxWindow* edit = GetDlgItem(id);
    int value = ReadValue(edit);
    if (value < 0)
        return; // not a number (yet): the colour stays
    // A number that is too large is replaced in its box as well. The cast holds because ReadValue
    // gives a non-negative value only for a text control.
    if (value > limit) {
        value = limit;
        m_bShowingValues = true;
        static_cast<wxTextCtrl*>(edit)->ChangeValue(wxString::Format("%d", value));
        m_bShowingValues = false;
    }
    // Cleared before the colour is set, since the setters below repaint the basic swatches. The
    // first three boxes go through SetHLS and keep the other two values exactly; the RGB boxes
    // derive all three anew.
    m_nBasicSelected = -1;
    switch (id) {
    case IDC_COLOR_HUE:
        SetHLS(value, m_nLum, m_nSat);
        break;
    case IDC_COLOR_SAT:
        SetHLS(m_nHue, m_nLum, value);
        break;
    case IDC_COLOR_LUM:
        SetHLS(m_nHue, value, m_nSat);
        break;
    case IDC_COLOR_RED:
        SetCurrentColor(RGB(value, GetGValue(m_clrCurrent), GetBValue(m_clrCurrent)));
        break;
    case IDC_COLOR_GREEN:
        SetCurrentColor(RGB(GetRValue(m_clrCurrent), value, GetBValue(m_clrCurrent)));
        break;
    case IDC_COLOR_BLUE:
        SetCurrentColor(RGB(GetRValue(m_clrCurrent), GetGValue(m_clrCurrent), value));
        break;
    default:
        break;
    }
}

void CCustomColorDialog::OnAdd(wxCommandEvent&) {
    AddToCustomColors();
}

void CCustomColorDialog::OnOK() {
    m_clrResult = m_clrCurrent;
    CDialog::OnOK();
}

// In a 160 by 120 window with 48 swatches, the point (50, 30) gives column 50 * 8 / 160 = 2 and
// row 30 * 6 / 120 = 1, so index 10. Negative points need their own test, because integer division
// would round a small one to 0.
int CCustomColorDialog::SwatchAt(wxWindow* window, int count, wxPoint point) {
    wxSize size = window->GetClientSize();
    int rows = count / kBasicColumns;
    int column = point.x * kBasicColumns / std::max(size.x, 1);
    int row = point.y * rows / std::max(size.y, 1);
    if (point.x < 0 || point.y < 0 || column >= kBasicColumns || row >= rows)
        return -1;
    return row * kBasicColumns + column;
}

void CCustomColorDialog::OnSwatchMouse(wxMouseEvent& event, int id) {
    if (event.GetEventType() != wxEVT_LEFT_DOWN && event.GetEventType() != wxEVT_LEFT_DCLICK)
        return;
    wxWindow* window = GetDlgItem(id);
    int count = id == IDC_COLOR_BASIC ? kBasicCount : kCustomCount;
    int index = window ? SwatchAt(window, count, event.GetPosition()) : -1;
    if (index < 0)
        return;
    if (id == IDC_COLOR_BASIC) {
        SetCurrentColor(kBasicColors[index]);
        m_nBasicSelected = index;
    } else {
        // A click on a custom swatch both takes its colour and makes it the slot that the next Add
        // overwrites.
        SetCurrentColor(g_customColors[index]);
        m_nBasicSelected = -1;
        SelectCustomSlot(index);
    }
    // Repeated because the basic selection changed after SetCurrentColor had asked for its
    // repaint.
    RefreshColorParts();
    if (event.GetEventType() == wxEVT_LEFT_DCLICK)
        OnOK();
}

void CCustomColorDialog::OnRainbowMouse(wxMouseEvent& event) {
    wxWindow* window = GetDlgItem(IDC_COLOR_RAINBOW);
    if (!window)
        return;
    // With the mouse captured, a drag that leaves the field still arrives here, and the position
    // is clamped to the nearest edge.
    if (event.GetEventType() == wxEVT_LEFT_DOWN && !window->HasCapture())
        window->CaptureMouse();
    if (event.GetEventType() == wxEVT_LEFT_UP) {
        if (window->HasCapture())
            window->ReleaseMouse();
        return;
    }
    if (!event.LeftIsDown())
        return;
    wxSize size = window->GetClientSize();
    int x = std::clamp(event.GetX(), 0, size.x - 1);
    int y = std::clamp(event.GetY(), 0, size.y - 1);
    m_nBasicSelected = -1;
    // The luminosity stays, unless it would make the chosen hue black or white.
    int lum = (m_nLum == 0 || m_nLum == HLSMAX) ? HLSMAX / 2 : m_nLum;
    // Hue runs from 0 at the left to HLSMAX - 1 at the right; saturation falls from HLSMAX at the
    // top to 0 at the bottom. Dividing by the size less one lets the last pixel reach the end
    // value.
    SetHLS(x * (HLSMAX - 1) / std::max(size.x - 1, 1), lum, HLSMAX - y * HLSMAX / std::max(size.y - 1, 1));
}

void CCustomColorDialog::OnLumMouse(wxMouseEvent& event) {
    wxWindow* window = GetDlgItem(IDC_COLOR_LUMSCROLL);
    if (!window)
        return;
    if (event.GetEventType() == wxEVT_LEFT_DOWN && !window->HasCapture())
        window->CaptureMouse();
    if (event.GetEventType() == wxEVT_LEFT_UP) {
        if (window->HasCapture())
            window->ReleaseMouse();
        return;
    }
    if (!event.LeftIsDown())
        return;
    int height = window->GetClientSize().y;
    int y = std::clamp(event.GetY(), 0, height - 1);
    m_nBasicSelected = -1;
    // The top is white and the bottom black. Hue and saturation pass through unchanged, so
    // dragging down to black and back up restores the colour.
    SetHLS(m_nHue, HLSMAX - y * HLSMAX / std::max(height - 1, 1), m_nSat);
}

void CCustomColorDialog::PaintSwatches(wxWindow* window, const COLORREF* colors, int count, int selected) {
    wxAutoBufferedPaintDC dc(window);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    wxSize size = window->GetClientSize();
    int rows = count / kBasicColumns;
    for (int i = 0; i < count; ++i) {
        int column = i % kBasicColumns, row = i / kBasicColumns;
        // Each width is the next cell's edge minus this one's, which spreads the remainder without
        // gaps: at 100 pixels the first cell spans 0 to 12 and the second 12 to 25.
        wxRect cell(column * size.x / kBasicColumns, row * size.y / rows,
                    (column + 1) * size.x / kBasicColumns - column * size.x / kBasicColumns,
                    (row + 1) * size.y / rows - row * size.y / rows);
        wxRect swatch = cell.Deflate(3);
        if (i == selected) {
            dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(cell.Deflate(1));
        }
        dc.SetPen(wxPen(wxColour(96, 96, 96)));
        dc.SetBrush(wxBrush(ToColour(colors[i])));
        dc.DrawRectangle(swatch);
    }
}

void CCustomColorDialog::PaintRainbow(wxWindow* window) {
    wxAutoBufferedPaintDC dc(window);
    wxSize size = window->GetClientSize();
    // An image cannot be made with an empty side.
    if (size.x <= 0 || size.y <= 0)
        return;
    wxImage image(size.x, size.y);
    for (int x = 0; x < size.x; ++x) {
        int hue = x * (HLSMAX - 1) / std::max(size.x - 1, 1);
        for (int y = 0; y < size.y; ++y) {
            // Drawn at half luminosity whatever the current one is, so the field looks the same
            // for each colour; the formulas match those in OnRainbowMouse.
            COLORREF c = HLStoRGB(hue, HLSMAX / 2, HLSMAX - y * HLSMAX / std::max(size.y - 1, 1));
            image.SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    dc.DrawBitmap(wxBitmap(image), 0, 0);
    // The cross marks the current hue and saturation.
    int cx = m_nHue * std::max(size.x - 1, 1) / (HLSMAX - 1);
    // Turns the mouse mapping around, so the cross lands where a click would choose this colour,
    // give or take rounding.
    int cy = (HLSMAX - m_nSat) * std::max(size.y - 1, 1) / HLSMAX;
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(cx - 9, cy, cx - 3, cy);
    dc.DrawLine(cx + 3, cy, cx + 9, cy);
    dc.DrawLine(cx, cy - 9, cx, cy - 3);
    dc.DrawLine(cx, cy + 3, cx, cy + 9);
}

void CCustomColorDialog::PaintLum(wxWindow* window) {
    wxAutoBufferedPaintDC dc(window);
    wxSize size = window->GetClientSize();
    for (int y = 0; y < size.y; ++y) {
        COLORREF c = HLStoRGB(m_nHue, HLSMAX - y * HLSMAX / std::max(size.y - 1, 1), m_nSat);
        dc.SetPen(wxPen(ToColour(c)));
        dc.DrawLine(0, y, size.x, y);
    }
    int marker = (HLSMAX - m_nLum) * std::max(size.y - 1, 1) / HLSMAX;
    // Black on the light half and white on the dark half keeps the marker visible against the
    // strip.
    dc.SetPen(wxPen(m_nLum > HLSMAX / 2 ? *wxBLACK : *wxWHITE, 2));
    dc.DrawLine(0, marker, size.x, marker);
}

void CCustomColorDialog::PaintCurrent(wxWindow* window) {
    wxAutoBufferedPaintDC dc(window);
    dc.SetBackground(wxBrush(ToColour(m_clrCurrent)));
    dc.Clear();
}
