/*
 * Decides which text objects a spelling run covers and drives the installed service over them.
 * CanCheckSpelling and RunPageSpelling share CollectSpellingObjects, so the command is enabled for
 * the same objects that a run would check.
 */
#include "editor/view/SpellingService.h"

#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/view/TolvekViewBase.h"

namespace {
IPageSpellingService* s_service = nullptr;

bool IsText(CObject* object) {
    return dynamic_cast<IInPlaceText*>(object) != nullptr;
}
} // namespace

void SetPageSpellingService(IPageSpellingService* service) {
    s_service = service;
}

IPageSpellingService* GetPageSpellingService() {
    return s_service;
}

std::vector<CTolvekObj*> CollectSpellingObjects(CTolvekViewBase& view) {
    std::vector<CTolvekObj*> texts;
    CObList& selection = view.GetSelection();
    // With several objects selected only the selection counts: two selected pictures give an empty
    // list even while some other text is being edited.
    if (selection.GetCount() > 1) {
        for (POSITION pos = selection.GetHeadPosition(); pos;) {
            CObject* object = selection.GetNext(pos);
            if (IsText(object))
                texts.push_back(static_cast<CTolvekObj*>(object));
        }
        return texts;
    }
    if (CTolvekObj* active = view.GetActiveTextObject())
        texts.push_back(active);
    else if (CTolvekObj* single = view.GetSingleSelection(); single && IsText(single))
        texts.push_back(single);
    return texts;
}

BOOL CanCheckSpelling(CTolvekViewBase& view) {
    return GetPageSpellingService() && !CollectSpellingObjects(view).empty();
}

BOOL RunPageSpelling(CTolvekViewBase& view) {
    IPageSpellingService* service = GetPageSpellingService();
    if (!service)
        return FALSE;
    // The texts are gathered before the selection is cleared, because the list is built from it.
    const std::vector<CTolvekObj*> texts = CollectSpellingObjects(view);
    if (texts.empty())
        return FALSE;
    view.DeactivateUnselectedText();
    view.Select(nullptr, FALSE);
    service->CheckSpelling(view, texts);
    view.Select(nullptr, FALSE);
    // The selection is empty now, so this ends editing in every text the walk reaches, including
    // those the check opened.
    view.DeactivateUnselectedText();
    return TRUE;
}
