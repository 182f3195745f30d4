#pragma once
// The page view's selection as the compression dialog sees it: the selected pictures that can be
// resampled, their JPEG levels, and one undo step that sets a new level on each of them.

#include "editor/shell/ui/dialogs/CompressionDialog.h"

#include <memory>
#include <vector>

class CGraphicObject;
class CTolvekViewBase;
class CUndoGroup;

class CSelectionCompressionTarget : public IGraphicCompressionTarget {
public:
    explicit CSelectionCompressionTarget(CTolvekViewBase& view);
    ~CSelectionCompressionTarget() override;

    BOOL HasSelection() override;
    int GetResamplablePictureCount() override;
    int GetPictureCompression(int index) override;
    void BeginUndoGroup(const CString& title) override;
    void AddSetCompressionAction(int index, const CString& title, int level) override;
    void CommitUndoGroup() override;
    void DiscardUndoGroup() override;

private:
    std::vector<CGraphicObject*> Pictures();

    CTolvekViewBase& m_view;
    std::unique_ptr<CUndoGroup> m_pGroup;
};
