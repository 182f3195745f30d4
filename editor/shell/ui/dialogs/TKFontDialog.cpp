/*
 * Lets the user choose face, style and size in edit boxes paired with lists, beside a painted
 * sample. The constructors reduce their input to a logical font, a size in tenths of a point and
 * flags that switch off attributes. OnInitDialog fills the controls from these, and the handlers
 * keep each edit and its list in step. PaintSample and OnOK take the entries from the edits, not
 * from the list selections. OnOK checks them all before it stores any, and DoModal then derives
 * the text format from the result.
 */
#include "editor/shell/ui/dialogs/TKFontDialog.h"

#include "editor/res/DialogIds.h"
#include "editor/text/base/FontList.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/Menu.h"

#include <wx/dcbuffer.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <cctype>
#include <cstring>

IMPLEMENT_DYNAMIC(CTKFontDialog, CDialog)

wxBEGIN_EVENT_TABLE(CTKFontDialog, CDialog)
    EVT_LISTBOX(IDC_FONT_FACE_LIST, CTKFontDialog::OnFaceList)
    EVT_LISTBOX(IDC_FONT_STYLE_LIST, CTKFontDialog::OnStyleList)
    EVT_LISTBOX(IDC_FONT_SIZE_LIST, CTKFontDialog::OnSizeList)
    EVT_TEXT(IDC_FONT_FACE_EDIT, CTKFontDialog::OnFaceEdit)
    EVT_TEXT(IDC_FONT_STYLE_EDIT, CTKFontDialog::OnStyleEdit)
    EVT_TEXT(IDC_FONT_SIZE_EDIT, CTKFontDialog::OnSizeEdit)
wxEND_EVENT_TABLE()

namespace {
// The order is a rule: bold adds 2 and italic adds 1, so Bold Italic is 3. StyleIndex and the
// tests on style numbers in PaintSample and OnOK depend on it.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr int kScreenDpi = 96;

int StyleIndex(BOOL bold, BOOL italic) {
    return (bold ? 2 : 0) + (italic ? 1 : 0);
}

int FindStyle(const wxString& text) {
    for (int i = 0; i < 4; ++i) {
        if (text.CmpNoCase(kStyles[i]) == 0)
            return i;
    }
    return -1;
}

// Whole sizes are written without a decimal so that they match the list entries: 120 gives "12",
// 105 gives "10.5".
wxString SizeText(int tenths) {
    return tenths % 10 ? wxString::Format("%d.%d", tenths / 10, tenths % 10)
                       : wxString::Format("%d", tenths / 10);
}

wxListBox* List(const CDialog* dialog, int id) {
    return wxDynamicCast(dialog->GetDlgItem(id), wxListBox);
}
wxTextCtrl* Edit(const CDialog* dialog, int id) {
    return wxDynamicCast(dialog->GetDlgItem(id), wxTextCtrl);
}
} // namespace

const std::vector<int>& CTKFontDialog::GetListedSizes() {
    static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

// Takes a point or a comma as the decimal sign and keeps one decimal, dropping the rest: "10,57"
// gives 105 and " 12 " gives 120. Null, empty text and anything left over after the number, as in
// "12pt", give -1.
int CTKFontDialog::ParseSize(const char* text) {
    const char* p = text ? text : "";
    while (*p == ' ')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return -1;
    long whole = 0;
    // The limit is tested before each multiplication, so whole ends at 999999 at most and cannot
    // overflow.
    while (std::isdigit(static_cast<unsigned char>(*p)) && whole < 100000)
        whole = whole * 10 + (*p++ - '0');
    int tenth = 0;
    if (*p == '.' || *p == ',') {
        ++p;
        if (std::isdigit(static_cast<unsigned char>(*p)))
            tenth = *p++ - '0';
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
    }
    while (*p == ' ')
        ++p;
    if (*p)
        return -1;
    // The cap keeps the product within an int and still far above POINTS_MAX, so the range check
    // in OnOK refuses it.
    return static_cast<int>(std::min<long>(whole, 100000) * 10 + tenth);
}

CTKFontDialog::CTKFontDialog(const CHARFORMAT& format, wxWindow* parent) : CDialog(IDD_FONT, parent) {
    LOGFONT lf{};
    lf.lfWeight =
        (format.dwMask & CFM_BOLD) && (format.dwEffects & CFE_BOLD) ? LONG(FW_BOLD) : LONG(FW_NORMAL);
    lf.lfItalic = (format.dwMask & CFM_ITALIC) && (format.dwEffects & CFE_ITALIC) ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    // One byte less than the smaller buffer is copied, so the last byte of the zeroed lf still
    // ends the name.
    if (format.dwMask & CFM_FACE)
        std::memcpy(lf.lfFaceName, format.szFaceName,
                    std::min(sizeof lf.lfFaceName, sizeof format.szFaceName) - 1);
    // yHeight is in twips, 1440 to the inch. 12 points are 240 twips, and (240 x 96 + 720) / 1440
    // gives 16 pixels; the minus sign marks a character height rather than a cell height.
    if (format.dwMask & CFM_SIZE)
        lf.lfHeight = -static_cast<LONG>((format.yHeight * kScreenDpi + 720) / 1440);
    InitFromLogFont(lf);
    // This must follow InitFromLogFont, which works the size out from whole pixels and loses
    // precision. 11 points are 220 twips or 15 pixels, which would come back as 113 tenths;
    // straight from the twips it is 110.
    m_nPointSize = (format.dwMask & CFM_SIZE) ? static_cast<int>((format.yHeight + 1) / 2) : 0;
    if (!(format.dwMask & CFM_SIZE))
        m_dwFlags |= CF_NOSIZESEL;
    // Bold and italic share one list, so the style can be chosen only when both are known.
    if ((format.dwMask & (CFM_BOLD | CFM_ITALIC)) != (CFM_BOLD | CFM_ITALIC))
        m_dwFlags |= CF_NOSTYLESEL;
    if (!(format.dwMask & CFM_FACE))
        m_dwFlags |= CF_NOFACESEL;
}

CTKFontDialog::CTKFontDialog(const CTextFormatState& state, wxWindow* parent)
    : CTKFontDialog(
          [&state] {
              CHARFORMAT format;
              state.GetCharFormat(format);
              return format;
          }(),
          parent) {
    auto uniform = [&state](DWORD bit) {
        int value = state.GetState(bit);
        return value == 0 || value == 1;
    };
    // The flags set from the format's mask by the other constructor are dropped; here the states
    // of the selection alone decide.
    m_dwFlags = FIXED_FLAGS;
    if (!uniform(TFS_SIZE))
        m_dwFlags |= CF_NOSIZESEL;
    if (!uniform(TFS_BOLD) || !uniform(TFS_ITALIC))
        m_dwFlags |= CF_NOSTYLESEL;
    if (!uniform(TFS_FACE))
        m_dwFlags |= CF_NOFACESEL;
}

// No attribute is switched off here, so face, style and size can all be chosen.
CTKFontDialog::CTKFontDialog(const LOGFONT& logFont, wxWindow* parent) : CDialog(IDD_FONT, parent) {
    InitFromLogFont(logFont);
}

void CTKFontDialog::InitFromLogFont(const LOGFONT& logFont) {
    m_lf = logFont;
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    LONG height = m_lf.lfHeight < 0 ? -m_lf.lfHeight : m_lf.lfHeight;
    // Heights of either sign are treated alike. 16 pixels give (16 x 720 + 48) / 96 = 120 tenths,
    // or 12 points.
    m_nPointSize = static_cast<int>((height * 720 + kScreenDpi / 2) / kScreenDpi);
    std::strncpy(m_szStyleName, kStyles[StyleIndex(m_lf.lfWeight >= FW_BOLD, m_lf.lfItalic != 0)],
                 sizeof m_szStyleName - 1);
}

BOOL CTKFontDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // While this is set the edit handlers return at once, so filling the controls cannot disturb
    // the list selections.
    m_bFilling = true;
    wxListBox* faces = List(this, IDC_FONT_FACE_LIST);
    wxListBox* styles = List(this, IDC_FONT_STYLE_LIST);
    wxListBox* sizes = List(this, IDC_FONT_SIZE_LIST);
    if (faces) {
        for (const CString& name : theFontList.GetTrueTypeFaceNames())
            faces->Append(ToWx(name));
    }
    if (styles) {
        for (const char* style : kStyles)
            styles->Append(style);
    }
    if (sizes) {
        for (int size : GetListedSizes())
            sizes->Append(wxString::Format("%d", size));
    }
    struct Box {
        DWORD flag;
        int editId, listId;
        wxString text;
    };
    const Box boxes[] = {
        {CF_NOFACESEL, IDC_FONT_FACE_EDIT, IDC_FONT_FACE_LIST, ToWx(m_lf.lfFaceName)},
        {CF_NOSTYLESEL, IDC_FONT_STYLE_EDIT, IDC_FONT_STYLE_LIST, ToWx(m_szStyleName)},
        {CF_NOSIZESEL, IDC_FONT_SIZE_EDIT, IDC_FONT_SIZE_LIST,
         m_nPointSize > 0 ? SizeText(m_nPointSize) : wxString()},
    };
    for (const Box& box : boxes) {
        wxTextCtrl* edit = Edit(this, box.editId);
        wxListBox* list = List(this, box.listId);
        if (!edit || !list)
            continue;
        if (m_dwFlags & box.flag) {
            // Not the same across the selection: nothing to start from, and it stays as it is.
            edit->ChangeValue(wxString());
            edit->Enable(false);
            list->Enable(false);
            continue;
        }
        // FindString ignores case, so a match puts the list's own spelling in the edit. A size
        // such as 10.5 is not listed and is shown with no list entry selected.
        int found = list->FindString(box.text);
        if (found != wxNOT_FOUND) {
            list->SetSelection(found);
            list->EnsureVisible(found);
            edit->ChangeValue(list->GetString(static_cast<unsigned>(found)));
        } else {
            edit->ChangeValue(box.text);
        }
    }
    if (wxWindow* sample = GetDlgItem(IDC_FONT_SAMPLE)) {
        // wxAutoBufferedPaintDC needs this style, because the paint handler draws the background
        // itself.
        sample->SetBackgroundStyle(wxBG_STYLE_PAINT);
        sample->Bind(wxEVT_PAINT, [this, sample](wxPaintEvent&) { PaintSample(sample); });
    }
    m_bFilling = false;
    return TRUE;
}

// ChangeValue sends no text event, so OnFaceEdit does not run in answer and the sample has to be
// refreshed here. The style and size lists work the same way.
void CTKFontDialog::OnFaceList(wxCommandEvent& event) {
    if (auto* edit = Edit(this, IDC_FONT_FACE_EDIT))
        edit->ChangeValue(event.GetString());
    RefreshSample();
}

void CTKFontDialog::OnStyleList(wxCommandEvent& event) {
    if (auto* edit = Edit(this, IDC_FONT_STYLE_EDIT))
        edit->ChangeValue(event.GetString());
    RefreshSample();
}

void CTKFontDialog::OnSizeList(wxCommandEvent& event) {
    if (auto* edit = Edit(this, IDC_FONT_SIZE_EDIT))
        edit->ChangeValue(event.GetString());
    RefreshSample();
}

void CTKFontDialog::OnFaceEdit(wxCommandEvent& event) {
    if (m_bFilling)
        return;
    // The list follows what is typed: the first face that starts with it.
    if (wxListBox* list = List(this, IDC_FONT_FACE_LIST)) {
        wxString typed = event.GetString().Lower();
        // Empty text would match every face, so it leaves the selection alone.
        for (unsigned i = 0; !typed.empty() && i < list->GetCount(); ++i) {
            if (list->GetString(i).Lower().StartsWith(typed)) {
                list->SetSelection(static_cast<int>(i));
                list->EnsureVisible(static_cast<int>(i));
                break;
            }
        }
    }
    RefreshSample();
}

void CTKFontDialog::OnStyleEdit(wxCommandEvent& event) {
    if (m_bFilling)
        return;
    if (wxListBox* list = List(this, IDC_FONT_STYLE_LIST)) {
        // Only a complete style name matches, in any case; while one is half typed, nothing is
        // selected.
        int found = FindStyle(event.GetString());
        list->SetSelection(found >= 0 ? found : wxNOT_FOUND);
    }
    RefreshSample();
}

void CTKFontDialog::OnSizeEdit(wxCommandEvent& event) {
    if (m_bFilling)
        return;
    // An unlisted size gives wxNOT_FOUND, which clears the selection while the typed text stays
    // valid for OnOK.
    if (wxListBox* list = List(this, IDC_FONT_SIZE_LIST))
        list->SetSelection(list->FindString(event.GetString().Strip(wxString::both)));
    RefreshSample();
}

void CTKFontDialog::RefreshSample() {
    if (wxWindow* sample = GetDlgItem(IDC_FONT_SAMPLE))
        sample->Refresh(false);
}

// Draws with whatever the edits hold at the moment, even when OnOK would refuse it. A switched-off
// attribute falls back to the default face, the regular style or 10 points, and an unknown style
// (-1) passes both style tests below as regular.
void CTKFontDialog::PaintSample(wxWindow* window) {
    wxAutoBufferedPaintDC dc(window);
    dc.SetBackground(wxBrush(window->GetParent()->GetBackgroundColour()));
    dc.Clear();
    wxTextCtrl* faceEdit = Edit(this, IDC_FONT_FACE_EDIT);
    wxTextCtrl* styleEdit = Edit(this, IDC_FONT_STYLE_EDIT);
    wxTextCtrl* sizeEdit = Edit(this, IDC_FONT_SIZE_EDIT);
    wxString face = faceEdit && faceEdit->IsEnabled() ? faceEdit->GetValue() : wxString();
    int style = styleEdit && styleEdit->IsEnabled() ? FindStyle(styleEdit->GetValue()) : 0;
    int tenths = sizeEdit && sizeEdit->IsEnabled() ? ParseSize(FromWx(sizeEdit->GetValue())) : 100;
    // This also catches the -1 of a size that cannot be read, so the sample goes back to 10 points
    // while the user types.
    if (tenths < POINTS_MIN * 10 || tenths > POINTS_MAX * 10)
        tenths = 100;
    wxFontInfo info(tenths / 10.0);
    if (!face.empty())
        info.FaceName(face);
    if (style >= 2)
        info.Bold();
    if (style == 1 || style == 3)
        info.Italic();
    dc.SetFont(wxFont(info));
    dc.SetTextForeground(*wxBLACK);
    wxDCClipper clip(dc, wxRect(window->GetClientSize()));
    wxString sample = "AaBbYyZz";
    wxSize extent = dc.GetTextExtent(sample);
    wxSize size = window->GetClientSize();
    dc.DrawText(sample, (size.x - extent.x) / 2, (size.y - extent.y) / 2);
}

// Tells the user what is wrong and selects the entry for retyping. The dialog stays open because
// OnOK returns right after it without calling EndDialog.
void CTKFontDialog::Refuse(int editId, const char* text) {
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    if (wxTextCtrl* edit = Edit(this, editId)) {
        edit->SetFocus();
        edit->SelectAll();
    }
}

void CTKFontDialog::OnOK() {
    wxTextCtrl* faceEdit = Edit(this, IDC_FONT_FACE_EDIT);
    wxTextCtrl* styleEdit = Edit(this, IDC_FONT_STYLE_EDIT);
    wxTextCtrl* sizeEdit = Edit(this, IDC_FONT_SIZE_EDIT);
    wxListBox* faces = List(this, IDC_FONT_FACE_LIST);
    bool chooseFace = faceEdit && faceEdit->IsEnabled();
    bool chooseStyle = styleEdit && styleEdit->IsEnabled();
    bool chooseSize = sizeEdit && sizeEdit->IsEnabled();

    wxString face;
    if (chooseFace) {
        // The whole name must match a listed face, though not its case; a prefix that was enough
        // to move the selection in OnFaceEdit is not enough here.
        int found = faces ? faces->FindString(faceEdit->GetValue().Strip(wxString::both)) : wxNOT_FOUND;
        if (found == wxNOT_FOUND) {
            Refuse(IDC_FONT_FACE_EDIT,
                   "There is no font with that name.\nChoose a font from the list of fonts.");
            return;
        }
        face = faces->GetString(static_cast<unsigned>(found));
    }
    int style = 0;
    if (chooseStyle) {
        style = FindStyle(styleEdit->GetValue().Strip(wxString::both));
        if (style < 0) {
            Refuse(IDC_FONT_STYLE_EDIT,
                   "There is no style of this font by that name.\nChoose a style from the list of styles.");
            return;
        }
    }
    int tenths = 0;
    if (chooseSize) {
        tenths = ParseSize(FromWx(sizeEdit->GetValue()));
        if (tenths < 0) {
            Refuse(IDC_FONT_SIZE_EDIT, "Size must be a number.");
            return;
        }
        if (tenths < POINTS_MIN * 10 || tenths > POINTS_MAX * 10) {
            Refuse(IDC_FONT_SIZE_EDIT, "Size must be between 7 and 144 points.");
            return;
        }
    }

    // Starting from an empty format keeps the switched-off attributes out of the mask, so they
    // stay as they are in the selection. Everything has passed its check by now, so a refused
    // entry leaves the earlier results untouched.
    m_cf = CHARFORMAT();
    if (chooseFace) {
        // strncpy adds no terminator when the name fills its limit; the zeroed last byte provides
        // it.
        std::memset(m_lf.lfFaceName, 0, sizeof m_lf.lfFaceName);
        std::strncpy(m_lf.lfFaceName, face.utf8_str(), LF_FACESIZE - 1);
        m_cf.dwMask |= CFM_FACE;
        m_cf.SetFaceName(m_lf.lfFaceName);
        m_cf.bCharSet = DEFAULT_CHARSET;
    }
    if (chooseStyle) {
        m_lf.lfWeight = style >= 2 ? LONG(FW_BOLD) : LONG(FW_NORMAL);
        m_lf.lfItalic = (style == 1 || style == 3) ? 1 : 0;
        // strncpy pads with zeros, so going from "Bold Italic" to "Bold" leaves nothing of the
        // longer name.
        std::strncpy(m_szStyleName, kStyles[style], sizeof m_szStyleName - 1);
        // Both bits go into the mask even for Regular, which is how bold and italic are turned
        // off.
        m_cf.dwMask |= CFM_BOLD | CFM_ITALIC;
        m_cf.dwEffects |= (style >= 2 ? DWORD(CFE_BOLD) : 0u) | (m_lf.lfItalic ? DWORD(CFE_ITALIC) : 0u);
    }
    if (chooseSize) {
        m_nPointSize = tenths;
        m_lf.lfHeight = -static_cast<LONG>((tenths * kScreenDpi + 360) / 720);
        m_cf.dwMask |= CFM_SIZE;
        // A tenth of a point is two twips, so 10.5 points go from 105 to 210.
        m_cf.yHeight = tenths * 2;
    }
    EndDialog(IDOK);
}

int CTKFontDialog::DoModal() {
    int result = CDialog::DoModal();
    // After any other result m_format keeps what it had before.
    if (result == IDOK)
        m_format.SetFromCharFormat(m_cf);
    return result;
}
