#pragma once
// The text format toolbar: the font name and size boxes in front of the bold, italic, underline, colour,
// special characters, alignment, indent and heading buttons. It stands in the main window's command
// route ahead of everything else, so its commands do what it says from a button, a menu or a key: each
// turns into a format change of the text being edited (or of the selected text objects), applied
// through the active page view.

#include "FrameToolBar.h"
#include "ToolBarCombo.h"

#include "editor/shell/FormatCommands.h"
#include "platform/core/CString.h"
#include "platform/ui/CmdTarget.h"

#include <wx/font.h>

#include <functional>
#include <vector>

class CFormatToolBar : public CFrameToolBar {
public:
    CFormatToolBar();
    ~CFormatToolBar() override;

    // Loads the buttons and puts the two boxes in front of them; 0 when done, -1 when that fails (as a
    // frame's OnCreate; CreateEx and LoadToolBar answer TRUE for success).
    int OnCreate();
    // The idle update, throttled (FormatCommands.h); the boxes follow the text being edited.
    void OnUpdateCmdUI(long flags) override;

    CFontNameCombo* GetFontNameCombo() const { return m_pNameCombo; }
    CFontSizeCombo* GetFontSizeCombo() const { return m_pSizeCombo; }
    const wxFont& GetToolBarFont() const { return m_font; }

    // The faces of the name box; the text subsystem's font list when it gave one, else the desktop's
    // fonts in black.
    static std::vector<CFontFace> GetFontFaces();
    using FontFaceSource = std::function<std::vector<CFontFace>()>;
    static void SetFontFaceSource(FontFaceSource source);

    // The character map Special Characters starts (argument vectors tried in order); tests give their own.
    static void SetCharacterMapPrograms(std::vector<std::vector<CString>> programs);

protected:
    void OnFormatCommand(wxCommandEvent& event);
    void OnUpdateFormatCommand(CCmdUI& ui);
    void OnUpdateBoxes(CCmdUI& ui);
    void OnSpecialCharacters(wxCommandEvent& event);

private:
    bool IsFocusInBoxOrNowhere() const;

    wxFont m_font;
    CFontNameCombo* m_pNameCombo = nullptr;
    CFontSizeCombo* m_pSizeCombo = nullptr;
    wxDECLARE_EVENT_TABLE();
};
