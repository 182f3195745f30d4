#pragma once
// The application object of the framework over wxWidgets: start-up and exit as virtual operations, the
// application's profile, its document templates and its own commands. The toolkit's application is a
// small host that forwards to it; the main loop is the toolkit's.

#include "CmdTarget.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/store/Profile.h"

#include <vector>

class CDocTemplate;
class CDocument;
class CFrameWnd;

// What the command line asks for. Arguments starting with '-', and the known switches written with
// '/' (p, pt, dde, Embedding, Automation, Unregister, Unregserver), are switches; anything else is a file.
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };
    virtual ~CCommandLineInfo() = default;
    // One argument: its text without the switch character, whether it was a switch, whether it is the last.
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);

    ShellCommand m_nShellCommand = FileNew;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
};

class CWinApp : public CCmdTarget {
public:
    // Without a name the application takes string AFX_IDS_APP_TITLE when InitInstance runs.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // FALSE ends the program; ExitInstance runs in either case.
    virtual BOOL InitInstance();
    // Runs once when the program ends; the result is the exit code when start-up succeeded, so 0 is
    // success here where InitInstance answers TRUE.
    virtual int ExitInstance();
    // Sees every event before it is delivered; TRUE consumes it.
    virtual BOOL PreTranslateMessage(wxEvent& event);

    bool OnCmdMsg(wxEvent& event) override;

    // The exit code of a start-up that InitInstance ended (1 unless InitInstance chose another).
    int GetStartupFailureCode() const { return m_nStartupFailureCode; }
    void SetStartupFailureCode(int code) { m_nStartupFailureCode = code; }

    // The program's arguments as it was started (argv[0] first).
    void SetArguments(std::vector<CString> args) { m_args = std::move(args); }
    const std::vector<CString>& GetArguments() const { return m_args; }
    void ParseCommandLine(CCommandLineInfo& info) const;

    // Profile: HKEY_CURRENT_USER "Software\<registry key>\<application name>\<section>".
    void SetRegistryKey(const char* key);
    CAppProfile& GetProfile() { return *m_pProfile; }
    // Another profile object for this application (one shared with headless code).
    void SetProfile(CAppProfile* profile) { m_pProfile = profile ? profile : &m_ownProfile; }
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    BOOL GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    BOOL WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes);
    // The framework's own settings; the editor keeps no recent-file list here (count 0).
    void LoadStdProfileSettings(UINT maxRecentFiles);

    // Document templates, in the order they were added; the application owns them.
    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<CDocTemplate*>& GetDocTemplates() const { return m_templates; }
    // Opens a file through the template whose filter extension matches (else the first template).
    virtual CDocument* OpenDocumentFile(const char* path);
    void CloseAllDocuments(BOOL endSession);

    CFrameWnd* m_pMainWnd = nullptr;
    CString m_pszAppName;
    CString m_pszHelpFilePath;
    CString m_pszExeName;

protected:
    void OnAppExit(wxCommandEvent& event);

private:
    std::vector<CDocTemplate*> m_templates;
    std::vector<CString> m_args;
    CAppProfile m_ownProfile;
    CAppProfile* m_pProfile = &m_ownProfile;
    int m_nStartupFailureCode = 1;
    wxDECLARE_EVENT_TABLE();
};

CWinApp* AfxGetApp();
CFrameWnd* AfxGetMainWnd();

// Runs the application: toolkit start-up, InitInstance, the main loop, ExitInstance. Answers the exit
// code: ExitInstance's result, or the start-up failure code when InitInstance (or the toolkit) failed.
int RunWinApp(CWinApp& app, int argc, char** argv);
