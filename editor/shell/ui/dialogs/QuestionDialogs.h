#pragma once
// Two yes-or-no questions with their own wording: saving the project now (Save Now is IDOK), and going
// on with a project of an older version, which is converted as it opens (Continue is IDOK; Cancel stops
// the opening).

#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class CAutoSaveDialog : public CDialog {
public:
    explicit CAutoSaveDialog(wxWindow* parent = nullptr) : CDialog(IDD_AUTO_SAVE, parent) {}
};

class COldProjectDialog : public CDialog {
public:
    explicit COldProjectDialog(wxWindow* parent = nullptr) : CDialog(IDD_OLD_PROJECT, parent) {}
};
