#pragma once
// The JPEG compression level of the selected pictures, Q1 (index 0) to Q9 (index 8). It starts at the
// level of the first selected picture that can be resampled; OK changes all of them as one undo step.

#include "platform/core/UserPrompts.h" // IDOK, IDCANCEL
#include "platform/ui/Dialog.h"

// The active page view's selection as the dialog needs it.
class IGraphicCompressionTarget {
public:
    virtual ~IGraphicCompressionTarget() = default;
    virtual BOOL HasSelection() = 0;
    // The selected objects that are pictures which can be resampled, in selection order.
    virtual int GetResamplablePictureCount() = 0;
    virtual int GetPictureCompression(int index) = 0;
    // One undo step: a group with a title, set-compression actions added to it, then either added to the
    // page's history and performed, or discarded.
    virtual void BeginUndoGroup(const CString& title) = 0;
    virtual void AddSetCompressionAction(int index, const CString& title, int level) = 0;
    virtual void CommitUndoGroup() = 0;
    virtual void DiscardUndoGroup() = 0;
};

class CCompressionDialog : public CDialog {
public:
    // Without a target (no page view is active) OK only closes.
    explicit CCompressionDialog(IGraphicCompressionTarget* target, wxWindow* parent = nullptr);

    static const char* const* GetLevelNames();
    static constexpr int LEVEL_COUNT = 9;

    int m_nLevel = 6;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    IGraphicCompressionTarget* m_pTarget;
};
