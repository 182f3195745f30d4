#pragma once
// How code below the user interface asks the user something. The program installs the real dialogs;
// tests install CScriptedPrompts, which answers from a script and records every question.

#include "CString.h"
#include "Types.h"

#include <deque>
#include <vector>

enum : UINT {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

class IUserPrompts {
public:
    virtual ~IUserPrompts() = default;
    // A message box; answers the id of the button pressed.
    virtual int MessageBox(const CString& text, const CString& caption, UINT type) = 0;
    // The editor's error dialog: a message and OK.
    virtual void ShowError(const CString& text) = 0;
};

IUserPrompts& GetUserPrompts();
// Installs the prompts; nullptr brings back the default, which answers every question with its first
// button and writes the text to standard error. The caller keeps ownership.
void SetUserPrompts(IUserPrompts* prompts);

int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = 0);

class CScriptedPrompts : public IUserPrompts {
public:
    struct Question {
        CString text;
        CString caption;
        UINT type;
        bool isError;
    };
    // Queues the answer to the next message box.
    void Answer(int buttonId) { m_answers.push_back(buttonId); }
    int MessageBox(const CString& text, const CString& caption, UINT type) override;
    void ShowError(const CString& text) override;

    const std::vector<Question>& Asked() const { return m_asked; }
    void Clear() {
        m_asked.clear();
        m_answers.clear();
    }

private:
    std::deque<int> m_answers;
    std::vector<Question> m_asked;
};

// Installs scripted prompts for the life of a scope.
class CScopedPrompts {
public:
    explicit CScopedPrompts(IUserPrompts* prompts) : m_previous(&GetUserPrompts()) { SetUserPrompts(prompts); }
    ~CScopedPrompts() { SetUserPrompts(m_previous); }

private:
    IUserPrompts* m_previous;
};
