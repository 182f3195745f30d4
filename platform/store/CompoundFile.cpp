/*
 * Keeps a compound file as a tree of CStorage objects in memory and moves it to and from disk
 * through libgsf. Open locks the file, reads it whole and gives the bytes to Load, which builds
 * the tree with ReadTree; after that, edits touch memory alone. Commit and SaveCopyAs go the other
 * way: Serialize runs WriteTree into a memory buffer and ReplaceFileContents puts the bytes in
 * place. The lock descriptor belongs to the CCompoundFile, and Commit exchanges it for one on the
 * file just written.
 */
#include "CompoundFile.h"

#include "platform/core/SafeSaveFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CStorageException, CException)

namespace {

// A project nests two levels; deeper trees are refused rather than followed without end.
constexpr int kMaxDepth = 32;

void InitGsf() {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

CString FileNameOf(const char* path) {
    CString name = path ? path : "";
    int slash = name.ReverseFind('/');
    return slash >= 0 ? name.Mid(slash + 1) : name;
}

CString FolderOf(const char* path) {
    CString folder = path ? path : "";
    // /a/b gives /a, /b gives / and a bare b gives the current folder, so the result can be passed
    // to access as it is.
    int slash = folder.ReverseFind('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? CString("/") : folder.Left(slash);
}

// Compound files compare names without regard to case.
CString FoldCase(const char* name) {
    // Element names are nearly always plain ASCII, which needs no table.
    std::string ascii;
    // PageIndex becomes pageindex here. A byte from 0x80 up throws the work away, and the whole
    // name goes through g_utf8_casefold instead; both ways agree on ASCII letters, so their keys
    // can be compared.
    for (const char* p = name; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) {
            ascii.clear();
            break;
        }
        ascii += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
    }
    if (!ascii.empty() || !*name)
        return CString(std::move(ascii));
    char* folded = g_utf8_casefold(name, -1);
    CString result(folded);
    g_free(folded);
    return result;
}

[[noreturn]] void ThrowStorage(int cause, const char* path, const char* detail) {
    throw CStorageException(cause, path, detail);
}

// The file the path names, with symbolic links followed.
CString ResolveTarget(const char* path) {
    struct stat st {};
    char resolved[PATH_MAX];
    // A path that is no link, or a link that cannot be resolved, comes back as given. Open needs
    // the real place for its folder test, because the link and its target may lie in different
    // folders.
    if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(path, resolved))
        return resolved;
    return path;
}

[[noreturn]] void ThrowErrno(int err, const char* path) {
    throw CFileException(CFileException::OsErrorToException(err), err, path);
}

// Owns one GObject reference and drops it when it goes, also when an exception passes, so the
// functions here can throw without freeing first. It takes over the reference it is given and adds
// none.
template <class T> struct GObjectPtr {
    T* p = nullptr;
    GObjectPtr() = default;
    explicit GObjectPtr(T* ptr) : p(ptr) {}
    ~GObjectPtr() {
        if (p)
            g_object_unref(p);
    }
    GObjectPtr(const GObjectPtr&) = delete;
    GObjectPtr& operator=(const GObjectPtr&) = delete;
};

// Takes an exclusive lock on the file without waiting. The file may have been replaced between the
// open and the lock (another editor saving it): then the new file is tried, so the lock is always
// held on what the path names. -1 with errno set; EWOULDBLOCK when another editor holds it.
int OpenLocked(const char* path, int flags) {
    // A turn that finds the path naming another inode gives up its lock and starts over; after
    // eight such turns the file counts as locked.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path, flags | O_CLOEXEC);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int err = errno;
            ::close(fd);
            errno = err;
            return -1;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(path, &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EWOULDBLOCK;
    return -1;
}

[[noreturn]] void ThrowLockFailure(int err, const char* path) {
    if (err == EWOULDBLOCK)
        ThrowStorage(CStorageException::locked, path, nullptr);
    ThrowErrno(err, path);
}

// libgsf reports what it finds wrong in a file through GLib's log, and then leaves out the element it
// could not make sense of. While a file is read its complaints are collected instead of printed, and any
// complaint makes the file damaged: an element silently left out would be a project silently cut short.
class CGsfComplaints {
public:
    // The handlers are given this object's address, which is why it cannot be copied and why the
    // destructor must take them off again. The null domain catches messages logged without one.
    CGsfComplaints() {
        for (size_t i = 0; i < std::size(kDomains); ++i)
            m_handlers[i] =
                g_log_set_handler(kDomains[i], static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), &Collect, this);
    }
    ~CGsfComplaints() {
        for (size_t i = 0; i < std::size(kDomains); ++i)
            g_log_remove_handler(kDomains[i], m_handlers[i]);
    }
    CGsfComplaints(const CGsfComplaints&) = delete;
    CGsfComplaints& operator=(const CGsfComplaints&) = delete;

    const CString& First() const { return m_first; }

private:
    static constexpr const char* kDomains[] = {"libgsf:msole", "libgsf", nullptr};
    static void Collect(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
        auto* complaints = static_cast<CGsfComplaints*>(self);
        if (complaints->m_first.IsEmpty())
            complaints->m_first = message ? message : "?";
    }
    guint m_handlers[std::size(kDomains)] = {};
    CString m_first;
};

} // namespace

// Carries storages between memory and libgsf. Names read from a file are taken as they are.
struct CStorageTree {
    static void ReadTree(GsfInfile* dir, CStorage& into, int depth, gsf_off_t fileSize, const char* path);
    static void WriteTree(GsfOutfile* dir, const CStorage& storage);
};

CString CStorageException::GetErrorText() const {
    CString name = m_strFileName.IsEmpty() ? CString("The file") : "\"" + m_strFileName + "\"";
    CString text;
    // Causes that break out of the switch get the detail added at the end, so it must be a full
    // sentence, as in SaveCopyAs; damaged needs a fragment without a full stop.
    switch (m_cause) {
    case notCompoundFile:
        text = name + " is not a Vantrel project file, or its beginning is damaged.";
        break;
    case damaged:
        text = name + " is damaged";
        text += m_strDetail.IsEmpty() ? CString(".") : ": " + m_strDetail + ".";
        return text;
    case badName:
        text = "The name \"" + m_strDetail + "\" cannot be stored in " +
               (m_strFileName.IsEmpty() ? CString("a project file") : name) + ".";
        return text;
    case locked:
        text = name + " is open in another Vantrel window. Close it there first.";
        break;
    case readOnly:
        text = name + " was opened for reading only and cannot be written.";
        break;
    default:
        text = name + " could not be read or written.";
        break;
    }
    if (!m_strDetail.IsEmpty())
        text += " " + m_strDetail;
    return text;
}

// Answers null when the name passes, otherwise the reason as a phrase for an error text. UTF-8 is
// checked first because the loop steps with g_utf8_next_char, which needs valid text.
const char* CheckElementName(const char* name) {
    if (!name || !*name)
        return "the name is empty";
    if (!g_utf8_validate(name, -1, nullptr))
        return "the name is not valid text";
    // The format stores names as UTF-16, 32 units with the closing zero. A character above U+FFFF
    // takes two, so 30 letters and one emoji make 32 units and are refused although they look like
    // 31.
    int units = 0;
    for (const char* p = name; *p; p = g_utf8_next_char(p)) {
        gunichar ch = g_utf8_get_char(p);
        if (ch == '/')
            return "the name holds a slash";
        units += ch >= 0x10000 ? 2 : 1;
    }
    if (units > 31)
        return "the name is longer than 31 characters";
    return nullptr;
}

// CStorage

std::vector<CStorage::ElementInfo> CStorage::List() const {
    std::vector<ElementInfo> list;
    list.reserve(m_elements.size());
    for (const Element& e : m_elements)
        list.push_back(
            {e.name, e.storage != nullptr, e.storage ? e.storage->m_elements.size() : e.data.size()});
    return list;
}

// The pointer leads into m_elements and is good only until an element is added or removed. Names
// are compared by their stored keys, without regard to case; name must not be null.
CStorage::Element* CStorage::Find(const char* name) {
    CString key = FoldCase(name);
    for (Element& e : m_elements)
        if (e.key == key)
            return &e;
    return nullptr;
}

const CStorage::Element* CStorage::Find(const char* name) const {
    return const_cast<CStorage*>(this)->Find(name);
}

CStorage* CStorage::OpenStorage(const char* name) {
    Element* e = name ? Find(name) : nullptr;
    return e ? e->storage.get() : nullptr;
}

const CStorage* CStorage::OpenStorage(const char* name) const {
    return const_cast<CStorage*>(this)->OpenStorage(name);
}

const std::vector<BYTE>* CStorage::OpenStream(const char* name) const {
    const Element* e = name ? Find(name) : nullptr;
    return e && !e->storage ? &e->data : nullptr;
}

CStorage::Element& CStorage::Replace(const char* name, bool checked) {
    if (checked) {
        if (const char* why = CheckElementName(name)) {
            CString detail = name && g_utf8_validate(name, -1, nullptr) ? name : "";
            throw CStorageException(CStorageException::badName, nullptr, detail + "\" (" + why + ")");
        }
    }
    // An element whose name differs only in case is taken over: it keeps its place and key, gets
    // the new spelling and loses its contents, stream or storage. The caller then fills it.
    if (Element* e = Find(name)) {
        e->name = name;
        e->storage.reset();
        e->data.clear();
        return *e;
    }
    m_elements.push_back(Element{name, FoldCase(name), nullptr, {}});
    return m_elements.back();
}

CStorage& CStorage::CreateStorage(const char* name) {
    Element& e = Replace(name);
    e.storage = std::make_unique<CStorage>();
    // The child lives on the heap, so this reference stays good when siblings are added, unlike
    // one to the Element itself.
    return *e.storage;
}

void CStorage::WriteStream(const char* name, std::vector<BYTE> data) {
    Replace(name).data = std::move(data);
}

BOOL CStorage::DestroyElement(const char* name) {
    Element* e = name ? Find(name) : nullptr;
    if (!e)
        return FALSE;
    m_elements.erase(m_elements.begin() + (e - m_elements.data()));
    return TRUE;
}

BOOL CStorage::CopyElementTo(const char* name, CStorage& dest) const {
    const Element* e = name ? Find(name) : nullptr;
    if (!e)
        return FALSE;
    // CopyTo calls back here for each child, so a storage is copied with everything below it; an
    // element of the same name in dest is replaced.
    if (e->storage)
        e->storage->CopyTo(dest.CreateStorage(e->name));
    else
        dest.WriteStream(e->name, e->data);
    return TRUE;
}

void CStorage::CopyTo(CStorage& dest) const {
    // Without this the clear below would empty the source before it is copied.
    if (&dest == this)
        return;
    dest.m_elements.clear();
    for (const Element& e : m_elements)
        CopyElementTo(e.name, dest);
}

// Reading and writing through libgsf.

void CStorageTree::ReadTree(GsfInfile* dir, CStorage& into, int depth, gsf_off_t fileSize, const char* path) {
    // The root is depth 0, so storages 32 levels below it are still read and the next level is
    // refused, which also bounds the recursion.
    if (depth > kMaxDepth)
        ThrowStorage(CStorageException::damaged, path, "its storages nest too deeply");
    int count = gsf_infile_num_children(dir);
    for (int i = 0; i < count; ++i) {
        const char* name = gsf_infile_name_by_index(dir, i);
        if (!name || !*name)
            ThrowStorage(CStorageException::damaged, path, "an element has no name");
        if (!g_utf8_validate(name, -1, nullptr))
            ThrowStorage(CStorageException::damaged, path, "an element name is not valid text");
        // Replace would overwrite an earlier element whose name differs only in case, so Data and
        // DATA in one storage are refused here before either is lost.
        if (into.Find(name))
            ThrowStorage(CStorageException::damaged, path,
                         CString("it holds two elements named \"") + name + "\"");
        GObjectPtr<GsfInput> child(gsf_infile_child_by_index(dir, i));
        if (!child.p)
            ThrowStorage(CStorageException::damaged, path,
                         CString("the element \"") + name + "\" cannot be read");
        // Names from the file are taken as they are; only names made here must pass the check.
        if (GSF_IS_INFILE(child.p) && gsf_infile_num_children(GSF_INFILE(child.p)) >= 0) {
            // An empty storage reports 0 children and comes here too; a stream reports a number
            // below 0.
            CStorage::Element& made = into.Replace(name, false);
            made.storage = std::make_unique<CStorage>();
            ReadTree(GSF_INFILE(child.p), *made.storage, depth + 1, fileSize, path);
            continue;
        }
        // Checked before the vector is sized: in a file of 4096 bytes, a stream that claims
        // 1,000,000 is refused without that memory being taken.
        gsf_off_t size = gsf_input_size(child.p);
        // No stream can be longer than the file that holds it.
        if (size < 0 || size > fileSize)
            ThrowStorage(CStorageException::damaged, path,
                         CString("the stream \"") + name + "\" claims more bytes than the file holds");
        std::vector<BYTE> data(static_cast<size_t>(size));
        if (size > 0 && !gsf_input_read(child.p, static_cast<size_t>(size), data.data()))
            ThrowStorage(CStorageException::damaged, path,
                         CString("the stream \"") + name + "\" claims more bytes than it holds");
        into.Replace(name, false).data = std::move(data);
    }
}

void CStorageTree::WriteTree(GsfOutfile* dir, const CStorage& storage) {
    for (const CStorage::Element& e : storage.m_elements) {
        GObjectPtr<GsfOutput> child(gsf_outfile_new_child(dir, e.name, e.storage != nullptr));
        if (!child.p)
            AfxThrowMemoryException();
        bool ok = true;
        if (e.storage)
            WriteTree(GSF_OUTFILE(child.p), *e.storage);
        else if (!e.data.empty())
            ok = gsf_output_write(child.p, e.data.size(), e.data.data());
        // The close stands first in the test so that a child is closed even after a failed write.
        // Nested storages are written and closed by then, since libgsf needs children closed
        // before their parent.
        ok = gsf_output_close(child.p) && ok;
        if (!ok)
            AfxThrowMemoryException();
    }
}

void ReplaceFileContents(const char* path, const std::vector<BYTE>& data, unsigned mode) {
    CSafeSaveFile file;
    CFileException error;
    if (!file.Create(path, &error, mode))
        throw error;
    // A file that replaces another takes the mode asked for, not the old file's.
    file.SetFileMode(mode);
    if (!data.empty())
        file.Write(data.data(), static_cast<UINT>(data.size()));
    file.Commit();
}

// CCompoundFile

CCompoundFile::~CCompoundFile() {
    Unlock();
}

void CCompoundFile::Unlock() {
    if (m_nLockFd >= 0) {
        ::close(m_nLockFd);
        m_nLockFd = -1;
    }
}

std::unique_ptr<CCompoundFile> CCompoundFile::Load(const BYTE* data, size_t size, const char* name) {
    InitGsf();
    auto file = std::make_unique<CCompoundFile>();
    // Must be in place before libgsf sees the data, since opening the file may already bring
    // complaints.
    CGsfComplaints complaints;
    // FALSE leaves the bytes with the caller; ReadTree copies each stream out, so data need last
    // only until Load returns.
    GObjectPtr<GsfInput> input(gsf_input_memory_new(data, static_cast<gsf_off_t>(size), FALSE));
    GError* error = nullptr;
    GObjectPtr<GsfInfile> ole(gsf_infile_msole_new(input.p, &error));
    if (error)
        g_error_free(error);
    if (!ole.p)
        ThrowStorage(CStorageException::notCompoundFile, name, nullptr);
    CStorageTree::ReadTree(ole.p, file->m_root, 0, static_cast<gsf_off_t>(size), name);
    if (!complaints.First().IsEmpty())
        ThrowStorage(CStorageException::damaged, name,
                     "its directory does not agree with its contents (" + complaints.First() + ")");
    return file;
}

std::unique_ptr<CCompoundFile> CCompoundFile::Open(const char* path) {
    int fd = OpenLocked(path, O_RDONLY);
    if (fd < 0)
        ThrowLockFailure(errno, path);
    std::vector<BYTE> data;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        ThrowErrno(err, path);
    }
    data.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int err = n < 0 ? errno : 0;
            ::close(fd);
            if (err)
                ThrowErrno(err, path);
            break;
        }
        done += static_cast<size_t>(n);
    }
    data.resize(done);
    std::unique_ptr<CCompoundFile> file;
    // Until m_nLockFd takes the descriptor, no object will close it, so a failed load must do so
    // here; closing it also gives up the lock.
    try {
        file = Load(data.data(), data.size(), FileNameOf(path));
    } catch (...) {
        ::close(fd);
        throw;
    }
    file->m_strPath = path;
    file->m_nLockFd = fd;
    // Saving writes a new file in the folder and renames it, so both must be writable.
    file->m_bReadOnly = ::access(path, W_OK) != 0 || ::access(FolderOf(ResolveTarget(path)), W_OK) != 0;
    return file;
}

std::unique_ptr<CCompoundFile> CCompoundFile::Create(const char* path) {
    auto file = std::make_unique<CCompoundFile>();
    file->m_strPath = path;
    // A file already there stays as it is until the commit; another editor must not hold it.
    int fd = OpenLocked(path, O_RDONLY);
    // A failure other than a held lock, such as no file there yet, leaves the object without a
    // lock until Commit takes one on the file it has written.
    if (fd >= 0)
        file->m_nLockFd = fd;
    else if (errno == EWOULDBLOCK)
        ThrowStorage(CStorageException::locked, FileNameOf(path), nullptr);
    return file;
}

BOOL CCompoundFile::IsSameFile(const char* path) const {
    // Device and inode are compared, so another spelling of the path or a link is recognised too.
    // Without a held descriptor there is nothing to compare with.
    if (m_nLockFd < 0 || !path)
        return FALSE;
    struct stat held {};
    struct stat named {};
    return ::fstat(m_nLockFd, &held) == 0 && ::stat(path, &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

std::vector<BYTE> CCompoundFile::Serialize() const {
    InitGsf();
    GObjectPtr<GsfOutput> memory(gsf_output_memory_new());
    {
        // Version 3 of the format: 512-byte sectors, 64-byte mini sectors.
        GObjectPtr<GsfOutfile> ole(gsf_outfile_msole_new_full(memory.p, 512, 64));
        if (!ole.p)
            AfxThrowMemoryException();
        CStorageTree::WriteTree(ole.p, m_root);
        if (!gsf_output_close(GSF_OUTPUT(ole.p)))
            AfxThrowMemoryException();
    }
    // The pointer belongs to the memory output and dies with it, so the bytes are copied out. They
    // are complete only because ole was closed above.
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.p));
    gsf_off_t size = gsf_output_size(memory.p);
    return std::vector<BYTE>(bytes, bytes + size);
}

void CCompoundFile::Commit() {
    // A file made by Load alone has been given no path, so it ends here too.
    if (m_strPath.IsEmpty() || m_bReadOnly)
        ThrowStorage(CStorageException::readOnly, FileNameOf(m_strPath), nullptr);
    // Serialize finishes before ReplaceFileContents starts, so a failure while building the bytes
    // leaves the file on disk alone.
    ReplaceFileContents(m_strPath, Serialize(), 0600);
    // The old file is gone; hold the new one instead.
    int fd = OpenLocked(m_strPath, O_RDONLY);
    // The old lock is dropped only after the new one has been tried; the two descriptors are for
    // different files by now, so their locks do not clash.
    Unlock();
    m_nLockFd = fd;
}

void CCompoundFile::SaveCopyAs(const char* path) const {
    // Tested first because flock treats a second descriptor as another holder: without this, a
    // copy onto the open file would be reported as open in another window.
    if (IsSameFile(path))
        ThrowStorage(CStorageException::fileError, FileNameOf(path), "A file cannot be copied onto itself.");
    int fd = OpenLocked(path, O_RDONLY);
    if (fd < 0 && errno == EWOULDBLOCK)
        ThrowStorage(CStorageException::locked, FileNameOf(path), nullptr);
    if (fd >= 0)
        ::close(fd);
    ReplaceFileContents(path, Serialize(), 0600);
}
