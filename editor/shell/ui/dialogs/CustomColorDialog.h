#pragma once
// The colour dialog every part of the editor asks for a colour with: 48 basic colours, a hue and
// saturation field with a luminosity bar, the hue, saturation, luminosity and red, green, blue values,
// and 16 custom colours. The custom colours are shared by all colour dialogs of a run and kept in the
// settings (section "CustomColors", values "Color0" to "Color15", decimal colour values): every dialog
// reads them when it is made and writes them back when it goes, whatever its result.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

class wxMouseEvent;

enum : DWORD { CC_RGBINIT = 0x1, CC_FULLOPEN = 0x2, CC_PREVENTFULLOPEN = 0x4 };

class CCustomColorDialog : public CDialog {
public:
    static constexpr int HLSMAX = 240;
    static constexpr int RGBMAX = 255;

    explicit CCustomColorDialog(COLORREF initial = 0, DWORD flags = 0, wxWindow* parent = nullptr);
    ~CCustomColorDialog() override;

    DWORD GetFlags() const { return m_dwFlags; }
    // The colour chosen, after IDOK.
    COLORREF GetColor() const { return m_clrResult; }
    // The colour the dialog shows now.
    COLORREF GetCurrentColor() const { return m_clrCurrent; }
    void SetCurrentColor(COLORREF color);
    // The custom colour box that Add to Custom Colors fills next.
    int GetCustomSlot() const { return m_nCustomSlot; }
    void SelectCustomSlot(int slot);
    void AddToCustomColors();

    // The custom colours all colour dialogs share.
    static COLORREF* GetSavedCustomColors();
    static void LoadCustomColors();
    static void SaveCustomColors();
    static const COLORREF* GetBasicColors();

    // Conversions with hue 0-239, saturation and luminosity 0-240.
    static void RGBtoHLS(COLORREF color, int& hue, int& lum, int& sat);
    static COLORREF HLStoRGB(int hue, int lum, int sat);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void SetHLS(int hue, int lum, int sat);
    void ShowValues();
    void OnValueEdited(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnSwatchMouse(wxMouseEvent& event, int id);
    void OnRainbowMouse(wxMouseEvent& event);
    void OnLumMouse(wxMouseEvent& event);
    void PaintSwatches(wxWindow* window, const COLORREF* colors, int count, int selected);
    void PaintRainbow(wxWindow* window);
    void PaintLum(wxWindow* window);
    void PaintCurrent(wxWindow* window);
    void RefreshColorParts();
    static int SwatchAt(wxWindow* window, int count, wxPoint point);

    DWORD m_dwFlags;
    COLORREF m_clrCurrent;
    COLORREF m_clrResult;
    int m_nHue = 0, m_nLum = 0, m_nSat = 0;
    int m_nCustomSlot = 0;
    int m_nBasicSelected = -1;
    bool m_bShowingValues = false;
    wxDECLARE_EVENT_TABLE();
};
