/*
 * Lets the effect code work on a page view through the IEffectPage interface. ApplyDroppedEffect
 * builds one CViewEffectPage for each drop, which answers from the view, its page and the
 * installed services. Changes are collected in a group from CreateEffectGroup and come back
 * through RecordEffectGroup, which notes in m_bRecorded whether the history took them.
 */
#include "EffectDropPage.h"

#include "DropServices.h"
#include "EffectUndoGroup.h"
#include "HeldKeys.h"
#include "TolvekViewBase.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/view/effects/EffectDrop.h"

#include "platform/core/UserPrompts.h"

namespace {

// Borrowed, and null until SetEffectDialogs is called; the two dialog methods below then answer as
// if the user had cancelled.
IEffectDialogs* g_effectDialogs = nullptr;

// Holds a reference to the view and the page pointer read at construction, so it must not outlive
// either.
class CViewEffectPage : public IEffectPage {
public:
    explicit CViewEffectPage(CTolvekViewBase& view) : m_view(view), m_page(view.GetPageDocument()) {}
    // Stays FALSE when no group is handed back or the history does not take it.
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
        // The list is copied, so objects can be deselected while the result is being walked.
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
    // Reports no frames for any object and empties the caller's list, which is why the progress
    // methods have nothing to do.
    BOOL BuildFrameList(CTolvekObj*, CEffectFrameList* frames) override {
        frames->clear();
        return FALSE;
    }
    void BeginFrameProgress(int) override {}
    void StepFrameProgress() override {}
    void EndFrameProgress() override {}
    std::unique_ptr<IEffectUndoGroup> CreateEffectGroup() override {
        return std::make_unique<CPageEffectGroup>(m_page);
    }
    // The group is destroyed once this call is over. If Record returned FALSE, its destructor
    // undoes the members it still holds; after a successful Record it is empty and nothing is
    // undone.
    void RecordEffectGroup(std::unique_ptr<IEffectUndoGroup> group) override {
        auto* mine = dynamic_cast<CPageEffectGroup*>(group.get());
        if (mine && m_page)
            m_bRecorded = mine->Record();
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
    // The effect must run before m_bRecorded is read. An effect that reports success but leaves no
    // recorded step gives FALSE.
    return ApplyEffectDrop(page, keyword, argument, point) && page.m_bRecorded;
}

void SetEffectDialogs(IEffectDialogs* dialogs) {
    g_effectDialogs = dialogs;
}

IEffectDialogs* GetEffectDialogs() {
    return g_effectDialogs;
}
