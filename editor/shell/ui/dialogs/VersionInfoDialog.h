#pragma once
// "Vantrel Version Info" (template IDD_VERSION_INFO): the product's name and version with its build, and the
// internal name, copyright and company of the version resource, in bold.

#include "platform/ui/Dialog.h"

#include <wx/font.h>

class CVersionInfoDialog : public CDialog {
public:
    explicit CVersionInfoDialog(wxWindow* parent);
    ~CVersionInfoDialog() override;

protected:
    BOOL OnInitDialog() override;

private:
    wxFont m_boldFont;
};
