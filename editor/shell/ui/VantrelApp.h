#pragma once
// The editor's application object: the start-up sequence, the document templates, the web palette, and
// saving the preferences at exit.

#include "platform/gfx/DC.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/WinApp.h"

#include <memory>

class CAppCommands;
class CAppServices;
class CMainFrame;
class IStartupEnvironment;

class CVantrelApp : public CWinApp {
public:
    CVantrelApp();
    ~CVantrelApp() override;

    BOOL InitInstance() override;
    // Saves the preferences when start-up got as far as the settings root.
    int ExitInstance() override;
    BOOL PreTranslateMessage(wxEvent& event) override;

    // 1 when the preferences do not ask for the opening dialog; else its result (IDC_OPENING_QUIT: Quit).
    int RunOpeningDialog();
    void ShowStartupTips();
    // Makes the 216-colour web palette and registers it as the application palette for the page model.
    void CreateWebPalette();
    // Deletes the last top-level item (the Debug popup) unless the program's settings file keeps it.
    void RemoveDebugMenu(wxMenuBar* menu);

    // The checks of start-up run against this environment (tests give their own).
    void SetStartupEnvironment(IStartupEnvironment* env) { m_pEnvironment = env; }
    BOOL HasSettingsRoot() const { return m_bSettingsRootSet; }

    CPalette& GetWebPalette() { return m_webPalette; }
    CDC& GetScreenDC() { return m_screenDC; }

    // The application's own commands (AppCommands.h) after the base's table.
    bool OnCmdMsg(wxEvent& event) override;
    bool HasHandlerFor(int id) const override;
    CAppCommands& GetAppCommands() { return *m_pAppCommands; }
    // Shows a document or address in the preview window or the desktop's browser; the preview's
    // document, or null.
    CDocument* OpenUrl(const char* target, BOOL forceExternal = FALSE, BOOL quoteEquals = FALSE);

    CMultiDocTemplate* m_pPageTemplate = nullptr;
    CMultiDocTemplate* m_pPreviewTemplate = nullptr;
    CMultiDocTemplate* m_pProjectTemplate = nullptr;

private:
    void PostStartupCommands();

    std::unique_ptr<CAppCommands> m_pAppCommands;
    std::unique_ptr<CAppServices> m_pServices;
    CDC m_screenDC;
    CPalette m_webPalette;
    IStartupEnvironment* m_pEnvironment = nullptr;
    BOOL m_bSettingsRootSet = FALSE;
};

CVantrelApp* GetVantrelApp();
