#pragma once
// Collects the pictures of a page's rollover buttons into a script that loads them ahead, so the
// browser swaps them without delay. The page text that must hold the script is already written when the
// last picture is known, so the script goes to a scratch file and replaces a placeholder afterwards.
//
// The scratch file gets a new unique name in the upload folder each time (a user's own file there is
// never touched) and is removed when the writer is deleted, whatever happened before.

#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/core/TextOutStream.h"

class CPreloadScript : public CObject {
public:
    // The scratch file goes to the upload folder.
    CPreloadScript();
    // The scratch file goes to the given folder.
    explicit CPreloadScript(const CString& folder);
    ~CPreloadScript() override;
    CPreloadScript(const CPreloadScript&) = delete;
    CPreloadScript& operator=(const CPreloadScript&) = delete;

    // Starts the script: the indentation level becomes 2, the script start is written at it, and the
    // level is left at 5. 0 on success. The level is left at 5 also when the scratch file fails, so the
    // page comes out the same either way.
    int Open();
    // Adds one picture to load; 0 on success, non-zero when it was not added.
    int AddImage(const char* url);
    // Ends the script and closes the scratch file; the level goes down by 2. Answers 0.
    int Close();
    // The whole script when at least one picture was added and the script was ended without a failure;
    // otherwise an empty text.
    CString GetScriptText();

    BOOL IsOpen() const { return m_bOpen; }
    const CString& GetScratchPath() const { return m_strPath; }
    int GetImageCount() const { return m_nImageCount; }

private:
    void Fail() noexcept;

    BOOL m_bOpen = FALSE;
    CString m_strPath;
    int m_nImageCount = 0;
    CTextOutStream m_stream;
    CString m_strFolder;
    bool m_bFolderGiven = false;
    bool m_bStarted = false;
    bool m_bEnded = false;
    bool m_bFailed = false;
};
