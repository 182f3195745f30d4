/*
 * Decides for each Edit command whether it can run now and which menu text it shows, and carries
 * it out. GetEditCommandState works its answer out afresh on each call from the view's selection,
 * edit mode, page and clipboard, and changes nothing. RunEditCommand reads the edit mode once and
 * sends the work either to the text being edited, through ITextClipboard, or to the view's own
 * object operations. The link and anchor commands ask the same conditions on both paths, so a
 * command shown as disabled also does nothing when run.
 */
#include "editor/view/EditCommandRules.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TransferData.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/view/LinkCommands.h"
#include "editor/view/TextClipboard.h"
#include "editor/view/TolvekViewBase.h"

#include "platform/core/StringTable.h"
#include "platform/ui/StandardIds.h"

#include <memory>

namespace {
// IsEditCommand knows a command by this table alone, so an id added to the two switches below must
// be added here as well.
const UINT kCommands[] = {
    ID_EDIT_UNDO,      ID_EDIT_REDO,           ID_EDIT_CUT,        ID_EDIT_COPY,     ID_EDIT_PASTE,
    ID_PASTE_IN_PLACE, ID_PASTE_AS_BACKGROUND, ID_COPY_BACKGROUND, ID_EDIT_CLEAR,    ID_EDIT_SELECT_ALL,
    ID_BRING_TO_FRONT, ID_SEND_TO_BACK,        ID_MOVE_FORWARD,    ID_MOVE_BACKWARD, ID_REMOVE_LINK,
    ID_REMOVE_ANCHOR,  ID_CHANGE_LINK};

// Null in two cases: no text is being edited, or the active object does not offer ITextClipboard.
// Callers therefore test the pointer even when they know that editing is on.
ITextClipboard* EditedText(CTolvekViewBase& view) {
    return view.IsEditingText() ? dynamic_cast<ITextClipboard*>(view.GetActiveTextObject()) : nullptr;
}

// With no active text object the cast gives null and the answer is FALSE.
BOOL TextHasSelection(CTolvekViewBase& view) {
    auto* text = dynamic_cast<IInPlaceText*>(view.GetActiveTextObject());
    return text && text->HasSelectedText();
}

// hasText stays FALSE, which tells the caller that the empty text is not a menu text to set.
EditCommandState Enabled(BOOL enabled) {
    EditCommandState state;
    state.enabled = enabled;
    return state;
}

// The text is carried for a disabled command too: Undo with nothing to undo still brings its
// wording.
EditCommandState WithText(BOOL enabled, const CString& text) {
    EditCommandState state;
    state.enabled = enabled;
    state.hasText = TRUE;
    state.text = text;
    return state;
}

// Run after Cut, Paste and Paste In Place. A view without a page is passed over.
void RecalcPage(CTolvekViewBase& view) {
    if (CTolvekDoc* page = view.GetPageDocument())
        page->RecalcPageSize();
}

// The text branches of Cut, Paste and Clear set the flag through this; the object branches do not
// call it.
void MarkChanged(CTolvekViewBase& view) {
    if (CTolvekDoc* page = view.GetPageDocument())
        page->SetModifiedFlag(TRUE);
}
} // namespace

BOOL IsEditCommand(UINT id) {
    for (UINT command : kCommands)
        if (command == id)
            return TRUE;
    return FALSE;
}

EditCommandState GetEditCommandState(CTolvekViewBase& view, UINT id) {
    const BOOL selection = !view.GetSelection().IsEmpty();
    const BOOL editing = view.IsEditingText();
    CTolvekDoc* page = view.GetPageDocument();
    switch (id) {
    case ID_EDIT_UNDO:
        return WithText(view.CanUndo(), view.GetUndoMenuText());
    case ID_EDIT_REDO:
        return WithText(view.CanRedo(), view.GetRedoMenuText());
    case ID_EDIT_CUT:
        // The test is on the view's selection in both modes; editing only changes the wording.
        if (!selection)
            return Enabled(FALSE);
        return WithText(TRUE, LoadStringById(editing ? IDS_CUT_TEXT_MENU : IDS_CUT_MENU));
    case ID_EDIT_COPY: {
        if (!selection)
            return Enabled(FALSE);
        // Copy has three outcomes: objects selected and no editing gives enabled with the object
        // wording, editing with characters selected gives enabled with the text wording, and
        // editing with only a caret gives disabled with the object wording.
        const BOOL textSelected = editing && TextHasSelection(view);
        return WithText(!editing || textSelected,
                        LoadStringById(textSelected ? IDS_COPY_TEXT_MENU : IDS_COPY_MENU));
    }
    case ID_EDIT_PASTE:
        return WithText(TRUE, LoadStringById(editing ? IDS_PASTE_TEXT_MENU : IDS_PASTE_MENU));
    // The braces around this case are needed: without them the later case labels would jump past
    // the initialised local, which C++ rejects.
    case ID_PASTE_IN_PLACE: {
        if (editing)
            return Enabled(FALSE);
        std::unique_ptr<COleDataObject> data = GetClipboardDataObject();
        return Enabled(CTransferHeader(data.get()).HoldsObjects() || CanPasteBitmap(data.get()));
    }
    case ID_PASTE_AS_BACKGROUND: {
        std::unique_ptr<COleDataObject> data = GetClipboardDataObject();
        return Enabled(CanPasteBitmap(data.get()));
    }
    case ID_COPY_BACKGROUND: {
        CBackgroundObject* background = page ? page->GetBackground() : nullptr;
        // Without a page or a background the pointer is null, and an image kind of 0 disables the
        // command as well.
        return Enabled(background && background->GetImageKind() != 0);
    }
    case ID_EDIT_CLEAR:
        if (!selection)
            return Enabled(FALSE);
        return WithText(TRUE, LoadStringById(editing ? IDS_CLEAR_TEXT_MENU : IDS_CLEAR_MENU));
    case ID_EDIT_SELECT_ALL:
        // Active text is enough by itself; the page's object list is looked at only without it.
        return Enabled(view.HasActiveText() || (page && !page->GetObjectList().IsEmpty()));
    case ID_BRING_TO_FRONT:
    case ID_SEND_TO_BACK:
    case ID_MOVE_FORWARD:
    case ID_MOVE_BACKWARD:
        return Enabled(selection);
    case ID_REMOVE_LINK:
        return Enabled(CanRemoveLinks(view));
    case ID_REMOVE_ANCHOR:
        return Enabled(CanRemoveAnchors(view));
    case ID_CHANGE_LINK:
        return Enabled(CanChangeLinkOrAnchor(view));
    default:
        return Enabled(FALSE);
    }
}

void RunEditCommand(CTolvekViewBase& view, UINT id) {
    ITextClipboard* text = EditedText(view);
    const BOOL editing = view.IsEditingText();
    switch (id) {
    case ID_EDIT_UNDO:
        view.OnEditUndo();
        break;
    case ID_EDIT_REDO:
        view.OnEditRedo();
        break;
    case ID_EDIT_CUT:
        // Cut and Copy both reset the cascade, before the clipboard is filled. The setting is
        // static, so it is shared by all views.
        CTolvekViewBase::SetPasteCascade(1);
        if (editing) {
            if (text)
                text->CutText();
            MarkChanged(view);
        } else if (!view.GetSelection().IsEmpty()) {
            // The copy has to come first, because it works from the selection that the next call
            // deletes.
            view.CopySelection();
            view.DeleteSelection(LoadStringById(IDS_CUT_ACTION));
        }
        RecalcPage(view);
        break;
    case ID_EDIT_COPY:
        CTolvekViewBase::SetPasteCascade(1);
        if (editing) {
            if (text)
                text->CopyText();
        } else {
            view.CopySelection();
        }
        break;
    case ID_EDIT_PASTE:
        if (editing) {
            if (text)
                text->PasteText();
            MarkChanged(view);
        } else {
            // FALSE is the ordinary paste; Paste In Place passes TRUE to the same function.
            view.PasteFromClipboard(FALSE);
        }
        RecalcPage(view);
        break;
    case ID_PASTE_IN_PLACE:
        // Tested again here, so a caller that did not ask for the state first still cannot paste
        // objects while a text is edited.
        if (!editing) {
            view.PasteFromClipboard(TRUE);
            RecalcPage(view);
        }
        break;
    case ID_PASTE_AS_BACKGROUND:
        view.PasteAsBackground();
        break;
    case ID_COPY_BACKGROUND:
        view.CopyBackground();
        break;
    case ID_EDIT_CLEAR:
        if (editing) {
            // The cleared text goes to the clipboard, as Cut would put it.
            if (text)
                text->CutText();
            MarkChanged(view);
        } else if (!view.GetSelection().IsEmpty()) {
            view.DeleteSelection(LoadStringById(IDS_CLEAR_ACTION));
        }
        break;
    case ID_EDIT_SELECT_ALL:
        if (editing) {
            if (text)
                text->SelectAllText();
        } else {
            view.SelectAll();
        }
        break;
    case ID_BRING_TO_FRONT:
        // The codes 1 to 4 follow the order of these cases: front, back, forward, backward.
        view.ArrangeSelection(1);
        break;
    case ID_SEND_TO_BACK:
        view.ArrangeSelection(2);
        break;
    case ID_MOVE_FORWARD:
        view.ArrangeSelection(3);
        break;
    case ID_MOVE_BACKWARD:
        view.ArrangeSelection(4);
        break;
    case ID_REMOVE_LINK:
        if (CanRemoveLinks(view))
            RemoveSelectionLinks(view);
        break;
    case ID_REMOVE_ANCHOR:
        if (CanRemoveAnchors(view))
            RemoveSelectionAnchors(view);
        break;
    case ID_CHANGE_LINK:
        if (CanChangeLinkOrAnchor(view))
            ChangeLinkOrAnchor(view);
        break;
    default:
        break;
    }
}
