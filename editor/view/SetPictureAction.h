#pragma once
// The undo action that puts a new picture into a picture object (or the page background), keeping a
// copy of the one it replaced; and the resampling of an object's picture to a new size through it.

#include "editor/view/UndoAction.h"

class CGraphicObject;
class CImageBitmap;
class CTolvekObj;
class CUndoGroup;

class CSetPictureAction : public CUndoAction {
public:
    // Takes the picture. A null object stands for the page's background.
    CSetPictureAction(CGraphicObject* object, const char* description, CImageBitmap* picture);
    ~CSetPictureAction() override;
    int GetMemorySize() const override;
    CRect Do(CTolvekDoc* page) override;
    // Without a copy of the old picture the object is left as it is.
    CRect Undo(CTolvekDoc* page) override;

private:
    CGraphicObject* Target(CTolvekDoc* page) const;
    CRect RectOf() const;

    CGraphicObject* m_pObject;
    CImageBitmap* m_pNew;
    CImageBitmap* m_pOld = nullptr;
};

// Resamples the picture of a picture object that can be resampled to width x height and adds the
// picture action to the group, done; 1 when it added one, else 0.
int ResampleObjectPicture(CTolvekObj* object, CUndoGroup* group, const char* description, int width,
                          int height);
