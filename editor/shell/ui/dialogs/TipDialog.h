#pragma once
// The tip of the day: one tip at a time from "tips.txt" in the program folder. Where the next tip
// starts is kept between runs (section "Tip": "FilePos", with "TimeStamp" telling whether the file
// changed since), and so is whether tips show at start-up ("StartUp", 1 meaning they do not).
// Constructing the dialog reads the next tip, whether or not it is then shown.

#include "editor/shell/TipFile.h"
#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

#include <wx/gdicmn.h>

class CTipDialog : public CDialog {
public:
    explicit CTipDialog(wxWindow* parent = nullptr);
    // Keeps where the next tip starts.
    ~CTipDialog() override;

    static CString GetTipsFilePath();

    // 1 when tips show at start-up.
    int m_bStartup = 1;
    // The check box "Show Tips at Startup".
    int m_bShowAtStartup = 1;

    const CString& GetTipText() const { return m_strTip; }
    BOOL HasTipsFile() const { return m_file.IsOpen(); }
    const wxRect& GetTextRect() const { return m_rectText; }
    // The tip as it is drawn: without its line end.
    CString GetShownTip() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // Draws the tip into the text rectangle.
    virtual void OnPaintTip(wxDC& dc);

private:
    void GetNextTipString(CString& next);
    void OnNextTip(wxCommandEvent& event);
    void OnStartup(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    CTipFile m_file;
    CString m_strTip;
    wxRect m_rectText;
    wxDECLARE_EVENT_TABLE();
};
