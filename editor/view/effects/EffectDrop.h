#pragma once
// A special effect dropped on a page: it rewrites the picture of every object concerned (a picture
// object, a text object first turned into a picture, every frame of an animation, or the page
// background) and records all of it as one "Special Effect" step. A drop that fails part-way takes
// back what it already did, and a drop that changes nothing records nothing.

#include "editor/view/effects/PictureEffects.h"

#include <memory>
#include <vector>

class CTolvekObj;
class CGraphicObject;

// The description of the undo step.

// The frames of an animation, in order, each with its delay.
using CEffectFrameList = std::vector<std::unique_ptr<CImageBitmap>>;

// What an effect needs of the page's undo framework: a group whose members are performed as they are
// added and which the page's history takes as one step.
class IEffectUndoGroup {
public:
    virtual ~IEffectUndoGroup() = default;
    // Puts the picture object in the text object's place (a replace-object action, which then owns both).
    virtual void AddReplaceObject(CTolvekObj* textObject, CGraphicObject* pictureObject) = 0;
    // Gives the object a new position rectangle (a move-resize action).
    virtual void AddMoveResize(CTolvekObj* object, const CRect& oldRect, const CRect& newRect) = 0;
    // Gives the object the picture, which the action takes; a null object is the page's background
    // object as it is when the action runs (a set-picture action).
    virtual void AddSetPicture(CGraphicObject* object, std::unique_ptr<CImageBitmap> picture) = 0;
    // Gives the animation object the frames, which the action takes (an animation-frames action).
    virtual void AddSetAnimationFrames(CTolvekObj* object, CEffectFrameList frames) = 0;
    // Takes back every member already performed, last first, leaving the page as before the group.
    virtual void UndoAll() = 0;
};

// What an effect drop needs of the page view, the page and the object kinds.
class IEffectPage : public IEffectHost {
public:
    // The topmost object under the point (page coordinates), or null.
    virtual CTolvekObj* ObjectAtPoint(CPoint point) const = 0;
    // The view's selection in selection order.
    virtual std::vector<CTolvekObj*> GetSelection() const = 0;
    virtual BOOL IsSelected(CTolvekObj* object) const = 0;
    virtual void Deselect(CTolvekObj* object) = 0;
    // The page's background object.
    virtual CGraphicObject* GetBackground() const = 0;
    // A text object answers a new picture object showing it (owned by the caller), or null; other
    // objects answer null.
    virtual BOOL IsTextObject(CTolvekObj* object) const = 0;
    virtual CGraphicObject* CreatePictureObject(CTolvekObj* textObject) = 0;
    // Ends the in-place editing of a text object.
    virtual void StopEditing(CTolvekObj* textObject) = 0;
    // TRUE for an animation object, whose frames then fill the list; FALSE and an empty list otherwise.
    virtual BOOL BuildFrameList(CTolvekObj* object, CEffectFrameList* frames) = 0;
    // The wait cursor and the status-bar progress of the frames of an animation.
    virtual void BeginFrameProgress(int frameCount) = 0;
    virtual void StepFrameProgress() = 0;
    virtual void EndFrameProgress() = 0;
    // A new, empty undo group described as "Special Effect" (IDS_SPECIAL_EFFECT).
    virtual std::unique_ptr<IEffectUndoGroup> CreateEffectGroup() = 0;
    // Hands the group to the page's history as one step; its members already ran.
    virtual void RecordEffectGroup(std::unique_ptr<IEffectUndoGroup> group) = 0;
    // Tells the user why the effect was not applied (GetEffectFailureText gives the sentence).
    virtual void ReportEffectFailure(int code) = 0;
};

// The sentence for an effect that failed with the imaging code.
CString GetEffectFailureText(int code);

// The result of one effect on one object.
enum class EffectResult { failed, unchanged, changed };

// Applies the dropped effect (keyword and argument of the effect record) at the point: to every selected
// object when the drop hit one of them, else to the object under the point or the page background.
// TRUE when something changed and one step was recorded. A failure is reported to the user unless the
// code is 0 (the user cancelled a dialog of the effect).
BOOL ApplyEffectDrop(IEffectPage& page, const CString& keyword, const CString& argument, CPoint point);

// Applies the effect to one object (null: the page background), adding its actions to the group.
// On failure *failureCode (when given) holds the imaging code.
EffectResult ApplyEffectToObject(IEffectPage& page, const CString& keyword, const CString& argument,
                                 CTolvekObj* target, IEffectUndoGroup& group, int* failureCode = nullptr);
