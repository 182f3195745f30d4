/*
 * Supplies the program's time through one replaceable clock pointer and turns its millisecond
 * count into UTC date fields or whole seconds. Both current-time functions read the installed
 * clock, so replacing it moves them together. CFixedClock::Set goes the other way, from date
 * fields to milliseconds.
 */
#include "Clock.h"

#include <chrono>

namespace {
class SystemClock : public IClock {
public:
    long long NowMilliseconds() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

SystemClock g_systemClock;
IClock* g_clock = &g_systemClock;

// C++ division rounds toward zero, so one is taken off when there is a remainder and the signs
// differ. That keeps times before 1970 on the right day: -1 ms gives day -1, not day 0.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
} // namespace

IClock& GetClock() { return *g_clock; }
// Just the pointer is kept, so a clock must outlive the time it is installed.
void SetClock(IClock* clock) { g_clock = clock ? clock : &g_systemClock; }

SYSTEMTIME ToSystemTime(long long ms) {
    using namespace std::chrono;
    long long days = FloorDiv(ms, 86400000LL);
    // Floor division keeps the rest within 0 to 86399999: -1 ms leaves 86399999, which is
    // 23:59:59.999 on 1969-12-31.
    long long rest = ms - days * 86400000LL;
    year_month_day ymd{sys_days{std::chrono::days{days}}};
    weekday wd{sys_days{std::chrono::days{days}}};
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(static_cast<int>(ymd.year()));
    st.wMonth = static_cast<WORD>(static_cast<unsigned>(ymd.month()));
    st.wDay = static_cast<WORD>(static_cast<unsigned>(ymd.day()));
    st.wDayOfWeek = static_cast<WORD>(wd.c_encoding());
    st.wHour = static_cast<WORD>(rest / 3600000);
    st.wMinute = static_cast<WORD>(rest / 60000 % 60);
    st.wSecond = static_cast<WORD>(rest / 1000 % 60);
    st.wMilliseconds = static_cast<WORD>(rest % 1000);
    return st;
}

SYSTEMTIME GetSystemTimeNow() { return ToSystemTime(GetClock().NowMilliseconds()); }

std::time_t GetTimeNow() { return static_cast<std::time_t>(FloorDiv(GetClock().NowMilliseconds(), 1000)); }

void CFixedClock::Set(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    using namespace std::chrono;
    sys_days d{year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}}};
    // The time parts are simply added, so hour 24 lands on midnight of the next day.
    m_ms = d.time_since_epoch().count() * 86400000LL + hour * 3600000LL + minute * 60000LL + second * 1000LL +
           millisecond;
}
