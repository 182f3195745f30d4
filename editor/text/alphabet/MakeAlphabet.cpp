// Draws the program's own graphical alphabet: one 24-bit picture per letter on white (white is what the
// composer leaves out), "A.bmp" for capitals, "_a.bmp" for small letters and a blank "i.bmp" whose width
// is a space. Run at build time: MakeAlphabet <folder>.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Shared by letters and the space, so pictures set side by side have equal height.
constexpr int kHeight = 56;

// Writes the low byte first whatever the host's byte order, as BMP requires. Put32 builds on it:
// 0x12345678 goes out as 78 56 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A bottom-up 24-bit BMP of the surface's pixels, composed over white.
bool WriteBmp(const std::string& path, cairo_surface_t* surface) {
    // Cairo may still hold pending drawing; the pixels can be read directly only after a flush.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // BMP rows are padded to a multiple of four bytes. A width of 30 gives 90 bytes of colour,
    // rounded up to 92, so two zero bytes follow each row.
    const int rowBytes = (width * 3 + 3) & ~3;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header. The
    // fields must keep this order and these sizes.
    Put32(out, 54 + rowBytes * height);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, rowBytes * height);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // The positive height in the header announces bottom-up rows, so the last surface row is
    // written first.
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        int written = 0;
        for (int x = 0; x < width; ++x, written += 3) {
            // An RGB24 pixel is a native 32-bit value with blue in its low byte. Reading it as an
            // integer yields the blue, green, red order of the file on any host; the top byte is
            // unused.
            const std::uint32_t p = row[x];
            out.push_back(p & 0xFF);
            out.push_back((p >> 8) & 0xFF);
            out.push_back((p >> 16) & 0xFF);
        }
        for (; written < rowBytes; ++written)
            out.push_back(0);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open also leaves the stream failed, so this one test covers both opening and
    // writing.
    return static_cast<bool>(file);
}

// Used for measuring and for drawing, so both see the same font. The caller owns the layout and
// releases it with g_object_unref.
PangoLayout* LetterLayout(cairo_t* cr, char letter) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Serif Bold 34px");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    const char text[2] = {letter, 0};
    pango_layout_set_text(layout, text, 1);
    return layout;
}

bool DrawLetter(const std::string& path, char letter) {
    // Measured first: each letter is as wide as its ink plus a margin.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* measure = cairo_create(probe);
    PangoLayout* sized = LetterLayout(measure, letter);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(sized, &ink, &logical);
    g_object_unref(sized);
    cairo_destroy(measure);
    cairo_surface_destroy(probe);
    // Five pixels of margin on each side. With ink.x 2 and ink.width 20 the picture is 30 wide,
    // the origin goes to 3 and the ink covers 5 to 25.
    const int width = ink.width + 10;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PangoLayout* layout = LetterLayout(cr, letter);
    // Centres the logical box, not the ink, so that letters keep their place on the line instead
    // of each being centred by its own shape.
    const double top = (kHeight - logical.height) / 2.0;
    cairo_move_to(cr, 5 - ink.x, top);
    pango_cairo_layout_path(cr, layout);
    // A deep blue to teal face with a dark edge, so the letters read on any page.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, top + ink.y, 0, top + ink.y + ink.height);
    cairo_pattern_add_color_stop_rgb(face, 0, 0.10, 0.20, 0.60);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.05, 0.55, 0.55);
    cairo_set_source(cr, face);
    // Keeps the path for the stroke below. The 1.5 pixel line straddles the outline, reaching 0.75
    // pixels outwards and so staying inside the side margins.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.04, 0.06, 0.20);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_pattern_destroy(face);
    g_object_unref(layout);
    cairo_destroy(cr);
    const bool ok = WriteBmp(path, surface);
    cairo_surface_destroy(surface);
    return ok;
}

bool DrawSpace(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool ok = WriteBmp(path, surface);
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool ok = DrawSpace((folder / "i.bmp").string());
    for (char c = 'A'; c <= 'Z'; ++c) {
        // The drawing call stands before "&& ok", so one failure does not stop the remaining
        // letters from being drawn, yet still makes the exit code 1.
        ok = DrawLetter((folder / (std::string(1, c) + ".bmp")).string(), c) && ok;
        const char small = static_cast<char>(c - 'A' + 'a');
        // The underscore keeps the small letter i, "_i.bmp", apart from the blank "i.bmp".
        ok = DrawLetter((folder / ("_" + std::string(1, small) + ".bmp")).string(), small) && ok;
    }
    return ok ? 0 : 1;
}
