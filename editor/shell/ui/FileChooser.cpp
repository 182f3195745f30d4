/*
 * Each call goes to the installed chooser when there is one, and otherwise opens a modal
 * wxFileDialog for files that exist. Both dialog paths hand results back only after OK, so a
 * cancel leaves the caller's path or list as it was.
 */
#include "FileChooser.h"

#include "platform/ui/Menu.h"

#include <wx/filedlg.h>

namespace {
// Borrowed, not owned: whoever installs a chooser must reset this before destroying it.
IFileChooser* g_chooser = nullptr;
} // namespace

void SetFileChooser(IFileChooser* chooser) {
    g_chooser = chooser;
}

BOOL ChooseFileToOpen(wxWindow* parent, const char* title, const char* filter, const char* defaultExt,
                      const char* folder, CString& path) {
    if (g_chooser)
        return g_chooser->ChooseFileToOpen(parent, title, filter, defaultExt, folder, path);
    // The filters end with "||"; the toolkit wants them without.
    wxString wildcard = ToWx(filter);
    while (wildcard.EndsWith("|"))
        wildcard.RemoveLast();
    wxFileDialog dialog(parent, ToWx(title), ToWx(folder), wxEmptyString, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return FALSE;
    path = FromWx(dialog.GetPath());
    // A dot counts as an extension only after the last slash: in "/home/a.b/page" the dot is at 7
    // and the slash at 9, so "htm" gives "/home/a.b/page.htm".
    if (defaultExt && *defaultExt && path.ReverseFind('.') <= path.ReverseFind('/'))
        path += CString(".") + defaultExt;
    return TRUE;
}

BOOL ChooseFilesToOpen(wxWindow* parent, const char* title, const char* filter, std::vector<CString>& paths) {
    if (g_chooser)
        return g_chooser->ChooseFilesToOpen(parent, title, filter, paths);
    wxString wildcard = ToWx(filter);
    while (wildcard.EndsWith("|"))
        wildcard.RemoveLast();
    wxFileDialog dialog(parent, ToWx(title), wxEmptyString, wxEmptyString, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    if (dialog.ShowModal() != wxID_OK)
        return FALSE;
    wxArrayString chosen;
    dialog.GetPaths(chosen);
    // Earlier entries go only now, after OK; the list is replaced, not added to.
    paths.clear();
    for (const wxString& path : chosen)
        paths.push_back(FromWx(path));
    return !paths.empty();
}
