#pragma once
// Dialog data exchange: members to controls and back, with the checks that refuse bad input. A failed
// check tells the user what is wrong, puts the focus on the control and stops the exchange.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CDialog;
class wxWindow;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control with this id, remembered as the one a failing check points at; null when missing.
    wxWindow* PrepareCtrl(int id);
    wxWindow* PrepareEditCtrl(int id);
    // Puts the focus on the last prepared control and ends the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// Thrown by Fail, caught by CDialog::UpdateData.
struct CDataExchangeFailure {};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked button of the radio group that starts at the control.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_Slider(CDataExchange* dx, int id, int& value);

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);

// Reads a whole number as the exchange accepts it: blanks around it, an optional sign, digits only.
bool ParseDialogInt(const char* text, long long& value);
