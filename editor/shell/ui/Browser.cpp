/*
 * Supplies the default behaviour of gallery pages and a simple page that draws its description.
 * CreateBrowserPage picks the hook's maker or the simple page. A page object starts without a
 * window: CreatePageWindow makes it hidden when first needed, and the simple page does this when
 * its tab is shown. Code that touches the window therefore checks GetHandle() first.
 */
#include "Browser.h"
#include "ShellHooks.h"

#include "editor/shell/DockedBarGeometry.h"
#include "editor/shell/ProgramIni.h"
#include "platform/ui/Menu.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

namespace {
// The page a tab holds until the galleries supply their own: its description on the bar's face.
class CEmptyBrowser : public CBrowser {
public:
    CEmptyBrowser(const CBrowserTabInfo& info, wxWindow* parent) : CBrowser(info, parent) {}

    BOOL ShowTabContents() override {
        // The base version only returns TRUE, so this page has to make and show its window itself.
        if (!CreatePageWindow())
            return FALSE;
        Show();
        Refresh();
        return TRUE;
    }
    BOOL HideTabContents() override {
        // The tab can be left before the page was ever shown, when there is no window to hide.
        if (GetHandle())
            Hide();
        return TRUE;
    }
    void GetTabSizes(DWORD side, CSize& minSize, CSize& defaultSize) override {
        // At a vertical side the page is narrow and tall, elsewhere wide and low.
        if (IsVerticalDockSide(side)) {
            minSize = CSize(120, 100);
            defaultSize = CSize(180, 300);
        } else {
            minSize = CSize(240, 70);
            defaultSize = CSize(420, 110);
        }
    }
    void LayoutContents() override {
        if (GetHandle())
            Refresh();
    }

protected:
    void OnCreatePageWindow() override {
        // wxAutoBufferedPaintDC requires this style; OnPaint then has to fill the whole background
        // itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CEmptyBrowser::OnPaint, this);
        // Wrapping and centring depend on the full size, so a resize repaints everything and not
        // just the newly exposed strip.
        Bind(wxEVT_SIZE, [this](wxSizeEvent&) { Refresh(); });
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        wxSize size = GetClientSize();
        // The bar's own face: the galleries' colours belong to the galleries' pages.
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, size.x, size.y);
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        // The description, wrapped to the page's width.
        wxString text = ToWx(GetDescription());
        int margin = 8;
        // A client width of 180 leaves 164 for text; the floor of 20 keeps the width positive on a
        // tiny page.
        int width = std::max(size.x - 2 * margin, 20);
        wxArrayString lines;
        wxString line;
        for (const wxString& word : wxSplit(text, ' ')) {
            wxString candidate = line.empty() ? word : line + " " + word;
            // Greedy wrapping: a word that would overflow starts a new line. A single word wider
            // than the page is accepted on an empty line, so no blank line comes before it.
            if (!line.empty() && dc.GetTextExtent(candidate).x > width) {
                lines.Add(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        if (!line.empty())
            lines.Add(line);
        int lineHeight = dc.GetCharHeight();
        // Centres the block: height 110 with two lines of 16 gives (110 - 32) / 2 = 39. Text
        // taller than the page starts at the margin instead of above the top edge.
        int y = std::max(margin, (size.y - lineHeight * static_cast<int>(lines.size())) / 2);
        for (const wxString& l : lines) {
            dc.DrawText(l, std::max(margin, (size.x - dc.GetTextExtent(l).x) / 2), y);
            y += lineHeight;
        }
    }
};

CBrowser* MakeEmptyPage(const CBrowserTabInfo& info, wxWindow* parent) {
    return new CEmptyBrowser(info, parent);
}
} // namespace

// Leaves both sizes as the caller set them, so the caller must fill them in beforehand.
void CBrowserTab::GetTabSizes(DWORD, CSize&, CSize&) {}

void CBrowserTab::LayoutContents() {}

void CBrowser::OnCreatePageWindow() {}

CBrowser::CBrowser(const CBrowserTabInfo& info, wxWindow* parent) : CBrowserTab(info), m_pParentWnd(parent) {}

CBrowser::~CBrowser() = default;

// Safe to repeat: an existing window is kept and OnCreatePageWindow runs only once for it.
BOOL CBrowser::CreatePageWindow() {
    if (GetHandle())
        return TRUE;
    if (!m_pParentWnd)
        return FALSE;
    if (!wxPanel::Create(m_pParentWnd, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL))
        return FALSE;
    // Hidden before the hook runs, so the page stays invisible until its tab is shown.
    Hide();
    OnCreatePageWindow();
    return TRUE;
}

void CBrowser::UpdateWindowUI(long) {}

BOOL CBrowser::SetOrientation(DWORD side) {
    m_dwOrientation = side;
    return TRUE;
}

BOOL CBrowser::HideTabContents() {
    return TRUE;
}

BOOL CBrowser::ShowTabContents() {
    return TRUE;
}

BOOL CBrowser::InitializeContents() {
    return TRUE;
}

BOOL CBrowser::TerminateContents() {
    return TRUE;
}

void CBrowser::SetCurrent(BOOL) {}

ILinksGallery* CBrowser::GetLinkList() {
    return nullptr;
}

BOOL CBrowser::GetStatusTextAt(wxWindow*, int, int, CString&) {
    return FALSE;
}

void CBrowser::RelayoutContents() {}

COLORREF CBrowser::GetBackColor(BOOL active) {
    return GetDialogColor(active);
}

BOOL CBrowser::AddPageTemplate(const char*, const char*, const char*) {
    return FALSE;
}

CBrowser* CreateBrowserPage(const CBrowserTabInfo& info, wxWindow* parent) {
    try {
        const auto& create = GetShellHooks().createBrowserPage;
        // An empty hook selects the simple page. Only a lack of memory becomes null; other
        // exceptions reach the caller.
        return create ? create(info, parent) : MakeEmptyPage(info, parent);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
