#pragma once
// Asks for a web address to go to; it offers the address entered last ("http://" at first).

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class wxWindow;

class CEnterURLDialog {
public:
    explicit CEnterURLDialog(wxWindow* parent) : m_pParent(parent) {}
    // IDOK or IDCANCEL.
    int DoModal();
    const CString& GetURL() const { return m_strURL; }

private:
    wxWindow* m_pParent;
    CString m_strURL;
};
