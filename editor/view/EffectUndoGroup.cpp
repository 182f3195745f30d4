#include "editor/view/EffectUndoGroup.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/res/StringIds.h"
#include "editor/view/MoveResizeActions.h"
#include "editor/view/ObjectListActions.h"
#include "editor/view/SetPictureAction.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"

namespace {
CString Description() {
    return LoadStringById(IDS_SPECIAL_EFFECT);
}
} // namespace

CPageEffectGroup::CPageEffectGroup(CTolvekDoc* page)
    : m_page(page), m_group(new CUndoGroup(page, Description())) {}

CPageEffectGroup::~CPageEffectGroup() {
    Discard();
}

void CPageEffectGroup::AddReplaceObject(CTolvekObj* text, CGraphicObject* picture) {
    m_group->Add(new CReplaceObjectAction(m_page, Description(), text, picture), TRUE);
}

void CPageEffectGroup::AddMoveResize(CTolvekObj* object, const CRect& oldRect, const CRect& newRect) {
    m_group->Add(new CMoveResizeAction(object, Description(), oldRect, newRect), TRUE);
}

void CPageEffectGroup::AddSetPicture(CGraphicObject* object, std::unique_ptr<CImageBitmap> picture) {
    m_group->Add(new CSetPictureAction(object, Description(), picture.release()), TRUE);
}

void CPageEffectGroup::AddSetAnimationFrames(CTolvekObj*, CEffectFrameList) {}

void CPageEffectGroup::UndoAll() {
    Discard();
    m_group = new CUndoGroup(m_page, Description());
}

BOOL CPageEffectGroup::Record() {
    // Members that no history takes are taken back when the group goes.
    CUndoHistory* history = GetPageHistory(m_page);
    if (!history || m_group->GetCount() < 1)
        return FALSE;
    try {
        // The members are done already: the group's Do finds nothing left to repeat.
        history->AddAndExecute(m_group, TRUE);
    } catch (const std::exception& e) {
        ReportUndoFailure(e);
        return FALSE;
    }
    m_group = new CUndoGroup(m_page, Description());
    return TRUE;
}

void CPageEffectGroup::Discard() {
    if (!m_group)
        return;
    if (m_group->GetCount() > 0) {
        try {
            m_group->Undo(m_page);
        } catch (const std::exception& e) {
            ReportUndoFailure(e);
        }
    }
    // What the members let go of and the page no longer shows (a picture that stood in for a text)
    // goes with them.
    DiscardAction(m_page, m_group);
    m_group = nullptr;
}
