#pragma once
// "Select Source": the scanners SANE found, each by maker and model, the first one chosen to begin with.
// OK leaves the chosen index in m_nChoice; Cancel ends the scan without a message.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/gfx/Scanner.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CScanSourceDialog : public CDialog {
public:
    CScanSourceDialog(const std::vector<scanning::ScanSource>& sources, wxWindow* parent = nullptr);

    int m_nChoice = 0;

    // The line a scanner shows in the list.
    static CString DescribeSource(const scanning::ScanSource& source);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    std::vector<scanning::ScanSource> m_sources;
};
