#pragma once
// What later subsystems supply to the shell's windows: their dialogs, the gallery pages and one start-up
// step. Each subsystem fills its entries once when the program starts, with one static
// CShellHookRegistrar in the file that provides them. An empty entry means that part is not built: the
// shell then goes on as noted at the entry, as if the user had cancelled that step.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <functional>

class CBrowser;
class CBrowserTabInfo;
class ISiteProject;
class wxWindow;

struct CShellHooks {
    // Text editing: finds the word-processor text converters (start-up). Empty: no converters.
    std::function<void()> loadTextConverters;
    // Site project: the "Web Site Properties" sheet (caption string 305) on the project; IDOK when
    // confirmed. Empty: the command does nothing.
    std::function<int(wxWindow* parent, ISiteProject& project)> runSitePropertiesSheet;
    // Galleries: the "Page Templates" dialog; its end code, and the chosen template page (empty unless
    // OK). Empty: the opening dialog's Template button does nothing.
    std::function<int(wxWindow* parent, CString& templatePath)> runPageTemplatesDialog;
    // Galleries: a new page for a gallery tab, as a child of the tab control; null when it cannot be
    // made. Empty: every tab shows an empty page with the tab's description.
    std::function<CBrowser*(const CBrowserTabInfo& info, wxWindow* parent)> createBrowserPage;
    // Galleries: the template thumbnail builder (Debug menu). Empty: the command does nothing.
    std::function<void()> buildTemplateThumbnails;
};

CShellHooks& GetShellHooks();

// Fills in entries when the program starts: one static instance in the file that provides them.
struct CShellHookRegistrar {
    explicit CShellHookRegistrar(const std::function<void(CShellHooks&)>& fill) { fill(GetShellHooks()); }
};
