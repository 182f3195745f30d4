/*
 * Swaps a text object between two stored states of HTML and rectangle: Do applies the later state,
 * Undo the earlier, both through Apply. The object is referenced by a plain pointer and not owned
 * here, so it must outlive the action.
 */
#include "editor/text/TextChangeAction.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/text/TextObject.h"

#include <utility>

CTextChangeAction::CTextChangeAction(const char* description, CTextObject* object, State before, State after)
    : CUndoAction(description), m_pObject(object), m_before(std::move(before)), m_after(std::move(after)) {}

void RefitPage(CTolvekDoc* page) {
    if (!page)
        return;
    const CSize before = page->GetPageSize();
    page->RecalcPageSize();
    // Views are updated only when the size really changed, which spares a full repaint for edits
    // that leave the page as it was.
    if (page->GetPageSize() != before)
        page->UpdateAllViews(nullptr, 0);
}

CRect CTextChangeAction::Apply(const State& state) {
    if (!m_pObject)
        return {};
    // The old place is repainted as well as the new one.
    m_pObject->Invalidate();
    m_pObject->LoadStoredHTML(state.html);
    m_pObject->SetRect(state.rect);
    m_pObject->SetChanged(TRUE);
    // A text being edited shows the change in its editor and goes on being edited.
    if (m_pObject->IsActiveText())
        if (ITextObjectEditor* editor = m_pObject->GetTextControl())
            editor->Reload();
    m_pObject->Invalidate();
    RefitPage(m_pObject->GetDocument());
    // Measured after the reload and refit, so the answer is the object's new place.
    return BoundsOf(m_pObject);
}

CRect CTextChangeAction::Do(CTolvekDoc* page) {
    CUndoAction::Do(page);
    return Apply(m_after);
}

CRect CTextChangeAction::Undo(CTolvekDoc* page) {
    CUndoAction::Undo(page);
    return Apply(m_before);
}

int CTextChangeAction::GetMemorySize() const {
    return m_before.html.GetLength() + m_after.html.GetLength();
}

BOOL CTextChangeAction::UsesObject(const CObject* object) const {
    return object == m_pObject;
}
