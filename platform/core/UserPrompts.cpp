/*
 * Sends message boxes to the installed prompts object, held in a global pointer that falls back to
 * a standard error writer when null is installed.
 */
#include "UserPrompts.h"

#include "StringTable.h"

#include <cstdio>

namespace {
// The first button of each box type: what a silent default answers.
int FirstButton(UINT type) {
    // The mask removes icon and default-button bits: MB_YESNO with MB_ICONWARNING is 0x34, which
    // leaves 4 and answers IDYES.
    switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return IDYES;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

class StderrPrompts : public IUserPrompts {
public:
    int MessageBox(const CString& text, const CString&, UINT type) override {
        std::fprintf(stderr, "vantrel: %s\n", text.c_str());
        return FirstButton(type);
    }
    void ShowError(const CString& text) override { std::fprintf(stderr, "vantrel: error: %s\n", text.c_str()); }
};

StderrPrompts g_stderrPrompts;
IUserPrompts* g_prompts = &g_stderrPrompts;
} // namespace

IUserPrompts& GetUserPrompts() { return *g_prompts; }
void SetUserPrompts(IUserPrompts* prompts) { g_prompts = prompts ? prompts : &g_stderrPrompts; }

int AfxMessageBox(const char* text, UINT type, UINT) { return GetUserPrompts().MessageBox(text, "Vantrel", type); }

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    // The temporary string lives until the call returns, so the text passed on stays valid.
    return AfxMessageBox(LoadStringById(stringId), type, helpId);
}

int CScriptedPrompts::MessageBox(const CString& text, const CString& caption, UINT type) {
    // Recorded before answering, so a question with no scripted answer left is still listed; it
    // then gets its first button.
    m_asked.push_back({text, caption, type, false});
    if (m_answers.empty())
        return FirstButton(type);
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

// Takes no scripted answer, so errors do not shift the queue.
void CScriptedPrompts::ShowError(const CString& text) { m_asked.push_back({text, {}, MB_OK, true}); }
