#pragma once
// Drags this program starts, through the toolkit's drag and drop: the source's blocks are offered under the
// same targets as on the clipboard, so other programs take a picture or text. The toolkit hands a drop
// target one format per drop; a drop target of this program reads the whole source of a drag of its own
// while that drag runs.

#include "platform/core/OleData.h"

class CWxDragSource : public IDragSource {
public:
    // Starts from the window under the pointer; it must be called while a mouse button press is handled.
    DWORD DoDragDrop(const COleDataSource& source, BOOL allowMove) override;

    // The source of the drag this program is running now, or null.
    static const COleDataSource* GetRunningDrag();
    // Installs one drag source for the program's run (the application calls it at start-up).
    static void Install();
};
