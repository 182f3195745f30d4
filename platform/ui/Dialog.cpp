/*
 * Builds a dialog window from a resource template and runs it, modal or modeless. Create and
 * DoModal make the controls first and then call OnInitDialog, which loads the variables into them.
 * OnOK saves them back and closes the dialog only if the exchange succeeds; Escape, the Cancel
 * button and closing the window go through OnCancel instead. m_items keeps the controls in
 * template order for lookups and radio groups, and m_styles keeps each one's template style bits.
 */
#include "Dialog.h"

#include "DataExchange.h"
#include "Menu.h"
#include "OwnerDrawButton.h"
#include "Resources.h"
#include "StandardIds.h"

#include "platform/core/UserPrompts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

IMPLEMENT_DYNAMIC(CDialog, CObject)

wxBEGIN_EVENT_TABLE(CDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, CDialog::OnButton)
    EVT_CHAR_HOOK(CDialog::OnCharHook)
    EVT_CLOSE(CDialog::OnCloseWindow)
wxEND_EVENT_TABLE()

CDialog::CDialog(UINT templateId, wxWindow* parent) : m_pParentWnd(parent), m_nIDTemplate(templateId) {}

CDialog::~CDialog() = default;

BOOL CDialog::Create(UINT templateId, wxWindow* parent) {
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    if (!CreateFromTemplate())
        return FALSE;
    // The result is not looked at, so it cannot stop the creation. The window is not shown here;
    // that is left to the caller.
    OnInitDialog();
    return TRUE;
}

int CDialog::DoModal() {
    // An existing window is reused, so a second DoModal keeps its controls and only loads the
    // variables again. -1 means the window could not be made.
    if (!GetHandle() && !CreateFromTemplate())
        return -1;
    OnInitDialog();
    CentreOnParent();
    return ShowModal();
}

wxPoint CDialog::DialogToPixels(int x, int y) const {
    return ConvertDialogToPixels(wxPoint(x, y));
}

BOOL CDialog::CreateFromTemplate() {
    const CDialogTemplate* tpl = Resources::FindDialog(m_nIDTemplate);
    if (!tpl)
        return FALSE;
    if (!wxDialog::Create(m_pParentWnd, wxID_ANY, ToWx(tpl->m_caption.c_str()), wxDefaultPosition,
                          wxDefaultSize, wxDEFAULT_DIALOG_STYLE))
        return FALSE;
    // With a 9-point system font, a 10-point template gets 9 * 10 / 8 = 11.25 points.
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // The templates were laid out for an 8-point face; other sizes keep their proportion to it.
    if (tpl->m_pointSize > 0 && tpl->m_pointSize != 8)
        font.SetFractionalPointSize(font.GetFractionalPointSize() * tpl->m_pointSize / 8.0);
    // Has to come before the controls are made: dialog units are measured by the window's font,
    // and the controls inherit it when they are created.
    SetFont(font);
    // The order of m_items matters: DDX_Radio counts its buttons by it.
    for (const CDlgItemDef& item : tpl->m_items) {
        if (wxWindow* control = MakeControl(item)) {
            m_items.push_back(control);
            m_styles[control] = item.m_style;
            if (item.m_style & WS_DISABLED)
                control->Enable(false);
        }
    }
    // The template's size is that of the client area; caption and borders come on top of it.
    wxSize client = ConvertDialogToPixels(wxSize(tpl->m_cx, tpl->m_cy));
    SetClientSize(client);
    SetMinClientSize(client);
    return TRUE;
}

// Heights are in dialog units, eight to a line of text, so 16 is the first height with room for
// two lines.
wxWindow* CDialog::WrapButtonLabel(wxWindow* button, const CDlgItemDef& item) {
    // A check box or radio button given room for more than one line breaks its text between words, as
    // a multi-line button does.
    if (item.m_cy < 16 || item.m_text.empty())
        return button;
    wxString text = button->GetLabel();
    // What the best size has beyond the text is the room for the indicator. With a best width of
    // 120, a text of 100 and a button 90 wide, 20 go to the indicator and 70 are left for text.
    // The '&' marks are not drawn, so they are not measured.
    int indicator = button->GetBestSize().x - button->GetTextExtent(wxControl::RemoveMnemonics(text)).x;
    int width = button->GetSize().x - std::max(indicator, 0);
    if (width <= 0)
        return button;
    wxString wrapped, line;
    wxString word;
    // Adds the finished word to the line, or ends the line and starts the next with that word. At
    // width 70, if "Save all" takes 50 and "Save all files" 85, the break falls before "files". A
    // word alone on its line is taken whatever its width, so a long word is never split.
    auto flushWord = [&] {
        if (word.empty())
            return;
        wxString candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && button->GetTextExtent(wxControl::RemoveMnemonics(candidate)).x > width) {
            wrapped += line + "\n";
            line = word;
        } else {
            line = candidate;
        }
        word.clear();
    };
    for (wxUniChar ch : text) {
        if (ch != ' ')
            word += ch;
        else if (!word.empty())
            flushWord();
        else if (!line.empty())
            line += ' '; // a second blank stays
    }
    // No blank follows the last word, and flushWord appends a line only when the next one begins,
    // so both leftovers are added here.
    flushWord();
    wrapped += line;
    // The text still has its '&' marks, so the access key survives the wrapping.
    button->SetLabel(wrapped);
    return button;
}

// The dialog is the parent of each control made here and destroys them with itself; the pointers
// kept in m_items own nothing.
wxWindow* CDialog::MakeControl(const CDlgItemDef& item) {
    wxPoint pos = ConvertDialogToPixels(wxPoint(item.m_x, item.m_y));
    wxSize size = ConvertDialogToPixels(wxSize(item.m_cx, item.m_cy));
    // A negative template id becomes wxID_ANY, for which the toolkit picks an id.
    int id = item.m_id < 0 ? wxID_ANY : CommandToWxId(static_cast<UINT>(item.m_id));
    wxString text = ToWx(item.m_text.c_str());
    switch (item.m_kind) {
    case DlgItemKind::Static:
    case DlgItemKind::CenterStatic: {
        long style = item.m_kind == DlgItemKind::CenterStatic ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT;
        // Without wxST_NO_AUTORESIZE the label would resize itself to its text, and
        // SetDlgItemText, which wraps to the current width, would lose the template's width.
        auto* label = new wxStaticText(this, id, text, pos, size, style | wxST_NO_AUTORESIZE);
        label->Wrap(size.x);
        return label;
    }
    case DlgItemKind::Edit:
    case DlgItemKind::MultiLineEdit: {
        long style = 0;
        if (item.m_kind == DlgItemKind::MultiLineEdit)
            style |= wxTE_MULTILINE;
        if (item.m_style & ES_PASSWORD)
            style |= wxTE_PASSWORD;
        if (item.m_style & ES_READONLY)
            style |= wxTE_READONLY;
        return new wxTextCtrl(this, id, text, pos, size, style);
    }
    case DlgItemKind::Button:
    case DlgItemKind::DefButton: {
        auto* button = new wxButton(this, id, text, pos, size);
        if (item.m_kind == DlgItemKind::DefButton)
            button->SetDefault();
        return button;
    }
    case DlgItemKind::CheckBox:
        return WrapButtonLabel(new wxCheckBox(this, id, text, pos, size), item);
    case DlgItemKind::RadioButton:
        // A button without WS_GROUP joins the group of the radio button made before it, so the
        // template's order decides the grouping.
        return WrapButtonLabel(
            new wxRadioButton(this, id, text, pos, size, (item.m_style & WS_GROUP) ? wxRB_GROUP : 0), item);
    case DlgItemKind::GroupBox:
        return new wxStaticBox(this, id, text, pos, size);
    case DlgItemKind::ListBox:
        return new wxListBox(this, id, pos, size, 0, nullptr, wxLB_SINGLE);
    // A combo box's height in the template is that of its dropped-down list; the box keeps its own.
    case DlgItemKind::ComboBox:
        return new wxComboBox(this, id, text, pos, wxSize(size.x, -1), 0, nullptr, wxCB_DROPDOWN);
    case DlgItemKind::DropDownList:
        return new wxChoice(this, id, pos, wxSize(size.x, -1));
    case DlgItemKind::Progress:
        return new wxGauge(this, id, 100, pos, size);
    case DlgItemKind::Trackbar:
        return new wxSlider(this, id, 0, 0, 100, pos, size);
    case DlgItemKind::Spin:
        return new wxSpinButton(this, id, pos, size, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    case DlgItemKind::OwnerDrawButton:
        return new COwnerDrawButton(this, id, text, pos, size);
    case DlgItemKind::Frame:
        return new wxWindow(this, id, pos, size, wxBORDER_SIMPLE);
    }
    // CreateFromTemplate passes over an item that yields no control.
    return nullptr;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    // Only the failure of a check is caught; other exceptions go on to the caller.
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    // EndModal is valid only while the modal loop runs. A modeless dialog is just hidden, so its
    // window, controls and return code stay available.
    if (IsModal()) {
        EndModal(result);
    } else {
        SetReturnCode(result);
        Hide();
    }
}

wxWindow* CDialog::GetDlgItem(int id) const {
    // Controls carry translated ids, so the template id is translated before comparing. If several
    // share an id, the first in the template wins.
    int wxId = CommandToWxId(static_cast<UINT>(id));
    for (wxWindow* w : m_items) {
        if (w->GetId() == wxId)
            return w;
    }
    return nullptr;
}

void CDialog::SetDlgItemText(int id, const char* text) {
    wxWindow* w = GetDlgItem(id);
    if (!w)
        return;
    // ChangeValue sends no text event, so filling the box does not look like typing to a change
    // handler.
    if (auto* edit = wxDynamicCast(w, wxTextCtrl))
        edit->ChangeValue(ToWx(text));
    else if (auto* combo = wxDynamicCast(w, wxComboBox))
        combo->SetValue(ToWx(text));
    else if (auto* label = wxDynamicCast(w, wxStaticText)) {
        // Wrapping breaks the new text at the label's present width. SetLabelText shows an '&' as
        // it is, whereas SetLabel for the remaining controls takes it as an access-key mark.
        int width = label->GetSize().x;
        label->SetLabelText(ToWx(text));
        label->Wrap(width);
    } else
        w->SetLabel(ToWx(text));
}

CString CDialog::GetDlgItemText(int id) const {
    wxWindow* w = GetDlgItem(id);
    if (!w)
        return CString();
    if (auto* edit = wxDynamicCast(w, wxTextCtrl))
        return FromWx(edit->GetValue());
    if (auto* combo = wxDynamicCast(w, wxComboBox))
        return FromWx(combo->GetValue());
    if (auto* label = wxDynamicCast(w, wxStaticText))
        return FromWx(label->GetLabelText());
    return FromWx(w->GetLabel());
}

// An unknown control answers 0, which callers read as having no style bits.
DWORD CDialog::GetItemStyle(const wxWindow* control) const {
    auto it = m_styles.find(control);
    return it == m_styles.end() ? 0 : it->second;
}

// The event tables of a derived class are searched first, so its own button entries take
// precedence. Skip passes other buttons on.
void CDialog::OnButton(wxCommandEvent& event) {
    if (event.GetId() == CommandToWxId(IDOK))
        OnOK();
    else if (event.GetId() == CommandToWxId(IDCANCEL))
        OnCancel();
    else
        event.Skip();
}

void CDialog::OnCharHook(wxKeyEvent& event) {
    // The hook runs before the focused control gets the key, so Escape cancels from inside a text
    // box too. Escape with Shift, Ctrl or Alt goes on as an ordinary key.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
        OnCancel();
        return;
    }
    event.Skip();
}

void CDialog::OnCloseWindow(wxCloseEvent& event) {
    if (IsModal() || IsShown()) {
        OnCancel();
        // If OnCancel left the dialog open, the veto tells whoever asked for the close that it was
        // refused. Some closes cannot be vetoed, hence the test.
        if (event.CanVeto() && (IsModal() || IsShown()))
            event.Veto();
        return;
    }
    event.Skip();
}
