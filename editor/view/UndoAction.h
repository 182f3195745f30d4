#pragma once
// One change to a page that can be taken back. Do and Undo return the page rectangle the change touched
// (empty: nothing to scroll to). Do may run again after Undo (Redo), so it reads afresh what it is about
// to overwrite. An action never deletes page objects, sounds, links or anchors: its destructor hands
// them to the released-object registry.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

class CTolvekDoc;

class CUndoAction : public CObject {
public:
    CUndoAction() = default;
    explicit CUndoAction(const char* description) : m_strDescription(description ? description : "") {}
    ~CUndoAction() override = default;
    CUndoAction(const CUndoAction&) = delete;
    CUndoAction& operator=(const CUndoAction&) = delete;

    // Actions are never written to a file.
    void Serialize(CArchive&) override {}
    // The bytes of data only this action keeps alive.
    virtual int GetMemorySize() const { return 0; }
    virtual CRect Do(CTolvekDoc* page);
    virtual CRect Undo(CTolvekDoc* page);
    const CString& GetDescription() const { return m_strDescription; }
    // The page's modified flag as it stood before the action was last done.
    int GetDocModified() const { return m_nDocModified; }
    void SetDocModified(int modified) { m_nDocModified = modified; }
    // TRUE for every page object, sound, link or anchor the action may put back or hand on later.
    virtual BOOL UsesObject(const CObject* object) const;

protected:
    // The page's record of the action last done (code) or undone (0x8000 + code).
    static void TagDone(CTolvekDoc* page, DWORD code);
    static void TagUndone(CTolvekDoc* page, DWORD code);
    // The object's bounds as the actions report them.
    static CRect BoundsOf(const class CTolvekObj* object);

private:
    CString m_strDescription;
    int m_nDocModified = 0;
};
