#include "EffectDropPage.h"

#include "DropServices.h"
#include "HeldKeys.h"
#include "MoveResizeActions.h"
#include "ObjectListActions.h"
#include "SetPictureAction.h"
#include "TolvekViewBase.h"
#include "UndoGroup.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "editor/view/effects/EffectDrop.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

namespace {

IEffectDialogs* g_effectDialogs = nullptr;

class CViewEffectGroup : public IEffectUndoGroup {
public:
    explicit CViewEffectGroup(CTolvekDoc* page)
        : m_page(page), m_group(new CUndoGroup(page, LoadStringById(IDS_SPECIAL_EFFECT))) {}
    ~CViewEffectGroup() override { delete m_group; }
    void AddReplaceObject(CTolvekObj* text, CGraphicObject* picture) override {
        m_group->Add(new CReplaceObjectAction(m_page, LoadStringById(IDS_SPECIAL_EFFECT), text, picture),
                     TRUE);
    }
    void AddMoveResize(CTolvekObj* object, const CRect& oldRect, const CRect& newRect) override {
        m_group->Add(new CMoveResizeAction(object, LoadStringById(IDS_SPECIAL_EFFECT), oldRect, newRect),
                     TRUE);
    }
    void AddSetPicture(CGraphicObject* object, std::unique_ptr<CImageBitmap> picture) override {
        m_group->Add(new CSetPictureAction(object, LoadStringById(IDS_SPECIAL_EFFECT), picture.release()),
                     TRUE);
    }
    // No animation object stands on a page yet.
    void AddSetAnimationFrames(CTolvekObj*, CEffectFrameList) override {}
    void UndoAll() override {
        if (m_group->GetCount() > 0)
            m_group->Undo(m_page);
        delete m_group;
        m_group = new CUndoGroup(m_page, LoadStringById(IDS_SPECIAL_EFFECT));
    }
    CUndoGroup* Release() {
        CUndoGroup* group = m_group;
        m_group = nullptr;
        return group;
    }

private:
    CTolvekDoc* m_page;
    CUndoGroup* m_group;
};

class CViewEffectPage : public IEffectPage {
public:
    explicit CViewEffectPage(CTolvekViewBase& view) : m_view(view), m_page(view.GetPageDocument()) {}
    BOOL m_bRecorded = FALSE;

    CString GetUnderlayFolder() const override { return GetPath(PATH_UNDERLAY); }
    BOOL IsAltKeyDown() const override { return CHeldKeys::IsHeld(VK_MENU); }
    BOOL GetPageBackgroundColor(COLORREF* color) const override {
        if (!m_page)
            return FALSE;
        *color = m_page->GetBackgroundColor();
        return TRUE;
    }
    BOOL ChooseEffectColor(COLORREF* color) override {
        IEffectDialogs* dialogs = GetEffectDialogs();
        return dialogs && dialogs->ChooseEffectColor(color);
    }
    int RunPhotoWizard(CImageBitmap* picture) override {
        IEffectDialogs* dialogs = GetEffectDialogs();
        return dialogs ? dialogs->RunPhotoWizard(picture) : 0;
    }

    CTolvekObj* ObjectAtPoint(CPoint point) const override {
        return m_page ? m_page->ObjectAtPoint(point, FALSE) : nullptr;
    }
    std::vector<CTolvekObj*> GetSelection() const override {
        std::vector<CTolvekObj*> objects;
        for (POSITION pos = m_view.GetSelection().GetHeadPosition(); pos;)
            objects.push_back(static_cast<CTolvekObj*>(m_view.GetSelection().GetNext(pos)));
        return objects;
    }
    BOOL IsSelected(CTolvekObj* object) const override { return m_view.IsSelected(object); }
    void Deselect(CTolvekObj* object) override { m_view.Deselect(object); }
    CGraphicObject* GetBackground() const override { return m_page ? m_page->GetBackground() : nullptr; }
    BOOL IsTextObject(CTolvekObj* object) const override {
        return dynamic_cast<IInPlaceText*>(object) != nullptr;
    }
    CGraphicObject* CreatePictureObject(CTolvekObj* text) override {
        ITextDrops* texts = GetTextDrops();
        return texts ? texts->CreatePictureObject(text) : nullptr;
    }
    void StopEditing(CTolvekObj* text) override {
        if (auto* inPlace = dynamic_cast<IInPlaceText*>(text))
            inPlace->StopEditing();
    }
    BOOL BuildFrameList(CTolvekObj*, CEffectFrameList* frames) override {
        frames->clear();
        return FALSE;
    }
    void BeginFrameProgress(int) override {}
    void StepFrameProgress() override {}
    void EndFrameProgress() override {}
    std::unique_ptr<IEffectUndoGroup> CreateEffectGroup() override {
        return std::make_unique<CViewEffectGroup>(m_page);
    }
    void RecordEffectGroup(std::unique_ptr<IEffectUndoGroup> group) override {
        auto* mine = dynamic_cast<CViewEffectGroup*>(group.get());
        if (mine && m_page)
            m_bRecorded = AddGroupToHistory(m_page, mine->Release());
    }
    void ReportEffectFailure(int code) override { GetUserPrompts().ShowError(GetEffectFailureText(code)); }

private:
    CTolvekViewBase& m_view;
    CTolvekDoc* m_page;
};

} // namespace

BOOL ApplyDroppedEffect(CTolvekViewBase& view, const CString& keyword, const CString& argument,
                        CPoint point) {
    if (!view.GetPageDocument() || keyword.IsEmpty())
        return FALSE;
    CViewEffectPage page(view);
    return ApplyEffectDrop(page, keyword, argument, point) && page.m_bRecorded;
}

void SetEffectDialogs(IEffectDialogs* dialogs) {
    g_effectDialogs = dialogs;
}

IEffectDialogs* GetEffectDialogs() {
    return g_effectDialogs;
}
