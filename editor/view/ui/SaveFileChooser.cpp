/*
 * Gets a save path either from the installed chooser or from the wx save dialog, with the same
 * results from both: the path and a 1-based filter index. The dialog branch adapts what goes in
 * and comes out: closing bars are taken off the filter and a missing extension is added to the
 * name. When the dialog is cancelled, the caller's path and index stay as they were.
 */
#include "editor/view/ui/SaveFileChooser.h"

#include "platform/ui/CmdTarget.h"

#include <wx/filedlg.h>

#include <string>

namespace {
ISaveFileChooser* s_chooser = nullptr;

// The toolkit takes the filter without the closing bars.
std::string ToolkitFilter(const char* filter) {
    std::string text = filter ? filter : "";
    while (!text.empty() && text.back() == '|')
        text.pop_back();
    return text;
}
} // namespace

void SetSaveFileChooser(ISaveFileChooser* chooser) {
    s_chooser = chooser;
}

BOOL ChooseFileToSave(wxWindow* parent, const char* filter, const char* defaultExt, const char* initialName,
                      CString& path, int& filterIndex) {
    if (s_chooser)
        return s_chooser->ChooseFileToSave(parent, filter, defaultExt, initialName, path, filterIndex);
    wxFileDialog dialog(parent, wxFileSelectorPromptStr, wxEmptyString,
                        wxString::FromUTF8(initialName ? initialName : ""),
                        wxString::FromUTF8(ToolkitFilter(filter).c_str()), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return FALSE;
    std::string chosen = dialog.GetPath().utf8_string();
    // The default extension goes on a name typed without one.
    std::string ext = defaultExt ? defaultExt : "";
    if (!ext.empty() && ext[0] != '.')
        ext = "." + ext;
    // Only a point after the last slash counts as an extension: "/my.site/page" with "gif" becomes
    // "/my.site/page.gif".
    const size_t slash = chosen.rfind('/');
    if (!ext.empty() && chosen.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
        chosen += ext;
    path = chosen.c_str();
    // wx counts filters from 0, the callers from 1.
    filterIndex = dialog.GetFilterIndex() + 1;
    return TRUE;
}
