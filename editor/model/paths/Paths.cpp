/*
 * Decides where the editor's folders lie and provides the text operations on paths and names.
 * GetPath maps a folder kind to a folder, and most kinds start from UserRuntimeFolder, which asks
 * IsLimitedUser whether to use the program folder or one below the user's application data. An
 * empty string stands for "no such folder" and is passed up unchanged, so that no helper builds a
 * path from a missing base. Site titles go through MakeWebSafeName before they become folder
 * names. MakeRuntimeRelative and ExpandRuntimeRelative convert to and from the "$" form, and
 * ToFileSystemPath gives the form used for disk access.
 */
#include "editor/model/paths/Paths.h"

#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/model/paths/UnsafeChars.h"

#include "platform/core/StringTable.h"
#include "platform/store/Folders.h"
#include "platform/store/LastError.h"
#include "platform/store/SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace {

const char kMakerFolder[] = "Orlinsk";

CString NormaliseSeparators(const char* path) {
    CString result = path ? path : "";
    result.Replace('\\', '/');
    return result;
}

// The per-user or machine-wide runtime folder of a limited user: <base>/Orlinsk/<N>/runtime.
CString LimitedRuntimeFolder(const CString& base) {
    // With either part missing, the joined path would be relative or lack its own level, so the
    // result is empty instead.
    CString name = GetProgramFolderName();
    if (base.IsEmpty() || name.IsEmpty())
        return {};
    return JoinPath(base, kMakerFolder, name, "runtime");
}

// A user who can write the machine settings works in the program folder itself; in that case this
// and CommonRuntimeFolder give the same path.
CString UserRuntimeFolder() {
    return IsLimitedUser() ? LimitedRuntimeFolder(GetShellFolder(CSIDL_APPDATA)) : GetProgramFolder();
}

CString CommonRuntimeFolder() {
    return IsLimitedUser() ? LimitedRuntimeFolder(GetShellFolder(CSIDL_COMMON_APPDATA)) : GetProgramFolder();
}

CString ArtFolder() {
    CString runtime = UserRuntimeFolder();
    // Without the test an unknown runtime folder would turn into "/Art" at the root.
    return runtime.IsEmpty() ? CString() : runtime + "/Art";
}

// Keeps an empty folder empty; JoinPath alone would answer the bare sub as a relative path.
CString WithSub(const CString& folder, const char* sub) {
    return folder.IsEmpty() ? CString() : JoinPath(folder, sub);
}

// Cuts to a number of characters, never inside a UTF-8 sequence.
void CutToCharacters(CString& text, int maxChars) {
    int chars = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. With a limit
        // of 2, "aéb" is cut at byte 3, where the third character starts, and "aé" remains.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (chars == maxChars) {
            text = text.Left(i);
            return;
        }
        ++chars;
    }
}

// Position of the last '.' of the last path component; -1 when it has none.
int ExtensionStart(const CString& path) {
    int dot = path.ReverseFind('.');
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // A dot before the last separator belongs to a folder: in "a.b/c" the dot is at 1 and the
    // slash at 3, so there is no extension. In ".profile" the dot is at 0 and the whole name
    // counts as extension.
    return dot > slash ? dot : -1;
}

} // namespace

// The part is never null, even if the loaded text is empty, so AppendPathPart still adds its
// separator.
CPathPart CPathPart::FromId(UINT stringId) {
    return CPathPart(LoadStringById(stringId));
}

// The path must already use '/', as only the part is normalised here. An empty part that is not
// null still adds the separator: "a" becomes "a/".
int AppendPathPart(CString& path, const CPathPart& part) {
    if (part.IsNull())
        return 0;
    CString text = NormaliseSeparators(part.GetText());
    // With an empty first part the result stays relative: no separator is put in front.
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/')
        path += '/';
    // Drops one leading separator, so "a/" and "/b" give "a/b"; a second one would stay.
    if (!text.IsEmpty() && text[0] == '/')
        text = text.Mid(1);
    path += text;
    return 1;
}

CString JoinPath(const char* first, const CPathPart& p2, const CPathPart& p3, const CPathPart& p4,
                 const CPathPart& p5) {
    CString path = NormaliseSeparators(first);
    // A null part is passed over and the parts after it are still appended.
    for (const CPathPart* part : {&p2, &p3, &p4, &p5})
        AppendPathPart(path, *part);
    return path;
}

CString GetPath(UINT kind, const char* name) {
    CString folder;
    bool joinName = true;
    // Higher bits are masked off, so 0x1807 selects the same folder as 0x807.
    switch (kind & 0xFFF) {
    case PATH_PROGRAM:
        folder = GetProgramFolder();
        break;
    case PATH_USER_RUNTIME:
    case PATH_USER_RUNTIME_2:
    case PATH_RUNTIME_ROOT:
        folder = UserRuntimeFolder();
        break;
    case PATH_COMMON_RUNTIME:
        folder = CommonRuntimeFolder();
        break;
    case PATH_ART:
    case PATH_USER_ART:
        folder = ArtFolder();
        break;
    case PATH_USER_LEX:
    case PATH_MAIN_LEX:
        folder = WithSub(UserRuntimeFolder(), "lex");
        break;
    case PATH_UPLOAD:
        folder = WithSub(UserRuntimeFolder(), "Upload");
        break;
    case PATH_PREVIEW:
        folder = WithSub(UserRuntimeFolder(), "Preview");
        break;
    case PATH_CONVERTERS:
        // The '/' at the end stays in the result when no name is given; with a name, JoinPath does
        // not double it.
        folder = WithSub(GetProgramFolder(), "converters/");
        break;
    case PATH_PLUGINS:
        folder = WithSub(UserRuntimeFolder(), "VuraVered/PlugIn");
        break;
    case PATH_ART_BACKGROUNDS:
        folder = WithSub(ArtFolder(), "Backgrounds");
        break;
    case PATH_ART_BUTTONS:
        folder = WithSub(ArtFolder(), "Buttons");
        break;
    case PATH_ART_DIVIDERS:
        folder = WithSub(ArtFolder(), "Dividers");
        break;
    case PATH_ART_SIGNS:
        folder = WithSub(ArtFolder(), "Signs");
        break;
    case PATH_ART_ANIMATION:
        folder = WithSub(ArtFolder(), "Animation");
        break;
    case PATH_ART_CLIPART:
        folder = WithSub(ArtFolder(), "Clipart");
        break;
    case PATH_ART_VURAVERED:
        folder = WithSub(ArtFolder(), "VuraVered");
        break;
    case PATH_ART_PHOTOS:
        folder = WithSub(ArtFolder(), "Photos");
        break;
    case PATH_TEMPLATES:
        folder = WithSub(ArtFolder(), "Templates");
        break;
    case PATH_BROWSERS:
        folder = WithSub(GetProgramFolder(), "Browsers");
        // The name is ignored for this kind, and the caller gets the folder alone.
        joinName = false;
        break;
    case PATH_SOUNDS:
        folder = WithSub(UserRuntimeFolder(), "sndfldr");
        break;
    case PATH_LINKS:
        folder = WithSub(UserRuntimeFolder(), "linkfldr");
        break;
    case PATH_USER_BROWSERS:
        folder = WithSub(UserRuntimeFolder(), "Browsers");
        joinName = false;
        break;
    case PATH_BACKUP:
        // Depends on the open project and is empty while there is none.
        folder = GetOpenProject() ? NormaliseSeparators(GetOpenProject()->GetBackupFolder()) : CString();
        joinName = false;
        break;
    case PATH_IMAGE:
        folder = WithSub(UserRuntimeFolder(), "image");
        break;
    case PATH_WEB_CONTENT:
        folder = WithSub(UserRuntimeFolder(), "NewContentFromWeb");
        break;
    case PATH_RESOURCE:
        folder = WithSub(UserRuntimeFolder(), "resource");
        break;
    case PATH_UNDERLAY:
        folder = WithSub(GetProgramFolder(), "underlay/");
        break;
    case PATH_ABOUT:
        folder = WithSub(UserRuntimeFolder(), "About");
        break;
    default:
        return {};
    }
    // A null name gives the plain folder, whereas an empty one is joined and leaves a trailing
    // '/'.
    if (folder.IsEmpty() || !joinName || !name)
        return folder;
    return JoinPath(folder, name);
}

CString GetProgramPath(const char* name) {
    return GetPath(PATH_PROGRAM, name);
}

CString GetProgramFolderName() {
    CString folder = GetProgramFolder();
    // Expects '/' separators and no trailing one; otherwise the name would come out empty, and
    // LimitedRuntimeFolder with it.
    int slash = folder.ReverseFind('/');
    return slash < 0 ? folder : folder.Mid(slash + 1);
}

CString GetUserRuntimePath(const char* name) {
    return GetPath(PATH_USER_RUNTIME, name);
}

CString GetCommonRuntimePath(const char* name) {
    return GetPath(PATH_COMMON_RUNTIME, name);
}

CString GetUserArtPath(const char* name) {
    return GetPath(PATH_USER_ART, name);
}

CString GetMyDocumentsPath() {
    return GetShellFolder(CSIDL_PERSONAL);
}

CString GetTempFolder() {
    return GetSystemTempFolder();
}

BOOL IsLimitedUser() {
    // Decided once for each machine settings file, so that the folders do not move during a run.
    static std::mutex s_mutex;
    static CString s_decidedFor;
    static BOOL s_limited = FALSE;
    CSettingsStore& store = CSettingsStore::Get();
    // The key joins the settings file and its read-only state, so a change of either leads to a
    // new decision. Its suffix keeps it from being empty, so the first call, which finds
    // s_decidedFor empty, also decides.
    CString key =
        store.GetHiveFile(HKEY_LOCAL_MACHINE) + (store.IsReadOnly(HKEY_LOCAL_MACHINE) ? "\n1" : "\n0");
    std::lock_guard<std::mutex> lock(s_mutex);
    if (key != s_decidedFor) {
        s_limited = store.IsWritable(HKEY_LOCAL_MACHINE) ? FALSE : TRUE;
        s_decidedFor = key;
    }
    return s_limited;
}

// Builds the per-user chain without asking IsLimitedUser, so it also creates it for users who work
// in the program folder. FALSE when the data folder is unknown.
BOOL CreateUserDataFolders() {
    CString folder = LimitedRuntimeFolder(GetShellFolder(CSIDL_APPDATA));
    return !folder.IsEmpty() && CreateFolders(folder);
}

// Values other than 1 and 2 skip the character removal and the underscores, but the cut at the
// last dot, the limit of 31 and the trimming still apply: "My site v1.5" becomes "My site v1". The
// result can be empty, for instance from ".x".
void MakeWebSafeName(CString& name, int namingRules) {
    int longest = namingRules == 1 ? 14 : 31;
    if (namingRules == 1 || namingRules == 2)
        RemoveUnsafeChars(name, namingRules);
    if (int dot = name.ReverseFind('.'); dot >= 0)
        name = name.Left(dot);
    CutToCharacters(name, longest);
    // Trimmed after the cut and before spaces are replaced. Under rule 1 "Summer garden plan" is
    // cut to "Summer garden " with its space; replacing first would leave a '_' at the end.
    name.TrimRight();
    if (namingRules == 1 || namingRules == 2)
        name.Replace(' ', '_');
}

// The fallback also catches titles that still hold a separator, which naming rules other than 1
// and 2 do not remove.
CString GetSiteOutputFolder(BOOL publishing, const char* siteTitle, int namingRules) {
    CString title = siteTitle ? siteTitle : "";
    MakeWebSafeName(title, namingRules);
    // A title with nothing safe left must still name a folder of its own, never the base folder itself.
    if (!IsValidChildName(title))
        title = "Untitled";
    return GetPath(publishing ? PATH_UPLOAD : PATH_PREVIEW, title);
}

CString GetSiteOutputFolder(BOOL publishing) {
    const ISiteProject* project = GetOpenProject();
    if (!project)
        return {};
    return GetSiteOutputFolder(publishing, project->GetSiteTitle(), project->GetFileNamingRules());
}

CString GetSiteImageFolder(BOOL untitled, const char* siteTitle, int namingRules) {
    CString title = siteTitle ? siteTitle : "";
    if (untitled)
        title = "Untitled";
    else
        MakeWebSafeName(title, namingRules);
    CString upload = GetPath(PATH_UPLOAD);
    if (upload.IsEmpty())
        return {};
    // mkdir creates the title level only, so "image" must already exist. Its result is ignored, as
    // the folder usually exists from an earlier call, and the path is returned either way.
    CString folder = upload + "/image/" + title + "/";
    folder.Replace('\\', '/');
    ::mkdir(folder.Left(folder.GetLength() - 1), 0755);
    return folder;
}

CString GetSiteImageFolder(BOOL untitled) {
    const ISiteProject* project = GetOpenProject();
    // The untitled folder needs no project; the titled one is empty without it.
    if (untitled || !project)
        return untitled ? GetSiteImageFolder(TRUE, nullptr, 0) : CString();
    return GetSiteImageFolder(FALSE, project->GetSiteTitle(), project->GetFileNamingRules());
}

void StripExtension(CString& path) {
    if (int dot = ExtensionStart(path); dot >= 0)
        path = path.Left(dot);
}

// Both kinds of separator become the given one, so a single search finds the last. A path that
// ends in a separator leaves an empty name.
void StripToFileName(CString& path, char separator) {
    path.Replace('/', separator);
    path.Replace('\\', separator);
    if (int last = path.ReverseFind(separator); last >= 0)
        path = path.Mid(last + 1);
}

// Keeps the last separator: "a/b.htm" becomes "a/", and a bare "b.htm" becomes empty.
void StripToFolder(CString& path, char separator) {
    path.Replace('/', separator);
    path.Replace('\\', separator);
    int last = path.ReverseFind(separator);
    path = last < 0 ? CString() : path.Left(last + 1);
}

void StripToFileTitle(CString& path) {
    StripToFileName(path, '/');
    StripExtension(path);
}

// The dot is included and only the last extension counts: "b.tar.gz" gives ".gz".
CString GetExtension(const char* name) {
    CString text = name ? name : "";
    int dot = ExtensionStart(text);
    return dot < 0 ? CString() : text.Mid(dot);
}

CString MakeNumberedName(const char* prefix, UINT number) {
    CString head = prefix ? prefix : "";
    if (head.GetLength() > 4)
        head = head.Left(4);
    CString result;
    // Three is a minimum width: "picture" gives "pict012" with 12 and "pict1234" with 1234.
    result.Format("%s%03u", head.c_str(), number);
    return result;
}

void MakeRuntimeRelative(CString& path) {
    if (!path.IsEmpty() && path[0] == '$')
        return;
    CString runtime = UserRuntimeFolder();
    if (runtime.IsEmpty())
        return;
    CString prefix = NormaliseSeparators(runtime);
    // The closing '/' keeps neighbours out: for "/data/runtime", the path "/data/runtime2/x" does
    // not match, while "/data/runtime/Art/a.gif" becomes "$Art/a.gif".
    if (prefix[prefix.GetLength() - 1] != '/')
        prefix += '/';
    CString normal = NormaliseSeparators(path);
    CString upperPath = normal, upperPrefix = prefix;
    upperPath.MakeUpper();
    upperPrefix.MakeUpper();
    // Compared in upper case, but the rest is taken from the normalised text, so its own case
    // survives. A path that does not match keeps its backslashes too.
    if (upperPath.Left(upperPrefix.GetLength()) == upperPrefix)
        path = "$" + normal.Mid(prefix.GetLength());
}

// Undoes MakeRuntimeRelative. If the runtime folder is unknown, the path keeps its "$".
void ExpandRuntimeRelative(CString& path) {
    if (path.IsEmpty() || path[0] != '$')
        return;
    CString runtime = UserRuntimeFolder();
    if (runtime.IsEmpty())
        return;
    path = JoinPath(runtime, path.Mid(1));
}

// A null path becomes empty, which callers test before they touch the disk. Converting an expanded
// path again changes nothing, so functions may pass their converted paths on to each other.
CString ToFileSystemPath(const char* path) {
    CString result = path ? path : "";
    ExpandRuntimeRelative(result);
    result.Replace('\\', '/');
    return result;
}
