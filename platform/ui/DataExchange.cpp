/*
 * Moves values between a dialog's controls and its variables, in the direction m_bSaveAndValidate
 * gives. Each DDX function first prepares its control, which records the id a later failure points
 * at, so a DDV check has to follow directly after the DDX call for its value. A failed check shows
 * a message and calls Fail, whose exception ends the exchange: fields after it are not read, while
 * those before it keep their new values.
 */
#include "DataExchange.h"

#include "Dialog.h"
#include "Menu.h"
#include "Resources.h"

#include "platform/core/UserPrompts.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <cctype>
#include <climits>

wxWindow* CDataExchange::PrepareCtrl(int id) {
    m_idLastControl = id;
    m_bEditLastControl = FALSE;
    return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
}

wxWindow* CDataExchange::PrepareEditCtrl(int id) {
    wxWindow* w = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return w;
}

void CDataExchange::Fail() {
    if (m_pDlgWnd) {
        // Only a text box prepared as an edit control has its text selected, so that typing
        // replaces the refused input; a combo box just gets the focus.
        if (wxWindow* w = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
            w->SetFocus();
            if (auto* edit = wxDynamicCast(w, wxTextCtrl); edit && m_bEditLastControl)
                edit->SelectAll();
        }
    }
    throw CDataExchangeFailure{};
}

// Changes value only when the whole text is accepted: " -7 " gives -7, while an empty text, a lone
// sign or "12 3" is refused.
bool ParseDialogInt(const char* text, long long& value) {
    const char* p = text ? text : "";
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    long long result = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        result = result * 10 + (*p++ - '0');
        // Testing the limit after each digit keeps the sum from overflowing however long the text
        // is: 4294967296 is refused at its last digit. Callers narrow the result to their own
        // type.
        if (result > 0xFFFFFFFFLL)
            return false;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p)
        return false;
    value = negative ? -result : result;
    return true;
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    dx->PrepareEditCtrl(id);
    // A missing control reads as empty text, so saving then empties the variable.
    if (dx->m_bSaveAndValidate)
        value = dx->m_pDlgWnd->GetDlgItemText(id);
    else
        dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        long long parsed = 0;
        // An empty field is refused, since the parser needs at least one digit. Fail does not
        // return, so the variable changes only for a number that fits an int.
        if (!ParseDialogInt(dx->m_pDlgWnd->GetDlgItemText(id), parsed) || parsed < INT_MIN ||
            parsed > INT_MAX) {
            AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
            dx->Fail();
        }
        value = static_cast<int>(parsed);
    } else {
        CString text;
        text.Format("%d", value);
        dx->m_pDlgWnd->SetDlgItemText(id, text);
    }
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        long long parsed = 0;
        // The parser accepts a minus sign, so the lower bound is what refuses -1; "-0" passes as
        // 0.
        if (!ParseDialogInt(dx->m_pDlgWnd->GetDlgItemText(id), parsed) || parsed < 0 || parsed > UINT_MAX) {
            AfxMessageBox("Please enter a positive integer.", MB_OK | MB_ICONEXCLAMATION);
            dx->Fail();
        }
        value = static_cast<UINT>(parsed);
    } else {
        CString text;
        text.Format("%u", value);
        dx->m_pDlgWnd->SetDlgItemText(id, text);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    auto* box = wxDynamicCast(dx->PrepareCtrl(id), wxCheckBox);
    if (!box)
        return;
    // Only 1 ticks the box: a variable holding 2 shows as unticked and, if the user leaves it so,
    // is saved as 0.
    if (dx->m_bSaveAndValidate)
        value = box->GetValue() ? 1 : 0;
    else
        box->SetValue(value == 1);
}

// Walks the dialog's items in template order from the given button, counting as it goes: if the
// second button is checked, saving gives 1. The buttons of a group must therefore stand next to
// each other in the template.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
    wxWindow* first = dx->PrepareCtrl(id);
    if (!first)
        return;
    const std::vector<wxWindow*>& items = dx->m_pDlgWnd->GetItems();
    auto it = std::find(items.begin(), items.end(), first);
    // This stays when no button of the group is checked.
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (; it != items.end(); ++it, ++index) {
        auto* radio = wxDynamicCast(*it, wxRadioButton);
        // The group ends at the first item that is no radio button or that opens another group.
        // The index test exempts the first button, which may carry WS_GROUP itself.
        if (!radio || (index > 0 && (dx->m_pDlgWnd->GetItemStyle(radio) & WS_GROUP)))
            break;
        if (dx->m_bSaveAndValidate) {
            if (radio->GetValue())
                value = index;
        } else {
            radio->SetValue(index == value);
        }
    }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
    auto* list = wxDynamicCast(dx->PrepareCtrl(id), wxListBox);
    if (!list)
        return;
    // With nothing selected, wxNOT_FOUND (-1) is saved. An index past the end selects nothing when
    // loading, so the list has to be filled before that exchange.
    if (dx->m_bSaveAndValidate)
        index = list->GetSelection();
    else if (index >= 0 && index < static_cast<int>(list->GetCount()))
        list->SetSelection(index);
    else
        list->SetSelection(wxNOT_FOUND);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    wxWindow* w = dx->PrepareCtrl(id);
    // wxItemContainer is a mix-in outside the class information that wxDynamicCast uses, hence the
    // plain cast; it serves combo boxes and drop-down lists alike.
    auto* items = dynamic_cast<wxItemContainer*>(w);
    if (!items)
        return;
    if (dx->m_bSaveAndValidate)
        index = items->GetSelection();
    else
        items->SetSelection(index >= 0 && index < static_cast<int>(items->GetCount()) ? index : wxNOT_FOUND);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    wxWindow* w = dx->PrepareEditCtrl(id);
    if (auto* combo = wxDynamicCast(w, wxComboBox)) {
        if (dx->m_bSaveAndValidate)
            value = FromWx(combo->GetValue());
        else
            combo->SetValue(ToWx(value));
    } else if (auto* choice = wxDynamicCast(w, wxChoice)) {
        // A drop-down list holds no free text, so the value can only pick one of its entries; with
        // nothing selected, an empty string is saved.
        if (dx->m_bSaveAndValidate)
            value = FromWx(choice->GetStringSelection());
        else
            choice->SetStringSelection(ToWx(value));
    }
}

void DDX_Slider(CDataExchange* dx, int id, int& value) {
    auto* slider = wxDynamicCast(dx->PrepareCtrl(id), wxSlider);
    if (!slider)
        return;
    if (dx->m_bSaveAndValidate)
        value = slider->GetValue();
    else
        slider->SetValue(value);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
    wxWindow* w = dx->m_pDlgWnd ? dx->m_pDlgWnd->GetDlgItem(dx->m_idLastControl) : nullptr;
    // Loading uses the same call to cap what can be typed into a text box. A combo box gets no cap
    // here and is checked only when saving.
    if (!dx->m_bSaveAndValidate) {
        if (auto* edit = wxDynamicCast(w, wxTextCtrl))
            edit->SetMaxLength(static_cast<unsigned long>(maxChars));
        return;
    }
    // Characters, not bytes: the text is UTF-8.
    if (static_cast<int>(wxString::FromUTF8(value.c_str()).length()) > maxChars) {
        CString text;
        text.Format("Please enter no more than %d characters.", maxChars);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

// Both bounds are allowed values. Loading checks nothing, so an out-of-range variable still
// reaches its control.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
    if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    CString text;
    text.Format("Please enter an integer between %d and %d.", minValue, maxValue);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue) {
    if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    CString text;
    // The unsigned format matters for large bounds: 4000000000 printed with %d would show as
    // -294967296.
    text.Format("Please enter an integer between %u and %u.", minValue, maxValue);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}
