#include "editor/model/page/ObjectListRecord.h"

#include "editor/model/page/PageFileProgress.h"
#include "editor/model/page/TolvekObj.h"

#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Exceptions.h"

#include <vector>

namespace {
// Page records are read one archive at a time on one thread; nested maps and groups stay far below this.
constexpr int kMaxPageRecordDepth = 16;

thread_local int t_pageRecordDepth = 0;
// Objects whose records started loading since the innermost list reader asked for its next object; kept
// only while a list is being read.
thread_local std::vector<const CTolvekObj*> t_started;
thread_local int t_listReaders = 0;
// Object lists being written, so only a page's own list reports its progress.
thread_local int t_listWriters = 0;
IPageFileProgress* g_progress = nullptr;

class CStartedMark {
public:
    CStartedMark() : m_mark(t_started.size()) { ++t_listReaders; }
    ~CStartedMark() {
        --t_listReaders;
        t_started.resize(m_mark);
    }
    // The object that ReadObject just made: the first record started after the mark.
    bool IsNewObject(const CObject* ob) const { return t_started.size() > m_mark && t_started[m_mark] == ob; }

private:
    size_t m_mark;
};

// The progress of a page's own list of many objects: a report after each run of them, and the end told
// however the list ends.
class CListProgress {
public:
    CListProgress(BOOL saving, DWORD total, bool outermost)
        : m_service(outermost && total >= kObjectsBetweenFileProgress ? g_progress : nullptr),
          m_saving(saving), m_total(total) {}
    ~CListProgress() {
        if (m_service)
            m_service->End();
    }
    CListProgress(const CListProgress&) = delete;
    CListProgress& operator=(const CListProgress&) = delete;
    // One more object is done; the user may have cancelled.
    void Done() {
        ++m_done;
        if (m_service && m_done % kObjectsBetweenFileProgress == 0 &&
            !m_service->Step(m_saving, m_done, m_total))
            AfxThrowUserException();
    }

private:
    IPageFileProgress* m_service;
    BOOL m_saving;
    DWORD m_total;
    DWORD m_done = 0;
};

struct CWriterLevel {
    CWriterLevel() { ++t_listWriters; }
    ~CWriterLevel() { --t_listWriters; }
};
} // namespace

void SetPageFileProgress(IPageFileProgress* service) {
    g_progress = service;
}

IPageFileProgress* GetPageFileProgress() {
    return g_progress;
}

void CheckPageCoordinate(long long value) {
    constexpr long long kLimit = 1LL << 28;
    if (value < -kLimit || value > kLimit)
        AfxThrowArchiveException(CArchiveException::generic);
}

void CheckPageRect(const CRect& rect) {
    for (LONG value : {rect.left, rect.top, rect.right, rect.bottom})
        CheckPageCoordinate(value);
}

void NoteObjectRecordStarted(CTolvekObj* object) {
    t_started.push_back(object);
}

void WriteObjectList(CArchive& ar, const CObList& list) {
    // An empty entry holds nothing and would make the file unreadable.
    DWORD count = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        count += list.GetNext(pos) ? 1 : 0;
    ar.WriteCount(count);
    CListProgress progress(TRUE, count, t_listWriters == 0);
    CWriterLevel level;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (const CObject* ob = list.GetNext(pos)) {
            ar.WriteObject(ob);
            progress.Done();
        }
}

void ReadObjectList(CArchive& ar, CObList& list) {
    // Every stored object takes at least its two-byte tag.
    DWORD count = ar.ReadCount();
    ar.CheckAvailable(count, 2);
    CListProgress progress(FALSE, count, t_listReaders == 0);
    while (count--) {
        CStartedMark mark;
        CObject* ob = ar.ReadObject(RUNTIME_CLASS(CTolvekObj));
        // The writer stores no empty entry, so one is damage; dropping it would save one object fewer.
        if (!ob || !mark.IsNewObject(ob))
            AfxThrowArchiveException(CArchiveException::badIndex);
        list.AddTail(ob);
        progress.Done();
    }
}

CPageRecordLevel::CPageRecordLevel(CArchive&) {
    if (++t_pageRecordDepth > kMaxPageRecordDepth) {
        --t_pageRecordDepth;
        AfxThrowArchiveException(CArchiveException::generic);
    }
}

CPageRecordLevel::~CPageRecordLevel() {
    --t_pageRecordDepth;
}
