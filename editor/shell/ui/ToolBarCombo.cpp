/*
 * Keeps two combo boxes and the text format of the active page in step. A choice or a confirming
 * key leads to Apply, which fills a CTextFormatState with one property and hands it to the page's
 * commands. In the other direction UpdateFromFormat sets the box from such a record, and Restore
 * fetches a fresh record for it. With no active page a choice goes nowhere and Restore works from
 * the record as constructed.
 */
#include "ToolBarCombo.h"

#include "ActivePageView.h"

#include "editor/res/CommandIds.h"
#include "editor/shell/FormatCommands.h"
#include "editor/shell/PageViewCommands.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StandardIds.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace {
void ApplyThroughPageView(const CTextFormatState& change) {
    if (IPageViewCommands* page = GetActivePageCommands())
        page->ApplyTextFormat(change);
}

void ReadFromPageView(CTextFormatState& state) {
    if (IPageViewCommands* page = GetActivePageCommands())
        page->GetTextFormat(state);
}

wxColour ToColour(COLORREF c) {
    return wxColour(static_cast<unsigned char>(GetRValue(c)), static_cast<unsigned char>(GetGValue(c)),
                    static_cast<unsigned char>(GetBValue(c)));
}
} // namespace

// The result decides whether the key goes further: the callers skip the event only on false. Tab
// therefore never reaches the toolkit's own focus handling, and the focus moves only if a partner
// was set.
bool CToolBarCombo::HandleKey(const wxKeyEvent& key, bool listShown) {
    switch (key.GetKeyCode()) {
    case WXK_TAB:
        Apply();
        if (m_pPartner)
            m_pPartner->SetFocus();
        return true;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        Apply();
        return true;
    case WXK_ESCAPE:
        if (listShown)
            CloseList();
        Restore();
        return true;
    case WXK_UP:
    case WXK_DOWN:
        // With the list already open the arrows must reach it to move its highlight, and Alt or
        // Ctrl combinations stay with the control.
        if (key.AltDown() || key.ControlDown() || listShown)
            return false;
        OpenList();
        return true;
    default:
        return false;
    }
}

// The font name box.

BOOL CFontNameCombo::Create(wxWindow* parent, int width, const wxFont& font,
                            const std::vector<CFontFace>& faces, int itemHeight) {
    m_nItemHeight = itemHeight;
    if (!wxOwnerDrawnComboBox::Create(parent, CommandToWxId(ID_FORMAT_FONT_NAME), wxEmptyString,
                                      wxDefaultPosition, wxSize(width, -1), 0, nullptr,
                                      wxCB_READONLY | wxTAB_TRAVERSAL))
        return FALSE;
    SetFont(font);
    Freeze();
    for (const CFontFace& face : faces) {
        if (Append(ToWx(face.name)) == wxNOT_FOUND)
            break;
        // Names and colours grow in step with the list, so one item index serves all three;
        // stopping at a failed Append keeps them aligned.
        m_names.push_back(face.name);
        m_colors.push_back(face.classColor);
    }
    Thaw();
    SetPopupMaxHeight(200);
    // The char hook sees a key before the focused control handles it, which lets HandleKey take
    // Tab, Enter and Escape first.
    Bind(wxEVT_CHAR_HOOK, &CFontNameCombo::OnCharHook, this);
    Bind(wxEVT_COMBOBOX, &CFontNameCombo::OnSelected, this);
    return TRUE;
}

wxCoord CFontNameCombo::OnMeasureItem(size_t) const {
    return m_nItemHeight > 0 ? m_nItemHeight : GetCharHeight() + 2;
}

void CFontNameCombo::OnDrawBackground(wxDC& dc, const wxRect& rect, int, int flags) const {
    // The same painter serves the closed field and the list rows; only a row gets the highlight
    // colour, so the field keeps the plain window background.
    bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0 && (flags & wxODCB_PAINTING_CONTROL) == 0;
    wxColour back = wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW);
    dc.SetBrush(wxBrush(back));
    dc.SetPen(wxPen(back));
    dc.DrawRectangle(rect);
}

void CFontNameCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    // The item is negative when the field is painted with nothing selected.
    if (item < 0 || item >= static_cast<int>(m_names.size()))
        return;
    bool inField = (flags & wxODCB_PAINTING_CONTROL) != 0;
    bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0 && !inField;
    // Each face is named in the box's own font, coloured by how safely a web browser shows it.
    dc.SetFont(GetFont());
    dc.SetTextForeground(selected ? *wxWHITE : ToColour(m_colors[static_cast<size_t>(item)]));
    wxPoint at = rect.GetTopLeft() + (inField ? wxPoint(1, 1) : wxPoint(2, 0));
    int spare = rect.GetHeight() - dc.GetCharHeight();
    // Centres the text when the row is taller than the font: a height of 20 with characters of 14
    // leaves 6 spare, so the text starts 3 below the top. Otherwise the fixed offset above stands.
    if (spare > 0)
        at.y = rect.GetTop() + spare / 2;
    dc.DrawText(ToWx(m_names[static_cast<size_t>(item)]), at);
}

void CFontNameCombo::UpdateFromFormat(const CTextFormatState& state) {
    // State 1 means the record holds one face to look up; any other state empties the box. Only -1
    // also disables it, so the remaining states leave it blank but open to a choice.
    int wanted = state.GetState(TFS_FACE) == 1 ? FindFaceEntry(m_names, state.GetFaceName()) : -1;
    if (GetSelection() != wanted)
        SetSelection(wanted);
    bool enable = state.GetState(TFS_FACE) != -1;
    if (IsEnabled() != enable)
        Enable(enable);
}

void CFontNameCombo::Apply() {
    int selection = GetSelection();
    if (selection < 0 || selection >= static_cast<int>(m_names.size()))
        return;
    // The record is made for the face alone and marks it with state 1, the same state
    // UpdateFromFormat takes as a known value.
    CTextFormatState change(TFS_FACE);
    change.SetFaceName(m_names[static_cast<size_t>(selection)], 1);
    ApplyThroughPageView(change);
}

void CFontNameCombo::Restore() {
    CTextFormatState state(TFS_FACE);
    ReadFromPageView(state);
    UpdateFromFormat(state);
}

void CFontNameCombo::OnCharHook(wxKeyEvent& event) {
    if (!HandleKey(event, IsPopupShown()))
        event.Skip();
}

// Runs for the user's choices only. SetSelection raises no such event, so updating the box from
// the text does not send the format back.
void CFontNameCombo::OnSelected(wxCommandEvent& event) {
    Apply();
    event.Skip();
}

// The font size box.

BOOL CFontSizeCombo::Create(wxWindow* parent, int width, const wxFont& font) {
    wxArrayString sizes;
    for (int size : GetFontSizes())
        sizes.Add(wxString::Format("%d", size));
    if (!wxComboBox::Create(parent, CommandToWxId(ID_FORMAT_FONT_SIZE), wxEmptyString, wxDefaultPosition,
                            wxSize(width, -1), sizes, wxTE_PROCESS_ENTER | wxTAB_TRAVERSAL))
        return FALSE;
    SetFont(font);
    SetMaxLength(3);
    Bind(wxEVT_CHAR_HOOK, &CFontSizeCombo::OnCharHook, this);
    Bind(wxEVT_COMBOBOX, &CFontSizeCombo::OnSelected, this);
    // Tracks the list through its open and close events, since OnCharHook needs to know whether it
    // is showing.
    Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& e) {
        m_bListShown = true;
        e.Skip();
    });
    Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& e) {
        m_bListShown = false;
        e.Skip();
    });
    // Enter is taken by the key hook; the box's own Enter event has nothing left to do.
    Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {});
    return TRUE;
}

// If 12 was picked and the text was then changed to 14, the index of 12 is dropped and the size is
// read from the text.
int CFontSizeCombo::ReadEntry(int* foundIndex) const {
    int selection = GetSelection();
    // A chosen entry counts only while the text still shows it: typing replaces the choice.
    if (selection >= 0 && GetValue() != GetString(static_cast<unsigned>(selection)))
        selection = -1;
    return ReadFontSizeEntry(selection, FromWx(GetValue()), foundIndex);
}

void CFontSizeCombo::UpdateFromFormat(const CTextFormatState& state) {
    wxString text;
    int wanted = -1;
    if (state.GetState(TFS_SIZE) == 1) {
        text = wxString::Format("%d", state.GetSize());
        // Passing -1 as the selection makes the lookup go by the text alone; wanted stays -1 if no
        // entry has exactly that size.
        ReadFontSizeEntry(-1, FromWx(text), &wanted);
    }
    if (GetSelection() != wanted)
        SetSelection(wanted);
    // The text comes after the selection because changing the selection also changes the text. A
    // size of 13 missing from the list clears the selection and is then written as plain text.
    // ChangeValue raises no text event.
    if (GetValue() != text)
        ChangeValue(text);
    bool enable = state.GetState(TFS_SIZE) != -1;
    if (IsEnabled() != enable)
        Enable(enable);
}

void CFontSizeCombo::Apply() {
    int found = -1;
    int size = ReadEntry(&found);
    // Zero means the box holds no size, so nothing is sent.
    if (size == 0)
        return;
    // A typed size that equals an entry also selects that entry.
    if (found >= 0 && GetSelection() != found)
        SetSelection(found);
    CTextFormatState change(TFS_SIZE);
    change.SetSize(size, 1);
    ApplyThroughPageView(change);
}

void CFontSizeCombo::Restore() {
    CTextFormatState state(TFS_SIZE);
    ReadFromPageView(state);
    UpdateFromFormat(state);
}

void CFontSizeCombo::OnCharHook(wxKeyEvent& event) {
    if (!HandleKey(event, m_bListShown))
        event.Skip();
}

void CFontSizeCombo::OnSelected(wxCommandEvent& event) {
    Apply();
    event.Skip();
}
