#pragma once
// The progress of saving or loading a page of many objects, in a small window over the main window with
// a Cancel button. The main frame installs it for its life.

#include "editor/model/page/PageFileProgress.h"

#include <memory>

class wxProgressDialog;
class wxWindow;

class CPageFileProgressDialog : public IPageFileProgress {
public:
    explicit CPageFileProgressDialog(wxWindow* owner);
    ~CPageFileProgressDialog() override;

    // Shows the window at the first report of a list; FALSE once the user pressed Cancel.
    BOOL Step(BOOL saving, DWORD done, DWORD total) override;
    void End() override;

private:
    wxWindow* m_pOwner;
    std::unique_ptr<wxProgressDialog> m_pDialog;
};
