#pragma once
// Dialogs made from registered templates: every control at its place in dialog units (converted with
// the dialog's font) under the template's numeric id. OK (id 1) validates and exchanges the data and
// ends the dialog with IDOK; Cancel (id 2), Escape and the close box end it with IDCANCEL.

#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <wx/dialog.h>

#include <map>
#include <vector>

class CDataExchange;
struct CDialogTemplate;

class CDialog : public wxDialog, public CObject {
    DECLARE_DYNAMIC(CDialog)
public:
    // The framework's run-time class test, not the toolkit's.
    using CObject::IsKindOf;
    explicit CDialog(UINT templateId = 0, wxWindow* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; its end code, or -1 when the template cannot be made.
    virtual int DoModal();
    // Makes the dialog without running it (a modeless dialog); FALSE when the template is missing.
    BOOL Create(UINT templateId, wxWindow* parent = nullptr);
    // After the controls exist and before the dialog shows: exchanges the data into the controls.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    // TRUE: controls into members, with validation (FALSE when a check failed, with the focus on the
    // control at fault); FALSE: members into controls.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);

    UINT GetTemplateId() const { return m_nIDTemplate; }
    wxWindow* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const char* text);
    CString GetDlgItemText(int id) const;
    // The template style of a control (WS_GROUP and the edit styles).
    DWORD GetItemStyle(const wxWindow* control) const;
    // The controls in template order.
    const std::vector<wxWindow*>& GetItems() const { return m_items; }
    // Dialog units to pixels with this dialog's font.
    wxPoint DialogToPixels(int x, int y) const;

protected:
    BOOL CreateFromTemplate();
    wxWindow* m_pParentWnd;

private:
    void OnButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    wxWindow* MakeControl(const struct CDlgItemDef& item);
    wxWindow* WrapButtonLabel(wxWindow* button, const struct CDlgItemDef& item);

    UINT m_nIDTemplate;
    std::vector<wxWindow*> m_items;
    std::map<const wxWindow*, DWORD> m_styles;
    wxDECLARE_EVENT_TABLE();
};
