#include "Dialog.h"

#include "DataExchange.h"
#include "Menu.h"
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
    OnInitDialog();
    return TRUE;
}

int CDialog::DoModal() {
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
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // The templates were laid out for an 8-point face; other sizes keep their proportion to it.
    if (tpl->m_pointSize > 0 && tpl->m_pointSize != 8)
        font.SetFractionalPointSize(font.GetFractionalPointSize() * tpl->m_pointSize / 8.0);
    SetFont(font);
    for (const CDlgItemDef& item : tpl->m_items) {
        if (wxWindow* control = MakeControl(item)) {
            m_items.push_back(control);
            m_styles[control] = item.m_style;
            if (item.m_style & WS_DISABLED)
                control->Enable(false);
        }
    }
    wxSize client = ConvertDialogToPixels(wxSize(tpl->m_cx, tpl->m_cy));
    SetClientSize(client);
    SetMinClientSize(client);
    return TRUE;
}

wxWindow* CDialog::MakeControl(const CDlgItemDef& item) {
    wxPoint pos = ConvertDialogToPixels(wxPoint(item.m_x, item.m_y));
    wxSize size = ConvertDialogToPixels(wxSize(item.m_cx, item.m_cy));
    int id = item.m_id < 0 ? wxID_ANY : CommandToWxId(static_cast<UINT>(item.m_id));
    wxString text = ToWx(item.m_text.c_str());
    switch (item.m_kind) {
    case DlgItemKind::Static:
    case DlgItemKind::CenterStatic: {
        long style = item.m_kind == DlgItemKind::CenterStatic ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT;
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
        return new wxCheckBox(this, id, text, pos, size);
    case DlgItemKind::RadioButton:
        return new wxRadioButton(this, id, text, pos, size, (item.m_style & WS_GROUP) ? wxRB_GROUP : 0);
    case DlgItemKind::GroupBox:
        return new wxStaticBox(this, id, text, pos, size);
    case DlgItemKind::ListBox:
        return new wxListBox(this, id, pos, size, 0, nullptr, wxLB_SINGLE);
    case DlgItemKind::ComboBox:
        return new wxComboBox(this, id, text, pos, size, 0, nullptr, wxCB_DROPDOWN);
    case DlgItemKind::DropDownList:
        return new wxChoice(this, id, pos, size);
    case DlgItemKind::Progress:
        return new wxGauge(this, id, 100, pos, size);
    case DlgItemKind::Trackbar:
        return new wxSlider(this, id, 0, 0, 100, pos, size);
    }
    return nullptr;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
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
    if (IsModal()) {
        EndModal(result);
    } else {
        SetReturnCode(result);
        Hide();
    }
}

wxWindow* CDialog::GetDlgItem(int id) const {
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
    if (auto* edit = wxDynamicCast(w, wxTextCtrl))
        edit->ChangeValue(ToWx(text));
    else if (auto* combo = wxDynamicCast(w, wxComboBox))
        combo->SetValue(ToWx(text));
    else if (auto* label = wxDynamicCast(w, wxStaticText)) {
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

DWORD CDialog::GetItemStyle(const wxWindow* control) const {
    auto it = m_styles.find(control);
    return it == m_styles.end() ? 0 : it->second;
}

void CDialog::OnButton(wxCommandEvent& event) {
    if (event.GetId() == CommandToWxId(IDOK))
        OnOK();
    else if (event.GetId() == CommandToWxId(IDCANCEL))
        OnCancel();
    else
        event.Skip();
}

void CDialog::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
        OnCancel();
        return;
    }
    event.Skip();
}

void CDialog::OnCloseWindow(wxCloseEvent& event) {
    if (IsModal() || IsShown()) {
        OnCancel();
        if (event.CanVeto() && (IsModal() || IsShown()))
            event.Veto();
        return;
    }
    event.Skip();
}
