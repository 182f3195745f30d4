#pragma once
// Turns the frames a scanner sends into one picture record: a grey frame, an interleaved colour frame,
// or red, green and blue as three frames; 1, 8 or 16 bits a sample (16 kept to their high byte).
// Everything the scanner says about a frame is checked before memory is taken for it, memory grows with
// the rows that really arrive, and a frame that ends before its announced last line is refused.

#include "platform/gfx/Imaging.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scanning {

// Frame kinds, numbered as SANE numbers them.
enum FrameFormat : int { kFrameGray = 0, kFrameRgb = 1, kFrameRed = 2, kFrameGreen = 3, kFrameBlue = 4 };

struct FrameParameters {
    int format = kFrameGray;
    bool lastFrame = true;
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    int lines = 0; // -1: not known until the frame ends (hand scanners)
    int depth = 8;
};

class CScanImageBuilder {
public:
    // Each answers kSuccess or a scan failure code; after a failure the builder takes nothing more.
    int BeginFrame(const FrameParameters& frame);
    int AddData(const std::uint8_t* data, size_t size);
    int EndFrame();
    // Whether the frame just ended was the last; the picture is then complete.
    bool IsComplete() const { return m_complete; }
    // Moves the finished picture into the record.
    int TakePicture(imaging::ImageRecord& picture);
    // Bytes the whole scan is expected to send, for progress; 0 while unknown.
    size_t ExpectedBytes() const { return m_expected; }

private:
    int Fail(int code);
    int AddRow(const std::uint8_t* row);
    // Makes room for at least that many rows of the picture.
    int HoldRows(int rows);
    // A sample scaled to 8 bits.
    int Sample(const std::uint8_t* row, size_t x, size_t channel) const;

    FrameParameters m_frame;
    bool m_inFrame = false;
    bool m_complete = false;
    int m_failed = 0;
    unsigned m_channelsSeen = 0;
    bool m_color = false;
    bool m_lineArt = false;
    int m_width = 0;
    int m_height = 0; // rows the picture has; grows with the first frame when its length is not known
    int m_row = 0;    // the row the current frame fills next
    int m_rowsHeld = 0;
    size_t m_expected = 0;
    std::vector<std::uint8_t> m_line;
    size_t m_lineFill = 0;
    std::vector<std::uint8_t> m_indexes;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace scanning
