#pragma once
// Objects that undo actions let go of (page objects, sounds, links, anchors) are not deleted by the
// actions: they are registered here and deleted by the sweep that ends each batch of deletions, once
// neither the page nor any action that is left still uses them.

#include "platform/core/Object.h"
#include "platform/core/Types.h"

class CTolvekDoc;
class CUndoAction;
class CUndoHistory;

enum ReleasedObjectKind : int {
    releasedPageObject = 0,
    releasedSound = 1,
    releasedLink = 2,
    releasedAnchor = 3,
};

// Ignores null; an object that is already registered keeps its first kind.
void RegisterReleasedObject(CObject* object, int kind);
// Starts a batch of deletions; the matching sweep ends it.
void BeginObjectRelease();
// Ends a batch. Only the outermost batch sweeps: it deletes every registered object that neither the
// history nor the extra action uses and that the page no longer holds, then forgets every entry.
void SweepReleasedObjects(CTolvekDoc* page, CUndoHistory* history, CUndoAction* extra);
// The number of registered objects (0 between batches).
int GetReleasedObjectCount();
