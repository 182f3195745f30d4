#include "editor/view/ReleasedObjects.h"

#include "editor/model/page/HyperLink.h"
#include "editor/model/page/SoundObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/view/UndoAction.h"
#include "editor/view/UndoHistory.h"

#include <unordered_map>
#include <vector>

namespace {
std::unordered_map<CObject*, int>& Registry() {
    static std::unordered_map<CObject*, int> registry(17);
    return registry;
}
int g_nesting = 0;

BOOL IsOnPage(const CTolvekDoc* page, const CObject* object) {
    return page && page->GetObjectList().Find(const_cast<CObject*>(object)) != nullptr;
}

// TRUE when a page object that waits in the registry still holds the sound, link or anchor.
template <class Getter> BOOL HeldByReleasedObject(const CObject* member, Getter get) {
    for (const auto& [object, kind] : Registry())
        if (kind == releasedPageObject && get(static_cast<CTolvekObj*>(object)) == member)
            return TRUE;
    return FALSE;
}

BOOL IsNoLongerUsed(CTolvekDoc* page, CObject* object, int kind) {
    switch (kind) {
    case releasedPageObject:
        // Without a page nothing can tell whether the object is still shown; it is kept.
        return page && !IsOnPage(page, object);
    case releasedSound: {
        auto* sound = static_cast<CSoundObject*>(object);
        return page && !page->IsSoundInUse(sound) &&
               !HeldByReleasedObject(sound, [](CTolvekObj* o) { return o->GetSound(); });
    }
    case releasedLink: {
        auto* link = static_cast<CHyperLink*>(object);
        return page && !page->IsLinkInUse(link) &&
               !HeldByReleasedObject(link, [](CTolvekObj* o) { return o->GetLink(); });
    }
    case releasedAnchor: {
        auto* anchor = static_cast<CHyperLink*>(object);
        return page && !page->IsAnchorInUse(anchor) &&
               !HeldByReleasedObject(anchor, [](CTolvekObj* o) { return o->GetAnchor(); });
    }
    default:
        return FALSE;
    }
}
} // namespace

void RegisterReleasedObject(CObject* object, int kind) {
    if (object)
        Registry().emplace(object, kind);
}

void BeginObjectRelease() {
    ++g_nesting;
}

void SweepReleasedObjects(CTolvekDoc* page, CUndoHistory* history, CUndoAction* extra) {
    if (g_nesting > 1) {
        --g_nesting;
        return;
    }
    std::vector<CObject*> unused;
    for (const auto& [object, kind] : Registry()) {
        if ((history && history->UsesObject(object)) || (extra && extra->UsesObject(object)))
            continue;
        if (IsNoLongerUsed(page, object, kind))
            unused.push_back(object);
    }
    // Everything is forgotten first: whoever still refers to a skipped object registers it again when it
    // lets go of it.
    Registry().clear();
    for (CObject* object : unused)
        delete object;
    if (g_nesting > 0)
        --g_nesting;
}

int GetReleasedObjectCount() {
    return static_cast<int>(Registry().size());
}
