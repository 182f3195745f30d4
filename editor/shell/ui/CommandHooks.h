#pragma once
// The dialogs and services that the main window's and the application's commands run but that other
// parts of the editor build: the program preferences, the rename dialog, the tip of the day, the web
// site properties, the galleries' template thumbnails, and the file chooser. Each part fills in its
// entry when the program starts; a command whose entry is empty does nothing.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <functional>

class ISiteProject;
class wxWindow;

struct CCommandHooks {
    // The "Vantrel Preferences" dialog (IDD_PREFERENCES), modal; its end code.
    std::function<int(wxWindow* parent)> runPreferencesDialog;
    // The "Rename Page" dialog (IDD_RENAME_PAGE) with the current name in its field; IDOK with the new name
    // in it.
    std::function<int(wxWindow* parent, CString& name)> runRenamePageDialog;
    // The tip of the day, whatever its show-at-start-up setting.
    std::function<void(wxWindow* parent)> runTipOfTheDay;
    // The "Web Site Properties" sheet (caption string IDS_SITE_PROPERTIES_CAPTION) on the project; IDOK when
    // confirmed.
    std::function<int(wxWindow* parent, ISiteProject& project)> runSitePropertiesSheet;
    // The galleries' template thumbnail builder.
    std::function<void()> buildTemplateThumbnails;
    // An open-file dialog: title, filter ("name|pattern|..."), default extension, starting folder;
    // TRUE with the chosen path. The toolkit's own dialog serves when the entry is empty.
    std::function<BOOL(wxWindow* parent, const char* title, const char* filter, const char* defaultExt,
                       const char* folder, CString& path)>
        chooseFileToOpen;
};

CCommandHooks& GetCommandHooks();

// Fills in entries when the program starts: one static instance in the file that provides them.
struct CCommandHookRegistrar {
    explicit CCommandHookRegistrar(const std::function<void(CCommandHooks&)>& fill) {
        fill(GetCommandHooks());
    }
};

// The open-file dialog of the hooks, or the toolkit's.
BOOL ChooseFileToOpen(wxWindow* parent, const char* title, const char* filter, const char* defaultExt,
                      const char* folder, CString& path);
