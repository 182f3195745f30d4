/*
 * Builds the main window's toolbars, each a control bar around one button strip. CreateEx must
 * come first, since LoadToolBar and the layout work on the strip it makes. Idle updates start at
 * the strip, pass to the bar's virtual OnUpdateCmdUI, and return through UpdateButtons to the
 * strip's ordinary update, so a derived bar can skip a pass. CreateFrameToolBars runs these steps
 * for the three bars and then puts the format bar on the frame's command route.
 */
#include "FrameToolBar.h"
#include "platform/core/Utf8.h"

#include "FormatToolBar.h"
#include "LayoutToolBar.h"
#include "MainFrame.h"

#include "editor/res/BarIds.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/ui/DockContext.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StandardIds.h"
#include "platform/ui/ToolBar.h"

#include <wx/bmpbndl.h>
#include <wx/sizer.h>

#include <vector>

namespace {
constexpr int kTipLength = 79;

// The strip hands its idle update to its bar, which may hold it back.
class CToolBarStrip : public CToolBar {
public:
    explicit CToolBarStrip(CFrameToolBar* owner) : m_pOwner(owner) {}
    // The owner is called without a check, so the strip must not outlive its bar.
    void UpdateWindowUI(long flags) override { m_pOwner->OnUpdateCmdUI(flags); }
    // The way back for the owner: calling UpdateWindowUI from there would enter OnUpdateCmdUI
    // again and never end.
    void BaseUpdate(long flags) { CToolBar::UpdateWindowUI(flags); }

private:
    CFrameToolBar* m_pOwner;
};
} // namespace

wxBEGIN_EVENT_TABLE(CFrameToolBar, CControlBar)
    EVT_TOOL_ENTER(wxID_ANY, CFrameToolBar::OnToolEnter)
wxEND_EVENT_TABLE()

CFrameToolBar::CFrameToolBar() = default;

CFrameToolBar::~CFrameToolBar() = default;

BOOL CFrameToolBar::CreateEx(CFrameWnd* frame, DWORD style, UINT id) {
    if (!CreateBar(frame, style, id))
        return FALSE;
    auto* strip = new CToolBarStrip(this);
    // m_pStrip is set only after this succeeds. A failed strip is deleted here and the member
    // stays null, which the other methods test for.
    if (!strip->CreateEx(this, static_cast<UINT>(wxID_ANY))) {
        delete strip;
        return FALSE;
    }
    m_pStrip = strip;
    // The strip's own update request is no command: nothing on the route may switch the strip off.
    strip->Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {}, strip->GetId());
    LayOutStrip(false);
    return TRUE;
}

void CFrameToolBar::LayOutStrip(bool across) {
    // Both direction flags are cleared first, so that exactly one is set afterwards.
    long style = m_pStrip->GetWindowStyleFlag() & ~static_cast<long>(wxTB_HORIZONTAL | wxTB_VERTICAL);
    m_pStrip->SetWindowStyleFlag(style | (across ? wxTB_VERTICAL : wxTB_HORIZONTAL));
    m_pStrip->Realize();
    m_pStrip->InvalidateBestSize();
    // This deletes the old sizer but not the strip. It has to happen before the strip is added
    // below, because wxWidgets does not accept a window that still belongs to another sizer.
    SetSizer(nullptr);
    auto* sizer = new wxBoxSizer(across ? wxVERTICAL : wxHORIZONTAL);
    // Keeps the gripper's room free at the start of the bar: on the left when the buttons run
    // sideways, at the top when they run downwards.
    sizer->AddSpacer(CDockContext::GRIPPER_SIZE);
    sizer->Add(m_pStrip, 1, wxEXPAND);
    SetSizer(sizer);
    InvalidateBestSize();
    Layout();
}

void CFrameToolBar::OnBarStyleChange(DWORD oldStyle, DWORD newStyle) {
    const DWORD across = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
    // Only a change of direction needs a new layout. Top to left turns the strip; top to bottom or
    // left to right leaves it as it is.
    if (m_pStrip && ((oldStyle & across) != 0) != ((newStyle & across) != 0))
        LayOutStrip((newStyle & across) != 0);
}

BOOL CFrameToolBar::LoadToolBar(UINT resourceId, bool checkButtons) {
    const CToolBarDef* def = Resources::FindToolBar(resourceId);
    if (!m_pStrip || !def)
        return FALSE;
    wxSize size(def->m_buttonWidth, def->m_buttonHeight);
    // All pictures are loaded before the first tool is added, so a missing or unreadable one
    // returns FALSE with the strip's tools untouched.
    std::vector<wxBitmapBundle> pictures;
    for (UINT command : def->m_buttons) {
        if (command == 0)
            continue;
        const std::string* svg = Resources::FindToolIcon(command);
        if (!svg)
            return FALSE;
        pictures.push_back(wxBitmapBundle::FromSVG(svg->c_str(), size));
        if (!pictures.back().IsOk())
            return FALSE;
    }
    m_pStrip->SetToolBitmapSize(size);
    // Counts pictures, not buttons, because a separator (command 0) has none: for the buttons A,
    // 0, B the list holds two pictures and B takes pictures[1].
    size_t next = 0;
    for (UINT command : def->m_buttons) {
        if (command == 0) {
            m_pStrip->AddSeparator();
            continue;
        }
        m_pStrip->AddTool(CommandToWxId(command), wxEmptyString, pictures[next++], wxNullBitmap,
                          checkButtons ? wxITEM_CHECK : wxITEM_NORMAL, ToWx(GetToolTipText(command)),
                          ToWx(GetCommandPrompt(command)));
    }
    m_pStrip->Realize();
    Layout();
    return TRUE;
}

CString CFrameToolBar::GetToolTipText(UINT id) {
    CString tip = GetCommandTip(id);
    return tip.Left(static_cast<int>(Utf8CutLength(tip.str(), kTipLength)));
}

void CFrameToolBar::UpdateWindowUI(long) {
    // The bar shows and hides through the View menu; its buttons update with the strip.
}

void CFrameToolBar::OnUpdateCmdUI(long flags) {
    UpdateButtons(flags);
}

void CFrameToolBar::UpdateButtons(long flags) {
    // The cast holds because CreateEx stores a CToolBarStrip here; a derived bar must not put
    // another kind of toolbar in m_pStrip.
    if (m_pStrip)
        static_cast<CToolBarStrip*>(m_pStrip)->BaseUpdate(flags);
}

void CFrameToolBar::OnToolEnter(wxCommandEvent& event) {
    // The pointer over a button puts the command's prompt into the status bar; leaving puts back the
    // idle message.
    if (CFrameWnd* frame = GetDockingFrame()) {
        int id = event.GetSelection();
        // wxWidgets sends -1 as the selection when the pointer leaves the tools.
        if (id == wxID_ANY || id < 0)
            frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
        else
            frame->SetMessageText(GetCommandPrompt(WxIdToCommand(id)));
    }
}

BOOL CreateFrameToolBars(CMainFrame& frame, CControlBar*& mainBar, CControlBar*& formatBar,
                         CControlBar*& layoutBar) {
    const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLOAT_MULTI;
    auto* main = new CFrameToolBar;
    // Each output is set before its bar is created. After FALSE the caller can therefore hold a
    // partly built bar, while the outputs for later bars have not been written.
    mainBar = main;
    if (!main->CreateEx(&frame, style, AFX_IDW_TOOLBAR) || !main->LoadToolBar(IDR_MAIN_TOOLBAR))
        return FALSE;
    auto* format = new CFormatToolBar;
    formatBar = format;
    // OnCreate reports failure as -1, unlike the BOOL calls beside it, so it is compared rather
    // than negated.
    if (!format->CreateEx(&frame, style, IDW_SECOND_TOOLBAR) || format->OnCreate() == -1)
        return FALSE;
    auto* layout = new CLayoutToolBar;
    layoutBar = layout;
    if (!layout->CreateEx(&frame, style, IDW_LAYOUT_TOOLBAR) || layout->OnCreate() == -1)
        return FALSE;

    const UINT titles[] = {IDS_MAIN_TOOLBAR_TITLE, IDS_FORMAT_TOOLBAR_TITLE, IDS_LAYOUT_TOOLBAR_TITLE};
    // Must stay in the same order as titles, since one index picks both the bar and its name.
    CFrameToolBar* bars[] = {main, format, layout};
    for (int i = 0; i < 3; ++i) {
        bars[i]->SetBarStyle(bars[i]->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
        bars[i]->EnableDocking(CBRS_ALIGN_ANY);
        bars[i]->SetName(ToWx(LoadStringById(titles[i])));
    }
    // Reached only when all three bars are complete, so a failed start leaves no hook set.
    frame.SetCommandHook(format);
    return TRUE;
}
