/*
 * Connects the page view's spelling command to the spelling dialog. A static service object
 * registers itself at start-up; when called, it wraps each text object in a CTextObjectSpelling
 * and runs the dialog over the wrappers. The dialog then reads, corrects and shows each text
 * through its wrapper, which keeps an open editor in step with the object.
 */
#include "editor/text/spelling/ui/PageSpelling.h"

#include "editor/model/page/TextObjectEditor.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/text/TextObject.h"
#include "editor/text/spelling/ui/SpellCheckDialog.h"
#include "editor/view/PageViewInput.h"
#include "editor/view/SpellingService.h"
#include "editor/view/TolvekViewBase.h"

#include <wx/window.h>

#include <memory>

namespace {
// Null unless the object is the active text and its editor is active too, so callers need only one
// test.
ITextObjectEditor* OpenEditorOf(CTextObject* object) {
    ITextObjectEditor* editor = object && object->IsActiveText() ? object->GetTextControl() : nullptr;
    return editor && editor->IsActive() ? editor : nullptr;
}

// Check Spelling of the page view, with the dialog of this layer.
class CPageSpellingService : public IPageSpellingService {
public:
    CPageSpellingService() { SetPageSpellingService(this); }
    ~CPageSpellingService() override {
        // Another service may have been installed since; only this one's own registration is taken
        // back.
        if (GetPageSpellingService() == this)
            SetPageSpellingService(nullptr);
    }
    void CheckSpelling(CTolvekViewBase& view, const std::vector<CTolvekObj*>& objects) override {
        // texts owns the wrappers and list only points to them, so texts has to outlive the
        // dialog's run.
        std::vector<std::unique_ptr<CTextObjectSpelling>> texts;
        std::vector<ISpellingText*> list;
        for (CTolvekObj* object : objects)
            if (auto* text = dynamic_cast<CTextObject*>(object)) {
                texts.push_back(std::make_unique<CTextObjectSpelling>(text, &view));
                list.push_back(texts.back().get());
            }
        if (list.empty())
            return;
        // Over the page's window when the view has one.
        CSpellCheckDialog dialog(dynamic_cast<wxWindow*>(view.GetViewObject()));
        dialog.CheckTexts(list);
    }
} s_pageSpelling;
} // namespace

CString CTextObjectSpelling::GetSpellingHtml() {
    // Sync comes before the read so that typing still held by the editor is in the HTML returned.
    if (ITextObjectEditor* editor = OpenEditorOf(m_pObject))
        editor->Sync();
    return m_pObject->GetHTML();
}

void CTextObjectSpelling::SetSpellingHtml(const CString& html) {
    // The object takes the HTML before the editor reloads; the other order would leave the editor
    // showing the old text.
    m_pObject->LoadHTML(html);
    if (ITextObjectEditor* editor = OpenEditorOf(m_pObject))
        editor->Reload();
    if (CTolvekDoc* page = m_pObject->GetDocument())
        page->SetModifiedFlag(TRUE);
    if (m_pView)
        m_pView->InvalidateObject(m_pObject);
}

void CTextObjectSpelling::SelectSpellingWord(size_t, size_t, const CString& word, int occurrence) {
    // The offsets are unused: FindText locates the word by its text, matching case, and the number
    // of matches before it. Only when that fails is the object's corner scrolled into view.
    if (m_pObject->FindText(word, TRUE, occurrence) || !m_pView)
        return;
    CRect rect = m_pObject->GetRect();
    // GetRect may return swapped edges; normalizing makes TopLeft the real upper left corner.
    rect.NormalizeRect();
    CPageViewInput::ScrollCaretIntoView(*m_pView, rect.TopLeft());
}

void CTextObjectSpelling::EndSpelling() {
    m_pObject->SetChanged(TRUE);
    if (m_pView)
        m_pView->InvalidateObject(m_pObject);
}
