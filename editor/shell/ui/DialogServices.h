#pragma once
// What the shell's dialogs ask of parts of the editor that are built elsewhere: the page-templates
// dialog and a new project made from a template page (the opening dialog's Template button), and the
// project applying the preferred link colours to all its pages (the preferences dialog). Each part fills
// in its entry when the program starts; an empty entry means the editor cannot do that yet, and the
// dialog behaves as if the user had cancelled that step.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <functional>

class CMainFrame;
class wxWindow;

struct CDialogServices {
    // Runs the page-templates dialog; its end code, and the chosen template page (empty unless OK).
    std::function<int(wxWindow* parent, CString& templatePath)> runPageTemplatesDialog;
    // Starts a new project whose first page is a copy of the page file; FALSE when it could not.
    std::function<BOOL(CMainFrame& mainFrame, const char* pagePath)> newProjectFromTemplate;
    // When a page view is active and its page belongs to a project, the project gives all its pages the
    // link colours and underlines of the preferences.
    std::function<void()> applyLinkStyleToAllPages;
};

CDialogServices& GetDialogServices();

struct CDialogServicesRegistrar {
    explicit CDialogServicesRegistrar(const std::function<void(CDialogServices&)>& fill) {
        fill(GetDialogServices());
    }
};
