#pragma once
// Undo actions that give the page background a picture or a plain colour. Each keeps a copy of the
// background as it was, so Undo brings back both its picture and its colour.

#include "editor/view/UndoAction.h"

#include "platform/gfx/GdiTypes.h"

class CGraphicObject;

class CBackgroundPictureAction : public CUndoAction {
public:
    // Takes the picture object.
    CBackgroundPictureAction(CGraphicObject* picture, const char* description);
    ~CBackgroundPictureAction() override;
    int GetMemorySize() const override;
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;

private:
    CGraphicObject* m_pPicture;
    CGraphicObject* m_pPrevious = nullptr;
};

class CBackgroundColorAction : public CUndoAction {
public:
    CBackgroundColorAction(COLORREF color, const char* description);
    ~CBackgroundColorAction() override;
    int GetMemorySize() const override;
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;

private:
    CGraphicObject* m_pPrevious = nullptr;
    COLORREF m_crNew;
    COLORREF m_crOld = RGB(255, 255, 255);
};

// A copy of the page's background picture, belonging to no page; null when the page has no background.
// The caller owns it.
CGraphicObject* CopyPageBackground(CTolvekDoc* page);
