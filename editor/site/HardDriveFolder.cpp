/*
 * Turns the typed name into a path, then accepts it, asks to create it, or refuses. The output
 * folder is set only just before TRUE is returned, so a refusal leaves the caller's value alone.
 */
#include "HardDriveFolder.h"

#include "editor/model/paths/Paths.h"

#include "platform/core/UserPrompts.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

BOOL AcceptHardDriveFolder(const char* currentFolder, const char* typedName, CString& folder) {
    CString name = typedName ? typedName : "";
    name.Trim();
    if (name.IsEmpty() || name.FindOneOf("?*") >= 0)
        return FALSE;
    const char last = name[name.GetLength() - 1];
    if (last == '.' || last == '/' || last == '\\')
        return FALSE;
    // Done before the test for a leading "/", so "\site" also stands alone, while "web\new" is
    // joined to the current folder as "web/new".
    name.Replace('\\', '/');
    const CString path = name[0] == '/' ? name : JoinPath(currentFolder ? currentFolder : "", name);
    struct stat st {};
    // Any failure of stat leads to the question, not only a missing folder; mkdir then reports
    // what really stands in the way.
    if (::stat(path, &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            return FALSE;
        folder = path;
        return TRUE;
    }
    CString question;
    question.Format("The folder name:\n\n%s\n\ndoes not exist. Do you want to create it?", path.c_str());
    if (GetUserPrompts().MessageBox(question, "Folder Open", MB_YESNO | MB_ICONWARNING) != IDYES)
        return FALSE;
    // One level, as the user typed one name; a deeper missing path is the user's mistake to correct.
    if (::mkdir(path, 0755) != 0) {
        CString text;
        text.Format("The folder \"%s\" could not be created: %s", path.c_str(), std::strerror(errno));
        GetUserPrompts().ShowError(text);
        return FALSE;
    }
    folder = path;
    return TRUE;
}
