#pragma once
// The two boxes of the text format toolbar: the font name (drawn by the toolbar, each face in the colour
// of its web-safety class) and the font size (a list of sizes that also takes a typed size). Both show
// the format of the text being edited and send a choice to it.
//
// Keys while a box has the focus: Tab sends the choice and moves to the other box; Enter sends it;
// Escape closes the list and shows the text's format again; Up or Down (without Alt or Ctrl) opens the
// list when it is closed.

#include "editor/text/base/TextFormatState.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <wx/combobox.h>
#include <wx/odcombo.h>

#include <vector>

class CToolBarCombo {
public:
    virtual ~CToolBarCombo() = default;
    // Shows the record's face or size; enabled only when the record knows it.
    virtual void UpdateFromFormat(const CTextFormatState& state) = 0;
    // Sends the current choice to the text being edited.
    virtual void Apply() = 0;
    // Shows the text's format again.
    virtual void Restore() = 0;

    void SetPartner(wxWindow* other) { m_pPartner = other; }

protected:
    // The keys above; TRUE when the key was used.
    bool HandleKey(const wxKeyEvent& key, bool listShown);
    virtual void OpenList() = 0;
    virtual void CloseList() = 0;

    wxWindow* m_pPartner = nullptr;
};

// One face of the font list with the colour of its web-safety class.
struct CFontFace {
    CString name;
    COLORREF classColor = 0;
};

class CFontNameCombo : public wxOwnerDrawnComboBox, public CToolBarCombo {
public:
    CFontNameCombo() = default;
    BOOL Create(wxWindow* parent, int width, const wxFont& font, const std::vector<CFontFace>& faces,
                int itemHeight);

    void UpdateFromFormat(const CTextFormatState& state) override;
    void Apply() override;
    void Restore() override;
    const std::vector<CString>& GetFaceNames() const { return m_names; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    void OpenList() override { Popup(); }
    void CloseList() override { Dismiss(); }

private:
    void OnCharHook(wxKeyEvent& event);
    void OnSelected(wxCommandEvent& event);

    std::vector<CString> m_names;
    std::vector<COLORREF> m_colors;
    int m_nItemHeight = 0;
};

class CFontSizeCombo : public wxComboBox, public CToolBarCombo {
public:
    CFontSizeCombo() = default;
    BOOL Create(wxWindow* parent, int width, const wxFont& font);

    void UpdateFromFormat(const CTextFormatState& state) override;
    void Apply() override;
    void Restore() override;
    // The size the box holds (0 for none) and the entry of exactly that size (-1 for none).
    int ReadEntry(int* foundIndex) const;

protected:
    void OpenList() override { Popup(); }
    void CloseList() override { Dismiss(); }

private:
    void OnCharHook(wxKeyEvent& event);
    void OnSelected(wxCommandEvent& event);
    bool m_bListShown = false;
};
