#include "editor/view/effects/EffectDrop.h"

#include "editor/model/page/GraphicObject.h"

namespace {

// The object's new rectangle after its picture changed size: a turned picture turns its object, a
// shadow widens it; other effects keep the rectangle and show the new picture in it.
CRect RectAfterEffect(const CString& keyword, const CRect& rect, CSize before, CSize after) {
    if (keyword == "ROTATE")
        return CRect(rect.left, rect.top, rect.left + rect.Height(), rect.top + rect.Width());
    if (keyword == "SHADOW")
        return CRect(rect.left, rect.top, rect.right + after.cx - before.cx,
                     rect.bottom + after.cy - before.cy);
    return rect;
}

// Runs the effect on every frame; *changed tells whether any frame changed.
int ApplyEffectToFrames(IEffectPage& page, const CString& keyword, const CString& argument, CSize targetSize,
                        CEffectFrameList& frames, BOOL* changed) {
    *changed = FALSE;
    page.BeginFrameProgress(static_cast<int>(frames.size()));
    int rc = imaging::kSuccess;
    for (std::unique_ptr<CImageBitmap>& frame : frames) {
        if (!frame) {
            rc = imaging::kNoBitmap;
            break;
        }
        const int delay = frame->GetDelay();
        BOOL frameChanged = FALSE;
        rc = ApplyEffectToImage(page, targetSize, frame.get(), keyword, argument, &frameChanged);
        frame->SetDelay(delay);
        if (rc != imaging::kSuccess)
            break;
        *changed = *changed || frameChanged;
        page.StepFrameProgress();
    }
    page.EndFrameProgress();
    return rc;
}

} // namespace

CString GetEffectFailureText(int code) {
    return CString("The special effect could not be applied: ") + imaging::ResultText(code);
}

EffectResult ApplyEffectToObject(IEffectPage& page, const CString& keywordIn, const CString& argument,
                                 CTolvekObj* target, IEffectUndoGroup& group, int* failureCode) {
    int dummy = 0;
    int& code = failureCode ? *failureCode : dummy;
    code = imaging::kFailure;
    CString keyword = keywordIn;
    keyword.MakeUpper();
    const BOOL isBackground = target == nullptr;
    CGraphicObject* picture = nullptr;
    // The picture object that shows a text object; it enters the page only when the effect changes it.
    std::unique_ptr<CGraphicObject> textPicture;
    if (isBackground) {
        picture = page.GetBackground();
        if (!picture || picture->GetImageKind() == CGraphicObject::noImage)
            return EffectResult::failed;
    } else if (page.IsTextObject(target)) {
        textPicture.reset(page.CreatePictureObject(target));
        if (!textPicture)
            return EffectResult::failed;
        picture = textPicture.get();
    } else {
        picture = DYNAMIC_DOWNCAST(CGraphicObject, target);
        if (!picture)
            return EffectResult::unchanged; // only picture kinds take effects
    }
    // The stored bytes of a picture that could not be read are kept for saving; an effect would lose
    // them for a grey box.
    if (picture->HasUndecodedPicture()) {
        code = imaging::kImageDamaged;
        return EffectResult::failed;
    }

    const CRect rect = picture->GetRect();
    const CSize targetSize(rect.Width(), rect.Height());
    BOOL changed = FALSE;
    std::unique_ptr<CImageBitmap> copy(picture->CopyImage());
    CSize before, after;
    if (copy) {
        before = CSize(copy->GetWidth(), copy->GetHeight());
        code = ApplyEffectToImage(page, targetSize, copy.get(), keyword, argument, &changed);
        if (code != imaging::kSuccess)
            return EffectResult::failed;
        after = CSize(copy->GetWidth(), copy->GetHeight());
    }
    CEffectFrameList frames;
    BOOL framesChanged = FALSE;
    if (!isBackground && !textPicture && page.BuildFrameList(picture, &frames) && !frames.empty()) {
        code = ApplyEffectToFrames(page, keyword, argument, targetSize, frames, &framesChanged);
        if (code != imaging::kSuccess)
            return EffectResult::failed;
    }
    code = imaging::kSuccess;
    if (!changed && !framesChanged)
        return EffectResult::unchanged;

    // Only now does the page change: the actions run as they are added.
    if (textPicture) {
        page.Deselect(target);
        page.StopEditing(target);
        group.AddReplaceObject(target, textPicture.release());
    }
    if (changed) {
        if (after != before && !isBackground) {
            CRect moved = RectAfterEffect(keyword, rect, before, after);
            if (moved != rect)
                group.AddMoveResize(picture, rect, moved);
        }
        group.AddSetPicture(isBackground ? nullptr : picture, std::move(copy));
    }
    if (framesChanged)
        group.AddSetAnimationFrames(picture, std::move(frames));
    return EffectResult::changed;
}

BOOL ApplyEffectDrop(IEffectPage& page, const CString& keyword, const CString& argument, CPoint point) {
    if (keyword.IsEmpty())
        return FALSE;
    CTolvekObj* target = page.ObjectAtPoint(point);
    std::vector<CTolvekObj*> targets;
    if (target && page.IsSelected(target))
        targets = page.GetSelection();
    if (targets.empty())
        targets.push_back(target);

    std::unique_ptr<IEffectUndoGroup> group = page.CreateEffectGroup();
    if (!group)
        return FALSE;
    BOOL changed = FALSE;
    for (CTolvekObj* object : targets) {
        int code = imaging::kFailure;
        EffectResult result = ApplyEffectToObject(page, keyword, argument, object, *group, &code);
        if (result == EffectResult::failed) {
            group->UndoAll();
            if (code != imaging::kFailure)
                page.ReportEffectFailure(code);
            return FALSE;
        }
        changed = changed || result == EffectResult::changed;
    }
    if (!changed)
        return FALSE;
    page.RecordEffectGroup(std::move(group));
    return TRUE;
}
