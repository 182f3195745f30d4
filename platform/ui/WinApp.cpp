/*
 * Runs an application object inside wxWidgets. RunWinApp installs a host wxApp, whose OnInit hands
 * over the arguments, settles the application name and calls InitInstance; its FilterEvent passes
 * events to PreTranslateMessage, and its OnExit collects the result of ExitInstance. The outcome
 * travels back through the host's static members. CWinApp also turns the arguments into a
 * CCommandLineInfo, routes commands to its document templates, and forwards profile calls to the
 * current profile object.
 */
#include "WinApp.h"

#include "DocTemplate.h"
#include "FrameWnd.h"
#include "StandardIds.h"

#include "platform/core/StringTable.h"

#include <wx/app.h>
#include <wx/init.h>

#include <strings.h>

namespace {
CWinApp* g_app = nullptr;

// The toolkit's application: forwards start-up, exit and event filtering to the framework's one.
class CWinAppHost : public wxApp {
public:
    explicit CWinAppHost(CWinApp& app) : m_app(app) {}

    bool OnInit() override {
        std::vector<CString> args;
        for (int i = 0; i < argc; ++i)
            args.emplace_back(std::string(argv[i].utf8_str()));
        m_app.SetArguments(std::move(args));
        if (m_app.m_pszAppName.IsEmpty())
            m_app.m_pszAppName = LoadStringById(AFX_IDS_APP_TITLE);
        if (!m_app.GetArguments().empty()) {
            // For "/usr/bin/editor" the name is "editor"; an argument without a slash is taken
            // whole.
            CString exe = m_app.GetArguments().front();
            int slash = exe.ReverseFind('/');
            m_app.m_pszExeName = slash >= 0 ? exe.Mid(slash + 1) : exe;
        }
        // Last choice for the name, after the constructor's and the title string; it must come
        // after m_pszExeName is set.
        if (m_app.m_pszAppName.IsEmpty())
            m_app.m_pszAppName = m_app.m_pszExeName;
        // Done before InitInstance, so that settings read there are looked up under the
        // application's name.
        m_app.GetProfile().SetApplicationName(m_app.m_pszAppName);
        SetAppDisplayName(wxString::FromUTF8(m_app.m_pszAppName.c_str()));

        if (!m_app.InitInstance()) {
            // Called here because m_started stays false, so OnExit will not call it; the result is
            // dropped in favour of the start-up failure code.
            m_app.ExitInstance();
            s_failed = true;
            return false;
        }
        m_started = true;
        return true;
    }

    int OnExit() override {
        if (m_started)
            s_exitCode = m_app.ExitInstance();
        return wxApp::OnExit();
    }

    int FilterEvent(wxEvent& event) override {
        return m_app.PreTranslateMessage(event) ? Event_Processed : Event_Skip;
    }

    // Static because wxWidgets deletes the host before wxEntry returns, while RunWinApp reads
    // these afterwards.
    static inline bool s_failed = false;
    static inline int s_exitCode = 0;

private:
    CWinApp& m_app;
    bool m_started = false;
};

// Needed because '/' also starts an absolute path: "/p" is a switch, but "/home/a.txt" must stay a
// file name.
bool IsKnownSlashSwitch(const char* name) {
    static const char* const known[] = {"p",          "pt",         "dde",        "Embedding",
                                        "Automation", "Unregister", "Unregserver"};
    for (const char* k : known) {
        if (::strcasecmp(name, k) == 0)
            return true;
    }
    return false;
}
} // namespace

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last) {
    if (flag) {
        if (::strcasecmp(param, "pt") == 0)
            m_nShellCommand = FilePrintTo;
        else if (::strcasecmp(param, "p") == 0)
            m_nShellCommand = FilePrint;
        else if (::strcasecmp(param, "Unregister") == 0 || ::strcasecmp(param, "Unregserver") == 0)
            m_nShellCommand = AppUnregister;
        else if (::strcasecmp(param, "dde") == 0)
            m_nShellCommand = FileDDE;
        else if (::strcasecmp(param, "Embedding") == 0) {
            m_bRunEmbedded = TRUE;
            m_bShowSplash = FALSE;
        } else if (::strcasecmp(param, "Automation") == 0) {
            m_bRunAutomated = TRUE;
            m_bShowSplash = FALSE;
        }
    } else if (m_strFileName.IsEmpty()) {
        // Plain arguments fill the fields in order: "/pt a.txt lp drv port" gives file, printer,
        // driver and port. Without the print-to switch before them, those after the file name are
        // ignored.
        m_strFileName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) {
        m_strDriverName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) {
        m_strPortName = param;
    }
    if (last) {
        // Only an untouched command becomes FileOpen, so "/p a.txt" still prints.
        if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
            m_nShellCommand = FileOpen;
        // Worked out again from the two run flags, so an earlier value of m_bShowSplash does not
        // last.
        m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
    }
}

wxBEGIN_EVENT_TABLE(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, CWinApp::OnAppExit)
wxEND_EVENT_TABLE()

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) {
    g_app = this;
}

CWinApp::~CWinApp() {
    for (CDocTemplate* t : m_templates)
        delete t;
    // An application constructed later may have taken over g_app; that one stays in place.
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

BOOL CWinApp::PreTranslateMessage(wxEvent&) {
    return FALSE;
}

bool CWinApp::OnCmdMsg(wxEvent& event) {
    if (CCmdTarget::OnCmdMsg(event))
        return true;
    // Templates may carry commands of their own (file-new of a kind, for instance).
    for (CDocTemplate* t : m_templates) {
        if (t->OnCmdMsg(event))
            return true;
    }
    return false;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const {
    int count = static_cast<int>(m_args.size());
    for (int i = 1; i < count; ++i) {
        const CString& arg = m_args[static_cast<size_t>(i)];
        BOOL last = i == count - 1;
        // A lone "-" fails the length test and counts as a file; "-p" and "--p" both arrive as
        // "p".
        if (arg.GetLength() > 1 && arg[0] == '-')
            info.ParseParam(arg.Mid(arg.GetLength() > 2 && arg[1] == '-' ? 2 : 1), TRUE, last);
        else if (arg.GetLength() > 1 && arg[0] == '/' && IsKnownSlashSwitch(arg.Mid(1)))
            info.ParseParam(arg.Mid(1), TRUE, last);
        else
            info.ParseParam(arg, FALSE, last);
    }
    // With no arguments, the empty switch matches nothing and only the step for the last argument
    // takes effect.
    if (count <= 1)
        info.ParseParam("", TRUE, TRUE);
}

void CWinApp::SetRegistryKey(const char* key) {
    if (m_pszAppName.IsEmpty())
        m_pszAppName = LoadStringById(AFX_IDS_APP_TITLE);
    GetProfile().SetRegistryKey(key);
    GetProfile().SetApplicationName(m_pszAppName);
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) {
    return GetProfile().GetProfileInt(section, entry, defaultValue);
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) {
    return GetProfile().GetProfileString(section, entry, defaultValue);
}

BOOL CWinApp::GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data) {
    return GetProfile().GetProfileBinary(section, entry, data);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
    return GetProfile().WriteProfileInt(section, entry, value);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
    return GetProfile().WriteProfileString(section, entry, value);
}

BOOL CWinApp::WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes) {
    return GetProfile().WriteProfileBinary(section, entry, data, bytes);
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
    // The framework keeps only its recent-file list here; with a count of 0 there is nothing to read.
    (void)maxRecentFiles;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    m_templates.push_back(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
    if (m_templates.empty())
        return nullptr;
    // The first template is the fallback when none matches; among several matches the earliest
    // added wins.
    CDocTemplate* best = m_templates.front();
    for (CDocTemplate* t : m_templates) {
        if (t->MatchesFile(path)) {
            best = t;
            break;
        }
    }
    return best->OpenDocumentFile(path);
}

void CWinApp::CloseAllDocuments(BOOL endSession) {
    for (CDocTemplate* t : m_templates)
        t->CloseAllDocuments(endSession);
}

void CWinApp::OnAppExit(wxCommandEvent&) {
    // The window may veto Close, in which case the program keeps running.
    if (m_pMainWnd)
        m_pMainWnd->Close();
}

CWinApp* AfxGetApp() {
    return g_app;
}

CFrameWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

int RunWinApp(CWinApp& app, int argc, char** argv) {
    CWinAppHost::s_failed = false;
    CWinAppHost::s_exitCode = 0;
    // Must come before wxEntry, which uses an installed instance instead of creating its own;
    // wxWidgets then owns and deletes the host.
    wxApp::SetInstance(new CWinAppHost(app));
    int rc = wxEntry(argc, argv);
    // A refusal by InitInstance goes first, so that its chosen code is not replaced by the result
    // of wxEntry.
    if (CWinAppHost::s_failed)
        return app.GetStartupFailureCode();
    // Negative results become 1; for example, -1 from a failed toolkit start ends as 1.
    if (rc != 0)
        return rc < 0 ? 1 : rc;
    return CWinAppHost::s_exitCode;
}
