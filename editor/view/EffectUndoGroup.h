#pragma once
// The "Special Effect" step of a page: its members run as they are added, and the page's history takes
// the whole as one step. A group that is not recorded takes back what its members did before it goes,
// so an effect that fails part-way leaves the page as it was and records nothing.

#include "editor/view/effects/EffectDrop.h"

class CTolvekDoc;
class CUndoGroup;

class CPageEffectGroup : public IEffectUndoGroup {
public:
    explicit CPageEffectGroup(CTolvekDoc* page);
    ~CPageEffectGroup() override;
    CPageEffectGroup(const CPageEffectGroup&) = delete;
    CPageEffectGroup& operator=(const CPageEffectGroup&) = delete;

    // A member that fails is dropped and its exception passes on; the members before it stay done.
    void AddReplaceObject(CTolvekObj* textObject, CGraphicObject* pictureObject) override;
    void AddMoveResize(CTolvekObj* object, const CRect& oldRect, const CRect& newRect) override;
    void AddSetPicture(CGraphicObject* object, std::unique_ptr<CImageBitmap> picture) override;
    // No animation object stands on a page yet.
    void AddSetAnimationFrames(CTolvekObj* object, CEffectFrameList frames) override;
    // Afterwards the group is empty and can take members again.
    void UndoAll() override;

    // Hands the members to the page's history as one step; TRUE when they went there, and the group is
    // then empty. FALSE leaves the members in the group (a page without a history, or no members).
    BOOL Record();

private:
    void Discard();

    CTolvekDoc* m_page;
    CUndoGroup* m_group;
};
