// Feeds the frames a scanner might send to the picture builder: each frame's parameters and bytes come
// from the input, in pieces of the sizes the input gives, as SANE's reads would hand them over. A result
// code is the only right outcome for nonsense; a picture it does build must hold every pixel it claims.
#include "platform/gfx/ScanImageBuilder.h"
#include "platform/gfx/Scanner.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    unsigned Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    int Int16() { return static_cast<int>(Byte() | (Byte() << 8)); }
    int Int24() { return static_cast<int>(Byte() | (Byte() << 8) | (Byte() << 16)); }
    // Up to count of the bytes that remain.
    const uint8_t* Take(size_t count, size_t* taken) {
        *taken = std::min(count, m_size - std::min(m_pos, m_size));
        const uint8_t* at = m_data + std::min(m_pos, m_size);
        m_pos += *taken;
        return at;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    scanning::CScanImageBuilder builder;
    for (int frameCount = 0; frameCount < 6 && !in.Empty() && !builder.IsComplete(); ++frameCount) {
        scanning::FrameParameters frame;
        frame.format = static_cast<int>(in.Byte() % 8);
        frame.depth = static_cast<int>(in.Byte());
        frame.lastFrame = (in.Byte() & 1) != 0;
        frame.pixelsPerLine = in.Int16() - 1;
        frame.lines = static_cast<int>(static_cast<int16_t>(in.Int16()));
        frame.bytesPerLine = in.Int24() - 1;
        if (builder.BeginFrame(frame) != scanning::kSuccess)
            return 0;
        // The frame's bytes in reads of the sizes the input names, until a read of nothing ends it.
        for (;;) {
            const size_t want = in.Byte() * 16u + in.Byte();
            if (want == 0 || in.Empty())
                break;
            size_t taken = 0;
            const uint8_t* bytes = in.Take(want, &taken);
            if (builder.AddData(bytes, taken) != scanning::kSuccess)
                return 0;
        }
        if (builder.EndFrame() != scanning::kSuccess)
            return 0;
    }
    imaging::ImageRecord picture;
    if (builder.TakePicture(picture) != scanning::kSuccess)
        return 0;
    const size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    const size_t held = picture.IsPalette() ? picture.indexes.size() : picture.pixels.size();
    if (picture.width <= 0 || picture.height <= 0 || held != pixels ||
        (picture.IsPalette() && picture.palette.size() != (size_t{1} << picture.bitsPerPixel))) {
        std::fprintf(stderr, "a %dx%d picture of %d bits holds %zu pixels\n", picture.width, picture.height,
                     picture.bitsPerPixel, held);
        std::abort();
    }
    return 0;
}
