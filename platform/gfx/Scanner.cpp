/*
 * Runs one SANE session per call and turns what the backend delivers into a picture record or a
 * result code. Acquire opens the scanner, asks for a mode and resolution, lets ReadScan pump bytes
 * from sane_read into a CScanImageBuilder frame by frame, and takes the picture at the end.
 * ListSources needs just the session and the device list. Both refuse to run while g_inside is
 * set, and both lean on destruction order: the device is closed before sane_exit, and the flag is
 * cleared last.
 */
#include "platform/gfx/Scanner.h"

#include "platform/gfx/ScanImageBuilder.h"

#include <sane/sane.h>

#include <poll.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace scanning {

namespace {
constexpr SANE_Int kReadChunk = 64 * 1024;
constexpr int kStopPauseMs = 100;

// Set while a call is inside SANE: the progress pumps events, and a second scan started from them must
// not end SANE under the first.
bool g_inside = false;

// An object, so that early returns and exceptions clear the flag too. It keeps no count: a nested
// one would clear it too early, so callers test g_inside before making one.
class CInsideSane {
public:
    CInsideSane() { g_inside = true; }
    ~CInsideSane() { g_inside = false; }
    CInsideSane(const CInsideSane&) = delete;
    CInsideSane& operator=(const CInsideSane&) = delete;
};

// SANE from sane_init to sane_exit.
class CSaneSession {
public:
    int Start() {
        SANE_Int version = 0;
        const SANE_Status status = sane_init(&version, nullptr);
        if (status == SANE_STATUS_NO_MEM)
            return kNoMemory;
        if (status != SANE_STATUS_GOOD)
            return kNoSourceManager;
        m_started = true;
        return kSuccess;
    }
    ~CSaneSession() {
        if (m_started)
            sane_exit();
    }

private:
    bool m_started = false;
};

// An open scanner, closed (with any scan stopped) when it goes.
class CSaneDevice {
public:
    // SANE wants sane_cancel after a finished scan as well as after a broken one, so it is called
    // on both paths before the handle is closed.
    ~CSaneDevice() {
        if (m_handle) {
            sane_cancel(m_handle);
            sane_close(m_handle);
        }
    }
    int Open(const char* name) {
        const SANE_Status status = sane_open(name ? name : "", &m_handle);
        if (status == SANE_STATUS_GOOD && m_handle)
            return kSuccess;
        m_handle = nullptr;
        if (status == SANE_STATUS_DEVICE_BUSY)
            return kSourceBusy;
        if (status == SANE_STATUS_NO_MEM)
            return kNoMemory;
        return kNoSource;
    }
    SANE_Handle Handle() const { return m_handle; }

private:
    SANE_Handle m_handle = nullptr;
};

// A status without a code of its own, such as a jammed feeder or an open cover, becomes
// kScanFailed. ReadScan takes out the end-of-frame status of sane_read before asking here.
int ResultOf(SANE_Status status) {
    switch (status) {
    case SANE_STATUS_GOOD:
        return kSuccess;
    case SANE_STATUS_CANCELLED:
        return kScanCancelled;
    case SANE_STATUS_DEVICE_BUSY:
        return kSourceBusy;
    case SANE_STATUS_NO_MEM:
        return kNoMemory;
    default:
        return kScanFailed;
    }
}

CString Text(SANE_String_Const text) {
    return text ? CString(text) : CString();
}

// The option of that name when the scanner lets us set it now; null otherwise.
const SANE_Option_Descriptor* FindSettable(SANE_Handle handle, const char* name, SANE_Int* index) {
    // Option 0 of a SANE device holds the number of options, itself included, so the named ones
    // run from 1 to count - 1.
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return nullptr;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
        if (!option || !option->name || std::strcmp(option->name, name) != 0)
            continue;
        if (!SANE_OPTION_IS_ACTIVE(option->cap) || !SANE_OPTION_IS_SETTABLE(option->cap))
            return nullptr;
        *index = i;
        return option;
    }
    return nullptr;
}

// The scanner's own name for colour or grey, if it offers one.
const char* ChooseMode(const SANE_Option_Descriptor* option, bool color) {
    if (option->type != SANE_TYPE_STRING || option->constraint_type != SANE_CONSTRAINT_STRING_LIST ||
        !option->constraint.string_list)
        return nullptr;
    const char* exact = color ? "Color" : "Gray";
    const char* words[] = {color ? "color" : "gray", color ? "colour" : "grey"};
    // An exact match wins wherever it stands; otherwise the first entry containing either spelling
    // is taken. From Lineart, Gray and 24bit Color, colour gives 24bit Color; from Lineart alone
    // it gives null and the scanner keeps its mode.
    const char* near = nullptr;
    for (const SANE_String_Const* entry = option->constraint.string_list; *entry; ++entry) {
        if (std::strcmp(*entry, exact) == 0)
            return *entry;
        for (const char* word : words)
            if (!near && strcasestr(*entry, word))
                near = *entry;
    }
    return near;
}

void SetMode(SANE_Handle handle, bool color) {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* option = FindSettable(handle, "mode", &index);
    const char* mode = option ? ChooseMode(option, color) : nullptr;
    // The option size counts the closing zero byte, so a mode of 5 letters needs a size of at
    // least 6.
    if (!mode || option->size <= 0 || std::strlen(mode) >= static_cast<size_t>(option->size))
        return;
    std::vector<char> value(static_cast<size_t>(option->size), '\0');
    std::memcpy(value.data(), mode, std::strlen(mode));
    // A scanner that refuses keeps its own mode; the picture is built from what it sends.
    sane_control_option(handle, index, SANE_ACTION_SET_VALUE, value.data(), nullptr);
}

void SetResolution(SANE_Handle handle, int dpi) {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* option = FindSettable(handle, "resolution", &index);
    if (!option || option->size != static_cast<SANE_Int>(sizeof(SANE_Word)) ||
        (option->type != SANE_TYPE_INT && option->type != SANE_TYPE_FIXED))
        return;
    // Fixed-point options count in 1/65536, so 150 dpi becomes 9830400; the constraint uses the
    // same unit and can be compared directly.
    const bool fixed = option->type == SANE_TYPE_FIXED;
    const long long target = fixed ? static_cast<long long>(SANE_FIX(dpi)) : dpi;
    long long value = target;
    if (option->constraint_type == SANE_CONSTRAINT_RANGE && option->constraint.range) {
        const SANE_Range& range = *option->constraint.range;
        value = std::clamp<long long>(target, range.min, std::max(range.min, range.max));
        if (range.quant > 0) {
            // The value moves to the nearest step counted from range.min, not from 0. With 75 to
            // 600 in steps of 50, 150 lies 1.5 steps up, rounds to 2 and gives 175; 600 rounds to
            // 625, past the end, and goes back to 575.
            const long long steps = std::llround(static_cast<double>(value - range.min) / range.quant);
            value = range.min + steps * range.quant;
            if (value > range.max)
                value -= range.quant;
        }
    } else if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST && option->constraint.word_list) {
        // The first word of a SANE word list is its length and the values follow. A tie keeps the
        // earlier value: for 150 with 75, 100 and 200 on offer, 100 and 200 are both 50 away and
        // 100 stays.
        const SANE_Word* list = option->constraint.word_list;
        if (list[0] <= 0)
            return;
        value = list[1];
        for (SANE_Word i = 1; i <= list[0]; ++i)
            if (std::llabs(list[i] - target) < std::llabs(value - target))
                value = list[i];
    }
    SANE_Word word = static_cast<SANE_Word>(value);
    sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &word, nullptr);
}

FrameParameters FrameOf(const SANE_Parameters& p) {
    FrameParameters frame;
    frame.format = static_cast<int>(p.format);
    frame.lastFrame = p.last_frame != SANE_FALSE;
    frame.bytesPerLine = p.bytes_per_line;
    frame.pixelsPerLine = p.pixels_per_line;
    frame.lines = p.lines;
    frame.depth = p.depth;
    return frame;
}

// Waits a little for data from a scanner that has none yet, so the loop does not spin.
void WaitForData(SANE_Int fd) {
    // The wait is at most 50 ms with a descriptor and about 10 ms without, so ReadScan soon gets
    // back to its progress call. The poll result is not needed: the next sane_read finds out.
    if (fd >= 0) {
        pollfd wait{fd, POLLIN, 0};
        ::poll(&wait, 1, 50);
    } else {
        ::usleep(10 * 1000);
    }
}

int ReadScan(SANE_Handle handle, CScanImageBuilder& builder, IScanProgress* progress) {
    std::vector<SANE_Byte> buffer(kReadChunk);
    size_t read = 0;
    // One turn for each frame: a grey or interleaved scan is complete after one, while separate
    // red, green and blue need three, each with its own sane_start.
    while (!builder.IsComplete()) {
        // Shown before starting: a scanner may take seconds to warm its lamp.
        if (progress && !progress->Continue(read, builder.ExpectedBytes()))
            return kScanCancelled;
        if (const SANE_Status status = sane_start(handle); status != SANE_STATUS_GOOD)
            return ResultOf(status);
        SANE_Parameters parameters{};
        if (const SANE_Status status = sane_get_parameters(handle, &parameters); status != SANE_STATUS_GOOD)
            return ResultOf(status);
        if (const int result = builder.BeginFrame(FrameOf(parameters)); result != kSuccess)
            return result;
        // Without waiting inside the read the user interface keeps answering; not every scanner can.
        SANE_Int fd = -1;
        // SANE takes these calls only once sane_start has run, so they are repeated for each
        // frame. When either is refused, fd goes back to -1 and WaitForData just sleeps.
        if (sane_set_io_mode(handle, SANE_TRUE) != SANE_STATUS_GOOD ||
            sane_get_select_fd(handle, &fd) != SANE_STATUS_GOOD)
            fd = -1;
        for (;;) {
            SANE_Int length = 0;
            const SANE_Status status = sane_read(handle, buffer.data(), kReadChunk, &length);
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD)
                return ResultOf(status);
            if (length < 0 || length > kReadChunk)
                return kScanFailed;
            if (length > 0) {
                if (const int result = builder.AddData(buffer.data(), static_cast<size_t>(length));
                    result != kSuccess)
                    return result;
                read += static_cast<size_t>(length);
            } else {
                WaitForData(fd);
            }
            // Asked after an empty read as well, so the user can stop a scanner that sends
            // nothing.
            if (progress && !progress->Continue(read, builder.ExpectedBytes()))
                return kScanCancelled;
        }
        if (const int result = builder.EndFrame(); result != kSuccess)
            return result;
    }
    return kSuccess;
}
} // namespace

int ListSources(std::vector<ScanSource>& sources) {
    sources.clear();
    if (g_inside)
        return kSourceBusy;
    CInsideSane inside;
    CSaneSession session;
    if (const int result = session.Start(); result != kSuccess)
        return result;
    // The list belongs to SANE and does not outlast sane_exit, so its texts are turned into
    // strings while the session is still running.
    const SANE_Device** list = nullptr;
    const SANE_Status status = sane_get_devices(&list, SANE_FALSE);
    if (status == SANE_STATUS_NO_MEM)
        return kNoMemory;
    if (status != SANE_STATUS_GOOD)
        return kNoSourceManager;
    try {
        for (; list && *list; ++list)
            sources.push_back(
                {Text((*list)->name), Text((*list)->vendor), Text((*list)->model), Text((*list)->type)});
    } catch (const std::bad_alloc&) {
        sources.clear();
        return kNoMemory;
    }
    return kSuccess;
}

int Acquire(const char* sourceName, const ScanSettings& settings, imaging::ImageRecord& picture,
            IScanProgress* progress) {
    if (g_inside)
        return kSourceBusy;
    CInsideSane inside;
    CSaneSession session;
    if (const int result = session.Start(); result != kSuccess)
        return result;
    CSaneDevice device;
    if (const int result = device.Open(sourceName); result != kSuccess)
        return result;
    // Both must come before sane_start in ReadScan. Neither reports a refusal, so a grey-only
    // scanner asked for colour still gives a grey picture.
    SetMode(device.Handle(), settings.color);
    SetResolution(device.Handle(), settings.resolution);
    CScanImageBuilder builder;
    int result = kSuccess;
    // ReadScan's own buffer can fail to allocate; it is caught here so that this failure also
    // passes through the pause below before the device's destructor cancels the scan.
    try {
        result = ReadScan(device.Handle(), builder, progress);
    } catch (const std::bad_alloc&) {
        result = kNoMemory;
    }
    if (result != kSuccess) {
        // Backends stop their reader thread with an asynchronous cancel, and one cancelled while it
        // allocates hangs the program in sane_cancel; a moment lets it reach its pipe write or its end.
        ::usleep(kStopPauseMs * 1000);
        return result;
    }
    return builder.TakePicture(picture);
}

} // namespace scanning
