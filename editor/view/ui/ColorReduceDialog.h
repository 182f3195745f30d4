#pragma once
// "Convert Graphic To 256 Colors": the picture reduced to 8 bits per pixel beside the picture as it is,
// with or without dithering and with the web-safe palette or one made for the picture. OK copies the
// reduced picture into the object it was given (callers give a detached copy and record the
// difference); Cancel leaves it alone.

#include "platform/core/Geometry.h"
#include "platform/ui/Dialog.h"

#include <memory>

class CGraphicObject;
class CDC;

class CColorReduceDialog : public CDialog {
public:
    CColorReduceDialog(CGraphicObject* source, wxWindow* parent = nullptr);
    ~CColorReduceDialog() override;

    // Makes the reduced picture from the switches; FALSE on success, TRUE when there is no source or
    // the picture cannot be converted (there is then no preview).
    BOOL Rebuild();
    CGraphicObject* GetPreview() const { return m_pPreview.get(); }

    // Check box states: 1 on.
    int m_nNetscapePalette = 0;
    int m_nDither = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnDither(wxCommandEvent& event);
    void OnNetscape(wxCommandEvent& event);
    void PaintPane(wxWindow* pane, CGraphicObject* picture, CRect& layout);
    bool IsChecked(int id) const;

    std::unique_ptr<CGraphicObject> m_pPreview;
    CGraphicObject* m_pSource;
    CRect m_rectSource;
    CRect m_rectNew;
    wxDECLARE_EVENT_TABLE();
};
