#pragma once
// Saving or loading a page of many thousands of objects takes a while. The page's object list tells the
// one progress service the program installs how far it got, every few thousand objects, and the service
// may cancel: the save or load then ends with a user exception, so a save leaves the file as it was and
// a load opens nothing. Small pages and the object lists of groups report nothing.

#include "platform/core/Types.h"

class IPageFileProgress {
public:
    virtual ~IPageFileProgress() = default;
    // done of total objects of the page's list saved (saving) or loaded; FALSE cancels.
    virtual BOOL Step(BOOL saving, DWORD done, DWORD total) = 0;
    // The list is finished or was abandoned.
    virtual void End() = 0;
};

// nullptr removes the service; without one, nothing is reported and nothing can cancel.
void SetPageFileProgress(IPageFileProgress* service);
IPageFileProgress* GetPageFileProgress();

// A list reports when it holds at least this many objects, and then after each such run of them.
constexpr DWORD kObjectsBetweenFileProgress = 4096;
