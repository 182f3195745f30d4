#pragma once
// The one source of the current time. Tests install a fixed clock so dates and ids repeat.

#include "Types.h"

#include <ctime>

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual long long NowMilliseconds() const = 0;
};

// The installed clock (the system clock unless a test replaced it).
IClock& GetClock();
// Installs a clock; nullptr brings back the system clock. The caller keeps ownership.
void SetClock(IClock* clock);

SYSTEMTIME ToSystemTime(long long millisecondsUtc);
// Current UTC time, broken down.
SYSTEMTIME GetSystemTimeNow();
// Current time in seconds, as time() gives it.
std::time_t GetTimeNow();

// A clock that stands still until told to move.
class CFixedClock : public IClock {
public:
    explicit CFixedClock(long long ms = 0) : m_ms(ms) {}
    long long NowMilliseconds() const override { return m_ms; }
    void Set(long long ms) { m_ms = ms; }
    void Set(int year, int month, int day, int hour, int minute, int second, int millisecond);
    void Advance(long long ms) { m_ms += ms; }

private:
    long long m_ms;
};
