#pragma once
// The folder that "Save Web Site to Hard Drive" builds into, from the name the user typed in the folder
// picker: an existing folder is taken at once, a missing one is created when the user agrees, and a
// file is never taken for a folder.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// The typed name joined to the folder the picker shows (a name starting with "/" stands alone). TRUE with
// the folder when it is accepted; FALSE when the picker stays open: an empty name, a pattern ("?" or
// "*") or a name ending with "." or a separator (the picker changes folder or filters instead), an
// existing file, a missing folder the user did not want or that could not be made.
BOOL AcceptHardDriveFolder(const char* currentFolder, const char* typedName, CString& folder);
