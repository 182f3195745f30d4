#pragma once
// The "Search / Replace" dialog. It searches either the HTML editor's edit box (plain text replaced by
// plain text) or the text being edited in place (the replacement is HTML); the rules are CSearchReplace's.

#include "editor/text/SearchReplace.h"

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

#include <memory>

class CTextControl;
class CTextControlEditor;
class wxTextCtrl;

class CSearchReplaceDialog : public CDialog {
public:
    // Edit-box mode: searches the HTML editor's box.
    explicit CSearchReplaceDialog(CTextControlEditor* editor);
    // Text mode: searches the text being edited in place.
    explicit CSearchReplaceDialog(CTextControl* control, wxWindow* parent = nullptr);
    // Any owner: for the owners above and for tests.
    CSearchReplaceDialog(std::unique_ptr<ISearchTarget> target, wxWindow* parent);
    ~CSearchReplaceDialog() override;

    void OnFindNext();
    void OnReplace();
    void OnReplaceAll();
    // Done and Escape: OK when something was replaced.
    void OnCancel() override;
    // Enter and the default button are Find Next.
    void OnOK() override { OnFindNext(); }

    CSearchReplace* GetSearch() { return m_search.get(); }

protected:
    BOOL OnInitDialog() override;

private:
    // The fields into the search rules.
    void TakeFields();

    std::unique_ptr<ISearchTarget> m_target;
    std::unique_ptr<CSearchReplace> m_search;
};

// The edit box of the HTML editor as a search target: positions are the box's character positions.
class CEditBoxSearchTarget : public ISearchTarget {
public:
    explicit CEditBoxSearchTarget(wxTextCtrl* edit) : m_pEdit(edit) {}
    std::u32string GetSearchText() override;
    void GetSelection(int& start, int& end) override;
    void SelectFound(int start, int end) override;
    int ReplaceRange(int start, int end, const CString& replacement) override;
    BOOL SetWholeText(const std::u32string& text) override;

private:
    wxTextCtrl* m_pEdit;
};
