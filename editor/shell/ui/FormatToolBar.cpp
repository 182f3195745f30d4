#include "FormatToolBar.h"

#include "ActivePageView.h"

#include "editor/res/BarIds.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/shell/CharacterMapHint.h"
#include "editor/shell/PageViewCommands.h"
#include "editor/text/base/FontList.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/store/Launch.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBar.h"

#include <wx/app.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {
const char* const kSoftwareCentre = "gnome-software";
constexpr int kNameBoxWidth = 132;
constexpr int kDropButtonWidth = 32;

std::vector<std::vector<CString>>& CharacterMapPrograms() {
    static std::vector<std::vector<CString>> programs = {{"gucharmap"}, {"kcharselect"}};
    return programs;
}

BOOL IsOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0)
            return TRUE;
    }
    return FALSE;
}

// Once the character map is closed, the characters the user copied go into the text being edited.
void PasteAfterCharacterMap() {
    IPageViewCommands* page = GetActivePageCommands();
    if (page && page->HasActiveText())
        page->PasteSpecialCharacters();
}
} // namespace

wxBEGIN_EVENT_TABLE(CFormatToolBar, CFrameToolBar)
    ON_COMMAND_RANGE(ID_FORMAT_BULLETS, ID_FORMAT_INCREASE_INDENT, CFormatToolBar::OnFormatCommand)
    ON_COMMAND_RANGE(ID_FORMAT_HEADING_UP, ID_FORMAT_HEADING_DOWN, CFormatToolBar::OnFormatCommand)
    ON_COMMAND(ID_FORMAT_SPECIAL_CHARACTERS, CFormatToolBar::OnSpecialCharacters)
    ON_COMMAND_RANGE(ID_FORMAT_BOLD, ID_FORMAT_UNDERLINE, CFormatToolBar::OnFormatCommand)
    ON_COMMAND_RANGE(ID_FORMAT_ALIGN_LEFT, ID_FORMAT_PARAGRAPH_INDENT, CFormatToolBar::OnFormatCommand)
    ON_COMMAND_RANGE(ID_FORMAT_ALIGN_FULL, ID_FORMAT_HYPERLINK, CFormatToolBar::OnFormatCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FORMAT_BULLETS, ID_FORMAT_INCREASE_INDENT,
                               CFormatToolBar::OnUpdateFormatCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FORMAT_HEADING_UP, ID_FORMAT_HEADING_DOWN,
                               CFormatToolBar::OnUpdateFormatCommand)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_SPECIAL_CHARACTERS, CFormatToolBar::OnUpdateFormatCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FORMAT_BOLD, ID_FORMAT_UNDERLINE, CFormatToolBar::OnUpdateFormatCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FORMAT_ALIGN_LEFT, ID_FORMAT_PARAGRAPH_INDENT,
                               CFormatToolBar::OnUpdateFormatCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FORMAT_ALIGN_FULL, ID_FORMAT_HYPERLINK,
                               CFormatToolBar::OnUpdateFormatCommand)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_FONT_NAME, CFormatToolBar::OnUpdateBoxes)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_FONT_SIZE, CFormatToolBar::OnUpdateBoxes)
wxEND_EVENT_TABLE()

CFormatToolBar::CFormatToolBar() = default;

CFormatToolBar::~CFormatToolBar() = default;

std::vector<CFontFace> CFormatToolBar::GetFontFaces() {
    std::vector<CFontFace> faces;
    for (int i = 0; i < theFontList.GetCount(); ++i) {
        const CFontSpec* spec = theFontList.GetAt(i);
        faces.push_back({spec->GetFaceName(), spec->GetClassColor()});
    }
    return faces;
}

void CFormatToolBar::SetCharacterMapPrograms(std::vector<std::vector<CString>> programs) {
    CharacterMapPrograms() = std::move(programs);
}

int CFormatToolBar::OnCreate() {
    if (!LoadToolBar(IDR_FORMAT_TOOLBAR, true))
        return -1;
    m_font = wxFont(wxFontInfo(8).FaceName("Arial"));
    std::vector<CFontFace> faces = GetFontFaces();

    wxClientDC dc(m_pStrip);
    dc.SetFont(m_font);
    int itemHeight = 0;
    for (const CFontFace& face : faces)
        itemHeight = std::max(itemHeight, dc.GetTextExtent(ToWx(face.name)).y);
    int widthAA = dc.GetTextExtent("AA").x;

    m_pNameCombo = new CFontNameCombo;
    if (!m_pNameCombo->Create(m_pStrip, kNameBoxWidth, m_font, faces, itemHeight))
        return -1;
    // Three characters of text, and the room the desktop's box gives its drop-down button.
    m_pSizeCombo = new CFontSizeCombo;
    if (!m_pSizeCombo->Create(m_pStrip, 3 * widthAA + kDropButtonWidth, m_font))
        return -1;
    m_pNameCombo->SetPartner(m_pSizeCombo);
    m_pSizeCombo->SetPartner(m_pNameCombo);

    m_pStrip->InsertControl(0, m_pNameCombo);
    m_pStrip->InsertSeparator(1);
    m_pStrip->InsertControl(2, m_pSizeCombo);
    m_pStrip->InsertSeparator(3);
    m_pStrip->Realize();
    Layout();
    return 0;
}

bool CFormatToolBar::IsFocusInBoxOrNowhere() const {
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus) {
        // The text editor's web view takes the keyboard through the toolkit, unseen by the window layer:
        // while a text is edited the keyboard is there, not nowhere.
        IPageViewCommands* page = GetActivePageCommands();
        return !page || !page->IsActiveTextEditing();
    }
    return (m_pNameCombo && (focus == m_pNameCombo || m_pNameCombo->IsDescendant(focus))) ||
           (m_pSizeCombo && (focus == m_pSizeCombo || m_pSizeCombo->IsDescendant(focus)));
}

void CFormatToolBar::OnUpdateCmdUI(long flags) {
    IdleRefresh refresh = CFormatIdleCadence::OnIdlePass(IsFocusInBoxOrNowhere());
    if (refresh == IdleRefresh::Nothing)
        return;
    UpdateButtons(flags);
    if (refresh != IdleRefresh::ButtonsAndBoxes || !m_pNameCombo || !m_pSizeCombo)
        return;
    CTextFormatState state(TFS_FACE | TFS_SIZE);
    IPageViewCommands* page = GetActivePageCommands();
    if (page && page->HasActiveText())
        page->GetTextFormat(state);
    m_pNameCombo->UpdateFromFormat(state);
    m_pSizeCombo->UpdateFromFormat(state);
}

void CFormatToolBar::OnUpdateFormatCommand(CCmdUI& ui) {
    const CFormatCommand* command = FindFormatCommand(GetCommandId(ui));
    if (!command)
        return;
    IPageViewCommands* page = GetActivePageCommands();
    CTextFormatState state(command->mask);
    if (page && command->mask)
        page->GetTextFormat(state);
    CFormatUpdate update = GetFormatUpdate(*command, state, page && page->IsActiveTextEditing());
    ui.Enable(update.enabled);
    if (command->action != FormatAction::SpecialCharacters)
        ui.Check(update.checked);
}

void CFormatToolBar::OnUpdateBoxes(CCmdUI& ui) {
    // The boxes follow the text being edited on their own cadence and enable themselves; the strip's
    // update keeps what they say (a command without an answer would be switched off).
    const UINT id = GetCommandId(ui);
    wxWindow* box = id == ID_FORMAT_FONT_NAME ? static_cast<wxWindow*>(m_pNameCombo)
                                              : static_cast<wxWindow*>(m_pSizeCombo);
    ui.Enable(box && box->IsEnabled());
}

void CFormatToolBar::OnFormatCommand(wxCommandEvent& event) {
    const CFormatCommand* command = FindFormatCommand(GetCommandId(event));
    IPageViewCommands* page = GetActivePageCommands();
    if (!command || !page)
        return;
    CTextFormatState current(command->mask);
    page->GetTextFormat(current);
    // What the text shows now decides, not a tick the toolbar refreshed a while ago: a command the text
    // cannot take does nothing.
    if (!GetFormatUpdate(*command, current, FALSE).enabled)
        return;
    int state = 0;
    if (command->action == FormatAction::Toggle) {
        bool fromButton = event.GetEventObject() == m_pStrip;
        // The tick the click gave, as the click reported it: the button's own state may have been
        // refreshed from the text since, when the click waited for the editor.
        int tick = fromButton && event.IsChecked() ? 1 : 0;
        state = GetNewToggleState(*command, tick,
                                  fromButton ? CommandSource::ToolbarButton : CommandSource::KeyOrMenu,
                                  current.GetState(command->mask));
    }
    CTextFormatState change;
    if (MakeFormatChange(*command, state, change))
        page->ApplyTextFormat(change);
}

void CFormatToolBar::OnSpecialCharacters(wxCommandEvent&) {
    IPageViewCommands* page = GetActivePageCommands();
    if (!page || !page->IsActiveTextEditing())
        return;
    pid_t pid = 0;
    bool started = false;
    for (const std::vector<CString>& argv : CharacterMapPrograms()) {
        if (SpawnProgram(argv, &pid)) {
            started = true;
            break;
        }
    }
    if (!started) {
        // The message names the package for this system; OK opens the desktop's software centre on it
        // when there is one.
        BOOL centre = IsOnPath(kSoftwareCentre);
        int answer = GetUserPrompts().MessageBox(GetCharacterMapMessage(ReadOsRelease(), centre),
                                                 LoadStringById(IDS_CHARMAP_CAPTION),
                                                 (centre ? MB_OKCANCEL : MB_OK) | MB_ICONERROR);
        if (centre && answer == IDOK)
            LaunchProgram({kSoftwareCentre, "--search=gucharmap"});
        return;
    }
    // The editor goes on working while the character map is open; the paste follows when it closes.
    std::thread([pid] {
        WaitForProgram(pid, nullptr);
        if (wxTheApp)
            wxTheApp->CallAfter([] { PasteAfterCharacterMap(); });
    }).detach();
}
