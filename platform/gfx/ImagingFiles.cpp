// Picture files: recognising a file by its first bytes, reading and writing each format.

#include "platform/gfx/Imaging.h"

#include "platform/gfx/Dib.h"
#include "platform/gfx/ImagingInternal.h"

#include "platform/core/SafeSaveFile.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace imaging {

using namespace detail;

namespace {

// Turns picture files into ImageRecord objects and back, and reports a file's size and depth. A
// load reads the whole file into memory, picks the format from its first bytes, and hands it to
// libpng, the BMP reader or GraphicsMagick. A save first changes the colour depth to one the
// format can hold, encodes into a memory buffer, and only then writes that buffer to disk. Errors
// travel as return codes, so libpng's jumps and the caught exceptions are turned into codes near
// where they arise. Results are built in local objects and moved to the caller's record or buffer
// on success.
constexpr size_t kMaxFileBytes = size_t{512} << 20;

// Returns the file's bytes in out, which may be partly filled when the result is an error. An
// empty regular file succeeds with an empty vector, so callers have to expect out.data() to be
// null.
int ReadWholeFile(const char* path, std::vector<BYTE>& out) {
    if (!path || !*path)
        return kFileNotFound;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    // A missing file, or a path that runs through something that is not a directory, counts as not
    // found; other failures such as missing permission are read errors.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? kFileNotFound : kFileRead;
    struct stat st {};
    // Directories, pipes and devices are refused because their st_size does not say how many bytes
    // a read will give. The 512 MB limit is checked before the buffer is sized from it.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMaxFileBytes) {
        ::close(fd);
        return kFileRead;
    }
    try {
        out.resize(static_cast<size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
        ::close(fd);
        return kNoMemory;
    }
    size_t done = 0;
    // read may return fewer bytes than asked for, so the loop goes on until the size taken from
    // fstat is reached. An interrupted call is tried again. A zero return means the file became
    // shorter meanwhile and is an error, since the rest of the buffer would hold no file data.
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            return kFileRead;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return kSuccess;
}

// A failed write leaves the old file as it was.
int WriteWholeFile(const char* path, const std::vector<BYTE>& bytes) {
    if (!path || !*path)
        return kInvalidParameter;
    try {
        // SaveBytesSafely reports failure by throwing CFileException, which stops here as a return
        // code; other exceptions pass through to the caller.
        SaveBytesSafely(path, bytes.data(), bytes.size());
    } catch (const CFileException&) {
        return kFileWrite;
    }
    return kSuccess;
}

// Compares only the last characters of path, without regard to case, so "A.TGA" matches ".tga". A
// null path gives false, which lets memory callers pass no name.
bool EndsWithNoCase(const char* path, const char* ext) {
    if (!path)
        return false;
    size_t n = std::strlen(path), m = std::strlen(ext);
    return n >= m && strcasecmp(path + n - m, ext) == 0;
}

// Each test checks n before it touches the bytes, so short or empty input falls through to the
// next one. The path matters only for the last test; a file with a known signature keeps that
// format whatever its name says.
int DetectFormat(const BYTE* d, size_t n, const char* path) {
    if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0)
        return kFormatPng;
    if (n >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0))
        return kFormatGif;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF)
        return kFormatJpeg;
    if (n >= 2 && d[0] == 'B' && d[1] == 'M')
        return kFormatBmp;
    if (n >= 4 && (std::memcmp(d, "II*\0", 4) == 0 || std::memcmp(d, "MM\0*", 4) == 0))
        return kFormatTiff;
    if (n >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WEBP", 4) == 0)
        return kFormatWebp;
    // P1 to P6 are the PNM kinds; the whitespace required after the digit keeps ordinary text that
    // begins with such a pair from matching as easily.
    if (n >= 3 && d[0] == 'P' && d[1] >= '1' && d[1] <= '6' && std::isspace(d[2]))
        return kFormatPnm;
    // PCX has only a one-byte mark, so the version and encoding bytes and room for its 128-byte
    // header are checked as well.
    if (n >= 128 && d[0] == 0x0A && d[1] <= 5 && d[2] == 1)
        return kFormatPcx;
    // TGA has no signature at the start, so the name decides. It comes last so that a misnamed PNG
    // or JPEG is still read as what it is.
    if (EndsWithNoCase(path, ".tga"))
        return kFormatTga;
    return kFormatUnknown;
}

// Names the GraphicsMagick decoder for a format. PNG, BMP and unknown give null, which ReadMagick
// turns into kFileFormat.
const char* MagickName(int format) {
    switch (format) {
    case kFormatGif:
        return "GIF";
    case kFormatJpeg:
        return "JPEG";
    case kFormatTiff:
        return "TIFF";
    case kFormatWebp:
        return "WEBP";
    case kFormatPnm:
        return "PNM";
    case kFormatPcx:
        return "PCX";
    case kFormatTga:
        return "TGA";
    default:
        return nullptr;
    }
}

// PNG through libpng.

struct PngError {
    // Where PngErrorFn jumps to. It has to be set by setjmp in a function that is still running
    // when libpng reports an error, so each helper sets it anew before its own libpng calls.
    jmp_buf jump;
};

// libpng requires that its error function does not return, so this jumps back to the helper's
// setjmp, which then returns false. The jump runs no destructors, which is why those helpers keep
// no C++ objects of their own that need one.
void PngErrorFn(png_structp png, png_const_charp) {
    auto* e = static_cast<PngError*>(png_get_error_ptr(png));
    longjmp(e->jump, 1);
}
// Warnings are dropped; without this function libpng would print them to stderr.
void PngWarningFn(png_structp, png_const_charp) {}

// A read position over the caller's bytes, which are not copied and have to outlive the libpng
// read structure. pos stays at or below size.
struct PngReader {
    const BYTE* data;
    size_t size;
    size_t pos;
};

void PngReadFn(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    // Written as a subtraction from the bytes left, so a huge length cannot overflow the sum.
    // png_error does not return, so the copy below runs only when it fits.
    if (length > r->size - r->pos)
        png_error(png, "truncated");
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
}

// The values as the file states them, before the transformations: a 16-bit picture keeps bitDepth
// 16 here although its rows arrive with 8 bits. Only the first paletteCount entries of palette are
// set.
struct PngHeader {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    int paletteCount = 0;
    png_color palette[256];
};

// Reads the header and sets up the transformations; false on a libpng error.
bool PngReadHeader(png_structp png, png_infop info, PngHeader* h) {
    PngError* e = static_cast<PngError*>(png_get_error_ptr(png));
    if (setjmp(e->jump))
        return false;
    png_read_info(png, info);
    png_get_IHDR(png, info, &h->width, &h->height, &h->bitDepth, &h->colorType, &h->interlace, nullptr,
                 nullptr);
    if (h->colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp pal = nullptr;
        int n = 0;
        if (png_get_PLTE(png, info, &pal, &n) && pal) {
            h->paletteCount = std::min(n, 256);
            // The entries are copied because pal points into memory that libpng owns and frees
            // with the info structure.
            std::memcpy(h->palette, pal, sizeof(png_color) * static_cast<size_t>(h->paletteCount));
        }
        // Packing spreads 1, 2 and 4-bit indexes to one byte per pixel without changing their
        // values, so the row loop in ReadPng can treat each depth alike.
        if (h->bitDepth < 8)
            png_set_packing(png);
    } else {
        if (h->bitDepth == 16)
            png_set_strip_16(png);
        if (h->colorType == PNG_COLOR_TYPE_GRAY && h->bitDepth < 8) {
            // One-bit grey stays 0 or 1 and gets a two-colour palette in ReadPng. Two and four-bit
            // grey is scaled to the full range, so the two-bit value 1 becomes 85 and fits the
            // 256-grey palette there.
            if (h->bitDepth == 1)
                png_set_packing(png);
            else
                png_set_expand_gray_1_2_4_to_8(png);
        }
        // Grey with alpha becomes four channels, so ReadPng can blend it with the same code as RGB
        // with alpha.
        if (h->colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
    }
    // Interlace handling and the transformations have to be set before png_read_update_info, which
    // works out the row size that png_get_rowbytes and png_get_channels report afterwards.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

// Needs one pointer per row, each to a buffer of png_get_rowbytes bytes. png_read_end reads the
// chunks after the pixels too, so a file cut off there also fails.
bool PngReadRows(png_structp png, png_infop info, png_bytep* rows) {
    PngError* e = static_cast<PngError*>(png_get_error_ptr(png));
    if (setjmp(e->jump))
        return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

// Deflate codes at most 258 bytes in two bits, so the rows cannot take less than 1/1032 of their size
// in the file; a file too short for that is damaged, found before the rows' memory is taken.
bool PngRowsCanFit(const PngHeader& h, size_t bytesLeft) {
    int channels = h.colorType == PNG_COLOR_TYPE_RGB          ? 3
                   : h.colorType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                   : h.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                              : 1;
    // The rows hold at least the bits of their pixels, interlaced or not.
    unsigned long long rowBits =
        static_cast<unsigned long long>(h.width) * static_cast<unsigned>(h.bitDepth * channels);
    // Dividing before multiplying rounds down, which can only make the check milder. For 10000 by
    // 10000 RGB pixels of 8 bits, a row is 30000 bytes and all rows 300000000, so at least 290697
    // bytes must be left.
    unsigned long long rows = rowBits / 8 * h.height;
    return rows / 1032 <= bytesLeft;
}

// With headerOnly it fills infoOut and leaves r alone; otherwise r is replaced only after a full
// decode. Each way out after the structures exist has to destroy them, as nothing else frees them.
int ReadPng(const BYTE* data, size_t size, ImageRecord& r, bool headerOnly, FileInfo* infoOut) {
    PngError err;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, PngErrorFn, PngWarningFn);
    if (!png)
        return kNoMemory;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return kNoMemory;
    }
    // A width or height above 65535 makes libpng raise an error while it reads the header, which
    // comes back as kImageDamaged.
    png_set_user_limits(png, 65535, 65535);
    PngReader reader{data, size, 0};
    png_set_read_fn(png, &reader, PngReadFn);
    PngHeader h;
    if (!PngReadHeader(png, info, &h)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return kImageDamaged;
    }
    int bpp;
    bool paletteOut = true;
    // The record uses 1, 4 or 8 bits for palette pictures, so two-bit indexes go up to 4 bits, and
    // grey of 2, 4 or 16 bits becomes 8.
    if (h.colorType == PNG_COLOR_TYPE_PALETTE)
        bpp = h.bitDepth == 8 ? 8 : h.bitDepth == 1 ? 1 : 4;
    else if (h.colorType == PNG_COLOR_TYPE_GRAY)
        bpp = h.bitDepth == 1 ? 1 : 8;
    else {
        bpp = 24;
        paletteOut = false;
    }
    if (infoOut) {
        infoOut->format = kFormatPng;
        infoOut->width = static_cast<int>(h.width);
        infoOut->height = static_cast<int>(h.height);
        infoOut->bitsPerPixel = bpp;
    }
    // reader.pos now stands where png_read_info stopped, at the start of the pixel data, so the
    // difference is what is left for the rows. A header request succeeds even when the size would
    // be too large to load.
    if (headerOnly || !SizeAllowed(h.width, h.height) || !PngRowsCanFit(h, size - reader.pos)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return headerOnly ? kSuccess : kImageDamaged;
    }
    int rc = kSuccess;
    try {
        // Buffers are allocated here, outside the helpers that jump, so their destructors run
        // normally. Running out of memory is caught below, and the libpng structures are still
        // destroyed.
        size_t rowBytes = png_get_rowbytes(png, info);
        std::vector<BYTE> buffer(rowBytes * h.height);
        std::vector<png_bytep> rows(h.height);
        for (png_uint_32 y = 0; y < h.height; ++y)
            rows[y] = buffer.data() + y * rowBytes;
        if (!PngReadRows(png, info, rows.data())) {
            rc = kImageDamaged;
        } else {
            ImageRecord n;
            n.width = static_cast<int>(h.width);
            n.height = static_cast<int>(h.height);
            n.bitsPerPixel = bpp;
            size_t count = static_cast<size_t>(n.width) * static_cast<size_t>(n.height);
            int channels = png_get_channels(png, info);
            if (paletteOut) {
                n.indexes.resize(count);
                if (h.colorType == PNG_COLOR_TYPE_PALETTE) {
                    for (int i = 0; i < h.paletteCount; ++i)
                        n.palette.push_back({h.palette[i].blue, h.palette[i].green, h.palette[i].red, 0});
                } else if (bpp == 1) {
                    n.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
                } else {
                    for (int i = 0; i < 256; ++i)
                        n.palette.push_back(
                            {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0});
                }
                // An empty palette still gets limit 1, so every index becomes 0, and the single
                // black entry added after the loop gives that index a colour.
                size_t limit = n.palette.empty() ? 1 : n.palette.size();
                for (int y = 0; y < n.height; ++y)
                    for (int x = 0; x < n.width; ++x) {
                        BYTE v = rows[static_cast<size_t>(y)][x * channels];
                        // Indexes past the palette's end show its first colour.
                        n.indexes[n.Index(x, y)] = v < limit ? v : 0;
                    }
                if (n.palette.empty())
                    n.palette.push_back({0, 0, 0, 0});
            } else {
                n.pixels.resize(count);
                for (int y = 0; y < n.height; ++y) {
                    const BYTE* row = rows[static_cast<size_t>(y)];
                    for (int x = 0; x < n.width; ++x) {
                        const BYTE* p = row + x * channels;
                        int red = p[0], green = p[1], blue = p[2];
                        // The record takes no alpha here, so partly clear pixels are blended onto
                        // white. Adding 127 rounds the division: red 0 at alpha 128 gives (0 + 255
                        // * 127 + 127) / 255 = 127. Opaque pixels skip the arithmetic.
                        if (channels == 4 && p[3] < 255) {
                            int a = p[3];
                            red = (red * a + 255 * (255 - a) + 127) / 255;
                            green = (green * a + 255 * (255 - a) + 127) / 255;
                            blue = (blue * a + 255 * (255 - a) + 127) / 255;
                        }
                        n.pixels[n.Index(x, y)] = MakePixel(red, green, blue);
                    }
                }
            }
            r = std::move(n);
        }
    } catch (const std::bad_alloc&) {
        rc = kNoMemory;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return rc;
}

void PngWriteFn(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    // Appends to the vector given to png_set_write_fn, so the encoded file grows in memory and the
    // flush function has nothing to do.
    out->insert(out->end(), data, data + length);
}
void PngFlushFn(png_structp) {}

bool PngWriteAll(png_structp png, png_infop info, png_bytep* rows) {
    PngError* e = static_cast<PngError*>(png_get_error_ptr(png));
    if (setjmp(e->jump))
        return false;
    png_write_info(png, info);
    // The rows hold one byte per pixel, while the file stores 1 or 4-bit indexes; packing joins
    // them on the way out. libpng wants it set after png_write_info and before the rows.
    if (png_get_bit_depth(png, info) < 8)
        png_set_packing(png);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

// Pictures of up to 8 bits become palette PNGs and deeper ones 8-bit RGB. out is cleared first, so
// on failure it holds an incomplete file.
int WritePng(const ImageRecord& r, std::vector<BYTE>& out) {
    PngError err;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, PngErrorFn, PngWarningFn);
    if (!png)
        return kNoMemory;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return kNoMemory;
    }
    int rc = kSuccess;
    try {
        out.clear();
        png_set_write_fn(png, &out, PngWriteFn, PngFlushFn);
        bool pal = r.bitsPerPixel <= 8;
        int depth = pal ? (r.bitsPerPixel == 1 ? 1 : r.bitsPerPixel == 4 ? 4 : 8) : 8;
        png_set_IHDR(png, info, static_cast<png_uint_32>(r.width), static_cast<png_uint_32>(r.height), depth,
                     pal ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_color> colors;
        if (pal) {
            for (const RGBQUAD& q : r.palette)
                colors.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue});
            // A palette PNG needs at least one colour and may hold no more than its depth can
            // index: 2 for one bit, 16 for four, 256 for eight.
            if (colors.empty())
                colors.push_back({0, 0, 0});
            colors.resize(std::min<size_t>(colors.size(), size_t{1} << depth));
            png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
        }
        size_t rowBytes = pal ? static_cast<size_t>(r.width) : static_cast<size_t>(r.width) * 3;
        std::vector<BYTE> buffer(rowBytes * static_cast<size_t>(r.height));
        std::vector<png_bytep> rows(static_cast<size_t>(r.height));
        for (int y = 0; y < r.height; ++y) {
            BYTE* row = buffer.data() + static_cast<size_t>(y) * rowBytes;
            rows[static_cast<size_t>(y)] = row;
            for (int x = 0; x < r.width; ++x) {
                if (pal) {
                    BYTE v = r.indexes[r.Index(x, y)];
                    // An index past the written palette would make the PNG invalid, so it is
                    // replaced by the first colour.
                    row[x] = v < colors.size() ? v : 0;
                } else {
                    std::uint32_t p = r.pixels[r.Index(x, y)];
                    row[3 * x] = static_cast<BYTE>(Red(p));
                    row[3 * x + 1] = static_cast<BYTE>(Green(p));
                    row[3 * x + 2] = static_cast<BYTE>(Blue(p));
                }
            }
        }
        if (!PngWriteAll(png, info, rows.data()))
            rc = kFileWrite;
    } catch (const std::bad_alloc&) {
        rc = kNoMemory;
    }
    png_destroy_write_struct(&png, &info);
    return rc;
}

// GIF writing: LZW-compressed indexes with one global colour table.

class BitWriter {
public:
    explicit BitWriter(std::vector<BYTE>& out) : m_out(out) {}
    // Codes are packed from the lowest bit up, as GIF requires, and whole bytes leave at once. At
    // most 7 bits wait between calls, so a 12-bit code fits easily. The 3-bit codes 4, 1 and 5
    // build 332, which puts out byte 0x4C and leaves one bit, 1, waiting.
    void Put(unsigned code, int bits) {
        m_acc |= static_cast<unsigned long>(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            Byte(static_cast<BYTE>(m_acc & 0xFF));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    // Pads the last byte with zero bits, writes the block begun, and adds the zero-length block
    // that ends GIF data. It has to be called once after the last code, or the waiting bits and
    // bytes are lost.
    void Finish() {
        if (m_count > 0)
            Byte(static_cast<BYTE>(m_acc & 0xFF));
        m_acc = 0;
        m_count = 0;
        FlushBlock();
        m_out.push_back(0);
    }

private:
    void Byte(BYTE b) {
        // GIF data is cut into blocks of at most 255 bytes with the length in front, so a full
        // block is written at once.
        m_block[m_blockLen++] = b;
        if (m_blockLen == 255)
            FlushBlock();
    }
    void FlushBlock() {
        if (!m_blockLen)
            return;
        m_out.push_back(static_cast<BYTE>(m_blockLen));
        m_out.insert(m_out.end(), m_block, m_block + m_blockLen);
        m_blockLen = 0;
    }
    std::vector<BYTE>& m_out;
    unsigned long m_acc = 0;
    int m_count = 0;
    BYTE m_block[255];
    int m_blockLen = 0;
};

// Each value in idx has to be below 1 << minCodeSize, because the codes from there on mean clear
// and end; WriteGif sees to that. The encoder extends a known string while it can, puts out its
// code when the next index breaks it, and learns the longer string.
void LzwEncode(const BYTE* idx, size_t n, int minCodeSize, std::vector<BYTE>& out) {
    const unsigned clear = 1u << minCodeSize, eoi = clear + 1;
    // At most 4096 codes exist, so the table of 5003 slots never fills and the search always meets
    // an empty slot.
    constexpr int kHashSize = 5003;
    std::vector<int> keys(kHashSize), codes(kHashSize);
    auto reset = [&] { std::fill(keys.begin(), keys.end(), -1); };
    reset();
    unsigned next = eoi + 1;
    int codeSize = minCodeSize + 1;
    BitWriter w(out);
    w.Put(clear, codeSize);
    if (n == 0) {
        w.Put(eoi, codeSize);
        w.Finish();
        return;
    }
    int prefix = idx[0];
    for (size_t i = 1; i < n; ++i) {
        int c = idx[i];
        // A prefix is below 4096 and an index below 256, so the pair fits one int exactly and can
        // never equal the -1 that marks an empty slot.
        int key = (prefix << 8) | c;
        int h = (c << 4 ^ prefix) % kHashSize;
        int found = -1;
        while (keys[static_cast<size_t>(h)] != -1) {
            if (keys[static_cast<size_t>(h)] == key) {
                found = codes[static_cast<size_t>(h)];
                break;
            }
            h = (h + 1) % kHashSize;
        }
        if (found >= 0) {
            prefix = found;
            continue;
        }
        w.Put(static_cast<unsigned>(prefix), codeSize);
        if (next < 4096) {
            // The search above ended on an empty slot, so h is where the new string belongs.
            keys[static_cast<size_t>(h)] = key;
            codes[static_cast<size_t>(h)] = static_cast<int>(next++);
            // The decoder learns each string one code later than the encoder, so the width grows
            // only once next has passed the power of two. With minCodeSize 2, next starts at 6 at
            // 3 bits; the third new string makes it 9, and codes then take 4 bits.
            if (next > (1u << codeSize) && codeSize < 12)
                ++codeSize;
        } else {
            // All 4096 codes are used. The clear code goes out at the old width before the state
            // is reset, as the decoder drops its table only after reading it.
            w.Put(clear, codeSize);
            reset();
            next = eoi + 1;
            codeSize = minCodeSize + 1;
        }
        prefix = c;
    }
    w.Put(static_cast<unsigned>(prefix), codeSize);
    w.Put(eoi, codeSize);
    w.Finish();
}

// Takes palette pictures only; Encode brings deeper ones down to 8 bits first. The colour table
// comes from the save options when that palette is asked for and large enough, otherwise from the
// picture.
int WriteGif(const ImageRecord& r, std::vector<BYTE>& out) {
    if (r.bitsPerPixel > 8)
        return kNotSupported;
    SaveOptions opt;
    GetSaveOptions(&opt);
    std::vector<std::uint32_t> table;
    if (opt.flags & SaveOptions::kGlobalPalette) {
        for (const RGBQUAD& q : opt.palette)
            table.push_back(QuadToPixel(q));
        // The given palette covers the picture's colours only when it holds at least as many entries.
        if (table.size() < r.palette.size())
            table.clear();
    }
    if (table.empty())
        for (const RGBQUAD& q : r.palette)
            table.push_back(QuadToPixel(q));
    if (table.empty())
        table.push_back(0);
    // A GIF table holds a power of two entries, so it is filled up with black: 5 colours give 3
    // bits and 8 entries. Even one colour uses a table of two.
    int bits = 1;
    while ((size_t{1} << bits) < table.size())
        ++bits;
    table.resize(size_t{1} << bits, 0);
    int transparentIndex = -1;
    if (r.IsTransparent()) {
        COLORREF c =
            (opt.flags & SaveOptions::kTransparentColor) ? opt.transparentColor : r.transparentColor[0];
        // A colour given as a palette index is used directly. Otherwise the matched entry counts
        // only when it has exactly that colour, since a merely near match would make visible
        // pixels transparent.
        if (c & kPaletteIndexBit) {
            transparentIndex = static_cast<int>(c & 0xFF);
        } else {
            COLORREF m = MatchPaletteColor(r, c);
            if ((m & kPaletteIndexBit) && ResolveColor(r, m) == (c & 0xFFFFFF))
                transparentIndex = static_cast<int>(m & 0xFF);
        }
        if (transparentIndex >= static_cast<int>(table.size()))
            transparentIndex = -1;
    }
    // The screen is at least as large as the picture, and is cut to 65535 because the header has
    // two bytes for each side.
    int screenW = std::max(r.width, opt.screenWidth), screenH = std::max(r.height, opt.screenHeight);
    screenW = std::min(screenW, 65535);
    screenH = std::min(screenH, 65535);
    try {
        out.clear();
        auto word = [&](int v) {
            out.push_back(static_cast<BYTE>(v & 0xFF));
            out.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
        };
        for (char c : {'G', 'I', 'F', '8', '9', 'a'})
            out.push_back(static_cast<BYTE>(c));
        word(screenW);
        word(screenH);
        // The top bit says a global colour table follows, the next three give 8-bit source
        // colours, and the low three hold the table size as bits - 1, so 256 entries give 7.
        out.push_back(static_cast<BYTE>(0x80 | 0x70 | (bits - 1)));
        out.push_back(0);
        out.push_back(0);
        for (std::uint32_t p : table) {
            out.push_back(static_cast<BYTE>(Red(p)));
            out.push_back(static_cast<BYTE>(Green(p)));
            out.push_back(static_cast<BYTE>(Blue(p)));
        }
        if (transparentIndex >= 0) {
            // A graphic control extension of four data bytes: a flag for transparency, the delay
            // and the transparent index. It has to stand directly before the picture it applies
            // to.
            for (BYTE b : {0x21, 0xF9, 0x04, 0x01})
                out.push_back(b);
            word(r.delay);
            out.push_back(static_cast<BYTE>(transparentIndex));
            out.push_back(0);
        }
        out.push_back(0x2C);
        word(0);
        word(0);
        word(r.width);
        word(r.height);
        out.push_back(0);
        // GIF does not allow an LZW code size below 2, so a two-colour picture also starts with 2.
        int minCode = std::max(2, bits);
        out.push_back(static_cast<BYTE>(minCode));
        std::vector<BYTE> idx(r.indexes);
        // Values past the table would be read as clear, end or string codes, so they become index
        // 0 before encoding.
        for (BYTE& v : idx)
            if (v >= table.size())
                v = 0;
        LzwEncode(idx.data(), idx.size(), minCode, out);
        out.push_back(0x3B);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return kSuccess;
}

// BMP: a file header and a packed DIB.

int ReadBmp(const BYTE* data, size_t size, ImageRecord& r) {
    if (size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPCOREHEADER))
        return kImageDamaged;
    BITMAPFILEHEADER fh;
    std::memcpy(&fh, data, sizeof fh);
    const BYTE* dib = data + sizeof fh;
    size_t dibSize = size - sizeof fh;
    gfx::DibFormat f;
    if (!gfx::ReadDibFormat(dib, dibSize, &f))
        return kImageDamaged;
    // The rows start where the file header says when that lies inside the file.
    size_t offset = f.headerSize + f.colorBytes;
    // An offset that points into the headers or colours, or past the end, is ignored, and the rows
    // are taken to follow the colour table directly.
    if (fh.bfOffBits >= sizeof fh + offset && fh.bfOffBits < size)
        offset = fh.bfOffBits - sizeof fh;
    return FromDibParts(r, dib, f.headerSize + f.colorBytes, dib + offset, dibSize - offset);
}

int WriteBmp(const ImageRecord& r, std::vector<BYTE>& out) {
    std::vector<BYTE> dib;
    int rc = ToDib(r, dib);
    if (rc != kSuccess)
        return rc;
    size_t colors = r.bitsPerPixel <= 8 ? r.palette.size() : 0;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfSize = static_cast<DWORD>(sizeof fh + dib.size());
    // The offset has to agree with what ToDib lays out: an info header, then four bytes per
    // colour, then the rows. An 8-bit picture with 256 colours gives 14 + 40 + 1024 = 1078.
    fh.bfOffBits = static_cast<DWORD>(sizeof fh + sizeof(BITMAPINFOHEADER) + colors * 4);
    out.resize(sizeof fh);
    std::memcpy(out.data(), &fh, sizeof fh);
    out.insert(out.end(), dib.begin(), dib.end());
    return kSuccess;
}

// The other formats through GraphicsMagick.

int ReadMagick(const BYTE* data, size_t size, int format, ImageRecord& r) {
    const char* name = MagickName(format);
    if (!name)
        return kFileFormat;
    EnsureMagick();
    try {
        Magick::Blob blob(data, size);
        // The size first, without the pixels: a file that claims far more pixels than its bytes can
        // code is damaged, and is refused before the decoder takes memory for them.
        Magick::Image probe;
        probe.magick(name);
        probe.subRange(1);
        // A warning during the ping is ignored, because the size it gave is checked next and the
        // full read reports real damage.
        try {
            probe.ping(blob);
        } catch (const Magick::Warning&) {
        }
        long long claimed = static_cast<long long>(probe.columns()) * static_cast<long long>(probe.rows());
        if (!SizeAllowed(probe.columns(), probe.rows()) ||
            claimed / gfx::kMaxPixelsPerByte > static_cast<long long>(size))
            return kImageDamaged;
        Magick::Image image;
        image.magick(name);
        image.subRange(1);
        try {
            image.read(blob);
        } catch (const Magick::Warning&) {
            // A warning leaves a usable picture.
        }
        int w = static_cast<int>(image.columns()), h = static_cast<int>(image.rows());
        if (!SizeAllowed(w, h))
            return kImageDamaged;
        // Printing colours (CMYK JPEG and TIFF files) are turned into screen colours.
        if (image.colorSpace() == Magick::CMYKColorspace)
            image.colorSpace(Magick::RGBColorspace);
        ImageRecord n;
        // A picture with a colour map keeps its indexes instead of being spread to full colour, so
        // its palette survives loading.
        if (image.classType() == Magick::PseudoClass && image.colorMapSize() > 0 &&
            image.colorMapSize() <= 256) {
            n.width = w;
            n.height = h;
            unsigned colors = image.colorMapSize();
            n.bitsPerPixel = colors <= 2 ? 1 : colors <= 16 ? 4 : 8;
            for (unsigned i = 0; i < colors; ++i) {
                Magick::Color c = image.colorMap(i);
                // The top byte of each 16-bit quantum is kept, so 0xFFFF becomes 255. RGBQUAD
                // stores blue first.
                n.palette.push_back({static_cast<BYTE>(c.blueQuantum() >> 8),
                                     static_cast<BYTE>(c.greenQuantum() >> 8),
                                     static_cast<BYTE>(c.redQuantum() >> 8), 0});
                // GraphicsMagick stores opacity, so MaxRGB means fully clear. The record has one
                // transparent colour, so the first such entry is taken and later ones stay opaque.
                if (image.matte() && c.alphaQuantum() == MaxRGB && !n.IsTransparent()) {
                    n.flags |= kFlagTransparent;
                    n.transparentColor[0] = n.transparentColor[1] = kPaletteIndexBit | i;
                }
            }
            // The indexes belong to the pixel area last asked for, so getConstPixels has to come
            // before getConstIndexes.
            image.getConstPixels(0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
            const Magick::IndexPacket* idx = image.getConstIndexes();
            if (!idx)
                return kImageDamaged;
            n.indexes.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            for (size_t i = 0; i < n.indexes.size(); ++i)
                n.indexes[i] = idx[i] < colors ? static_cast<BYTE>(idx[i]) : 0;
        } else if (format == kFormatJpeg &&
                   (image.type() == Magick::GrayscaleType || image.type() == Magick::BilevelType)) {
            if (!FromMagick(image, n))
                return kImageDamaged;
            n.bitsPerPixel = 8;
            for (int i = 0; i < 256; ++i)
                n.palette.push_back({static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0});
            n.indexes.resize(n.pixels.size());
            for (size_t i = 0; i < n.pixels.size(); ++i)
                n.indexes[i] = static_cast<BYTE>(Green(n.pixels[i]));
            n.pixels.clear();
        } else {
            if (!FromMagick(image, n))
                return kImageDamaged;
        }
        r = std::move(n);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    } catch (const std::exception&) {
        return kImageDamaged;
    }
    return kSuccess;
}

// Maps a factor where smaller is better to a quality where larger is better, 2 to 100 and 255 to
// 1. A factor of 128 gives 100 - 126 * 99 / 253 = 51.
int JpegQuality(int factor) {
    if (factor <= 2)
        return 100;
    if (factor >= 255)
        return 1;
    return std::clamp(100 - (factor - 2) * 99 / 253, 1, 100);
}

int WriteJpeg(const ImageRecord& r, int factor, std::vector<BYTE>& out) {
    EnsureMagick();
    try {
        Magick::Image image = ToMagick(r);
        // Grey pictures are written with a single channel, which ReadMagick brings back as 8 bits.
        if (IsGrayscale(r))
            image.type(Magick::GrayscaleType);
        image.magick("JPEG");
        image.quality(static_cast<unsigned>(JpegQuality(factor)));
        Magick::Blob blob;
        image.write(&blob);
        // The blob owns these bytes only until the block ends, so they are copied out here.
        const BYTE* d = static_cast<const BYTE*>(blob.data());
        out.assign(d, d + blob.length());
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    } catch (const std::exception&) {
        return kFileWrite;
    }
    return kSuccess;
}

// Quick looks at headers, so that asking for a file's kind does not decode it.
bool QuickInfo(const BYTE* d, size_t n, int format, FileInfo* info) {
    switch (format) {
    case kFormatGif: {
        if (n < 13)
            return false;
        info->width = d[6] | (d[7] << 8);
        info->height = d[8] | (d[9] << 8);
        // Without a global colour table the header does not give the depth. With one, the low
        // three bits give its size: 2 means 2 << 2 = 8 entries, shown as 4 bits.
        if (!(d[10] & 0x80))
            return false;
        int entries = 2 << (d[10] & 7);
        info->bitsPerPixel = entries <= 2 ? 1 : entries <= 16 ? 4 : 8;
        return true;
    }
    case kFormatJpeg: {
        size_t i = 2;
        // Starts after the two-byte start mark and walks from segment to segment; the bound keeps
        // the furthest byte used, i + 9, inside the data.
        while (i + 9 < n) {
            if (d[i] != 0xFF) {
                ++i;
                continue;
            }
            BYTE marker = d[i + 1];
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            size_t len = static_cast<size_t>((d[i + 2] << 8) | d[i + 3]);
            // Frame headers use C0 to CF except C4, C8 and CC, which mean other things. Height
            // comes before width, high byte first, followed by the number of components.
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                info->height = (d[i + 5] << 8) | d[i + 6];
                info->width = (d[i + 7] << 8) | d[i + 8];
                info->bitsPerPixel = d[i + 9] == 1 ? 8 : 24;
                return info->width > 0 && info->height > 0;
            }
            // The length counts its own two bytes but not the marker: a segment at 2 with length
            // 16 leads to 20. Even a zero length moves on by two, so the loop ends.
            i += 2 + len;
        }
        return false;
    }
    case kFormatBmp: {
        gfx::DibFormat f;
        if (n < sizeof(BITMAPFILEHEADER) ||
            !gfx::ReadDibFormat(d + sizeof(BITMAPFILEHEADER), n - sizeof(BITMAPFILEHEADER), &f))
            return false;
        info->width = f.width;
        info->height = f.height;
        info->bitsPerPixel = f.bitCount;
        return true;
    }
    default:
        return false;
    }
}

// formatOut is set even when the decode fails. With a null path TGA cannot be recognised, so such
// data ends as kFileFormat.
int DecodeAny(const BYTE* data, size_t size, const char* path, ImageRecord& r, int* formatOut) {
    int format = DetectFormat(data, size, path);
    if (formatOut)
        *formatOut = format;
    switch (format) {
    case kFormatUnknown:
        return kFileFormat;
    case kFormatPng:
        return ReadPng(data, size, r, false, nullptr);
    case kFormatBmp:
        return ReadBmp(data, size, r);
    default:
        return ReadMagick(data, size, format, r);
    }
}

// A bpp of 0 keeps the picture's own depth. The result may still differ from the request where the
// format cannot hold it, and quality is used for JPEG alone.
int Encode(const ImageRecord& in, int format, int bpp, int quality, std::vector<BYTE>& out) {
    if (!in.HasData())
        return kNoBitmap;
    if (bpp != 0 && bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return kInvalidParameter;
    const ImageRecord* r = &in;
    ImageRecord converted;
    int want = bpp ? bpp : in.bitsPerPixel;
    // GIF holds at most 8 bits. For JPEG, palette pictures go to 24 bits unless they are grey, and
    // 16 bits also goes up to 24, so a coloured 8-bit picture is written at 24.
    if (format == kFormatGif && want > 8)
        want = 8;
    if (format == kFormatJpeg && want <= 8 && !IsGrayscale(in))
        want = 24;
    if (format == kFormatJpeg && want == 16)
        want = 24;
    // The conversion goes to a separate record, so the caller's picture stays as it was, and an
    // unchanged depth costs no copy.
    if (want != in.bitsPerPixel) {
        int rc =
            ChangeColorResolution(in, converted, want, want <= 8 ? DWORD{kColorOptimizedPalette} : DWORD{0});
        if (rc != kSuccess)
            return rc;
        r = &converted;
    }
    switch (format) {
    case kFormatPng:
        return WritePng(*r, out);
    case kFormatGif:
        return WriteGif(*r, out);
    case kFormatJpeg:
        return WriteJpeg(*r, quality, out);
    case kFormatBmp:
        return WriteBmp(*r, out);
    default:
        return kNotSupported;
    }
}

} // namespace

// Gives the kind and size with as little decoding as it can: PNG stops after the header, GIF, JPEG
// and BMP usually need only QuickInfo, and the rest is decoded in full. info is written only on
// success.
int GetMemoryInfo(const BYTE* data, size_t size, FileInfo* info) {
    if (!data || !info)
        return kInvalidParameter;
    FileInfo fi;
    fi.fileSize = size;
    fi.format = DetectFormat(data, size, nullptr);
    if (fi.format == kFormatUnknown)
        return kFileFormat;
    if (fi.format == kFormatPng) {
        ImageRecord unused;
        int rc = ReadPng(data, size, unused, true, &fi);
        if (rc != kSuccess)
            return rc;
    } else if (!QuickInfo(data, size, fi.format, &fi)) {
        ImageRecord r;
        int rc = DecodeAny(data, size, nullptr, r, nullptr);
        if (rc != kSuccess)
            return rc;
        fi.width = r.width;
        fi.height = r.height;
        fi.bitsPerPixel = r.bitsPerPixel;
    }
    *info = fi;
    return kSuccess;
}

int GetFileInfo(const char* path, FileInfo* info) {
    if (!info)
        return kInvalidParameter;
    std::vector<BYTE> bytes;
    int rc = ReadWholeFile(path, bytes);
    if (rc != kSuccess)
        return rc;
    FileInfo fi;
    int format = DetectFormat(bytes.data(), bytes.size(), path);
    // TGA is handled here because GetMemoryInfo has no path to recognise it by. It has no quick
    // look, so the picture is decoded for its size.
    if (format == kFormatTga) {
        ImageRecord r;
        rc = ReadMagick(bytes.data(), bytes.size(), format, r);
        if (rc != kSuccess)
            return rc;
        fi.format = format;
        fi.width = r.width;
        fi.height = r.height;
        fi.bitsPerPixel = r.bitsPerPixel;
        fi.fileSize = bytes.size();
        *info = fi;
        return kSuccess;
    }
    return GetMemoryInfo(bytes.data(), bytes.size(), info);
}

int LoadMemory(ImageRecord& r, const BYTE* data, size_t size, int bpp) {
    if (!data || size == 0)
        return kInvalidParameter;
    ImageRecord n;
    int rc = DecodeAny(data, size, nullptr, n, nullptr);
    if (rc != kSuccess)
        return rc;
    // A bpp of 0 keeps the depth of the file. The conversion reads and writes the same local
    // record, so a failure leaves r untouched.
    if (bpp && bpp != n.bitsPerPixel) {
        rc = ChangeColorResolution(n, n, bpp, bpp <= 8 ? DWORD{kColorOptimizedPalette} : DWORD{0});
        if (rc != kSuccess)
            return rc;
    }
    r = std::move(n);
    return kSuccess;
}

int LoadFile(ImageRecord& r, const char* path, int bpp) {
    std::vector<BYTE> bytes;
    int rc = ReadWholeFile(path, bytes);
    if (rc != kSuccess)
        return rc;
    // An empty file has no data to look at, so it is an unknown format, even when its name ends in
    // .tga.
    if (bytes.empty())
        return kFileFormat;
    ImageRecord n;
    // The path goes along so that a .tga file can be recognised by its name.
    rc = DecodeAny(bytes.data(), bytes.size(), path, n, nullptr);
    if (rc != kSuccess)
        return rc;
    if (bpp && bpp != n.bitsPerPixel) {
        rc = ChangeColorResolution(n, n, bpp, bpp <= 8 ? DWORD{kColorOptimizedPalette} : DWORD{0});
        if (rc != kSuccess)
            return rc;
    }
    r = std::move(n);
    return kSuccess;
}

int SaveMemory(const ImageRecord& r, std::vector<BYTE>& out, int format, int bpp, int quality) {
    std::vector<BYTE> bytes;
    int rc = Encode(r, format, bpp, quality, bytes);
    // out keeps its old content when encoding fails.
    if (rc == kSuccess)
        out = std::move(bytes);
    return rc;
}

// Encoding is finished before the file is touched, so an unsupported format or depth leaves the
// file on disk alone. A bad path is therefore reported only after the encoding.
int SaveFile(const ImageRecord& r, const char* path, int format, int bpp, int quality) {
    std::vector<BYTE> bytes;
    int rc = Encode(r, format, bpp, quality, bytes);
    if (rc != kSuccess)
        return rc;
    return WriteWholeFile(path, bytes);
}

} // namespace imaging
