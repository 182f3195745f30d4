/*
 * Provides a doubly linked list, a growing array and a string-keyed map as templates, with named
 * classes built on them. The list manages its own nodes, while the array and map wrap standard
 * containers. Collections of pointers hold the pointers alone and do not delete what they point
 * at. Classes that can be stored add a Serialize, which for plain value arrays is shared through
 * CValueArray.
 */
#pragma once
// The collections the editor's classes use: lists with positions, arrays that grow, and string maps.
// Lists hand out positions that stay valid until their element is removed.

#include "Archive.h"
#include "CString.h"
#include "Object.h"

#include <algorithm>
#include <map>
#include <vector>

// An empty base of the list nodes: callers get a typed handle but can't reach the links or data
// through it.
struct __POSITION {};
using POSITION = __POSITION*;

template <class T> class CListOf : public CObject {
    struct Node : __POSITION {
        Node* prev;
        Node* next;
        T data;
    };
    // The downcast holds just for positions that came from a list with the same element type. A
    // null position gives a null node, which the insert methods rely on.
    static Node* N(POSITION p) { return static_cast<Node*>(p); }

public:
    // The block size is accepted but has no effect, since each node is allocated on its own.
    explicit CListOf(int blockSize = 10) { (void)blockSize; }
    ~CListOf() override { RemoveAll(); }
    // A copied list would share its nodes with the first one, and both destructors would delete
    // them.
    CListOf(const CListOf&) = delete;
    CListOf& operator=(const CListOf&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    // The list must not be empty here, as the head pointer is then null; the same holds for
    // GetTail, RemoveHead and RemoveTail.
    T& GetHead() { return m_head->data; }
    const T& GetHead() const { return m_head->data; }
    T& GetTail() { return m_tail->data; }
    const T& GetTail() const { return m_tail->data; }

    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }
    // Gives the element at pos and then steps pos, which becomes null after the tail and so ends
    // the usual loop. Because pos has already moved on, the caller may remove the element just
    // returned. The position passed in must not be null.
    T& GetNext(POSITION& pos) const {
        Node* n = N(pos);
        pos = n->next;
        return n->data;
    }
    T& GetPrev(POSITION& pos) const {
        Node* n = N(pos);
        pos = n->prev;
        return n->data;
    }
    T& GetAt(POSITION pos) const { return N(pos)->data; }
    void SetAt(POSITION pos, const T& value) { N(pos)->data = value; }

    // In an empty list the head is null, and the null case of InsertBefore then sets both ends.
    POSITION AddHead(const T& value) { return InsertBefore(m_head, value); }
    POSITION AddTail(const T& value) { return InsertAfter(m_tail, value); }
    void AddTail(const CListOf& other) {
        for (POSITION p = other.GetHeadPosition(); p;)
            AddTail(other.GetNext(p));
    }
    // A null position inserts at the head.
    POSITION InsertBefore(POSITION pos, const T& value) {
        Node* at = N(pos);
        // The first braces initialise the empty base. The new node gets its own links here; the
        // code below makes the neighbours, or the list's ends, point back to it.
        Node* n = new Node{{}, at ? at->prev : nullptr, at, value};
        if (!at) {
            // Without a position the node goes before the old head. If there was none, it is the
            // only node and becomes the tail as well.
            n->next = m_head;
            if (m_head)
                m_head->prev = n;
            else
                m_tail = n;
            m_head = n;
        } else {
            if (at->prev)
                at->prev->next = n;
            else
                m_head = n;
            at->prev = n;
        }
        ++m_nCount;
        return n;
    }
    // A null position inserts at the tail.
    POSITION InsertAfter(POSITION pos, const T& value) {
        Node* at = N(pos);
        // Mirrors InsertBefore with the directions swapped: a missing next neighbour means the
        // node is the new tail.
        Node* n = new Node{{}, at, at ? at->next : nullptr, value};
        if (!at) {
            n->prev = m_tail;
            if (m_tail)
                m_tail->next = n;
            else
                m_head = n;
            m_tail = n;
        } else {
            if (at->next)
                at->next->prev = n;
            else
                m_tail = n;
            at->next = n;
        }
        ++m_nCount;
        return n;
    }
    // Joins the two neighbours to each other, and moves the head or tail where a neighbour is
    // missing. Removing the only node therefore sets both ends to null. The position must belong
    // to this list and is dead afterwards.
    void RemoveAt(POSITION pos) {
        Node* n = N(pos);
        if (n->prev)
            n->prev->next = n->next;
        else
            m_head = n->next;
        if (n->next)
            n->next->prev = n->prev;
        else
            m_tail = n->prev;
        delete n;
        --m_nCount;
    }
    T RemoveHead() {
        // The value is copied out first because RemoveAt deletes the node that holds it.
        T v = m_head->data;
        RemoveAt(m_head);
        return v;
    }
    T RemoveTail() {
        T v = m_tail->data;
        RemoveAt(m_tail);
        return v;
    }
    void RemoveAll() {
        while (m_head)
            RemoveAt(m_head);
    }
    // Searches after startAfter (from the head when null).
    POSITION Find(const T& value, POSITION startAfter = nullptr) const {
        // The start node itself is skipped, so passing the last hit back finds the next duplicate:
        // in a, b, a the first search gives the first node and the second search the third.
        for (Node* n = startAfter ? N(startAfter)->next : m_head; n; n = n->next)
            if (n->data == value)
                return n;
        return nullptr;
    }
    // Walks from the head, so the cost grows with the index; an index outside 0 to count - 1 gives
    // null.
    POSITION FindIndex(int index) const {
        if (index < 0 || index >= m_nCount)
            return nullptr;
        Node* n = m_head;
        while (index--)
            n = n->next;
        return n;
    }

private:
    // Head and tail are both null exactly when the count is 0; the insert and remove methods
    // update all three together.
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_nCount = 0;
};

class CObList : public CListOf<CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(int blockSize = 10) : CListOf<CObject*>(blockSize) {}
    void Serialize(CArchive& ar) override;
};

class CPtrList : public CListOf<void*> {
public:
    explicit CPtrList(int blockSize = 10) : CListOf<void*>(blockSize) {}
};

class CStringList : public CListOf<CString> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(int blockSize = 10) : CListOf<CString>(blockSize) {}
    void Serialize(CArchive& ar) override;
};

// An array indexed by int over a vector. Access by index is checked, and writing past the end
// needs SetAtGrow or InsertAt.
template <class T> class CArrayOf : public CObject {
public:
    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    // This is -1 for an empty array, so a loop up to and including it runs zero times.
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }
    // New elements are value-initialised, so numbers are 0 and pointers null. A negative size
    // empties the array, and growBy has no effect.
    void SetSize(int size, int growBy = -1) {
        (void)growBy;
        m_data.resize(static_cast<size_t>(std::max(size, 0)));
    }
    // A negative index becomes a huge size_t, so at() throws std::out_of_range for it just as for
    // one past the end.
    T& GetAt(int i) { return m_data.at(static_cast<size_t>(i)); }
    const T& GetAt(int i) const { return m_data.at(static_cast<size_t>(i)); }
    T& ElementAt(int i) { return GetAt(i); }
    T& operator[](int i) { return GetAt(i); }
    const T& operator[](int i) const { return GetAt(i); }
    void SetAt(int i, const T& v) { GetAt(i) = v; }
    void SetAtGrow(int i, const T& v) {
        // Fills the gap with default values: setting index 5 in an array of 2 gives size 6, with 2
        // to 4 left at their defaults.
        if (i >= GetSize())
            SetSize(i + 1);
        GetAt(i) = v;
    }
    int Add(const T& v) {
        m_data.push_back(v);
        return GetSize() - 1;
    }
    int Append(const CArrayOf& other) {
        // The old size is the index of the first appended element, so it has to be taken before
        // the insert.
        int first = GetSize();
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return first;
    }
    void Copy(const CArrayOf& other) { m_data = other.m_data; }
    void InsertAt(int i, const T& v, int count = 1) {
        // An index past the end first pads the array up to it, so the new elements still land at
        // i.
        if (i > GetSize())
            SetSize(i);
        m_data.insert(m_data.begin() + i, static_cast<size_t>(count), v);
    }
    void RemoveAt(int i, int count = 1) {
        // The end is clipped to the array: removing 5 from index 3 of 6 elements drops 3 to 5. The
        // start index must itself lie within 0 to the size.
        m_data.erase(m_data.begin() + i, m_data.begin() + std::min(i + count, GetSize()));
    }
    void RemoveAll() { m_data.clear(); }
    void FreeExtra() { m_data.shrink_to_fit(); }
    // The pointer leads into the vector's own storage, so it may dangle once the array grows.
    T* GetData() { return m_data.data(); }
    const T* GetData() const { return m_data.data(); }
    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

protected:
    std::vector<T> m_data;
};

class CObArray : public CArrayOf<CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    void Serialize(CArchive& ar) override;
};

class CPtrArray : public CArrayOf<void*> {};

class CStringArray : public CArrayOf<CString> {
    DECLARE_SERIAL(CStringArray)
public:
    void Serialize(CArchive& ar) override;
};

// Arrays of plain values are stored as a count followed by the raw little-endian values.
template <class T> class CValueArray : public CArrayOf<T> {
public:
    // Copies the elements as they lie in memory, so T must be a plain value without pointers, and
    // the byte order stored is that of the machine. Derived classes call this from their
    // Serialize.
    void SerializeValues(CArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD>(this->m_data.size()));
            ar.Write(this->m_data.data(), static_cast<UINT>(this->m_data.size() * sizeof(T)));
        } else {
            DWORD count = ar.ReadCount();
            // Checks the count from the archive before resize allocates room for it.
            ar.CheckAvailable(count, sizeof(T));
            this->m_data.resize(count);
            ar.ReadExact(this->m_data.data(), static_cast<UINT>(count * sizeof(T)));
        }
    }
};

class CByteArray : public CValueArray<BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    void Serialize(CArchive& ar) override { SerializeValues(ar); }
};
class CWordArray : public CValueArray<WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    void Serialize(CArchive& ar) override { SerializeValues(ar); }
};
class CDWordArray : public CValueArray<DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    void Serialize(CArchive& ar) override { SerializeValues(ar); }
};
class CUIntArray : public CArrayOf<UINT> {};

// String-keyed maps. Iteration runs in key order, so what is written is repeatable.
template <class V> class CMapStringTo : public CObject {
public:
    explicit CMapStringTo(int blockSize = 10) { (void)blockSize; }
    int GetCount() const { return static_cast<int>(m_map.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_map.empty(); }
    // On a miss the value is left as it was, so callers must look at the result before using it.
    BOOL Lookup(const char* key, V& value) const {
        auto it = m_map.find(CString(key));
        if (it == m_map.end())
            return FALSE;
        value = it->second;
        return TRUE;
    }
    void SetAt(const char* key, const V& value) { m_map[CString(key)] = value; }
    // A missing key is inserted with a default value, so even reading through this operator can
    // grow the map; Lookup tests for a key without adding it.
    V& operator[](const char* key) { return m_map[CString(key)]; }
    BOOL RemoveKey(const char* key) { return m_map.erase(CString(key)) ? TRUE : FALSE; }
    void RemoveAll() { m_map.clear(); }
    auto begin() const { return m_map.begin(); }
    auto end() const { return m_map.end(); }

protected:
    std::map<CString, V> m_map;
};

class CMapStringToString : public CMapStringTo<CString> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(int blockSize = 10) : CMapStringTo<CString>(blockSize) {}
    void Serialize(CArchive& ar) override;
};

class CMapStringToPtr : public CMapStringTo<void*> {};
class CMapStringToOb : public CMapStringTo<CObject*> {};
