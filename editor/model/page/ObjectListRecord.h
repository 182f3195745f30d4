#pragma once
// The object list of a page record, and the guards that keep a damaged page file from building a page
// whose objects are owned twice, refer to themselves or nest without end.

class CArchive;
struct CRect;
class CObList;
class CTolvekObj;

// A count, then every object with its class tag; empty entries are left out.
void WriteObjectList(CArchive& ar, const CObList& list);
// Appends the stored objects to the list. An empty entry, or an object stored as a reference to one read
// before (the same object twice, or an object inside itself), is a damaged file: CArchiveException.
void ReadObjectList(CArchive& ar, CObList& list);

// Page coordinates far beyond any page are a damaged file: CArchiveException. Keeping them in range
// keeps every sum and difference of positions inside 32 bits.
void CheckPageCoordinate(long long value);
void CheckPageRect(const CRect& rect);

// Called by every object record as it starts loading, so the list reader can tell a new object from a
// reference to an old one.
void NoteObjectRecordStarted(CTolvekObj* object);

// One level of page record (a page, the area page of an image map, or a group) being read or written;
// too many levels inside one another is a damaged file.
class CPageRecordLevel {
public:
    explicit CPageRecordLevel(CArchive& ar);
    ~CPageRecordLevel();
    CPageRecordLevel(const CPageRecordLevel&) = delete;
    CPageRecordLevel& operator=(const CPageRecordLevel&) = delete;
};
