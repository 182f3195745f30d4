#include "platform/gfx/ScanImageBuilder.h"

#include "platform/gfx/ImagingInternal.h"
#include "platform/gfx/Scanner.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace scanning {

namespace {
// No real scanner line comes near this; a larger one is a damaged announcement, not a line to buffer.
constexpr long long kMaxBytesPerLine = 1 << 22;

unsigned ChannelBit(int format) {
    return 1u << format;
}
constexpr unsigned kThreeChannels = (1u << kFrameRed) | (1u << kFrameGreen) | (1u << kFrameBlue);

bool IsChannel(int format) {
    return format == kFrameRed || format == kFrameGreen || format == kFrameBlue;
}
} // namespace

int CScanImageBuilder::Fail(int code) {
    m_failed = code;
    m_inFrame = false;
    m_line.clear();
    m_indexes.clear();
    m_indexes.shrink_to_fit();
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    return code;
}

int CScanImageBuilder::BeginFrame(const FrameParameters& frame) {
    if (m_failed)
        return m_failed;
    if (m_inFrame || m_complete)
        return Fail(kScanFailed);
    if (frame.format < kFrameGray || frame.format > kFrameBlue)
        return Fail(kScanFailed);
    if (frame.depth != 1 && frame.depth != 8 && frame.depth != 16)
        return Fail(kScanFailed);
    if (frame.pixelsPerLine <= 0 || frame.lines == 0 || frame.lines < -1)
        return Fail(kScanFailed);
    // A side beyond what the engine holds is a picture too large, not a broken scanner.
    if (frame.pixelsPerLine > 65535 || frame.lines > 65535)
        return Fail(kNoMemory);
    // Colour line art sends a byte of red, one of green and one of blue for every eight pixels.
    const long long samples = frame.format == kFrameRgb ? 3 : 1;
    const long long minBytes = frame.depth == 1 ? samples * ((frame.pixelsPerLine + 7LL) / 8)
                                                : frame.pixelsPerLine * samples * frame.depth / 8;
    if (frame.bytesPerLine < minBytes || frame.bytesPerLine > kMaxBytesPerLine)
        return Fail(kScanFailed);

    const bool first = m_channelsSeen == 0;
    if (first) {
        m_color = frame.format != kFrameGray;
        m_lineArt = frame.format == kFrameGray && frame.depth == 1;
        m_width = frame.pixelsPerLine;
        m_height = frame.lines > 0 ? frame.lines : 0;
        if (frame.lines > 0 && !imaging::detail::SizeAllowed(m_width, m_height))
            return Fail(kNoMemory);
        const size_t frameBytes = frame.lines > 0 ? static_cast<size_t>(frame.bytesPerLine) * frame.lines : 0;
        m_expected = IsChannel(frame.format) ? frameBytes * 3 : frameBytes;
    } else {
        // Only the separate colour frames follow one another, each channel once, all of one size.
        if (!IsChannel(frame.format) || (m_channelsSeen & ~kThreeChannels) ||
            (m_channelsSeen & ChannelBit(frame.format)))
            return Fail(kScanFailed);
        if (frame.pixelsPerLine != m_width || (frame.lines > 0 && frame.lines != m_height))
            return Fail(kScanFailed);
    }
    try {
        m_line.assign(static_cast<size_t>(frame.bytesPerLine), 0);
    } catch (const std::bad_alloc&) {
        return Fail(kNoMemory);
    }
    m_frame = frame;
    m_lineFill = 0;
    m_row = 0;
    m_inFrame = true;
    return kSuccess;
}

int CScanImageBuilder::AddData(const std::uint8_t* data, size_t size) {
    if (m_failed)
        return m_failed;
    if (!m_inFrame)
        return Fail(kScanFailed);
    while (size > 0) {
        const size_t take = std::min(size, m_line.size() - m_lineFill);
        std::memcpy(m_line.data() + m_lineFill, data, take);
        m_lineFill += take;
        data += take;
        size -= take;
        if (m_lineFill == m_line.size()) {
            m_lineFill = 0;
            if (const int result = AddRow(m_line.data()); result != kSuccess)
                return result;
        }
    }
    return kSuccess;
}

int CScanImageBuilder::Sample(const std::uint8_t* row, size_t x, size_t channel) const {
    const size_t channels = m_frame.format == kFrameRgb ? 3 : 1;
    switch (m_frame.depth) {
    case 1:
        // The leftmost pixel is the most significant bit.
        return (row[(x >> 3) * channels + channel] >> (7 - (x & 7))) & 1 ? 255 : 0;
    case 16: {
        // Samples come in the machine's own byte order.
        std::uint16_t value;
        std::memcpy(&value, row + (x * channels + channel) * 2, sizeof value);
        return value >> 8;
    }
    default:
        return row[x * channels + channel];
    }
}

int CScanImageBuilder::HoldRows(int rows) {
    // Memory follows the rows that arrive, doubling, never past the announced length: a scanner that
    // announces a large picture and sends little costs little.
    long long target = std::max<long long>({rows, 2LL * m_rowsHeld, 16});
    if (m_frame.lines > 0)
        target = std::min<long long>(target, m_frame.lines);
    while (target > rows && !imaging::detail::SizeAllowed(m_width, target))
        target = rows;
    if (!imaging::detail::SizeAllowed(m_width, target))
        return Fail(kNoMemory);
    const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(target);
    try {
        if (m_color)
            m_pixels.resize(count, 0);
        else
            m_indexes.resize(count, 0);
    } catch (const std::bad_alloc&) {
        return Fail(kNoMemory);
    }
    m_rowsHeld = static_cast<int>(target);
    return kSuccess;
}

int CScanImageBuilder::AddRow(const std::uint8_t* row) {
    if (m_channelsSeen == 0) {
        // Rows past the announced end are dropped; a first frame of unknown length sets the height.
        if (m_frame.lines > 0 && m_row >= m_frame.lines)
            return kSuccess;
        if (m_row >= m_rowsHeld)
            if (const int result = HoldRows(m_row + 1); result != kSuccess)
                return result;
        if (m_frame.lines < 0)
            m_height = m_row + 1;
    } else if (m_row >= m_height) {
        return kSuccess;
    }
    const size_t start = static_cast<size_t>(m_row) * static_cast<size_t>(m_width);
    const size_t width = static_cast<size_t>(m_width);
    switch (m_frame.format) {
    case kFrameGray:
        for (size_t x = 0; x < width; ++x) {
            const int value = Sample(row, x, 0);
            // Line art: a set bit is black, and black is the first colour of the two.
            m_indexes[start + x] = static_cast<std::uint8_t>(m_lineArt ? (value ? 0 : 1) : value);
        }
        break;
    case kFrameRgb:
        for (size_t x = 0; x < width; ++x)
            m_pixels[start + x] =
                imaging::detail::MakePixel(Sample(row, x, 0), Sample(row, x, 1), Sample(row, x, 2));
        break;
    default: {
        const int shift = m_frame.format == kFrameRed ? 16 : m_frame.format == kFrameGreen ? 8 : 0;
        const std::uint32_t keep = ~(0xFFu << shift);
        for (size_t x = 0; x < width; ++x)
            m_pixels[start + x] =
                (m_pixels[start + x] & keep) | (static_cast<std::uint32_t>(Sample(row, x, 0)) << shift);
        break;
    }
    }
    ++m_row;
    return kSuccess;
}

int CScanImageBuilder::EndFrame() {
    if (m_failed)
        return m_failed;
    if (!m_inFrame)
        return Fail(kScanFailed);
    // A frame cut short is a failed scan, not a picture with a blank end.
    if (m_row < m_height || m_row == 0)
        return Fail(kScanFailed);
    if (m_channelsSeen == 0) {
        // Room taken ahead of rows that never came is given back.
        const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
        if (m_color) {
            m_pixels.resize(count);
            m_pixels.shrink_to_fit();
        } else {
            m_indexes.resize(count);
            m_indexes.shrink_to_fit();
        }
        m_rowsHeld = m_height;
    }
    m_inFrame = false;
    m_channelsSeen |= ChannelBit(m_frame.format);
    if (!IsChannel(m_frame.format) || m_channelsSeen == kThreeChannels)
        m_complete = true;
    else if (m_frame.lastFrame)
        return Fail(kScanFailed);
    return kSuccess;
}

int CScanImageBuilder::TakePicture(imaging::ImageRecord& picture) {
    if (m_failed)
        return m_failed;
    if (!m_complete)
        return Fail(kScanFailed);
    imaging::ImageRecord made;
    made.width = m_width;
    made.height = m_height;
    if (m_color) {
        made.bitsPerPixel = 24;
        made.pixels = std::move(m_pixels);
    } else if (m_lineArt) {
        made.bitsPerPixel = 1;
        made.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        made.indexes = std::move(m_indexes);
    } else {
        made.bitsPerPixel = 8;
        made.palette.resize(256);
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<BYTE>(i);
            made.palette[static_cast<size_t>(i)] = {v, v, v, 0};
        }
        made.indexes = std::move(m_indexes);
    }
    picture = std::move(made);
    m_complete = false;
    m_failed = kScanFailed; // the picture is given away once
    return kSuccess;
}

} // namespace scanning
