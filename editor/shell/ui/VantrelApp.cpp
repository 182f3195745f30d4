#include "VantrelApp.h"

#include "AppCommands.h"
#include "AppServices.h"
#include "ChildFrame.h"
#include "MainFrame.h"
#include "ShellHooks.h"
#include "SplashWindow.h"
#include "StartupEnvironment.h"
#include "WebChildFrame.h"
#include "editor/shell/ui/dialogs/OpeningDialog.h"
#include "editor/shell/ui/dialogs/TipDialog.h"

#include "editor/model/bitmaps/PaletteHelpers.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/DialogIds.h"
#include "editor/res/MenuIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/AppProfile.h"
#include "editor/shell/AppSwitches.h"
#include "editor/shell/ProgramIni.h"
#include "editor/shell/StartupChecks.h"
#include "editor/shell/UserPreferences.h"
#include "editor/shell/UserSetup.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/WebSafePalette.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StandardIds.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/menu.h>

#include <cstdio>
#include <cstdlib>

namespace {
// A class that a later part of the editor provides; null until it is linked in.
const CRuntimeClass* ClassNamed(const char* name) {
    return CRuntimeClass::FromName(name);
}

CStartupEnvironment g_realEnvironment;
} // namespace

CVantrelApp::CVantrelApp()
    : m_pAppCommands(std::make_unique<CAppCommands>(*this)), m_pServices(std::make_unique<CAppServices>()) {
    SetProfile(&GetAppProfile());
    SetInterfaceSoundSwitch(1);
}

CVantrelApp::~CVantrelApp() {
    if (GetAppPalette() == &m_webPalette)
        SetAppPalette(nullptr);
    m_screenDC.DeleteDC();
}

bool CVantrelApp::OnCmdMsg(wxEvent& event) {
    return CWinApp::OnCmdMsg(event) || m_pAppCommands->OnCmdMsg(event);
}

bool CVantrelApp::HasHandlerFor(int id) const {
    return CWinApp::HasHandlerFor(id) || m_pAppCommands->HasHandlerFor(id);
}

CDocument* CVantrelApp::OpenUrl(const char* target, BOOL forceExternal, BOOL quoteEquals) {
    return m_pAppCommands->OpenUrl(target, forceExternal, quoteEquals);
}

CVantrelApp* GetVantrelApp() {
    return dynamic_cast<CVantrelApp*>(AfxGetApp());
}

BOOL CVantrelApp::InitInstance() {
    // The drawing layer and the preferences measure against the real display.
    wxSize display = wxGetDisplaySize();
    CDisplaySettings::SetSize(CSize(display.x, display.y));
    CDisplaySettings::SetBitsPerPixel(wxDisplayDepth());
    CUserPreferences::SetScreenSize(CSize(display.x, display.y));
    m_screenDC.CreateScreenDC();

    // 1-5: toolkit, web engine, platform, palette display, screen size.
    if (!RunStartupChecks(m_pEnvironment ? *m_pEnvironment : g_realEnvironment))
        return FALSE;

    // 6: the help file.
    m_pszHelpFilePath = FindHelpFile();
    for (const CString& problem : CheckProgramIni(GetProgramIniPath()))
        std::fprintf(stderr, "vantrel: %s: %s; its default is used\n", GetProgramIniPath().c_str(),
                     problem.c_str());

    // 7: word-processor converters.
    if (const auto& load = GetShellHooks().loadTextConverters)
        load();

    // 8-10: command line and splash.
    SetInterfaceSoundSwitch(0);
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    CSplashWindow::EnableSplashScreen(cmdInfo.m_bShowSplash);

    // 11-13: OLE, sockets and control containers need nothing here.

    // 14: the settings root; from here on the preferences are saved at exit.
    SetRegistryKey("Orlinsk");
    m_bSettingsRootSet = TRUE;

    // 15: the user's first start.
    {
        CUserSetup setup;
        if (!setup.IsUserSetUp())
            setup.SetUpUser();
    }

    // 16-17: preferences and the framework's settings; the page model asks the preferences from here on.
    GetUserPreferences();
    LoadStdProfileSettings(0);
    m_pServices->Install();

    // 18: page windows, the preview window, the project's document strings.
    m_pPageTemplate = new CMultiDocTemplate(IDR_PAGE_TYPE, RUNTIME_CLASS(CTolvekDoc),
                                            RUNTIME_CLASS(CChildFrame), ClassNamed("CTolvekView"));
    m_pPreviewTemplate = new CMultiDocTemplate(IDR_PREVIEW_TYPE, ClassNamed("CWebDoc"),
                                               RUNTIME_CLASS(CWebChildFrame), ClassNamed("CWebView"));
    // The project belongs to the main frame alone; this template only lends its strings and file filter,
    // so it names no document class and can never make a second project.
    m_pProjectTemplate = new CMultiDocTemplate(IDR_PROJECT_TYPE, nullptr, RUNTIME_CLASS(CChildFrame),
                                               ClassNamed("CTolvekView"));
    AddDocTemplate(m_pPageTemplate);
    AddDocTemplate(m_pPreviewTemplate);
    AddDocTemplate(m_pProjectTemplate);

    // 19: the web palette.
    CreateWebPalette();

    // 20: the main window.
    auto* frame = new CMainFrame;
    m_pMainWnd = frame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        m_pMainWnd = nullptr;
        if (!frame->GetHandle())
            delete frame;
        AfxMessageBox(IDS_STARTUP_FAILED, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    wxTheApp->SetTopWindow(frame);

    // 21: the Debug menus.
    RemoveDebugMenu(frame->GetDefaultMenu());
    RemoveDebugMenu(m_pPageTemplate->GetSharedMenu());
    RemoveDebugMenu(m_pPreviewTemplate->GetSharedMenu());
    RemoveDebugMenu(m_pProjectTemplate->GetSharedMenu());

    // 22: shown as the user left it, and on the screen before any dialog of start-up opens over it.
    frame->ShowOnScreen(GetUserPreferences()->m_bMainFrameMaximized);
    frame->Update();

    // 23: interface sounds.
    SetInterfaceSoundSwitch(static_cast<BOOL>(GetProfileInt("UserPreferences", "DidevEzorur", 1)));

    // 24: a project named on the command line, or the first dialogs.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen ||
        cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
        cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo) {
        frame->OpenProject(cmdInfo.m_strFileName);
        ShowStartupTips();
    } else {
        ShowStartupTips();
        if (RunOpeningDialog() == IDC_OPENING_QUIT) {
            SetStartupFailureCode(0);
            return FALSE;
        }
    }
    PostStartupCommands();
    return TRUE;
}

int CVantrelApp::ExitInstance() {
    if (m_bSettingsRootSet)
        GetUserPreferences()->Save();
    return CWinApp::ExitInstance();
}

BOOL CVantrelApp::PreTranslateMessage(wxEvent& event) {
    if (CSplashWindow::PreTranslateAppMessage(event))
        return TRUE;
    return CWinApp::PreTranslateMessage(event);
}

int CVantrelApp::RunOpeningDialog() {
    if (GetUserPreferences()->m_bShowOpeningDlg == 0)
        return 1;
    if (!GetMainFrame())
        return 1;
    COpeningDialog dialog;
    return dialog.Run();
}

void CVantrelApp::ShowStartupTips() {
    CCommandLineInfo info;
    ParseCommandLine(info);
    if (!info.m_bShowSplash)
        return;
    // The dialog reads the next tip even when it is not shown, so every start moves on one tip.
    CTipDialog tips(AfxGetMainWnd());
    if (tips.m_bStartup)
        tips.DoModal();
}

void CVantrelApp::CreateWebPalette() {
    ::CreateWebSafePalette(m_webPalette);
    SetAppPalette(&m_webPalette);
}

void CVantrelApp::RemoveDebugMenu(wxMenuBar* menu) {
    if (!menu || menu->GetMenuCount() == 0 || KeepDebugMenu())
        return;
    delete menu->Remove(menu->GetMenuCount() - 1);
}

void CVantrelApp::PostStartupCommands() {
    // Automation for scripted runs: VANTREL_POST_COMMANDS="id,id,..." sends those menu commands to the
    // main window once start-up is over, as if the user had chosen them.
    const char* list = std::getenv("VANTREL_POST_COMMANDS");
    if (!list || !*list || !m_pMainWnd)
        return;
    CString ids = list;
    for (int start = 0; start <= ids.GetLength();) {
        int comma = ids.Find(',', start);
        CString part = comma < 0 ? ids.Mid(start) : ids.Mid(start, comma - start);
        int id = std::atoi(part.Trim());
        if (id > 0) {
            CFrameWnd* frame = m_pMainWnd;
            frame->CallAfter([frame, id] {
                wxCommandEvent command(wxEVT_MENU, CommandToWxId(static_cast<UINT>(id)));
                command.SetEventObject(frame);
                frame->HandleWindowEvent(command);
            });
        }
        if (comma < 0)
            break;
        start = comma + 1;
    }
}
