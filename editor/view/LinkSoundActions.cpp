#include "editor/view/LinkSoundActions.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/view/ReleasedObjects.h"

CSetLinkAction::CSetLinkAction(CTolvekObj* object, const char* description, CHyperLink* link)
    : CSetLinkAction(object, description, link, 9) {}

CSetLinkAction::CSetLinkAction(CTolvekObj* object, const char* description, CHyperLink* link, DWORD code)
    : CUndoAction(description), m_pObject(object), m_pNew(link), m_code(code),
      m_bNewRemoved(link && link->IsRemoved()) {}

CSetLinkAction::~CSetLinkAction() {
    // Once done, the object keeps the link; a link that never reached it is still ours, unless it was
    // the object's own link all along (Remove Link passes the current link).
    if (!m_bDone && m_pNew && !(m_pObject && Read(*m_pObject) == m_pNew))
        delete m_pNew;
}

CHyperLink* CSetLinkAction::Read(CTolvekObj& object) const {
    return object.GetLink();
}

void CSetLinkAction::Write(CTolvekObj& object, CHyperLink* link) const {
    object.SetLink(link);
}

CRect CSetLinkAction::Do(CTolvekDoc* page) {
    TagDone(page, m_code);
    if (!m_pObject || !m_pNew)
        return BoundsOf(m_pObject);
    m_pOld = Read(*m_pObject);
    m_pNew->SetRemoved(m_bNewRemoved);
    Write(*m_pObject, m_pNew);
    m_bDone = TRUE;
    return BoundsOf(m_pObject);
}

CRect CSetLinkAction::Undo(CTolvekDoc* page) {
    TagUndone(page, m_code);
    if (!m_pObject)
        return {};
    if (m_pOld) {
        // The link that stood before was live: Remove Link marked it only to take it away.
        m_pOld->SetRemoved(FALSE);
        Write(*m_pObject, m_pOld);
    } else if (m_pNew && m_bDone) {
        // There was none: taking the new one away again is giving it marked as removed.
        m_pNew->SetRemoved(TRUE);
        Write(*m_pObject, m_pNew);
    }
    return BoundsOf(m_pObject);
}

BOOL CSetLinkAction::UsesObject(const CObject* object) const {
    return object && (object == m_pNew || object == m_pOld);
}

CSetAnchorAction::CSetAnchorAction(CTolvekObj* object, const char* description, CHyperLink* anchor)
    : CSetLinkAction(object, description, anchor, 11) {}

CHyperLink* CSetAnchorAction::Read(CTolvekObj& object) const {
    return object.GetAnchor();
}

void CSetAnchorAction::Write(CTolvekObj& object, CHyperLink* anchor) const {
    object.SetAnchor(anchor);
}

CSetSoundAction::CSetSoundAction(CTolvekObj* object, const char* description, CSoundObject* sound, BOOL play)
    : CUndoAction(description), m_pObject(object), m_pNew(sound), m_bPlay(play) {}

CSetSoundAction::~CSetSoundAction() {
    // The sound the target holds now is the target's to free (it may sit in a later action that took
    // the target off the page); the registry frees the other once nothing uses it.
    CTolvekObj* holder = Target(m_pPage);
    const CSoundObject* held = holder ? holder->GetSound() : nullptr;
    if (m_pNew != held)
        RegisterReleasedObject(m_pNew, releasedSound);
    if (m_pOld != held)
        RegisterReleasedObject(m_pOld, releasedSound);
}

int CSetSoundAction::GetMemorySize() const {
    if (!m_pPage || !m_pNew || m_pPage->IsSoundInUse(m_pNew))
        return 0;
    return static_cast<int>(m_pNew->GetDataSize());
}

CTolvekObj* CSetSoundAction::Target(CTolvekDoc* page) const {
    if (m_pObject)
        return m_pObject;
    return page ? page->GetBackground() : nullptr;
}

CRect CSetSoundAction::Do(CTolvekDoc* page) {
    TagDone(page, 14);
    m_pPage = page;
    CTolvekObj* target = Target(page);
    if (!target)
        return {};
    m_pOld = target->SetSound(m_pNew);
    if (m_bPlay && m_pNew)
        m_pNew->Play();
    return m_pObject ? BoundsOf(m_pObject) : CRect();
}

CRect CSetSoundAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 14);
    m_pPage = page;
    CTolvekObj* target = Target(page);
    if (!target)
        return {};
    target->SetSound(m_pOld);
    return m_pObject ? BoundsOf(m_pObject) : CRect();
}

BOOL CSetSoundAction::UsesObject(const CObject* object) const {
    return object && (object == m_pNew || object == m_pOld || object == m_pObject);
}
