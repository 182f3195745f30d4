/*
 * Shows one tip at a time from a text file and remembers in the profile where to go on next time.
 * The constructor restores the position and reads the first tip, OnNextTip reads the following
 * ones, and the destructor stores where reading stopped, however the dialog was closed. The tip is
 * not a control: OnPaint wraps and draws it in the area that OnInitDialog measures. The startup
 * choice, in contrast, is written only by OnOK.
 */
#include "editor/shell/ui/dialogs/TipDialog.h"

#include "editor/res/DialogIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/AppProfile.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/store/Folders.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Menu.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/statbox.h>

wxBEGIN_EVENT_TABLE(CTipDialog, CDialog)
    EVT_BUTTON(IDC_TIP_NEXT, CTipDialog::OnNextTip)
    EVT_CHECKBOX(IDC_TIP_STARTUP, CTipDialog::OnStartup)
    EVT_PAINT(CTipDialog::OnPaint)
wxEND_EVENT_TABLE()

namespace {
const char* const kSection = "Tip";
const char* const kStartup = "StartUp";
const char* const kFilePos = "FilePos";
const char* const kTimeStamp = "TimeStamp";

// Lines that fit the width, breaking between words (a word longer than the width breaks where it must).
std::vector<wxString> WrapText(wxDC& dc, const wxString& text, int width) {
    std::vector<wxString> lines;
    wxString paragraph;
    // Fills lines word by word and always adds the last one, so an empty paragraph becomes a blank
    // line. If ten characters fit, "show the tip" gives "show the" and "tip".
    auto flush = [&](const wxString& part) {
        wxString line;
        size_t i = 0;
        while (i < part.length()) {
            size_t next = part.find(' ', i);
            wxString word = part.substr(i, next == wxString::npos ? wxString::npos : next - i);
            wxString candidate = line.empty() ? word : line + " " + word;
            if (dc.GetTextExtent(candidate).x <= width || line.empty()) {
                if (!line.empty() || dc.GetTextExtent(word).x <= width) {
                    line = candidate;
                } else {
                    // One word wider than the box.
                    for (wxUniChar ch : word) {
                        // A line takes at least one character whatever the width, so a very narrow
                        // box still uses up the word.
                        if (!line.empty() && dc.GetTextExtent(line + ch).x > width) {
                            lines.push_back(line);
                            line.clear();
                        }
                        line += ch;
                    }
                }
            } else {
                lines.push_back(line);
                line = word;
            }
            if (next == wxString::npos)
                break;
            i = next + 1;
        }
        lines.push_back(line);
    };
    for (wxUniChar ch : text) {
        if (ch == '\n') {
            flush(paragraph);
            paragraph.clear();
        } else if (ch != '\r') {
            paragraph += ch;
        }
    }
    flush(paragraph);
    return lines;
}
} // namespace

CString CTipDialog::GetTipsFilePath() {
    CString folder = GetProgramFolder();
    // The test for an empty folder comes first because the index of its last character would be
    // -1.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/')
        folder += '/';
    return folder + "tips.txt";
}

CTipDialog::CTipDialog(wxWindow* parent) : CDialog(IDD_TIP, parent) {
    CAppProfile& profile = GetAppProfile();
    // The profile holds the opposite of the choice, so a missing entry, read as 0, means that tips
    // are shown at startup.
    m_bStartup = !profile.GetProfileInt(kSection, kStartup, 0);
    // Stored as a signed number; one that is negative cannot be gone to.
    long position = static_cast<int>(profile.GetProfileInt(kSection, kFilePos, 0));
    // The file stays closed after this, which makes OnInitDialog disable the Next button and the
    // destructor leave the stored position alone.
    if (!m_file.Open(GetTipsFilePath())) {
        m_strTip = LoadStringById(IDS_TIP_NO_FILE);
        return;
    }
    // A different file (another modification time) starts again at its first tip.
    CString stamp = m_file.GetTimeStamp();
    if (stamp != profile.GetProfileString(kSection, kTimeStamp, "")) {
        position = 0;
        profile.WriteProfileString(kSection, kTimeStamp, stamp);
    }
    if (!m_file.Seek(position)) {
        AfxMessageBox(IDS_TIP_TROUBLE);
        return;
    }
    GetNextTipString(m_strTip);
}

CTipDialog::~CTipDialog() {
    if (m_file.IsOpen()) {
        // The position has to be read before the file is closed.
        GetAppProfile().WriteProfileInt(kSection, kFilePos, static_cast<int>(m_file.Tell()));
        m_file.Close();
    }
}

void CTipDialog::GetNextTipString(CString& next) {
    if (m_file.ReadNextTip(next) == CTipFile::SeekFailed)
        AfxMessageBox(IDS_TIP_TROUBLE);
}

CString CTipDialog::GetShownTip() const {
    // The line end is cut from a copy, since WrapText would turn it into an extra blank line.
    CString tip = m_strTip;
    return tip.TrimRight("\r\n");
}

void CTipDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_TIP_STARTUP, m_bShowAtStartup);
}

BOOL CTipDialog::OnInitDialog() {
    // This comes before the base call so that the check box is filled from it.
    m_bShowAtStartup = m_bStartup;
    if (auto* box = wxDynamicCast(GetDlgItem(IDC_TIP_TEXT), wxStaticBox)) {
        // The group box's client rectangle, in dialog coordinates, from (20, 20).
        wxSize size = box->GetSize();
        // Both corners belong to the rectangle, so a box of 300 x 200 gives a text area of 280 x
        // 180. Without the box the area is not set here.
        m_rectText = wxRect(wxPoint(20, 20), wxPoint(size.x - 1, size.y - 1));
    }
    CDialog::OnInitDialog();
    if (!m_file.IsOpen()) {
        if (wxWindow* next = GetDlgItem(IDC_TIP_NEXT))
            next->Enable(false);
    }
    return TRUE;
}

void CTipDialog::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    OnPaintTip(dc);
}

void CTipDialog::OnPaintTip(wxDC& dc) {
    if (m_rectText.IsEmpty())
        return;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    wxDCClipper clip(dc, m_rectText);
    int lineHeight = dc.GetCharHeight();
    int y = m_rectText.y;
    for (const wxString& line : WrapText(dc, ToWx(GetShownTip()), m_rectText.width)) {
        // A line that starts above the bottom edge is still drawn, and the clipper cuts off what
        // sticks out.
        if (y >= m_rectText.GetBottom())
            break;
        dc.DrawText(line, m_rectText.x, y);
        y += lineHeight;
    }
}

void CTipDialog::OnNextTip(wxCommandEvent&) {
    GetNextTipString(m_strTip);
    // The background must be erased because the text is drawn transparently and would otherwise
    // lie over the old tip.
    RefreshRect(m_rectText, true);
}

void CTipDialog::OnStartup(wxCommandEvent&) {
    // m_bStartup is the value OnOK stores; UpdateData only brings m_bShowAtStartup into line with
    // the check box.
    m_bStartup = !m_bStartup;
    UpdateData(TRUE);
}

void CTipDialog::OnOK() {
    CDialog::OnOK();
    // Inverted again, to match how the constructor reads it.
    GetAppProfile().WriteProfileInt(kSection, kStartup, !m_bStartup);
}
