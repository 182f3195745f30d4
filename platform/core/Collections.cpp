/*
 * Stores and loads the object, string and map collections as a count followed by the elements. One
 * Serialize per class handles both directions, so its two branches must keep the same order and
 * format. Loading adds to what a list or map already holds, while an array drops its old elements
 * first.
 */
#include "Collections.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

void CObList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION p = GetHeadPosition(); p;)
            ar << GetNext(p);
    } else {
        // Every stored object takes at least its two-byte tag.
        DWORD count = ar.ReadCount();
        ar.CheckAvailable(count, 2);
        // The list is not emptied first: reading 3 elements into a list of 2 gives 5, the loaded
        // ones last.
        while (count--) {
            CObject* ob;
            ar >> ob;
            AddTail(ob);
        }
    }
}

void CStringList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION p = GetHeadPosition(); p;)
            ar << GetNext(p);
    } else {
        DWORD count = ar.ReadCount();
        while (count--) {
            CString s;
            ar >> s;
            AddTail(s);
        }
    }
}

void CObArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (CObject* ob : m_data)
            ar << ob;
    } else {
        DWORD count = ar.ReadCount();
        // The count comes from the archive, so it is checked before reserve allocates memory for
        // that many pointers.
        ar.CheckAvailable(count, 2);
        // Old pointers are dropped without deleting their objects, which belong to someone else.
        m_data.clear();
        m_data.reserve(count);
        while (count--) {
            CObject* ob;
            ar >> ob;
            m_data.push_back(ob);
        }
    }
}

void CStringArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (const CString& s : m_data)
            ar << s;
    } else {
        DWORD count = ar.ReadCount();
        m_data.clear();
        m_data.reserve(count);
        while (count--) {
            CString s;
            ar >> s;
            // The string is a fresh local in each round, so it can be moved into the array instead
            // of copied.
            m_data.push_back(std::move(s));
        }
    }
}

void CMapStringToString::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (const auto& [key, value] : m_map)
            ar << key << value;
    } else {
        DWORD count = ar.ReadCount();
        ar.CheckAvailable(count, 2);
        while (count--) {
            CString key, value;
            ar >> key >> value;
            // Assignment means a loaded key replaces an entry with the same key, and the last of
            // two equal keys wins; other entries stay.
            m_map[key] = value;
        }
    }
}
