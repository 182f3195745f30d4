/*
 * Gives a dialog indexed access to the selected pictures that can be resampled, and collects their
 * level changes in one undo group. The queries rebuild the picture list from the live selection,
 * so an index means the same picture only while the selection stays unchanged. The calls run
 * begin, add, then commit or discard.
 */
#include "editor/view/ui/SelectionCompressionTarget.h"

#include "editor/model/page/GraphicObject.h"
#include "editor/view/ObjectValueActions.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoGroup.h"
#include "editor/view/UndoHistory.h"

CSelectionCompressionTarget::CSelectionCompressionTarget(CTolvekViewBase& view) : m_view(view) {}

// A group still open here was not committed, so its changes are taken back.
CSelectionCompressionTarget::~CSelectionCompressionTarget() {
    DiscardUndoGroup();
}

std::vector<CGraphicObject*> CSelectionCompressionTarget::Pictures() {
    std::vector<CGraphicObject*> pictures;
    CObList& selection = m_view.GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        auto* picture = dynamic_cast<CGraphicObject*>(selection.GetNext(pos));
        if (picture && picture->CanResample())
            pictures.push_back(picture);
    }
    return pictures;
}

BOOL CSelectionCompressionTarget::HasSelection() {
    return !m_view.GetSelection().IsEmpty();
}

int CSelectionCompressionTarget::GetResamplablePictureCount() {
    return static_cast<int>(Pictures().size());
}

int CSelectionCompressionTarget::GetPictureCompression(int index) {
    const std::vector<CGraphicObject*> pictures = Pictures();
    // An index outside the list answers 0.
    return index >= 0 && index < static_cast<int>(pictures.size())
               ? pictures[static_cast<size_t>(index)]->GetCompression()
               : 0;
}

void CSelectionCompressionTarget::BeginUndoGroup(const CString& title) {
    // A group left open by an earlier begin is undone first, so two groups do not overlap.
    DiscardUndoGroup();
    m_pGroup = std::make_unique<CUndoGroup>(m_view.GetPageDocument(), title);
}

void CSelectionCompressionTarget::AddSetCompressionAction(int index, const CString& title, int level) {
    const std::vector<CGraphicObject*> pictures = Pictures();
    if (!m_pGroup || index < 0 || index >= static_cast<int>(pictures.size()))
        return;
    try {
        m_pGroup->Add(new CSetCompressionAction(pictures[static_cast<size_t>(index)], title, level), TRUE);
    } catch (const std::exception& e) {
        // A failed action is reported and the group stays open with the members it already has.
        ReportUndoFailure(e);
    }
}

void CSelectionCompressionTarget::CommitUndoGroup() {
    // Releasing the group leaves m_pGroup null, so the discard in the destructor then has nothing
    // to undo.
    if (m_pGroup)
        AddGroupToHistory(m_view.GetPageDocument(), m_pGroup.release());
}

void CSelectionCompressionTarget::DiscardUndoGroup() {
    if (!m_pGroup)
        return;
    // The members were done as they were added: take them back before letting them go.
    try {
        m_pGroup->Undo(m_view.GetPageDocument());
    } catch (const std::exception& e) {
        ReportUndoFailure(e);
    }
    // This runs after a failed undo too, so the group is given up either way.
    DiscardAction(m_view.GetPageDocument(), m_pGroup.release());
}
