#pragma once
// The "Can't Find a File" question asked while the site is written: find the file (Browse...), ignore
// it, ignore every further missing file of this build, or cancel. Installed for the page model as its
// missing-file service while the program runs.

#include "editor/model/page/ObjectServices.h"
#include "platform/core/CString.h"

class CTolvekDoc;

// 27 ignore (also at once, without asking, for a page while the project ignores missing files), 28
// ignore all (the caller switches the project's ignoring on), 1 found (the path names the chosen file),
// 2 cancel (also when the file chooser was cancelled; the path is left alone).
int LocateMissingFile(CTolvekDoc* page, CString& path);

class CMissingFilePrompt : public IMissingFileService {
public:
    int LocateMissingFile(CTolvekDoc* page, CString& path) override;
};
