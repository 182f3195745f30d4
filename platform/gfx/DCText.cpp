// Text of the drawing surface: fonts through fontconfig and pango. The usual Windows faces map to the
// Liberation fonts, which keep their metrics.

#include "platform/gfx/DC.h"

#include "platform/gfx/DCInternal.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// One face substitution. name must be in lower case, because FamilyFor compares it with a lowered
// copy of the requested face; family is passed to pango as it stands.
struct FaceAlias {
    const char* name;
    const char* family;
};

const FaceAlias kAliases[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"tahoma", "Liberation Sans"},
    {"verdana", "Liberation Sans"},
    {"system", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"fixedsys", "Liberation Mono"},
    {"lucida console", "Liberation Mono"},
};

// Picks the pango family for a requested face. An alias match wins outright, whatever the pitch
// bits say. Any other face gets a Liberation fallback chosen from lfPitchAndFamily, so "Foo" with
// FIXED_PITCH becomes "Foo,Liberation Mono".
std::string FamilyFor(const LOGFONT& lf) {
    // A face name may fill the whole array without a terminating zero, so the length is bounded by
    // LF_FACESIZE.
    std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    std::string lower = face;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const FaceAlias& a : kAliases)
        if (lower == a.name)
            return a.family;
    const char* fallback = "Liberation Sans";
    // The high four bits hold the font family, the low two the pitch. Fixed pitch is tested first
    // and so beats FF_ROMAN.
    BYTE family = lf.lfPitchAndFamily & 0xF0;
    if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH || family == FF_MODERN)
        fallback = "Liberation Mono";
    else if (family == FF_ROMAN)
        fallback = "Liberation Serif";
    if (face.empty())
        return fallback;
    // Unknown faces are asked of fontconfig first; the Liberation face stands in when it has none.
    return face + "," + fallback;
}

// One shared set of options for measuring and drawing, made on first use and kept for the life of
// the process; callers must not destroy or change it. With glyph and metric hinting off, widths
// are not snapped to whole pixels, so measured and drawn text agree.
cairo_font_options_t* FontOptions() {
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        return o;
    }();
    return options;
}

// Guards the shared measuring context and the cache in CellPerEm. It is not recursive: a function
// that holds it must not call MakeDeviceFont or GetTextExtent, which lock it themselves.
std::mutex g_fontLock;

// A context for measuring, with the same options as drawing.
PangoContext* MeasureContext() {
    // Created once and never released. It is used only with g_fontLock held.
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* c = pango_font_map_create_context(map);
        pango_cairo_context_set_font_options(c, FontOptions());
        pango_cairo_context_set_resolution(c, 96);
        return c;
    }();
    return context;
}

// Builds a description that the caller must free. The size is absolute, in device pixels times
// PANGO_SCALE, so the context's resolution does not scale it again; it is kept to at least one
// pixel. A weight of 0 means normal, and others are clamped to 100..1000.
PangoFontDescription* Describe(const std::string& family, double emPixels, const LOGFONT& lf) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_absolute_size(d, std::max(1.0, emPixels) * PANGO_SCALE);
    int weight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 100, 1000);
    pango_font_description_set_weight(d, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(d, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// Height of a character cell (ascent + descent) per pixel of em size, for a family.
double CellPerEm(const std::string& family, const LOGFONT& lf) {
    // The key holds family, bold and italic, for example "Liberation Sans/b/i". Weights on the
    // same side of FW_BOLD share an entry. The map has no lock of its own; MakeDeviceFont holds
    // g_fontLock around the call.
    static std::map<std::string, double> cache;
    std::string key = family + (lf.lfWeight >= FW_BOLD ? "/b" : "") + (lf.lfItalic ? "/i" : "");
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    // Measuring at 1000 pixels makes the ratio precise enough to apply to any size. A cell of 940
    // + 210 pixels gives 1.15, which is also the value used when the metrics come back empty.
    PangoFontDescription* d = Describe(family, 1000, lf);
    PangoFontMetrics* m = pango_context_get_metrics(MeasureContext(), d, nullptr);
    double cell =
        (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / double(PANGO_SCALE);
    pango_font_metrics_unref(m);
    pango_font_description_free(d);
    double ratio = cell > 0 ? cell / 1000.0 : 1.15;
    cache.emplace(key, ratio);
    return ratio;
}

// The font as realised for one call, with its measures in device pixels. It owns desc and frees it
// in the destructor, so it must be passed by pointer or reference: a copy would free desc twice.
struct DeviceFont {
    PangoFontDescription* desc = nullptr;
    double ascent = 0, descent = 0, em = 0;
    double aveWidth = 0, maxWidth = 0;
    LOGFONT lf{};
    ~DeviceFont() {
        if (desc)
            pango_font_description_free(desc);
    }
};

// The selected font in device pixels.
void MakeDeviceFont(const CDC& dc, DeviceFont* f) {
    // The lock ends with this function, so callers can take it again afterwards for their own
    // measuring.
    std::lock_guard guard(g_fontLock);
    const gfx::DCState& s = CDCAccess::State(dc);
    f->lf = s.fontData ? s.fontData->lf : LOGFONT{};
    std::string family = FamilyFor(f->lf);
    double scale = std::abs(CDCAccess::ScaleY(dc));
    double em;
    // A negative height is the em size, a positive one the height of the whole cell, which is
    // divided by the cell ratio. At scale 1 and ratio 1.15, both -20 and 23 give an em of 20
    // pixels. Zero selects 16 logical units.
    if (f->lf.lfHeight < 0)
        em = -f->lf.lfHeight * scale;
    else if (f->lf.lfHeight > 0)
        em = f->lf.lfHeight * scale / CellPerEm(family, f->lf);
    else
        em = 16 * scale;
    f->em = em;
    // Expects f to be freshly constructed: an earlier desc would be overwritten without being
    // freed.
    f->desc = Describe(family, em, f->lf);
    PangoFontMetrics* m = pango_context_get_metrics(MeasureContext(), f->desc, nullptr);
    f->ascent = pango_font_metrics_get_ascent(m) / double(PANGO_SCALE);
    f->descent = pango_font_metrics_get_descent(m) / double(PANGO_SCALE);
    f->aveWidth = pango_font_metrics_get_approximate_char_width(m) / double(PANGO_SCALE);
    f->maxWidth =
        std::max(f->aveWidth, pango_font_metrics_get_approximate_digit_width(m) / double(PANGO_SCALE));
    pango_font_metrics_unref(m);
}

// Text handed in as bytes: valid UTF-8 is kept, other bytes are read as Latin-1.
std::string ToUtf8(const char* text, int count) {
    if (!text || count <= 0)
        return {};
    // The count is trusted over any terminator, so text need not end in a zero byte.
    std::string s(text, static_cast<size_t>(count));
    if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr))
        return s;
    // Each Latin-1 byte maps to one character: a lone 0xE9 becomes the two bytes C3 A9. The result
    // therefore may have more bytes than count, but not more characters.
    gchar* conv =
        g_convert(s.data(), static_cast<gssize>(s.size()), "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr);
    std::string out = conv ? conv : "";
    g_free(conv);
    return out;
}

// Builds a layout the caller must unref. charExtra is in logical units and becomes device pixels
// through scaleX. underlineIndex is a byte offset into text and must point at the start of a
// character; -1 means none.
PangoLayout* MakeLayout(PangoContext* context, const DeviceFont& f, const std::string& text, int charExtra,
                        double scaleX, int underlineIndex = -1) {
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, f.desc);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoAttrList* attrs = pango_attr_list_new();
    // An attribute without explicit indexes covers the whole text. The list takes ownership of
    // each inserted attribute.
    if (f.lf.lfUnderline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (f.lf.lfStrikeOut)
        pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    if (charExtra)
        pango_attr_list_insert(
            attrs, pango_attr_letter_spacing_new(static_cast<int>(charExtra * scaleX * PANGO_SCALE)));
    if (underlineIndex >= 0) {
        // Limits the underline to one character, however many bytes it takes: for a two-byte
        // letter at offset 5, the range is 5 to 7.
        PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        u->start_index = static_cast<guint>(underlineIndex);
        u->end_index = static_cast<guint>(g_utf8_next_char(text.data() + underlineIndex) - text.data());
        pango_attr_list_insert(attrs, u);
    }
    pango_layout_set_attributes(layout, attrs);
    // The layout holds its own reference to the list, so the local one is dropped here.
    pango_attr_list_unref(attrs);
    return layout;
}

// The logical width is the advance of the text, including spaces at its ends, rather than the
// extent of the inked pixels.
double LayoutWidth(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.width / double(PANGO_SCALE);
}

void SetColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Like MakeLayout, but on a context made for the cairo target in use instead of the shared
// measuring one. The layout keeps the context alive after the unref here.
PangoLayout* LayoutForDrawing(cairo_t* cr, const DeviceFont& f, const std::string& text, int charExtra,
                              double sx, int underlineIndex = -1) {
    PangoContext* context = pango_cairo_create_context(cr);
    pango_cairo_context_set_font_options(context, FontOptions());
    pango_cairo_context_set_resolution(context, 96);
    PangoLayout* layout = MakeLayout(context, f, text, charExtra, sx, underlineIndex);
    g_object_unref(context);
    return layout;
}

// Removes the ampersands that mark an underlined letter; the byte index of that letter, or -1.
std::string StripPrefix(const std::string& text, int* underline) {
    std::string out;
    *underline = -1;
    // "Save &As" gives "Save As" with index 5, and "R&&D" gives "R&D" with no index. Only the
    // first marked letter is reported, though later markers are removed too, and an ampersand at
    // the very end just disappears.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
                continue;
            }
            // The index is taken from out, not text, so it already allows for ampersands removed
            // earlier. The check for a following character guarantees that the index lies inside
            // the finished string.
            if (i + 1 < text.size() && *underline < 0)
                *underline = static_cast<int>(out.size());
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

// A negative count draws nothing here; it does not mean "up to the terminator" as it does in
// DrawText.
BOOL CDC::TextOut(int x, int y, const char* text, int count) {
    return ExtTextOut(x, y, 0, nullptr, text, count < 0 ? 0 : static_cast<UINT>(count), nullptr);
}

// Draws one run of text at a reference point, after an optional fill of rect. Positions are worked
// out in device pixels: the origin is moved to the reference point, then alignment becomes the
// offsets left and top from it.
BOOL CDC::ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* text, UINT count,
                     const int* dx) {
    if (m_kind == Kind::None)
        return FALSE;
    gfx::DCState& s = *m_state;
    // Done before the test for empty text, so a call without text can still be used to fill the
    // rectangle.
    if ((options & ETO_OPAQUE) && rect) {
        COLORREF bk = s.bkColor;
        FillSolidRect(rect, bk);
    }
    std::string utf8 = ToUtf8(text, static_cast<int>(count));
    if (utf8.empty())
        return TRUE;
    DeviceFont f;
    MakeDeviceFont(*this, &f);
    CPoint ref = (s.textAlign & TA_UPDATECP) ? s.currentPos : CPoint(x, y);
    double rx, ry;
    CDCAccess::ToDevice(*this, ref.x, ref.y, &rx, &ry);
    double sx = std::abs(CDCAccess::ScaleX(*this));
    cairo_t* cr = CDCAccess::Begin(*this);
    if (!cr)
        return FALSE;
    // Clipped before the translate and rotate below, so the rectangle stays in device axes even
    // when the text is turned.
    if ((options & ETO_CLIPPED) && rect) {
        CRect dr = CDCAccess::ToDevice(*this, *rect);
        dr.NormalizeRect();
        cairo_rectangle(cr, dr.left, dr.top, dr.Width(), dr.Height());
        cairo_clip(cr);
    }
    PangoLayout* layout = LayoutForDrawing(cr, f, utf8, s.charExtra, sx);
    double width = LayoutWidth(layout);
    if (dx) {
        // Explicit advances: the text is as wide as their sum.
        width = 0;
        // One advance is used per character, not per byte. Converted text can have more bytes than
        // count, but its characters never outnumber the entries of dx, which must hold one for
        // each.
        glong chars = g_utf8_strlen(utf8.data(), static_cast<gssize>(utf8.size()));
        for (glong i = 0; i < chars && i < static_cast<glong>(count); ++i)
            width += dx[i] * sx;
    }
    double height = f.ascent + f.descent;
    // lfEscapement is in tenths of a degree, counter-clockwise, while cairo's positive angles turn
    // clockwise with y pointing down; hence the minus sign. A value of 900 gives -pi/2, text
    // running upwards.
    double angle = f.lf.lfEscapement ? -f.lf.lfEscapement * M_PI / 1800.0 : 0;
    cairo_translate(cr, rx, ry);
    if (angle)
        cairo_rotate(cr, angle);
    double left = 0, top = 0;
    // TA_CENTER contains the bit of TA_RIGHT, so both bits are masked and the result compared as a
    // whole. TA_BASELINE and TA_BOTTOM overlap in the same way below.
    UINT h = s.textAlign & (TA_CENTER | TA_RIGHT);
    if (h == TA_CENTER)
        left = -width / 2;
    else if (h == TA_RIGHT)
        left = -width;
    UINT v = s.textAlign & TA_BASELINE;
    if (v == TA_BASELINE)
        top = -f.ascent;
    else if (v == TA_BOTTOM)
        top = -height;
    // Skipped with ETO_OPAQUE. The box lies in the rotated system, so it turns with the text.
    if (s.bkMode == OPAQUE && !(options & ETO_OPAQUE)) {
        cairo_rectangle(cr, left, top, width, height);
        SetColor(cr, s.bkColor);
        cairo_fill(cr);
    }
    SetColor(cr, s.textColor);
    // Measured from the top of pango's layout. Drawing at top + ascent - baseline puts the
    // baseline exactly one font ascent below top, even if the layout's own ascent differs, as it
    // can when another font supplies some glyphs.
    double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    if (dx) {
        const char* p = utf8.data();
        const char* end = p + utf8.size();
        double pen = left;
        int i = 0;
        while (p < end) {
            const char* next = g_utf8_next_char(p);
            // The one layout is reused for each character in turn, keeping its font and
            // attributes. The next position comes from dx alone, so neither kerning nor letter
            // spacing moves it.
            pango_layout_set_text(layout, p, static_cast<int>(next - p));
            cairo_move_to(cr, pen, top + f.ascent - baseline);
            pango_cairo_show_layout(cr, layout);
            pen += (i < static_cast<int>(count) ? dx[i] : 0) * sx;
            ++i;
            p = next;
        }
    } else {
        cairo_move_to(cr, left, top + f.ascent - baseline);
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
    CDCAccess::End(*this);
    // The width is in device pixels and is divided by sx, because the current position is kept in
    // logical units.
    if ((s.textAlign & TA_UPDATECP) && h == TA_LEFT)
        s.currentPos.x += static_cast<LONG>(std::lround(width / sx));
    return TRUE;
}

// Lays out text in a rectangle and returns its height in logical units. With DT_CALCRECT nothing
// is drawn: rect's right and bottom are moved to fit the text, while left and top stay.
int CDC::DrawText(const char* text, int count, CRect* rect, UINT format) {
    if (m_kind == Kind::None || !rect || !text)
        return 0;
    if (count < 0)
        count = static_cast<int>(std::strlen(text));
    std::string utf8 = ToUtf8(text, count);
    int underline = -1;
    if (!(format & DT_NOPREFIX))
        utf8 = StripPrefix(utf8, &underline);
    // Line ends: CR LF and CR count as one break; a single line shows them as spaces.
    std::string lines;
    // "a\r\nb" becomes "a\nb", or "a b" with DT_SINGLELINE.
    for (size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        if (c == '\r') {
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
            c = '\n';
        }
        if (c == '\n' && (format & DT_SINGLELINE))
            c = ' ';
        lines += c;
    }
    // A shorter string means that a CR LF pair was joined, so the byte index of the underlined
    // letter may no longer fit; the underline is dropped.
    if (lines.size() != utf8.size() && underline >= 0)
        underline = -1;
    DeviceFont f;
    MakeDeviceFont(*this, &f);
    gfx::DCState& s = *m_state;
    double sx = std::abs(CDCAccess::ScaleX(*this)), sy = std::abs(CDCAccess::ScaleY(*this));
    CRect dr = CDCAccess::ToDevice(*this, *rect);
    dr.NormalizeRect();
    cairo_t* measure = nullptr;
    cairo_surface_t* scratch = nullptr;
    bool calc = (format & DT_CALCRECT) != 0;
    cairo_t* cr = nullptr;
    if (calc) {
        // Pango needs a cairo context to build the layout, so measuring uses a one-pixel image and
        // leaves the DC alone.
        scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        measure = cairo_create(scratch);
        cr = measure;
    } else {
        cr = CDCAccess::Begin(*this);
        if (!cr)
            return 0;
    }
    PangoLayout* layout = LayoutForDrawing(cr, f, lines, s.charExtra, sx, underline);
    bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    if (wrap) {
        // Pango takes a negative width as "no limit". The minimum of one pixel keeps an empty
        // rectangle a real limit, so text still wraps in it.
        pango_layout_set_width(layout, std::max(1, dr.Width()) * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    } else if ((format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) && !calc) {
        pango_layout_set_width(layout, std::max(1, dr.Width()) * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, (format & DT_PATH_ELLIPSIS) ? PANGO_ELLIPSIZE_MIDDLE
                                                                       : PANGO_ELLIPSIZE_END);
    }
    PangoAlignment align = (format & DT_CENTER)  ? PANGO_ALIGN_CENTER
                           : (format & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                 : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout, align);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double textWidth = logical.width / double(PANGO_SCALE);
    int lineCount = pango_layout_get_line_count(layout);
    double lineHeight = f.ascent + f.descent;
    // Several lines take pango's height, but a single line takes the font's own cell, so that a
    // taller substitute glyph does not shift vertical centring.
    double textHeight = std::max(lineHeight, logical.height / double(PANGO_SCALE));
    if (lineCount <= 1)
        textHeight = lineHeight;
    int result = static_cast<int>(std::lround(textHeight / sy));
    if (calc) {
        double w = wrap ? textWidth : textWidth;
        // Rounded up, so the rectangle is not narrower than the text it was measured for.
        rect->right = rect->left + static_cast<LONG>(std::ceil(w / sx));
        rect->bottom = rect->top + result;
        g_object_unref(layout);
        cairo_destroy(measure);
        cairo_surface_destroy(scratch);
        return result;
    }
    double top = dr.top;
    // Vertical placement applies to single lines only; other text starts at the top. A 16-pixel
    // line centred in a 30-pixel box starts 7 pixels down.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = dr.top + (dr.Height() - textHeight) / 2;
        else if (format & DT_BOTTOM)
            top = dr.bottom - textHeight;
    }
    double layoutBoxWidth = pango_layout_get_width(layout) > 0 ? dr.Width() : textWidth;
    double left = dr.left;
    // With a width set, pango aligns the lines inside it and left stays at the edge. Without one,
    // the block as a whole is placed here.
    if (pango_layout_get_width(layout) <= 0) {
        if (align == PANGO_ALIGN_CENTER)
            left = dr.left + (dr.Width() - layoutBoxWidth) / 2;
        else if (align == PANGO_ALIGN_RIGHT)
            left = dr.right - layoutBoxWidth;
    }
    if (!(format & DT_NOCLIP)) {
        cairo_rectangle(cr, dr.left, dr.top, dr.Width(), dr.Height());
        cairo_clip(cr);
    }
    if (s.bkMode == OPAQUE) {
        // logical.x is the shift pango gave the text inside its width, so the background lies
        // behind the text instead of starting at the left edge.
        double bx = left + logical.x / double(PANGO_SCALE);
        cairo_rectangle(cr, bx, top, textWidth, textHeight);
        SetColor(cr, s.bkColor);
        cairo_fill(cr);
    }
    SetColor(cr, s.textColor);
    double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    cairo_move_to(cr, left, top + f.ascent - baseline);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    CDCAccess::End(*this);
    if (format & DT_SINGLELINE) {
        // For centred or bottom-aligned lines the result runs from the top of the rectangle to the
        // bottom of the text: 7 + 16 = 23 in the example above, at scale 1.
        if (format & DT_VCENTER)
            return static_cast<int>(std::lround((top - dr.top + textHeight) / sy));
        if (format & DT_BOTTOM)
            return static_cast<int>(std::lround((top - dr.top + textHeight) / sy));
    }
    return result;
}

CSize CDC::GetTextExtent(const char* text, int count) const {
    CSize size;
    GetTextExtentPoint32(text, count, &size);
    return size;
}

// Null or empty text still succeeds, with width 0 and the height of a line.
BOOL CDC::GetTextExtentPoint32(const char* text, int count, CSize* size) const {
    if (!size || m_kind == Kind::None)
        return FALSE;
    DeviceFont f;
    MakeDeviceFont(*this, &f);
    double sx = std::abs(CDCAccess::ScaleX(*this)), sy = std::abs(CDCAccess::ScaleY(*this));
    std::string utf8 = ToUtf8(text, count);
    double width = 0;
    if (!utf8.empty()) {
        // Taken only after MakeDeviceFont has released it; locking earlier would deadlock.
        std::lock_guard guard(g_fontLock);
        PangoLayout* layout = MakeLayout(MeasureContext(), f, utf8, m_state->charExtra, sx);
        width = LayoutWidth(layout);
        g_object_unref(layout);
    }
    size->cx = static_cast<LONG>(std::lround(width / sx));
    // Ascent and descent are rounded up separately, as in GetTextMetrics: 14.2 and 3.3 give 15 + 4
    // = 19, not 18.
    size->cy = static_cast<LONG>(std::lround((std::ceil(f.ascent) + std::ceil(f.descent)) / sy));
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (!tm || m_kind == Kind::None)
        return FALSE;
    DeviceFont f;
    MakeDeviceFont(*this, &f);
    double sy = std::abs(CDCAccess::ScaleY(*this)), sx = std::abs(CDCAccess::ScaleX(*this));
    std::memset(tm, 0, sizeof *tm);
    tm->tmAscent = static_cast<LONG>(std::lround(std::ceil(f.ascent) / sy));
    tm->tmDescent = static_cast<LONG>(std::lround(std::ceil(f.descent) / sy));
    // Added from the rounded parts, so that height always equals ascent plus descent.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - static_cast<LONG>(std::lround(f.em / sy)));
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = static_cast<LONG>(std::lround(f.aveWidth / sx));
    // GetTextExtent locks g_fontLock itself, so it must not be held here. The approximate widths
    // from pango cover average characters and digits; "W" stands for the wide letters.
    CSize w = GetTextExtent("W", 1);
    tm->tmMaxCharWidth = std::max<LONG>(w.cx, static_cast<LONG>(std::lround(f.maxWidth / sx)));
    tm->tmWeight = f.lf.lfWeight ? f.lf.lfWeight : FW_NORMAL;
    tm->tmItalic = f.lf.lfItalic;
    tm->tmUnderlined = f.lf.lfUnderline;
    tm->tmStruckOut = f.lf.lfStrikeOut;
    tm->tmFirstChar = 32;
    tm->tmLastChar = static_cast<char>(255);
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    // The pitch bit is set for variable-pitch fonts, as the window system reports it.
    bool fixed = FamilyFor(f.lf).find("Mono") != std::string::npos;
    tm->tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : 1) | 0x04 | (f.lf.lfPitchAndFamily & 0xF0));
    tm->tmCharSet = f.lf.lfCharSet;
    return TRUE;
}

// Splits each advance into the space before the ink, the ink, and the space after. abc must have
// room for last - first + 1 entries. Letter spacing is left out, unlike in GetCharWidth.
BOOL CDC::GetCharABCWidths(UINT first, UINT last, ABC* abc) const {
    if (!abc || first > last || last > 0xFFFF || m_kind == Kind::None)
        return FALSE;
    DeviceFont f;
    MakeDeviceFont(*this, &f);
    double sx = std::abs(CDCAccess::ScaleX(*this));
    std::lock_guard guard(g_fontLock);
    for (UINT c = first; c <= last; ++c) {
        // A character takes at most six bytes, and no terminator is written; n carries the length.
        char buf[8];
        int n = g_unichar_to_utf8(static_cast<gunichar>(c), buf);
        PangoLayout* layout =
            MakeLayout(MeasureContext(), f, std::string(buf, static_cast<size_t>(n)), 0, sx);
        PangoRectangle ink, logical;
        pango_layout_get_extents(layout, &ink, &logical);
        g_object_unref(layout);
        double lw = logical.width / double(PANGO_SCALE) / sx;
        double a = ink.width > 0 ? ink.x / double(PANGO_SCALE) / sx : 0;
        double b = ink.width / double(PANGO_SCALE) / sx;
        ABC& out = abc[c - first];
        out.abcA = static_cast<int>(std::lround(a));
        out.abcB = static_cast<UINT>(std::max(0L, std::lround(b)));
        // Taken as the remainder, so the three parts add up to the rounded advance: 9.4 with a =
        // 0.6 and b = 8.1 gives 9 - 1 - 8 = 0. It is negative when the ink reaches past the
        // advance. A blank has a and b of 0 and its whole advance here.
        out.abcC = static_cast<int>(std::lround(lw)) - out.abcA - static_cast<int>(out.abcB);
    }
    return TRUE;
}

BOOL CDC::GetCharWidth(UINT first, UINT last, int* widths) const {
    if (!widths || first > last || last > 0xFFFF)
        return FALSE;
    for (UINT c = first; c <= last; ++c) {
        char buf[8];
        int n = g_unichar_to_utf8(static_cast<gunichar>(c), buf);
        // Goes through GetTextExtent, so the DC's extra character spacing is included.
        widths[c - first] = GetTextExtent(buf, n).cx;
    }
    return TRUE;
}

// Without a buffer, returns the size needed, counting the terminator. Otherwise it returns the
// length copied without it: "Arial" with count 4 stores "Ari" and returns 3.
int CDC::GetTextFace(int count, char* faceName) const {
    CString face = GetTextFace();
    if (!faceName || count <= 0)
        return face.GetLength() + 1;
    std::strncpy(faceName, face, static_cast<size_t>(count - 1));
    // strncpy writes no terminator when it cuts the name short.
    faceName[count - 1] = 0;
    return std::min(count - 1, face.GetLength());
}

// Returns the face as it was requested, not the family that replaces it: a font made as "Arial"
// reports "Arial". Only an unnamed font reports the fallback from FamilyFor.
CString CDC::GetTextFace() const {
    LOGFONT lf = m_state->fontData ? m_state->fontData->lf : LOGFONT{};
    if (lf.lfFaceName[0])
        return CString(lf.lfFaceName);
    return CString(FamilyFor(lf));
}

std::vector<CString> GetFontFamilies() {
    std::lock_guard guard(g_fontLock);
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
    std::vector<CString> names;
    for (int i = 0; i < count; ++i)
        names.emplace_back(pango_font_family_get_name(families[i]));
    // Only the array belongs to the caller; the families stay with the font map.
    g_free(families);
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    // unique compares neighbours only, so it relies on the sort before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
