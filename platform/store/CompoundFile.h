#pragma once
// The compound file (structured storage) that holds a project: a tree of storages and streams. The
// whole tree is kept in memory while the file is open, so changes are transacted: nothing reaches the
// disk until Commit writes a whole new file (compound file version 3, 512-byte sectors, through libgsf)
// beside the old one, syncs it and renames it over the old one. The open file is locked against a
// second editor. Element names are checked before they reach libgsf.

#include "platform/core/CString.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

class CStorageException : public CException {
    DECLARE_DYNAMIC(CStorageException)
public:
    enum {
        notCompoundFile, // not a compound file at all, or its header or directory is unreadable
        damaged,         // a compound file whose contents contradict themselves
        badName,         // an element name that a compound file cannot hold
        locked,          // another editor has the file open
        readOnly,        // the file was opened for reading only
        fileError,       // the system refused to read or write the file
    };
    CStorageException(int cause, const char* fileName, const char* detail)
        : m_cause(cause), m_strFileName(fileName), m_strDetail(detail) {}
    CString GetErrorText() const override;

    int m_cause;
    CString m_strFileName;
    CString m_strDetail;
};

// Why a name made here cannot name an element (empty, not UTF-8, longer than 31 UTF-16 units, or
// holding "/"); null when it can. Names read from a file are taken as they are.
const char* CheckElementName(const char* name);

// A storage: named storages and streams, names unique without regard to case.
class CStorage {
public:
    struct ElementInfo {
        CString name;
        bool isStorage;
        size_t size; // bytes of a stream; elements of a storage
    };

    CStorage() = default;
    CStorage(const CStorage&) = delete;
    CStorage& operator=(const CStorage&) = delete;

    // Elements in the order they were made.
    std::vector<ElementInfo> List() const;
    // Null when there is no storage of that name.
    CStorage* OpenStorage(const char* name);
    const CStorage* OpenStorage(const char* name) const;
    // Null when there is no stream of that name.
    const std::vector<BYTE>* OpenStream(const char* name) const;
    // Both replace an element of the same name. Throw CStorageException(badName).
    CStorage& CreateStorage(const char* name);
    void WriteStream(const char* name, std::vector<BYTE> data);
    // FALSE when there was no such element.
    BOOL DestroyElement(const char* name);
    // Replaces dest's element of the name with a copy of this storage's element; FALSE when there is
    // none here.
    BOOL CopyElementTo(const char* name, CStorage& dest) const;
    // Replaces everything in dest with a copy of this storage's elements.
    void CopyTo(CStorage& dest) const;

private:
    friend class CCompoundFile;
    friend struct CStorageTree;
    struct Element {
        CString name;
        CString key;                       // the name with its case folded
        std::unique_ptr<CStorage> storage; // null for a stream
        std::vector<BYTE> data;
    };
    Element* Find(const char* name);
    const Element* Find(const char* name) const;
    // The element of the name, emptied, or a new one; a name that fails the check is refused unless it
    // comes from a file being read.
    Element& Replace(const char* name, bool checked = true);

    std::vector<Element> m_elements;
};

class CCompoundFile {
public:
    // A new, empty file with no name: it lives in memory until Commit gives it one.
    CCompoundFile() = default;
    ~CCompoundFile();
    CCompoundFile(const CCompoundFile&) = delete;
    CCompoundFile& operator=(const CCompoundFile&) = delete;

    // Reads the file whole and locks it. Opened read-only when the file or its folder cannot be written.
    // Throws CStorageException.
    static std::unique_ptr<CCompoundFile> Open(const char* path);
    // A new, empty file to be written at the path; a file already there is left alone until Commit, but
    // one that another editor holds is refused at once (CStorageException(locked)).
    static std::unique_ptr<CCompoundFile> Create(const char* path);
    // Reads compound-file bytes; the name is for messages. Throws CStorageException.
    static std::unique_ptr<CCompoundFile> Load(const BYTE* data, size_t size, const char* name);

    CStorage& Root() { return m_root; }
    const CStorage& Root() const { return m_root; }
    // Empty for a file that has no name yet.
    const CString& GetPath() const { return m_strPath; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    // TRUE when the path names the very file this one was opened from or committed to.
    BOOL IsSameFile(const char* path) const;

    // Writes the tree to the file's path (see the header) with mode 0600, and keeps the new file locked.
    // Throws CStorageException (readOnly for a file opened read-only, or one without a name) or
    // CFileException; the file on disk is then as it was.
    void Commit();
    // Writes a copy of the tree to another path in the same way, leaving this file as it is; a file there
    // that another editor holds is refused.
    void SaveCopyAs(const char* path) const;
    // The compound-file bytes of the tree.
    std::vector<BYTE> Serialize() const;

private:
    void Unlock();

    CStorage m_root;
    CString m_strPath;
    BOOL m_bReadOnly = FALSE;
    int m_nLockFd = -1;
};

// Replaces the file at the path with the bytes through the core's safe save (a hidden temporary file in
// the same folder, synced and renamed over the path), giving it exactly the mode. Throws CFileException;
// the file at the path is then as it was and the temporary is gone.
void ReplaceFileContents(const char* path, const std::vector<BYTE>& data, unsigned mode);
