/*
 * Deletes, copies, lists and tests files and folders, and recognises HTML names and animated GIF
 * files. Paths from callers are first turned into file-system form with ToFileSystemPath and then
 * handed to POSIX calls; the delete and copy functions finish through Fail or Succeed, so the last
 * error agrees with their BOOL. Deleting walks a tree through open folder descriptors, while
 * copying walks it by path and calls DeleteFolderTree to clear a subfolder it is about to replace.
 * Collecting adds to process-wide counters that carry on from call to call, so ResetFileCounters
 * has to come before a fresh count.
 */
#include "editor/model/paths/FileHelpers.h"

#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "platform/core/SafeSaveFile.h"
#include "platform/core/StringTable.h"
#include "platform/store/LastError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Shared by all calls of Collect and not locked, so collect from one thread at a time. The folder
// and file counts also serve as the next index in the caller's arrays.
int g_folderCount = 0;
int g_fileCount = 0;
DWORD g_byteCount = 0;

BOOL Fail(DWORD code) {
    SetLastError(code);
    return FALSE;
}

// Clears the last error as well, so a code left by an earlier failure is not mistaken for the
// result of this call.
BOOL Succeed() {
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// A folder path the tree functions accept: not empty, not the root, no empty, "." or ".." component
// (one trailing separator allowed).
bool IsSafeFolderPath(const CString& path) {
    if (path.IsEmpty())
        return false;
    std::string text = path.str();
    // Drops one trailing separator but leaves a lone "/" for the root test below; "//" is reduced
    // to "/" and refused there too.
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    if (text == "/")
        return false;
    size_t start = text[0] == '/' ? 1 : 0;
    // The bound includes text.size() so that an empty last component is still seen: "a//" has
    // become "a/", start reaches 2, which is the size, and the empty part is refused.
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Reads the names into memory before the caller acts on them, so entries can be deleted or created
// without disturbing a running readdir. A folder that cannot be read gives an empty list, the same
// as an empty folder.
std::vector<std::string> ListFolder(int dirFd) {
    std::vector<std::string> names;
    // closedir also closes the descriptor given to fdopendir, so a duplicate is handed over and
    // the caller's stays open. Both share one read position, so a descriptor is to be listed once.
    int dupFd = ::dup(dirFd);
    if (dupFd < 0)
        return names;
    DIR* dir = ::fdopendir(dupFd);
    if (!dir) {
        ::close(dupFd);
        return names;
    }
    while (struct dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting by byte value makes listings and the order of work
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Empties the open folder: entries are looked at without following links, so a link is removed as a link
// and nothing outside the folder is reached. Answers 0 or the first error.
DWORD EmptyFolderAt(int dirFd) {
    struct stat self {};
    // Removing an entry needs write and search permission on the folder that holds it, not on the
    // entry. A failed fchmod is not reported here; it shows up as the error of the unlinkat that
    // follows.
    if (::fstat(dirFd, &self) == 0 && (self.st_mode & S_IWUSR) == 0)
        ::fchmod(dirFd, self.st_mode | S_IWUSR | S_IXUSR);
    for (const std::string& name : ListFolder(dirFd)) {
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry that vanished since the listing is already in the wanted state.
            if (errno == ENOENT)
                continue;
            return ErrnoToLastError(errno);
        }
        if (S_ISDIR(st.st_mode)) {
            // O_NOFOLLOW makes the open fail if the folder was exchanged for a link after the
            // check above.
            int sub = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0)
                return ErrnoToLastError(errno);
            // Depth first, because AT_REMOVEDIR works only on an empty folder. One descriptor
            // stays open for each level of nesting.
            DWORD err = EmptyFolderAt(sub);
            ::close(sub);
            if (err)
                return err;
            if (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0)
                return ErrnoToLastError(errno);
        } else if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT) {
            return ErrnoToLastError(errno);
        }
    }
    return 0;
}

// Copies one file through the safe save, keeping the source's mode and time.
DWORD CopyOneFile(const std::string& source, const std::string& dest) {
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return ErrnoToLastError(errno);
    struct stat st {};
    // The test is made on the open descriptor, so it concerns the very file that is read below.
    // Folders and devices are refused.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return ERROR_ACCESS_DENIED;
    }
    CSafeSaveFile out;
    CFileException error;
    if (!out.Create(dest.c_str(), &error)) {
        ::close(in);
        DWORD err = ErrnoToLastError(static_cast<int>(error.m_lOsError));
        // The source is already open, so "not found" here can only concern the folder of the
        // destination; the code is changed to say so.
        return err == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : err;
    }
    // Keeps the permission bits and drops the file type bits, which st_mode also carries.
    out.SetFileMode(st.st_mode & 07777);
    DWORD err = 0;
    try {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(in, buffer, sizeof buffer);
            // A read interrupted by a signal has transferred nothing and is simply repeated.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                err = ErrnoToLastError(errno);
                break;
            }
            if (n == 0)
                break;
            out.Write(buffer, static_cast<UINT>(n));
        }
        // Reached with err still 0 only after the end of the source, so a file that was read in
        // part is not committed.
        if (!err)
            out.Commit();
    } catch (const CFileException& e) {
        err = ErrnoToLastError(static_cast<int>(e.m_lOsError));
    }
    ::close(in);
    if (!err) {
        // Set last, because writing would change the times again. A failure here is ignored: the
        // content is already in place.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, dest.c_str(), times, 0);
    }
    return err;
}

// Copies the contents of source into the existing folder dest and calls itself for subfolders. It
// stops at the first error and leaves what has been copied so far. Entries that are neither
// folders, regular files nor links to regular files are passed over without an error.
DWORD CopyTree(const std::string& source, const std::string& dest) {
    int dirFd = ::open(source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return ErrnoToLastError(errno);
    std::vector<std::string> names = ListFolder(dirFd);
    DWORD err = 0;
    for (const std::string& name : names) {
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            err = ErrnoToLastError(errno);
            break;
        }
        std::string from = source + "/" + name;
        std::string to = dest + "/" + name;
        // stat follows the link and overwrites st, so a link to a regular file goes on to the file
        // branch below with the data of its target. Broken links are skipped.
        if (S_ISLNK(st.st_mode)) {
            // A linked file is copied as a file; a linked folder could loop and is left out.
            if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // The old subfolder goes first, so no stale files survive in it and mkdir does not
            // meet an existing folder.
            if (!DeleteFolderTree(to.c_str())) {
                err = GetLastError();
                break;
            }
            if (::mkdir(to.c_str(), 0755) != 0) {
                err = ErrnoToLastError(errno);
                break;
            }
            if ((err = CopyTree(from, to)) != 0)
                break;
        } else if (S_ISREG(st.st_mode)) {
            if ((err = CopyOneFile(from, to)) != 0)
                break;
        }
    }
    ::close(dirFd);
    return err;
}

// Resolves links and dots to one absolute spelling, so that two paths can be compared as text.
// Empty when the path cannot be resolved, for example because it does not exist.
CString RealPath(const CString& path) {
    char buffer[PATH_MAX];
    return ::realpath(path, buffer) ? CString(buffer) : CString();
}

// Answers the files found by this call, nested ones included, while the globals grow across calls.
// An unreadable or missing folder counts as 0 files, not as an error.
int Collect(const CString& folder, CStringArray* folders, CStringArray* files, BOOL recursive) {
    struct stat st {};
    if (folder.IsEmpty() || ::stat(folder, &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    int dirFd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    int found = 0;
    for (const std::string& name : ListFolder(dirFd)) {
        struct stat entry {};
        if (::fstatat(dirFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // For a link the second fstatat replaces entry with the target's data, so the size added
        // below is that of the linked file. Broken links are skipped along with linked folders.
        if (S_ISLNK(entry.st_mode) &&
            (::fstatat(dirFd, name.c_str(), &entry, 0) != 0 || S_ISDIR(entry.st_mode)))
            continue;
        if (S_ISDIR(entry.st_mode)) {
            // Folders are listed with their path, files by name alone.
            CString path = JoinPath(folder, name.c_str());
            if (folders)
                folders->SetAtGrow(g_folderCount, path);
            // Nested levels get null lists: their entries raise the counters and the result, but
            // the arrays name only direct entries of the folder first asked for.
            if (recursive)
                found += Collect(path, nullptr, nullptr, TRUE);
            ++g_folderCount;
        } else {
            ++found;
            g_byteCount += static_cast<DWORD>(entry.st_size);
            if (files)
                files->SetAtGrow(g_fileCount, CString(name));
            ++g_fileCount;
        }
    }
    ::close(dirFd);
    return found;
}

} // namespace

DWORD ClearReadOnly(const char* path) {
    CString file = ToFileSystemPath(path);
    struct stat st {};
    // Links are left alone because chmod would follow them and change the target.
    if (file.IsEmpty() || ::lstat(file, &st) != 0 || S_ISLNK(st.st_mode) || (st.st_mode & S_IWUSR))
        return 0;
    if (::chmod(file, (st.st_mode & 07777) | S_IWUSR) != 0)
        return ErrnoToLastError(errno);
    return 0;
}

BOOL DeleteFileForced(const char* path) {
    CString file = ToFileSystemPath(path);
    if (file.IsEmpty())
        return Fail(ERROR_INVALID_NAME);
    struct stat st {};
    // ENOTDIR means that a parent in the path is itself a file, so the file cannot exist and the
    // goal is reached.
    if (::lstat(file, &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Succeed() : Fail(ErrnoToLastError(errno));
    if (S_ISDIR(st.st_mode))
        return Fail(ERROR_ACCESS_DENIED);
    if (DWORD err = ClearReadOnly(file))
        return Fail(err);
    if (::unlink(file) != 0 && errno != ENOENT)
        return Fail(ErrnoToLastError(errno));
    return Succeed();
}

BOOL DeleteFolderTree(const char* folder) {
    CString path = ToFileSystemPath(folder);
    if (!IsSafeFolderPath(path))
        return Fail(ERROR_INVALID_NAME);
    // Needed before lstat: with a trailing '/' the system would resolve a link to its folder, and
    // the folder's contents would be deleted instead of the link.
    while (path.GetLength() > 1 && path[path.GetLength() - 1] == '/')
        path = path.Left(path.GetLength() - 1);
    struct stat st {};
    if (::lstat(path, &st) != 0)
        return errno == ENOENT ? Succeed() : Fail(ErrnoToLastError(errno));
    if (S_ISLNK(st.st_mode))
        return ::unlink(path) == 0 ? Succeed() : Fail(ErrnoToLastError(errno));
    if (!S_ISDIR(st.st_mode))
        return Fail(ERROR_PATH_NOT_FOUND);
    int dirFd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0)
        return Fail(ErrnoToLastError(errno));
    // Empties first, since rmdir refuses a folder that still has entries. On an error the folder
    // stays with whatever was not yet removed.
    DWORD err = EmptyFolderAt(dirFd);
    ::close(dirFd);
    if (err)
        return Fail(err);
    if (::rmdir(path) != 0)
        return Fail(ErrnoToLastError(errno));
    return Succeed();
}

// Trims a copy, so " .. " is refused like "..", while the caller's text stays as it was.
BOOL IsValidChildName(const char* name) {
    CString text = name ? name : "";
    text.Trim();
    return !text.IsEmpty() && text != "." && text != ".." && text.FindOneOf("/\\") < 0;
}

BOOL DeleteChildFolderTree(const char* parent, const char* name) {
    // An empty parent is refused because JoinPath would then give the bare name, a path relative
    // to the current folder.
    if (!parent || !*parent || !IsValidChildName(name))
        return Fail(ERROR_INVALID_NAME);
    return DeleteFolderTree(JoinPath(parent, name));
}

BOOL RecreateChildFolder(const char* parent, const char* name) {
    // The last error is already set by the delete, so it is passed on untouched.
    if (!DeleteChildFolderTree(parent, name))
        return FALSE;
    CString folder = ToFileSystemPath(JoinPath(parent, name));
    // Creates one level only. A missing parent passes the delete as "nothing there" and fails
    // here.
    if (::mkdir(folder, 0755) != 0)
        return Fail(ErrnoToLastError(errno));
    return Succeed();
}

BOOL CopyFolderTree(const char* source, const char* dest) {
    CString from = ToFileSystemPath(source);
    CString to = ToFileSystemPath(dest);
    struct stat st {};
    // errno has a meaning only if stat ran, so the empty path is tested on its own.
    if (from.IsEmpty() || ::stat(from, &st) != 0)
        return errno == ENOENT || from.IsEmpty() ? Succeed() : Fail(ErrnoToLastError(errno));
    if (!S_ISDIR(st.st_mode))
        return Fail(ERROR_PATH_NOT_FOUND);
    // Copying a folder onto itself would delete its subfolders before reading them; copying it into one
    // of its own subfolders would never end.
    CString realFrom = RealPath(from), realTo = RealPath(to);
    if (!realTo.IsEmpty() && realTo == realFrom)
        return Succeed();
    // The added "/" keeps siblings apart: with source "/a/b", "/a/b/c" is inside but "/a/bc" is
    // not. The root needs its own test, since "/" plus "/" would match nothing. A destination that
    // does not exist has an empty real path and skips both tests.
    if (!realTo.IsEmpty() && (realTo.Left(realFrom.GetLength() + 1) == realFrom + "/" || realFrom == "/"))
        return Fail(ERROR_INVALID_PARAMETER);
    if (DWORD err = CopyTree(from.str(), to.str()))
        return Fail(err);
    return Succeed();
}

int CollectFiles(const char* folder, DWORD context, CStringArray* folders, CStringArray* files,
                 BOOL recursive) {
    (void)context;
    return Collect(ToFileSystemPath(folder), folders, files, recursive);
}

// Call before a new count; otherwise Collect goes on adding and fills the arrays from the old
// index.
void ResetFileCounters() {
    g_folderCount = 0;
    g_fileCount = 0;
    g_byteCount = 0;
}

int GetCollectedFolderCount() {
    return g_folderCount;
}

int GetCollectedFileCount() {
    return g_fileCount;
}

DWORD GetCollectedBytes() {
    return g_byteCount;
}

// stat follows links, so a link counts as what it points to and a broken link as missing.
BOOL FileExists(const char* path) {
    CString file = ToFileSystemPath(path);
    struct stat st {};
    return !file.IsEmpty() && ::stat(file, &st) == 0 && !S_ISDIR(st.st_mode);
}

BOOL FolderExists(const char* path) {
    CString folder = ToFileSystemPath(path);
    struct stat st {};
    return !folder.IsEmpty() && ::stat(folder, &st) == 0 && S_ISDIR(st.st_mode);
}

BOOL IsHtmlFileType(const char* extension) {
    CString ext = extension ? extension : "";
    ext.MakeLower();
    // Looks for the extension as a piece of one string-table text. Only the extension is lowered,
    // so the entries of that text have to be in lower case.
    return LoadStringById(IDS_READABLE_FILE_TYPES).Find(ext) >= 0;
}

BOOL IsHtmlFile(const char* path) {
    return IsHtmlFileType(GetExtension(path));
}

// Walks the GIF block structure without decoding pixels and stops at the second complete frame, so
// long animations are not read to the end.
BOOL IsAnimatedImageFile(const char* path) {
    CString file = ToFileSystemPath(path);
    FILE* f = file.IsEmpty() ? nullptr : std::fopen(file, "rb");
    if (!f)
        return FALSE;
    auto byte = [f]() { return std::fgetc(f); };
    // fseek may move past the end without failing; the next byte() then answers EOF and ends the
    // walk.
    auto skip = [f](long n) { return std::fseek(f, n, SEEK_CUR) == 0; };
    // Skips data sub-blocks up to their terminator; false at the end of the file.
    auto skipSubBlocks = [&]() {
        for (;;) {
            int size = byte();
            if (size < 0)
                return false;
            if (size == 0)
                return true;
            if (!skip(size))
                return false;
        }
    };
    unsigned char header[13];
    int frames = 0;
    if (std::fread(header, 1, sizeof header, f) == sizeof header &&
        (std::memcmp(header, "GIF87a", 6) == 0 || std::memcmp(header, "GIF89a", 6) == 0)) {
        // The top bit of byte 10 announces a global colour table, the low three bits its size: 7
        // gives 3 << 8 = 768 bytes, that is 256 colours of three bytes.
        bool ok = !(header[10] & 0x80) || skip(3L << ((header[10] & 7) + 1));
        while (ok && frames < 2) {
            int block = byte();
            if (block == 0x2C) {
                unsigned char desc[9];
                ok = std::fread(desc, 1, sizeof desc, f) == sizeof desc;
                ok = ok && (!(desc[8] & 0x80) || skip(3L << ((desc[8] & 7) + 1)));
                // The single byte is the LZW code size in front of the image data. A frame counts
                // only if its sub-blocks reach their terminator.
                ok = ok && byte() >= 0 && skipSubBlocks();
                if (ok)
                    ++frames;
            } else if (block == 0x21) {
                // An extension is a label byte followed by sub-blocks, so unknown kinds can be
                // skipped in the same way.
                ok = byte() >= 0 && skipSubBlocks();
            } else {
                ok = false; // trailer, end of file or a damaged block
            }
        }
    }
    std::fclose(f);
    return frames > 1 ? TRUE : FALSE;
}
