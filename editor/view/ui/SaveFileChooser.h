#pragma once
// Asks the user where to save a file: the toolkit's save dialog, unless another chooser is installed (a
// scripted run answers without a window).

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class wxWindow;

class ISaveFileChooser {
public:
    virtual ~ISaveFileChooser() = default;
    // Filter as "name|pattern|...|" (a trailing "|" or "||" is allowed), default extension with or
    // without its point (may be empty), initial file name (may be empty). TRUE with the chosen path and
    // the 1-based index of the filter the user chose.
    virtual BOOL ChooseFileToSave(wxWindow* parent, const char* filter, const char* defaultExt,
                                  const char* initialName, CString& path, int& filterIndex) = 0;
};

// The caller keeps ownership; nullptr brings back the toolkit's dialog.
void SetSaveFileChooser(ISaveFileChooser* chooser);

BOOL ChooseFileToSave(wxWindow* parent, const char* filter, const char* defaultExt, const char* initialName,
                      CString& path, int& filterIndex);
