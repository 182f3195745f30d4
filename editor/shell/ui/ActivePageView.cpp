/*
 * Walks from the main window to its active child and that child's view, and finds out by dynamic
 * cast whether the view offers page commands.
 */
#include "ActivePageView.h"

#include "editor/shell/PageViewCommands.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/ViewWnd.h"
#include "platform/ui/WinApp.h"

CViewWnd* GetActivePageView(BOOL onlyPageViews) {
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!main)
        return nullptr;
    CMDIChildWnd* child = main->MDIGetActive();
    CViewWnd* view = child ? child->GetActiveView() : nullptr;
    if (view && onlyPageViews && !dynamic_cast<IPageViewCommands*>(view))
        return nullptr;
    return view;
}

IPageViewCommands* GetActivePageCommands() {
    // A null view casts to null, so callers need only one check.
    return dynamic_cast<IPageViewCommands*>(GetActivePageView(TRUE));
}
