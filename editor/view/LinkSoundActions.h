#pragma once
// Undo actions that give a page object a link, an anchor or a sound.
//
// Links and anchors: the object keeps every link it was ever given until it is destroyed (its kept
// links), so these actions never delete or hand on a link once it reached the object. A link that
// carries the removed mark stands for "no link": giving it removes the link. Undo puts the link that
// was there back, unmarked; when there was none it takes the new link away again.
//
// Sounds: the object owns its current sound; the action holds the one it replaced and, when it goes,
// hands both to the released-object registry, which frees whichever nobody uses any more.

#include "editor/view/UndoAction.h"

class CHyperLink;
class CSoundObject;
class CTolvekObj;

class CSetLinkAction : public CUndoAction {
public:
    // Takes the link; it passes to the object with the first Do.
    CSetLinkAction(CTolvekObj* object, const char* description, CHyperLink* link);
    ~CSetLinkAction() override;
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;
    BOOL UsesObject(const CObject* object) const override;

protected:
    // The anchor action differs only in the code, the getter and the setter.
    CSetLinkAction(CTolvekObj* object, const char* description, CHyperLink* link, DWORD code);
    virtual CHyperLink* Read(CTolvekObj& object) const;
    virtual void Write(CTolvekObj& object, CHyperLink* link) const;

private:
    CTolvekObj* m_pObject;
    CHyperLink* m_pNew;
    CHyperLink* m_pOld = nullptr;
    DWORD m_code;
    // The removed mark the new link came with: Do gives it back after Undo took the link away.
    BOOL m_bNewRemoved;
    BOOL m_bDone = FALSE;
};

class CSetAnchorAction : public CSetLinkAction {
public:
    CSetAnchorAction(CTolvekObj* object, const char* description, CHyperLink* anchor);

protected:
    CHyperLink* Read(CTolvekObj& object) const override;
    void Write(CTolvekObj& object, CHyperLink* anchor) const override;
};

class CSetSoundAction : public CUndoAction {
public:
    // Takes the sound (null removes the object's sound). A null object stands for the page's background,
    // whose rectangle is empty. With play the new sound is heard at once.
    CSetSoundAction(CTolvekObj* object, const char* description, CSoundObject* sound, BOOL play);
    ~CSetSoundAction() override;
    int GetMemorySize() const override;
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;
    BOOL UsesObject(const CObject* object) const override;

private:
    CTolvekObj* Target(CTolvekDoc* page) const;

    CTolvekObj* m_pObject;
    CSoundObject* m_pNew;
    CSoundObject* m_pOld = nullptr;
    BOOL m_bPlay;
    CTolvekDoc* m_pPage = nullptr;
};
