/*
 * Removes or changes the links and anchors of selected objects. Removal walks the selection, lets
 * a function add each object's part to one undo group, and then hands that group to the page's
 * history. Changing passes the current link and anchor to the installed sheet and applies what
 * comes back through ApplyLinkOrAnchor. Links of in-place text go through the text object itself,
 * while its anchors use the same anchor action as other objects.
 */
#include "editor/view/LinkCommands.h"

#include "editor/model/page/HyperLink.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/res/StringIds.h"
#include "editor/text/base/TextFormatState.h"
#include "editor/view/LinkSoundActions.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "platform/core/StringTable.h"

namespace {

ILinkPropertySheet* g_sheet = nullptr;

// Content kinds of links and anchors.
constexpr int kLinkKind = 4;
constexpr int kAnchorKind = 7;

template <typename Test> BOOL AnySelected(CTolvekViewBase& view, Test test) {
    CObList& selection = view.GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (auto* object = dynamic_cast<CTolvekObj*>(selection.GetNext(pos)); object && test(*object))
            return TRUE;
    return FALSE;
}

// One group over the selection; the objects that have what is removed each add their part.
template <typename AddRemoval>
BOOL RemoveOverSelection(CTolvekViewBase& view, UINT descriptionId, AddRemoval addRemoval) {
    CTolvekDoc* page = view.GetPageDocument();
    if (!page)
        return FALSE;
    auto* group = new CUndoGroup(page, LoadStringById(descriptionId));
    try {
        CObList& selection = view.GetSelection();
        for (POSITION pos = selection.GetHeadPosition(); pos;)
            if (auto* object = dynamic_cast<CTolvekObj*>(selection.GetNext(pos)))
                addRemoval(*object, *group);
    } catch (const std::exception& e) {
        // The members already added are put back with the group.
        ReportUndoFailure(e);
        // Undo has to run before the delete, since the group holds the actions that know the
        // former state. An empty group has nothing to put back.
        if (group->GetCount() > 0)
            group->Undo(page);
        delete group;
        return FALSE;
    }
    if (!AddGroupToHistory(page, group))
        return FALSE;
    view.OnUpdateHint(nullptr, 3, nullptr);
    return TRUE;
}

} // namespace

void SetLinkPropertySheet(ILinkPropertySheet* sheet) {
    g_sheet = sheet;
}

ILinkPropertySheet* GetLinkPropertySheet() {
    return g_sheet;
}

BOOL CanRemoveLinks(CTolvekViewBase& view) {
    return AnySelected(view, [](CTolvekObj& object) { return object.HasLinkOverlay(0); });
}

BOOL CanRemoveAnchors(CTolvekViewBase& view) {
    return AnySelected(view, [](CTolvekObj& object) { return object.HasAnchor(); });
}

BOOL CanChangeLinkOrAnchor(CTolvekViewBase& view) {
    // With two or more objects selected this is null, so the command is off without asking any of
    // them.
    CTolvekObj* object = view.GetSelection().GetCount() == 1 ? view.GetSingleSelection() : nullptr;
    return object && (object->AcceptsDropKind(kLinkKind) || object->AcceptsDropKind(kAnchorKind));
}

BOOL RemoveSelectionLinks(CTolvekViewBase& view) {
    return RemoveOverSelection(view, IDS_REMOVE_LINK_ACTION, [](CTolvekObj& object, CUndoGroup& group) {
        if (!object.HasLink())
            return;
        // In-place text leaves here in either case, so it never gets a CSetLinkAction from this
        // command. The group goes along with the format change to make it part of the same step.
        if (dynamic_cast<IInPlaceText*>(&object)) {
            if (auto* text = dynamic_cast<ITextFormatInGroup*>(&object)) {
                CTextFormatState state(TFS_HYPERLINK);
                state.SetHyperlink(0);
                text->ApplyFormat(state, &group);
            }
            return;
        }
        CHyperLink* link = object.GetLink();
        // The mark must be set before the action is built: the constructor copies it into
        // m_bNewRemoved, and Do writes that copy back to the link. Marked later, the link would
        // lose its mark again in Do and stay in force.
        link->SetRemoved(TRUE);
        group.Add(new CSetLinkAction(&object, "", link), TRUE);
    });
}

BOOL RemoveSelectionAnchors(CTolvekViewBase& view) {
    return RemoveOverSelection(view, IDS_REMOVE_ANCHOR_ACTION, [](CTolvekObj& object, CUndoGroup& group) {
        if (!object.HasAnchor())
            return;
        CHyperLink* anchor = object.GetAnchor();
        // The anchor action is built by the link action's constructor, which reads the mark, so
        // the mark comes first here too.
        anchor->SetRemoved(TRUE);
        group.Add(new CSetAnchorAction(&object, "", anchor), TRUE);
    });
}

void ChangeLinkOrAnchor(CTolvekViewBase& view) {
    CTolvekObj* object = view.GetSingleSelection();
    if (!object || !g_sheet)
        return;
    CHyperLink* anchor = object->HasAnchor() ? object->GetAnchor() : nullptr;
    CHyperLink* link = object->HasLink() ? object->GetLink() : nullptr;
    CHyperLink* newLink = nullptr;
    // Both results start as null, so a sheet that leaves them alone changes nothing.
    CHyperLink* newAnchor = nullptr;
    g_sheet->EditLinkAndAnchor(view, link, anchor, newLink, newAnchor);
    // What the sheet gives back unchanged is no change.
    if (newLink && link && link->IsEqual(newLink)) {
        // The sheet's objects belong to this function, so one equal to the current link is freed
        // here. A changed one is handed to ApplyLinkOrAnchor, which takes it over.
        delete newLink;
        newLink = nullptr;
    }
    if (newAnchor && anchor && anchor->IsEqual(newAnchor)) {
        delete newAnchor;
        newAnchor = nullptr;
    }
    if (newAnchor)
        ApplyLinkOrAnchor(view, object, newAnchor);
    if (newLink)
        ApplyLinkOrAnchor(view, object, newLink);
}

BOOL ApplyLinkOrAnchor(CTolvekViewBase& view, CTolvekObj* object, CHyperLink* link) {
    CTolvekDoc* page = view.GetPageDocument();
    // The link is taken over even when it cannot be applied, so a caller must not use or delete it
    // after a FALSE.
    if (!object || !link || !page) {
        delete link;
        return FALSE;
    }
    const CString description = LoadStringById(IDS_ADD_EDIT_LINK_ACTION);
    switch (link->GetKind()) {
    case CHyperLink::ANCHOR:
        RecordAction(page, new CSetAnchorAction(object, description, link));
        break;
    case CHyperLink::SITE:
    case CHyperLink::NORMAL:
    case CHyperLink::DOWNLOAD:
        // Text takes the link in by itself and returns before the action and the view update
        // below.
        if (auto* text = dynamic_cast<IInPlaceText*>(object)) {
            text->InsertHyperLink(link);
            return TRUE;
        }
        RecordAction(page, new CSetLinkAction(object, description, link));
        break;
    default:
        delete link;
        return FALSE;
    }
    view.OnUpdateHint(nullptr, 2, object);
    return TRUE;
}
