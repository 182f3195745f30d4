/*
 * Reads and rewrites the transparency of palette PNG files through libpng. The rewrite streams an
 * existing file row by row into a safe-save file, with the palette and pixel indices unchanged and
 * a new alpha table, and commits only once the whole copy has succeeded. The lookup stops after
 * the header chunks and reports the first fully transparent palette entry as a colour. In both,
 * libpng errors jump back to a setjmp in a helper function, while the public function outside it
 * owns the libpng structures and releases them on success and failure alike.
 */
#include "platform/gfx/PngPalette.h"

#include "platform/core/SafeSaveFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Target of the error jump, handed to libpng as its error pointer. It is valid only while the
// function that called setjmp on it is still running.
struct ErrorJump {
    jmp_buf jump;
};

// libpng requires that an error handler never returns, so this one leaves by longjmp.
void OnError(png_structp png, png_const_charp) {
    longjmp(static_cast<ErrorJump*>(png_get_error_ptr(png))->jump, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// The new file's bytes go to the safe-save file. A failed write leaves through libpng's error jump,
// taken only after the exception is done with.
void WriteToFile(png_structp png, png_bytep data, size_t length) {
    bool failed = false;
    try {
        static_cast<CFile*>(png_get_io_ptr(png))->Write(data, static_cast<UINT>(length));
    } catch (const CFileException&) {
        failed = true;
    }
    if (failed)
        png_error(png, "write failed");
}
// The file is synced as a whole when it is put in place.
void FlushNothing(png_structp) {}

// Kept in the caller's frame, so that whatever was created before an error jump can still be found
// and released. A null member means that it was not created.
struct Rewrite {
    png_structp read = nullptr;
    png_infop readInfo = nullptr;
    png_infop endInfo = nullptr;
    png_structp write = nullptr;
    png_infop writeInfo = nullptr;
    png_bytep row = nullptr;
    COLORREF transparent = 0;
};

// Everything that libpng may leave through its error jump: the caller cleans up.
bool CopyWithTransparency(Rewrite& w, ErrorJump& err) {
    // Returns 0 when arming the jump and 1 when arriving from OnError. It has to come before the
    // first libpng call that can fail.
    if (setjmp(err.jump))
        return false;
    png_read_info(w.read, w.readInfo);
    png_uint_32 width, height;
    int depth, colorType, interlace, compression, filter;
    png_get_IHDR(w.read, w.readInfo, &width, &height, &depth, &colorType, &interlace, &compression, &filter);
    if (colorType != PNG_COLOR_TYPE_PALETTE)
        return false;
    png_set_IHDR(w.write, w.writeInfo, width, height, depth, colorType, interlace, compression, filter);

    png_color_16p background;
    if (png_get_bKGD(w.read, w.readInfo, &background))
        png_set_bKGD(w.write, w.writeInfo, background);
    double wx, wy, rx, ry, gx, gy, bx, by;
    if (png_get_cHRM(w.read, w.readInfo, &wx, &wy, &rx, &ry, &gx, &gy, &bx, &by))
        png_set_cHRM(w.write, w.writeInfo, wx, wy, rx, ry, gx, gy, bx, by);
    double gamma;
    if (png_get_gAMA(w.read, w.readInfo, &gamma))
        png_set_gAMA(w.write, w.writeInfo, gamma);
    int intent;
    if (png_get_sRGB(w.read, w.readInfo, &intent))
        png_set_sRGB(w.write, w.writeInfo, intent);
    png_int_32 offX, offY;
    int unitType;
    if (png_get_oFFs(w.read, w.readInfo, &offX, &offY, &unitType))
        png_set_oFFs(w.write, w.writeInfo, offX, offY, unitType);
    png_charp purpose, units;
    png_charpp params;
    png_int_32 x0, x1;
    int type, nparams;
    if (png_get_pCAL(w.read, w.readInfo, &purpose, &x0, &x1, &type, &nparams, &units, &params))
        png_set_pCAL(w.write, w.writeInfo, purpose, x0, x1, type, nparams, units, params);
    png_uint_32 resX, resY;
    if (png_get_pHYs(w.read, w.readInfo, &resX, &resY, &unitType))
        png_set_pHYs(w.write, w.writeInfo, resX, resY, unitType);
    png_colorp palette = nullptr;
    int paletteCount = 0;
    if (!png_get_PLTE(w.read, w.readInfo, &palette, &paletteCount) || !palette)
        return false;
    // Entries keep their order, so the row data and the background index copied above still refer
    // to the same colours.
    png_set_PLTE(w.write, w.writeInfo, palette, paletteCount);
    png_color_8p sigBits;
    if (png_get_sBIT(w.read, w.readInfo, &sigBits))
        png_set_sBIT(w.write, w.writeInfo, sigBits);
    png_textp text;
    int textCount = 0;
    if (png_get_text(w.read, w.readInfo, &text, &textCount) > 0)
        png_set_text(w.write, w.writeInfo, text, textCount);
    png_timep modTime;
    if (png_get_tIME(w.read, w.readInfo, &modTime))
        png_set_tIME(w.write, w.writeInfo, modTime);

    // One alpha per palette entry: 0 for the transparent colour, 255 for the rest.
    png_byte alpha[256];
    int n = paletteCount > 256 ? 256 : paletteCount;
    COLORREF t = w.transparent;
    // With the 0x01000000 bit set, the low 24 bits are a palette index: 0x01000003 clears only
    // entry 3 of a 16-colour palette. An index past the end falls back to the colour comparison.
    bool byIndex = (t & 0x01000000) != 0 && static_cast<int>(t & 0xFFFFFF) < n;
    for (int i = 0; i < n; ++i) {
        // By colour, red is in the low byte, so 0x000000FF matches pure red. Duplicate palette
        // entries of that colour all become transparent; with no match, all stay opaque.
        bool clear = byIndex ? static_cast<int>(t & 0xFFFFFF) == i
                             : palette[i].red == (t & 0xFF) && palette[i].green == ((t >> 8) & 0xFF) &&
                                   palette[i].blue == ((t >> 16) & 0xFF);
        alpha[i] = clear ? 0 : 255;
    }
    // Takes the place of the source's own alpha table, which is not carried over.
    png_set_tRNS(w.write, w.writeInfo, alpha, n, nullptr);

    png_write_info(w.write, w.writeInfo);
    // No transformations are set, so rows stay packed: 5 pixels at 4 bits take 3 bytes.
    w.row = static_cast<png_bytep>(png_malloc(w.read, png_get_rowbytes(w.read, w.readInfo)));
    // Gives 7 passes for an interlaced picture and 1 otherwise. The writer needs the same handling
    // switched on, so that it takes from each row just the pixels of the current pass; that is why
    // one row buffer is enough.
    int passes = png_set_interlace_handling(w.read);
    png_set_interlace_handling(w.write);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(w.read, w.row, nullptr);
            png_write_row(w.write, w.row);
        }
    // Text or time chunks that follow the pixels land in endInfo and are written after them again.
    png_read_end(w.read, w.endInfo);
    png_write_end(w.write, w.endInfo);
    return true;
}

// Returns false only after a libpng error. A picture without a palette or without a fully
// transparent entry returns true and leaves found as it was.
bool FindTransparent(png_structp png, png_infop info, ErrorJump& err, COLORREF* color, bool* found) {
    if (setjmp(err.jump))
        return false;
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE)
        return true;
    png_colorp palette = nullptr;
    int paletteCount = 0;
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (!png_get_PLTE(png, info, &palette, &paletteCount) || !palette)
        return true;
    if (!png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) || !alpha)
        return true;
    // The alpha table may be shorter than the palette; entries beyond it are opaque. Partial alpha
    // such as 128 does not count.
    for (int i = 0; i < alphaCount && i < paletteCount; ++i)
        if (alpha[i] == 0) {
            *color =
                static_cast<COLORREF>(palette[i].red | (palette[i].green << 8) | (palette[i].blue << 16));
            *found = true;
            return true;
        }
    return true;
}

} // namespace

// Returns 0 when the new file was committed and 1 for every failure, including a PNG that has no
// palette.
int RewritePalettePng(const char* path, COLORREF transparent) {
    if (!path || !*path)
        return 1;
    // A read-only file stays as it is (also for a user who could replace it anyway).
    struct stat st {};
    if (::stat(path, &st) != 0 || access(path, W_OK) != 0 ||
        (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return 1;
    FILE* in = std::fopen(path, "rb");
    if (!in)
        return 1;
    CSafeSaveFile out;
    if (!out.Create(path)) {
        std::fclose(in);
        return 1;
    }
    // Shared by reader and writer, so an error on either side ends at the same setjmp.
    ErrorJump readErr;
    Rewrite w;
    w.transparent = transparent;
    w.read = png_create_read_struct(PNG_LIBPNG_VER_STRING, &readErr, OnError, OnWarning);
    w.write = png_create_write_struct(PNG_LIBPNG_VER_STRING, &readErr, OnError, OnWarning);
    bool ok = w.read && w.write;
    if (ok) {
        w.readInfo = png_create_info_struct(w.read);
        w.endInfo = png_create_info_struct(w.read);
        w.writeInfo = png_create_info_struct(w.write);
        ok = w.readInfo && w.endInfo && w.writeInfo;
    }
    if (ok) {
        png_init_io(w.read, in);
        // The pointer travels as void* and WriteToFile casts it back to CFile*, so it must be
        // converted to exactly that type here.
        png_set_write_fn(w.write, static_cast<CFile*>(&out), WriteToFile, FlushNothing);
        ok = CopyWithTransparency(w, readErr);
    }
    // The row was allocated through the read structure and must be freed before that is destroyed.
    if (w.row)
        png_free(w.read, w.row);
    png_destroy_read_struct(w.read ? &w.read : nullptr, w.readInfo ? &w.readInfo : nullptr,
                            w.endInfo ? &w.endInfo : nullptr);
    png_destroy_write_struct(w.write ? &w.write : nullptr, w.writeInfo ? &w.writeInfo : nullptr);
    std::fclose(in);
    if (!ok)
        return 1; // the safe-save file removes its temporary
    try {
        out.Commit();
    } catch (const CFileException&) {
        return 1;
    }
    return 0;
}

// Returns 0 and sets the colour only when a fully transparent entry exists; otherwise returns 1
// and leaves the output untouched.
int ReadPngTransparentColor(const char* path, COLORREF* color) {
    if (!path || !color)
        return 1;
    FILE* in = std::fopen(path, "rb");
    if (!in)
        return 1;
    ErrorJump err;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    png_infop endInfo = png ? png_create_info_struct(png) : nullptr;
    bool found = false;
    COLORREF value = 0;
    if (png && info && endInfo) {
        png_init_io(png, in);
        // The result can be ignored, because found stays false after an error.
        FindTransparent(png, info, err, &value, &found);
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
    std::fclose(in);
    if (!found)
        return 1;
    *color = value;
    return 0;
}
