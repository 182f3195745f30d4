#include "editor/model/paths/UniqueId.h"

#include "platform/core/Clock.h"

#include <mutex>
#include <string>
#include <unordered_set>

namespace {
struct IdState {
    std::mutex lock;
    WORD lastMilliseconds = 0xFFFF;
    DWORD sequence = 0;
    std::unordered_set<std::string> issued;
};

IdState& State() {
    static IdState state;
    return state;
}
} // namespace

CString MakeUniqueId(const char* prefix) {
    IdState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    SYSTEMTIME st = GetSystemTimeNow();
    if (st.wMilliseconds != state.lastMilliseconds) {
        state.lastMilliseconds = st.wMilliseconds;
        state.sequence = 0;
    }
    CString id;
    for (;;) {
        id.Format("%s%X%X%X%X%X%X%X%X%X", prefix ? prefix : "", st.wYear, st.wMonth, st.wDayOfWeek, st.wDay,
                  st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, state.sequence);
        ++state.sequence;
        if (state.issued.insert(id.str()).second)
            return id;
    }
}
