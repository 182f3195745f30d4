#include "editor/model/paths/UniqueId.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {
// Days from 1 January 1970 of a calendar date (days past a month's end run on into the next).
long long DayNumber(long long year, long long month, long long day) {
    // Counting March as the first month puts leap days last.
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
}

long long TimeValue(long long days, long long hour, long long minute, long long second, long long ms) {
    return (((days * 24 + hour) * 60 + minute) * 60 + second) * 1000 + ms;
}

// The identifiers are not remembered one by one: a page of 10,000 objects makes 10,000 of them on every
// load. What is kept is, for each millisecond in which identifiers were made, the range of sequence
// numbers used in it (a load takes some tens of milliseconds, whatever the number of objects), which is
// enough to tell whether a text was made before: it was when any way of reading it (any prefix length,
// any split of the digits into the nine numbers) names a time and sequence number that was used. That
// covers a clock set back and two times whose digits run together alike. A process that made identifiers
// in more than kMaxRecords milliseconds folds the oldest into spans of time with the highest sequence
// number used in each; a span counts as used throughout, which at worst moves the sequence number on
// further than needed.
struct IdState {
    static constexpr size_t kMaxRecords = 1 << 16;
    static constexpr long long kJoinGap = 1000;
    static constexpr size_t kMaxSpans = 64;

    // Sequence numbers first to next - 1 were used at the time; sorted by time.
    struct Record {
        long long time;
        DWORD first;
        DWORD next;
    };
    struct Span {
        long long end;
        DWORD maxSequence;
    };

    std::mutex lock;
    WORD lastMilliseconds = 0xFFFF;
    DWORD sequence = 0;
    std::vector<Record> records;
    // Folded records, by the start of their span.
    std::map<long long, Span> spans;
    // The earliest and latest time of any call and their years, to pass over readings that cannot name a
    // used time.
    bool any = false;
    long long earliest = 0;
    long long latest = 0;
    long long earliestYear = 0;
    long long latestYear = 0;

    static bool Before(const Record& r, long long t) { return r.time < t; }

    bool MayBeUsed(long long t, unsigned long long sequenceNumber) const {
        for (auto it = std::lower_bound(records.begin(), records.end(), t, Before);
             it != records.end() && it->time == t; ++it)
            if (sequenceNumber >= it->first && sequenceNumber < it->next)
                return true;
        auto span = spans.upper_bound(t);
        if (span == spans.begin())
            return false;
        --span;
        return t <= span->second.end && sequenceNumber <= span->second.maxSequence;
    }

    void Use(long long t, WORD year, DWORD sequenceNumber) {
        earliest = any ? std::min(earliest, t) : t;
        latest = any ? std::max(latest, t) : t;
        earliestYear = any ? std::min<long long>(earliestYear, year) : year;
        latestYear = any ? std::max<long long>(latestYear, year) : year;
        any = true;
        auto it = std::lower_bound(records.begin(), records.end(), t, Before);
        for (; it != records.end() && it->time == t; ++it)
            if (it->next == sequenceNumber) {
                ++it->next;
                return;
            }
        records.insert(it, Record{t, sequenceNumber, sequenceNumber + 1});
        if (records.size() > kMaxRecords)
            FoldOldest();
    }

    void FoldOldest() {
        const auto half = records.begin() + static_cast<long>(records.size() / 2);
        for (auto it = records.begin(); it != half; ++it)
            AddToSpans(it->time, it->next - 1);
        records.erase(records.begin(), half);
    }

    void AddToSpans(long long t, DWORD maxSequence) {
        auto next = spans.upper_bound(t);
        auto at = next;
        if (next != spans.begin() && t <= std::prev(next)->second.end + kJoinGap) {
            at = std::prev(next);
            at->second.end = std::max(at->second.end, t);
            at->second.maxSequence = std::max(at->second.maxSequence, maxSequence);
        } else {
            at = spans.emplace(t, Span{t, maxSequence}).first;
        }
        for (next = std::next(at); next != spans.end() && next->first <= at->second.end + kJoinGap;) {
            at->second.end = std::max(at->second.end, next->second.end);
            at->second.maxSequence = std::max(at->second.maxSequence, next->second.maxSequence);
            next = spans.erase(next);
        }
        while (spans.size() > kMaxSpans) {
            // The two spans closest together become one.
            auto closest = spans.begin();
            long long gap = -1;
            for (auto it = spans.begin(); std::next(it) != spans.end(); ++it) {
                const long long g = std::next(it)->first - it->second.end;
                if (gap < 0 || g < gap) {
                    gap = g;
                    closest = it;
                }
            }
            auto second = std::next(closest);
            closest->second.end = std::max(closest->second.end, second->second.end);
            closest->second.maxSequence = std::max(closest->second.maxSequence, second->second.maxSequence);
            spans.erase(second);
        }
    }
};

IdState& State() {
    static IdState state;
    return state;
}

// Appends the number as %X writes it: upper-case hexadecimal without leading zeros.
void AppendHex(std::string& text, unsigned long value) {
    char digits[16];
    int n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[value & 15];
        value >>= 4;
    } while (value);
    while (n)
        text += digits[--n];
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads every way the digits from `at` split into the nine numbers as %X writes them (no leading zeros)
// and answers true when one of them may name a used time and sequence number.
class Readings {
public:
    Readings(const IdState& state, const std::string& text) : m_state(state), m_text(text) {}

    bool AnyUsed() {
        // Every call so far fell in one year (the usual case): a reading starts where its digits stand.
        std::string year;
        if (m_state.earliestYear == m_state.latestYear)
            AppendHex(year, static_cast<unsigned long>(m_state.earliestYear));
        for (size_t at = m_text.find(year); at != std::string::npos && at < m_text.size();
             at = year.empty() ? at + 1 : m_text.find(year, at + 1))
            if (Field(0, at))
                return true;
        return false;
    }

private:
    // Fields: year, month, day of week, day, hour, minute, second, millisecond, then the sequence.
    static constexpr int kMaxDigits[] = {4, 1, 1, 2, 2, 2, 2, 3, 8};
    static constexpr long long kLow[] = {1, 1, 0, 1, 0, 0, 0, 0, 0};
    static constexpr long long kHigh[] = {0xFFFF, 12, 6, 31, 23, 59, 59, 999, 0xFFFFFFFF};

    // The earliest and latest time the fields read so far (at least up to the day) allow.
    long long Bound(int fields, bool high) const {
        long long v[8];
        for (int f = 4; f < 8; ++f)
            v[f] = f < fields ? m_values[f] : (high ? kHigh[f] : kLow[f]);
        return TimeValue(m_days, v[4], v[5], v[6], v[7]);
    }

    bool Field(int f, size_t at) {
        if (f == 8) {
            // The sequence number takes all remaining digits.
            const size_t digits = m_text.size() - at;
            if (digits == 0 || digits > 8 || (digits > 1 && m_text[at] == '0'))
                return false;
            unsigned long long sequenceNumber = 0;
            for (size_t i = at; i < m_text.size(); ++i) {
                const int d = HexDigit(m_text[i]);
                if (d < 0)
                    return false;
                sequenceNumber = sequenceNumber * 16 + static_cast<unsigned>(d);
            }
            return m_state.MayBeUsed(Bound(8, false), sequenceNumber);
        }
        long long value = 0;
        for (int digits = 1; digits <= kMaxDigits[f] && at + digits <= m_text.size(); ++digits) {
            const int d = HexDigit(m_text[at + digits - 1]);
            if (d < 0 || (digits == 2 && value == 0))
                return false;
            value = value * 16 + d;
            if (value > kHigh[f])
                return false;
            if (value < kLow[f])
                continue;
            m_values[f] = value;
            if (f == 3)
                m_days = DayNumber(m_values[0], m_values[1], value);
            // Times that were never the clock's need no further reading.
            if (f == 0 && (value < m_state.earliestYear || value > m_state.latestYear))
                continue;
            if (f > 2 && (Bound(f + 1, true) < m_state.earliest || Bound(f + 1, false) > m_state.latest))
                continue;
            if (Field(f + 1, at + static_cast<size_t>(digits)))
                return true;
        }
        return false;
    }

    const IdState& m_state;
    const std::string& m_text;
    long long m_values[8] = {};
    long long m_days = 0;
};
} // namespace

CString MakeUniqueId(const char* prefix) {
    IdState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    SYSTEMTIME st = GetSystemTimeNow();
    if (st.wMilliseconds != state.lastMilliseconds) {
        state.lastMilliseconds = st.wMilliseconds;
        state.sequence = 0;
    }
    const long long now = TimeValue(DayNumber(st.wYear, st.wMonth, st.wDay), st.wHour, st.wMinute, st.wSecond,
                                    st.wMilliseconds);
    // The prefix followed by "%X%X%X%X%X%X%X%X" of the time, then the sequence number.
    std::string id = prefix ? prefix : "";
    for (WORD field :
         {st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds})
        AppendHex(id, field);
    const size_t timeEnd = id.size();
    for (;;) {
        id.resize(timeEnd);
        AppendHex(id, state.sequence);
        const bool used = state.any && Readings(state, id).AnyUsed();
        if (!used) {
            state.Use(now, st.wYear, state.sequence++);
            return CString(id.c_str(), static_cast<int>(id.size()));
        }
        ++state.sequence;
    }
}
