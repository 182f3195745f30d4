// The in-place editor's formatting: format changes applied through the editing layer as undo steps of
// the page, and the format of the selection read back for the format toolbar and the font dialog.

#include "editor/text/TextObject.h"
#include "editor/text/ui/TextControl.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/shell/ui/dialogs/BulletStyleDialog.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <memory>

namespace {

// The toolbar reads the format once for each of its commands on an idle pass: one reading serves them
// all for this long.
constexpr long long kFormatReuseMs = 40;

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

BulletChoice RunBulletDialog() {
    CBulletStyleDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    if (dialog.DoModal() != IDOK)
        return BulletChoice::Cancelled;
    if (dialog.m_bRemove)
        return BulletChoice::Remove;
    if (dialog.m_strStyle == "circle")
        return BulletChoice::Circle;
    if (dialog.m_strStyle == "square")
        return BulletChoice::Square;
    return BulletChoice::Disc;
}

std::function<BulletChoice()>& BulletChooser() {
    static std::function<BulletChoice()> chooser = RunBulletDialog;
    return chooser;
}

} // namespace

void CTextControl::SetBulletChooser(std::function<BulletChoice()> chooser) {
    BulletChooser() = chooser ? std::move(chooser) : std::function<BulletChoice()>(RunBulletDialog);
}

UINT CTextControl::ApplyFormat(const CTextFormatState& change, CUndoGroup* group) {
    BulletChoice bullets = BulletChoice::None;
    if (WantsBullets(change)) {
        // Asked before the text changes: Cancel leaves the lists alone, the rest still applies.
        bullets = BulletChooser()();
        if (bullets == BulletChoice::Cancelled)
            bullets = BulletChoice::None;
    }
    const BOOL backwards = wxGetKeyState(WXK_CONTROL);
    const BOOL active = IsActive();
    CTextWebView* view = active ? GetLiveView(nullptr) : GetRenderer();
    if (!view)
        return 0;
    const CString script = MakeFormatChangeScript(change, backwards, bullets, !active);
    if (script == "{}")
        return 0;

    CTextChangeAction::State before{m_pOwner->GetHTML(), m_pOwner->GetRect()};
    CString answer;
    if (active) {
        // The typing before the change is a step of its own.
        RecordStep(FALSE);
        before = m_recorded;
        if (!view->Call("VantrelText.applyFormat(" + script + ")", &answer))
            return 0;
        CString units;
        view->Call("VantrelText.takeUnits()", &units);
    } else {
        const CRect rect = m_pOwner->GetRect();
        view->Place(nullptr, CRect(0, 0, rect.Width(), std::max<LONG>(rect.Height(), 1)));
        if (!view->Load(m_pOwner->GetHTML()) ||
            !view->Call("VantrelText.applyFormat(" + script + ")", &answer))
            return 0;
    }
    m_strFormat.Empty();
    const UINT id = GetFormatAnswer(answer);
    if (!id)
        return 0;

    if (active) {
        Sync();
        view->Focus();
    } else {
        const CString html = view->GetHTML();
        if (html.IsEmpty())
            return 0;
        m_pOwner->Invalidate();
        m_pOwner->LoadStoredHTML(html);
    }
    m_pOwner->SetChanged(TRUE);
    CTextChangeAction::State after{m_pOwner->GetHTML(), m_pOwner->GetRect()};
    if (after.html == before.html && after.rect == before.rect)
        return id;
    auto step = std::make_unique<CTextChangeAction>(GetFormatStepText(id), m_pOwner, before, after);
    CTolvekDoc* page = m_pOwner->GetDocument();
    if (group) {
        group->Add(step.release(), FALSE);
    } else if (CUndoHistory* history = GetPageHistory(page)) {
        history->AddAndExecute(step.get(), FALSE);
        step.release();
    } else if (page) {
        page->SetModifiedFlag();
    }
    if (active)
        m_recorded = after;
    if (page)
        m_pOwner->Invalidate();
    return id;
}

void CTextControl::GetFormat(CTextFormatState& state) {
    CTextWebView* live = IsActive() ? GetLiveView(nullptr) : nullptr;
    if (!live)
        return;
    const long long now = NowMs();
    if (m_strFormat.IsEmpty() || now - m_nFormatTime > kFormatReuseMs || now < m_nFormatTime) {
        CString answer;
        // A call refused while another waits leaves the record as it was.
        if (!live->Call("VantrelText.readFormat()", &answer))
            return;
        m_strFormat = answer;
        m_nFormatTime = now;
    }
    ReadFormatAnswer(m_strFormat, state);
}
