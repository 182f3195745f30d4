#pragma once
// "Select Transparency Color": the picture over grey and its colour table; a click on a colour cell or
// on a pixel of the picture makes that colour the transparent one. The dialog works on the object it
// is given (callers give a detached copy): the object's picture is reduced to 8 bits per pixel with a
// palette of its own when the dialog is made, and its transparent colour follows every pick. OK and
// Cancel leave the object as it then is; the caller decides what to keep.

#include "platform/core/Geometry.h"
#include "platform/gfx/GdiTypes.h"
#include "platform/ui/Dialog.h"

#include <array>
#include <memory>
#include <vector>

class CGraphicObject;
class CImageBitmap;

class CTransparencyColorDialog : public CDialog {
public:
    CTransparencyColorDialog(CGraphicObject* picture, wxWindow* parent = nullptr);
    ~CTransparencyColorDialog() override;

    // The layout, in the dialog's client coordinates, computed the first time it is asked for (the
    // controls must exist). Cells: 16 rows of 16 in the colour table, 4 pixels in from its corner.
    CRect GetCellRect(int index);
    // The palette's colour i, grey for a cell beyond the palette.
    COLORREF GetCellColor(int index) const;
    // The first palette entry of the colour, -1 for none.
    int FindPaletteIndex(COLORREF color) const;
    // The picture fitted into the preview pane, centred; the pick copy is sized to it.
    CRect GetPreviewRect();
    // A click at a client point: a colour cell, or a pixel of the picture. TRUE when it picked a colour
    // other than the current one (which the object then carries).
    BOOL PickAt(CPoint point);

    // The object being worked on; null when its picture could not be prepared.
    CGraphicObject* GetPictureObject() const { return m_pObject; }
    COLORREF GetCurrentColor() const { return m_crCurrent; }
    int GetSelectedCell() const { return m_nSelected; }
    int GetPaletteSize() const { return static_cast<int>(m_palette.size()); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    CRect GetTableRect();
    // The client rectangle of a control in the dialog's client coordinates.
    CRect ControlRect(int id) const;
    void RefreshClientRect(const CRect& rect);
    void PaintSwatch(wxWindow* pane);
    void PaintPreview(wxWindow* pane);
    void PaintTable(wxWindow* pane);
    void OnChildClick(wxWindow* child, wxMouseEvent& event);

    int m_nSelected = -1;
    CRect m_rectPreview;
    CRect m_rectTable;
    std::unique_ptr<CImageBitmap> m_pCopy;
    CGraphicObject* m_pObject = nullptr;
    COLORREF m_crCurrent = RGB(255, 255, 255);
    std::array<CRect, 256> m_cells{};
    bool m_bCellsLaidOut = false;
    std::vector<COLORREF> m_palette;
};
