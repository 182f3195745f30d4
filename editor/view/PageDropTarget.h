#pragma once
// The page view as a drop target: while something is dragged over the page it shows where a dragged
// object would land (a dotted frame of its size following the pointer) or which object would take the
// dragged item (a dotted frame around it), and answers the drag with a drop effect; on the drop it
// hands what was dropped to the part of the editor that makes it: page objects, gallery items,
// effects, textures, links, page templates, pictures and text of other programs, and files.

#include "editor/view/DropRecord.h"

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <string>
#include <vector>

class CTolvekObj;
class CTolvekViewBase;
class IDropData;

// Drop effects and the key-state bits read from a drag.
enum : DWORD { DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2 };
enum : DWORD { DRAGKEY_CONTROL = 8, DRAGKEY_ALT = 32 };

class CPageDropTarget {
public:
    explicit CPageDropTarget(CTolvekViewBase& view) : m_view(view) {}

    // Points are client points of the view.
    DWORD OnDragEnter(IDropData& data, DWORD keyState, CPoint point);
    DWORD OnDragOver(IDropData& data, DWORD keyState, CPoint point);
    void OnDragLeave();
    // TRUE when the drop was taken. A drop that changed nothing leaves the page unmodified.
    BOOL OnDrop(IDropData& data, DWORD effect, CPoint point);
    // Files dropped from another program, by their paths, at a client point; with Ctrl held every file
    // becomes a download link. TRUE when any file was placed.
    BOOL OnDropFiles(const std::vector<CString>& paths, CPoint point, BOOL ctrlHeld);

    // The effect an object or the empty page gives a drag of the header kind (no keys held).
    static DWORD EffectFor(const CDropHeader& header, CTolvekObj* objectUnder, BOOL acceptsData);

    // Drag state, for the window and the tests. The feedback rectangle is in page coordinates.
    BOOL IsEditingSuspended() const { return m_bEditingSuspended; }
    const CRect& GetFeedbackRect() const { return m_rectDrop; }
    DWORD GetLastEffect() const { return m_dwLastEffect; }
    CTolvekObj* GetDropTargetObject() const { return m_pDropTarget; }

private:
    // Records the record's files, objects or links at the page point: TRUE when the page changed.
    BOOL Dispatch(IDropData& data, const CDropRecord& record, CPoint point);
    BOOL DropObjects(const CDropRecord& record, CPoint point);
    BOOL DropBackgroundTexture(const CDropRecord& record, CPoint point);
    BOOL DropButtonPicture(const CDropRecord& record, CPoint point, BOOL rollover, BOOL& handled);
    BOOL DropOneFile(const CString& path, int index, CPoint point, BOOL ctrlHeld);
    // After a drop that changed the page: its size, its modified mark, its views.
    void FinishDrop();
    void ShowFrame(const CRect& pageRect);
    void HideFrame();

    CTolvekViewBase& m_view;
    BOOL m_bEditingSuspended = FALSE;
    CTolvekObj* m_pSuspendedText = nullptr;
    CRect m_rectDrop;
    DWORD m_dwLastEffect = DROPEFFECT_NONE;
    CTolvekObj* m_pDropTarget = nullptr;
    // An answer was given since the drag entered; the keys of the last move (the drop reads Alt and Ctrl).
    BOOL m_bAnswered = FALSE;
    DWORD m_dwKeys = 0;
};

// The files of a "text/uri-list" (local file addresses, decoded); what names no local file (remote
// addresses, malformed lines) goes to `refused`. Comment lines are skipped.
std::vector<CString> ParseUriList(const std::string& text, std::vector<CString>* refused = nullptr);
