#pragma once
// What the application answers for the page model: the user's preferences that decide highlighting and
// sound playback, the page-merge switch, and the "Add Anchor" dialog. The application installs them once
// the preferences are loaded and removes them when it goes.

#include "editor/model/page/LinkServices.h"
#include "editor/model/page/ObjectServices.h"

class CAppServices : public IShellPreferences, public IAddAnchorDialog {
public:
    CAppServices() = default;
    ~CAppServices() override;
    CAppServices(const CAppServices&) = delete;
    CAppServices& operator=(const CAppServices&) = delete;

    void Install();

    BOOL IsMergingPage() const override;
    int GetWhatToHighlight() const override;
    COLORREF GetHighlightColor() const override;
    BOOL GetPlaySounds() const override;
    // The dialog runs over the main window.
    BOOL AskNewAnchor(CString& title, CString& description) override;
};
