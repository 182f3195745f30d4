#pragma once
// "Vantrel Version Info" (template 102): the product's name and version with its build, and the internal
// name, copyright and company of the version resource, in bold.

#include "platform/ui/Dialog.h"

#include <wx/font.h>

class CVersionInfoDialog : public CDialog {
public:
    enum { IDD = 102, IDC_VERSION = 1190, IDC_DETAILS = 1191 };
    explicit CVersionInfoDialog(wxWindow* parent);
    ~CVersionInfoDialog() override;

protected:
    BOOL OnInitDialog() override;

private:
    wxFont m_boldFont;
};
