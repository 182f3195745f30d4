#pragma once
// The Edit commands that take a link or an anchor off the selected objects or change the one object's
// link and anchor, each as one undo step. Links live in a text object's text, so a text object takes
// its links off through a text format change; every other object through the link actions.

#include "platform/core/Types.h"

class CHyperLink;
class CTextFormatState;
class CTolvekObj;
class CTolvekViewBase;
class CUndoGroup;

// A text object's format change recorded into a group, implemented by the text object.
class ITextFormatInGroup {
public:
    virtual ~ITextFormatInGroup() = default;
    virtual void ApplyFormat(const CTextFormatState& state, CUndoGroup* group) = 0;
};

// The "Object Properties" sheet with its link and anchor pages, installed by the galleries.
class ILinkPropertySheet {
public:
    virtual ~ILinkPropertySheet() = default;
    // Starts from the object's link and anchor (null: none) and gives the sheet's link and the anchor
    // page's anchor, new objects owned by the caller (null: none).
    virtual void EditLinkAndAnchor(CTolvekViewBase& view, const CHyperLink* link, const CHyperLink* anchor,
                                   CHyperLink*& newLink, CHyperLink*& newAnchor) = 0;
};
// The caller keeps ownership; nullptr removes the sheet, and Change Link/Anchor then does nothing.
void SetLinkPropertySheet(ILinkPropertySheet* sheet);
ILinkPropertySheet* GetLinkPropertySheet();

// Enabled: some selected object has a link; some has an anchor; exactly one is selected and it takes
// links or anchors.
BOOL CanRemoveLinks(CTolvekViewBase& view);
BOOL CanRemoveAnchors(CTolvekViewBase& view);
BOOL CanChangeLinkOrAnchor(CTolvekViewBase& view);

// "Remove Link" and "Remove Anchor" over the selection as one step; FALSE when nothing had one.
BOOL RemoveSelectionLinks(CTolvekViewBase& view);
BOOL RemoveSelectionAnchors(CTolvekViewBase& view);
// The sheet on the one selected object; what it changed goes on as links and anchors do below.
void ChangeLinkOrAnchor(CTolvekViewBase& view);
// Gives the object the link (which this takes) as one "Add/Edit Link" step: an anchor as its anchor, a
// link as its link (a text object takes it into its text). FALSE when the link's kind is unknown, and
// the link is then deleted.
BOOL ApplyLinkOrAnchor(CTolvekViewBase& view, CTolvekObj* object, CHyperLink* link);
