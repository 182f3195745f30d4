/*
 * Changes the page background in a way that can be undone. Do first copies the current background
 * through CopyPageBackground, then sets the new picture or colour; Undo hands the saved state back
 * to the page. Each action owns its saved copy and frees it in its destructor, so Do has to run
 * before Undo.
 */
#include "editor/view/BackgroundActions.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/TolvekDoc.h"

#include <memory>

CGraphicObject* CopyPageBackground(CTolvekDoc* page) {
    CBackgroundObject* background = page ? page->GetBackground() : nullptr;
    if (!background)
        return nullptr;
    CRect bounds;
    background->GetBounds(bounds, FALSE);
    // Held by a unique_ptr until it is complete, so an exception while copying does not leak it.
    auto copy = std::make_unique<CGraphicObject>(bounds);
    copy->SetDocument(nullptr);
    copy->CopyImageFrom(background);
    return copy.release();
}

CBackgroundPictureAction::CBackgroundPictureAction(CGraphicObject* picture, const char* description)
    : CUndoAction(description), m_pPicture(picture) {}

CBackgroundPictureAction::~CBackgroundPictureAction() {
    delete m_pPicture;
    delete m_pPrevious;
}

int CBackgroundPictureAction::GetMemorySize() const {
    // The size can grow after Do, when the saved background is added.
    return static_cast<int>((m_pPicture ? m_pPicture->GetMemorySize() : 0) +
                            (m_pPrevious ? m_pPrevious->GetMemorySize() : 0));
}

CRect CBackgroundPictureAction::Do(CTolvekDoc* page) {
    TagDone(page, 5);
    if (!page)
        return {};
    // Do runs again on redo, so the earlier copy is freed first. The new copy must be taken before
    // the page is changed, or it would hold the new picture.
    delete m_pPrevious;
    m_pPrevious = CopyPageBackground(page);
    page->SetBackgroundPicture(m_pPicture);
    return {};
}

CRect CBackgroundPictureAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 5);
    if (page)
        page->SetBackgroundPicture(m_pPrevious);
    return {};
}

CBackgroundColorAction::CBackgroundColorAction(COLORREF color, const char* description)
    : CUndoAction(description), m_crNew(color) {}

CBackgroundColorAction::~CBackgroundColorAction() {
    delete m_pPrevious;
}

int CBackgroundColorAction::GetMemorySize() const {
    return m_pPrevious ? static_cast<int>(m_pPrevious->GetMemorySize()) : 0;
}

CRect CBackgroundColorAction::Do(CTolvekDoc* page) {
    TagDone(page, 6);
    if (!page)
        return {};
    delete m_pPrevious;
    m_pPrevious = CopyPageBackground(page);
    // Read before the new colour is set, since Undo needs the old one.
    m_crOld = page->GetBackgroundColor();
    page->SetBackgroundColor(m_crNew);
    return {};
}

CRect CBackgroundColorAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 6);
    if (!page)
        return {};
    page->SetBackgroundColor(m_crOld);
    page->SetBackgroundPicture(m_pPrevious);
    return {};
}
