#pragma once
// The dialogs that links ask for: the "Add Anchor" dialog, which the application installs, and the three
// dialogs that edit a link, which the galleries install. Without them no anchor can be added and no link
// edited.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class IAddAnchorDialog {
public:
    virtual ~IAddAnchorDialog() = default;
    // Asks for a new anchor's title and description; FALSE when the user cancelled.
    virtual BOOL AskNewAnchor(CString& title, CString& description) = 0;
};

// Each runs its dialog modally on the fields and answers IDOK or IDCANCEL; the fields hold the user's
// values after IDOK.
class ILinkDialogs {
public:
    virtual ~ILinkDialogs() = default;
    // "Link Information": title, URL and description are shown; the new-window check goes in and out.
    virtual int RunLinkInfoDialog(const CString& title, const CString& url, const CString& description,
                                  BOOL& newWindow) = 0;
    // The URL dialog with the caption of the string id: the link's title, URL, description and new-window
    // check.
    virtual int RunWebLinkDialog(UINT captionId, CString& title, CString& url, CString& description,
                                 BOOL& newWindow) = 0;
    // "Add/Edit a Downloadable Link": title, description, file path and new-window check.
    virtual int RunDownloadLinkDialog(CString& title, CString& description, CString& filePath,
                                      BOOL& newWindow) = 0;
};

// The caller keeps ownership; nullptr removes the dialog.
void SetAddAnchorDialog(IAddAnchorDialog* dialog);
IAddAnchorDialog* GetAddAnchorDialog();
void SetLinkDialogs(ILinkDialogs* dialogs);
ILinkDialogs* GetLinkDialogs();
