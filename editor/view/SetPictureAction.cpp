/*
 * Swaps the picture of a graphic object, or of the page background, as an undoable step, and
 * offers resampling built on it. The action owns both pictures and deletes them itself. Do copies
 * the current picture before putting the new one in, and Undo puts that copy back.
 */
#include "editor/view/SetPictureAction.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/view/UndoGroup.h"

#include <memory>

CSetPictureAction::CSetPictureAction(CGraphicObject* object, const char* description, CImageBitmap* picture)
    : CUndoAction(description), m_pObject(object), m_pNew(picture) {}

CSetPictureAction::~CSetPictureAction() {
    delete m_pNew;
    delete m_pOld;
}

int CSetPictureAction::GetMemorySize() const {
    return static_cast<int>((m_pNew ? m_pNew->GetDataSize() : 0) + (m_pOld ? m_pOld->GetDataSize() : 0));
}

CGraphicObject* CSetPictureAction::Target(CTolvekDoc* page) const {
    if (m_pObject)
        return m_pObject;
    return page ? page->GetBackground() : nullptr;
}

CRect CSetPictureAction::RectOf() const {
    // A background action has no object, so it reports an empty rectangle.
    return m_pObject ? BoundsOf(m_pObject) : CRect();
}

CRect CSetPictureAction::Do(CTolvekDoc* page) {
    TagDone(page, 17);
    // Do can run again after an Undo, so the earlier copy is dropped before a fresh one is taken.
    delete m_pOld;
    m_pOld = nullptr;
    CGraphicObject* target = Target(page);
    if (!target)
        return {};
    m_pOld = target->CopyImage();
    if (m_pNew)
        target->ReplaceImage(m_pNew, TRUE);
    return RectOf();
}

CRect CSetPictureAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 17);
    CGraphicObject* target = Target(page);
    if (!target)
        return {};
    if (m_pOld)
        target->ReplaceImage(m_pOld, TRUE);
    return RectOf();
}

int ResampleObjectPicture(CTolvekObj* object, CUndoGroup* group, const char* description, int width,
                          int height) {
    auto* picture = dynamic_cast<CGraphicObject*>(object);
    if (!picture || !group || !picture->CanResample() || width <= 0 || height <= 0)
        return 0;
    std::unique_ptr<CImageBitmap> copy(picture->CopyImage());
    if (!copy || copy->Resample(width, height) != 1)
        return 0;
    // The copy is handed over only once it has been resampled; on the earlier returns the
    // unique_ptr frees it.
    group->Add(new CSetPictureAction(picture, description, copy.release()), TRUE);
    return 1;
}
