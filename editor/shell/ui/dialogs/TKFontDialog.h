#pragma once
// The font dialog of the editor: installed TrueType faces only, sizes from 7 to 144 points, no faces
// for vertical writing. It starts either from a logical font or from the character format of a text
// selection; an attribute that is not the same across the selection (not in the format's mask) starts
// empty with its list disabled and stays as it is.

#include "editor/text/base/CharFormat.h"
#include "editor/text/base/TextFormatState.h"
#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/gfx/GdiTypes.h"
#include "platform/ui/Dialog.h"

enum : DWORD {
    CF_SCREENFONTS = 0x00000001,
    CF_INITTOLOGFONTSTRUCT = 0x00000040,
    CF_LIMITSIZE = 0x00002000,
    CF_SCALABLEONLY = 0x00020000,
    CF_TTONLY = 0x00040000,
    CF_NOFACESEL = 0x00080000,
    CF_NOSTYLESEL = 0x00100000,
    CF_NOSIZESEL = 0x00200000,
    CF_NOVERTFONTS = 0x01000000,
};

class CTKFontDialog : public CDialog {
    DECLARE_DYNAMIC(CTKFontDialog)
public:
    enum { HELP_ID = 0x7006 };
    static constexpr DWORD FIXED_FLAGS =
        CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_SCALABLEONLY | CF_TTONLY | CF_NOVERTFONTS;
    static constexpr int POINTS_MIN = 7;
    static constexpr int POINTS_MAX = 144;

    // From a text selection's format: an attribute in state 0 or 1 is the same throughout.
    CTKFontDialog(const CTextFormatState& state, wxWindow* parent = nullptr);
    // From a character format: its mask tells which attributes are the same throughout.
    CTKFontDialog(const CHARFORMAT& format, wxWindow* parent = nullptr);
    CTKFontDialog(const LOGFONT& logFont, wxWindow* parent = nullptr);

    // On OK the chosen font is in the logical font and the character format.
    int DoModal() override;

    DWORD GetFlags() const { return m_dwFlags; }
    const LOGFONT& GetLogFont() const { return m_lf; }
    // The chosen format: only the attributes the user could choose are in its mask.
    const CHARFORMAT& GetCharFormat() const { return m_cf; }
    // The same as a text format, after OK.
    const CTextFormatState& GetFormat() const { return m_format; }
    CString GetFaceName() const { return m_lf.lfFaceName; }
    // Tenths of a point.
    int GetSize() const { return m_nPointSize; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_BOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    const char* GetStyleName() const { return m_szStyleName; }

    // The sizes the size list offers.
    static const std::vector<int>& GetListedSizes();
    // A size as typed ("12", "10.5"): tenths of a point, or -1 when it is no number.
    static int ParseSize(const char* text);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void InitFromLogFont(const LOGFONT& logFont);
    void OnFaceList(wxCommandEvent& event);
    void OnStyleList(wxCommandEvent& event);
    void OnSizeList(wxCommandEvent& event);
    void OnFaceEdit(wxCommandEvent& event);
    void OnStyleEdit(wxCommandEvent& event);
    void OnSizeEdit(wxCommandEvent& event);
    void PaintSample(wxWindow* window);
    void RefreshSample();
    void Refuse(int editId, const char* text);

    DWORD m_dwFlags = FIXED_FLAGS;
    LOGFONT m_lf{};
    char m_szStyleName[64] = {};
    int m_nPointSize = 0; // tenths
    CHARFORMAT m_cf;
    CTextFormatState m_format;
    bool m_bFilling = false;
    wxDECLARE_EVENT_TABLE();
};
