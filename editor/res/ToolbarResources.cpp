// The main window's three toolbars (326 main, 443 text format, 531 page layout) and the pictures of
// their buttons and of the preview window's toolbar (328), drawn for this editor on a 20 x 20 grid.
#include "platform/ui/Resources.h"

#include <string>

namespace {
const CToolBarRegistrar s_mainToolBar(
    326,
    CToolBarDef{20, 20, {57635, 57634, 57637, 0, 57643, 57644, 0, 32809, 32808, 0, 32813, 32812, 0, 32783}});
const CToolBarRegistrar s_formatToolBar(443,
                                        CToolBarDef{20,
                                                    20,
                                                    {32803, 32804, 32805, 32806, 675, 0, 32861, 32862, 32863,
                                                     33064, 0, 660, 661, 0, 32864, 32866, 33065}});
const CToolBarRegistrar s_layoutToolBar(531,
                                        CToolBarDef{20,
                                                    20,
                                                    {32871, 32872, 32873, 32874, 0, 32911, 33085, 32912, 0,
                                                     32820, 32821, 0, 32989, 32990, 32789, 0, 33022}});

// Shared look: dark strokes, one blue accent, a light fill for "things on a page".
const char* const kInk = "#2e3436";
const char* const kBlue = "#3465a4";
const char* const kLight = "#cfe0f5";
const char* const kGrey = "#a0a4a8";

std::string Svg(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'>" + body +
           "</svg>";
}

// A stroked path in the ink colour.
std::string Stroke(const char* d, double width = 1.6, const char* color = kInk) {
    return std::string("<path d='") + d + "' fill='none' stroke='" + color + "' stroke-width='" +
           std::to_string(width) + "' stroke-linecap='round' stroke-linejoin='round'/>";
}

std::string Box(double x, double y, double w, double h, const char* fill, const char* stroke = kInk) {
    return "<rect x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" + std::to_string(w) +
           "' height='" + std::to_string(h) + "' fill='" + fill + "' stroke='" + stroke +
           "' stroke-width='1.2'/>";
}

// Lines of text: each line as x1..x2 at a height.
std::string TextLines(std::initializer_list<std::pair<double, double>> spans, double top = 4,
                      double step = 4) {
    std::string body;
    double y = top;
    for (const auto& [x1, x2] : spans) {
        body += "<path d='M" + std::to_string(x1) + " " + std::to_string(y) + "H" + std::to_string(x2) +
                "' stroke='" + kInk + "' stroke-width='1.6' stroke-linecap='round'/>";
        y += step;
    }
    return body;
}

struct IconRegistrar {
    IconRegistrar() {
        auto add = [](UINT id, const std::string& body) { Resources::RegisterToolIcon(id, Svg(body)); };

        // Main toolbar.
        add(57635, Stroke("M7 3l6 9M13 3l-6 9") + "<circle cx='6' cy='15' r='2.6' fill='none' stroke='" +
                       std::string(kBlue) +
                       "' stroke-width='1.6'/><circle cx='14' cy='15' r='2.6' fill='none' "
                       "stroke='" +
                       kBlue + "' stroke-width='1.6'/>");
        add(57634, Box(3, 3, 9, 11, "#ffffff") + Box(8, 6, 9, 11, kLight));
        add(57637, Box(4, 4, 12, 14, "#e9d8a6") + Box(7, 2, 6, 4, kGrey) + Box(9, 8, 8, 10, "#ffffff"));
        add(57643, Stroke("M7 5L3 9l4 4") + Stroke("M3 9h9a5 5 0 0 1 0 10h-2", 1.6, kBlue));
        add(57644, Stroke("M13 5l4 4-4 4") + Stroke("M17 9H8a5 5 0 0 0 0 10h2", 1.6, kBlue));
        add(32809, Box(7, 7, 10, 10, kBlue) + Box(3, 3, 10, 10, kLight));
        add(32808, Box(3, 3, 10, 10, kLight) + Box(7, 7, 10, 10, kBlue));
        add(32813, Box(8, 8, 9, 9, kBlue) + Box(3, 3, 9, 9, kLight) + Stroke("M15 2v4M13 4l2 2 2-2", 1.4));
        add(32812, Box(3, 3, 9, 9, kLight) + Box(8, 8, 9, 9, kBlue) + Stroke("M4 18v-4M2 16l2-2 2 2", 1.4));
        add(32783, Box(2, 3, 16, 14, "#ffffff") + Stroke("M2 6h16", 1.2) +
                       "<circle cx='10' cy='11.5' r='4' fill='" + kLight + "' stroke='" + kBlue +
                       "' stroke-width='1.2'/>" +
                       Stroke("M6 11.5h8M10 7.5c-2 2.5-2 5.5 0 8M10 7.5c2 2.5 2 5.5 0 8", 1.0, kBlue));

        // Text format toolbar.
        add(32803, Stroke("M6 3h5a3.5 3.5 0 0 1 0 7H6zM6 10h6a3.5 3.5 0 0 1 0 7H6z", 2.2));
        add(32804, Stroke("M9 3h6M5 17h6M12 3L8 17", 2.0));
        add(32805, Stroke("M6 3v7a4 4 0 0 0 8 0V3", 2.0) + Stroke("M4 17.5h12", 1.6, kBlue));
        add(32806, Stroke("M5 14L10 3l5 11M7 10h6", 1.8) +
                       "<rect x='3' y='16' width='14' height='3' fill='#cc0000'/>");
        add(675, Stroke("M4 16h4v-2.2a5 5 0 1 1 4 0V16h4", 1.8));
        add(32861, TextLines({{3, 17}, {3, 11}, {3, 17}, {3, 11}}));
        add(32862, TextLines({{3, 17}, {6, 14}, {3, 17}, {6, 14}}));
        add(32863, TextLines({{3, 17}, {9, 17}, {3, 17}, {9, 17}}));
        add(33064, TextLines({{3, 17}, {3, 17}, {3, 17}, {3, 17}}));
        add(660, TextLines({{9, 17}, {9, 17}, {9, 17}, {3, 17}}) + Stroke("M7 6L3 8l4 2", 1.4, kBlue));
        add(661, TextLines({{9, 17}, {9, 17}, {9, 17}, {3, 17}}) + Stroke("M3 6l4 2-4 2", 1.4, kBlue));
        add(32864, TextLines({{8, 17}, {3, 17}, {3, 17}, {3, 17}}) + Stroke("M3 4h2", 1.6, kBlue));
        add(32866, TextLines({{8, 17}, {8, 17}, {8, 17}, {8, 17}}) + Stroke("M3 4v12", 1.6, kBlue));
        add(33065, Stroke("M4 3v14M13 3v14M4 10h9", 2.0) + Stroke("M16 11l2-1v7", 1.2, kBlue));

        // Page layout toolbar.
        add(32871, Stroke("M3 2v16", 1.6, kBlue) + Box(4, 4, 12, 4, kLight) + Box(4, 12, 7, 4, kLight));
        add(32872, Stroke("M17 2v16", 1.6, kBlue) + Box(4, 4, 12, 4, kLight) + Box(9, 12, 7, 4, kLight));
        add(32873, Stroke("M2 3h16", 1.6, kBlue) + Box(4, 4, 4, 12, kLight) + Box(12, 4, 4, 7, kLight));
        add(32874, Stroke("M2 17h16", 1.6, kBlue) + Box(4, 4, 4, 12, kLight) + Box(12, 9, 4, 7, kLight));
        add(32911, Stroke("M10 1v18", 1.2, kBlue) + Box(4, 4, 12, 4, kLight) + Box(6.5, 12, 7, 4, kLight));
        add(33085, Stroke("M1 10h18", 1.2, kBlue) + Box(4, 4, 4, 12, kLight) + Box(12, 6.5, 4, 7, kLight));
        add(32912,
            Box(2, 2, 16, 16, "#ffffff") + Stroke("M10 3v14M3 10h14", 0.8, kGrey) + Box(7, 7, 6, 6, kBlue));
        add(32820, Box(2, 6, 4, 8, kLight) + Box(8, 6, 4, 8, kLight) + Box(14, 6, 4, 8, kLight) +
                       Stroke("M2 17h16M2 16v2M18 16v2", 1.0, kBlue));
        add(32821, Box(6, 2, 8, 4, kLight) + Box(6, 8, 8, 4, kLight) + Box(6, 14, 8, 4, kLight) +
                       Stroke("M17 2v16M16 2h2M16 18h2", 1.0, kBlue));
        add(32989, Box(4, 3, 12, 5, kLight) + Box(4, 11, 12, 5, kLight) + Stroke("M4 18.5h12", 1.2, kBlue));
        add(32990, Box(3, 4, 5, 12, kLight) + Box(11, 4, 5, 12, kLight) + Stroke("M18.5 4v12", 1.2, kBlue));
        add(32789,
            Box(3, 3, 6, 6, kLight) + Box(11, 11, 6, 6, kLight) + Stroke("M11 3h6v6M3 11v6h6", 1.2, kBlue));
        add(33022,
            Box(2, 2, 16, 16, "#ffffff") + Stroke("M7.3 2v16M12.7 2v16M2 7.3h16M2 12.7h16", 1.0, kBlue));

        // The preview window's toolbar.
        add(32785, Box(2, 6, 16, 8, "#ffffff") + Stroke("M5 10h7M10 7.5l2.5 2.5-2.5 2.5", 1.4, kBlue));
        add(32817, Stroke("M16 10H4M9 5l-5 5 5 5", 2.0, kBlue));
        add(32816, Stroke("M4 10h12M11 5l5 5-5 5", 2.0, kBlue));
        add(32818, Stroke("M16 10a6 6 0 1 1-2-4.5", 1.8, kBlue) + Stroke("M15 2v4h-4", 1.8, kBlue));
        add(32819, "<path d='M7 2h6l5 5v6l-5 5H7l-5-5V7z' fill='#cc0000'/>" +
                       Stroke("M7 7l6 6M13 7l-6 6", 1.8, "#ffffff"));
        add(33082, Box(2, 3, 16, 14, "#ffffff") + Stroke("M2 6h16", 1.2) +
                       Stroke("M7 9l6 6M13 9l-6 6", 1.6, "#cc0000"));
    }
};
const IconRegistrar s_icons;
} // namespace
