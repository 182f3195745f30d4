#pragma once
// Asks the user for a file to open: the toolkit's file dialog, unless another chooser is installed (a
// scripted run answers without a window).

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

class wxWindow;

class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    // Title, filter ("name|pattern|...||"), default extension and starting folder; TRUE with the chosen
    // path.
    virtual BOOL ChooseFileToOpen(wxWindow* parent, const char* title, const char* filter,
                                  const char* defaultExt, const char* folder, CString& path) = 0;
    // Several files at once, in the order chosen; a chooser that knows only one file gives that one.
    virtual BOOL ChooseFilesToOpen(wxWindow* parent, const char* title, const char* filter,
                                   std::vector<CString>& paths) {
        CString path;
        if (!ChooseFileToOpen(parent, title, filter, "", "", path))
            return FALSE;
        paths.assign(1, path);
        return TRUE;
    }
};

// The caller keeps ownership; nullptr brings back the toolkit's dialog.
void SetFileChooser(IFileChooser* chooser);

// Asks the installed chooser, or the toolkit's dialog.
BOOL ChooseFileToOpen(wxWindow* parent, const char* title, const char* filter, const char* defaultExt,
                      const char* folder, CString& path);
// Several files at once (the toolkit's dialog with multiple selection, or the installed chooser).
BOOL ChooseFilesToOpen(wxWindow* parent, const char* title, const char* filter, std::vector<CString>& paths);
