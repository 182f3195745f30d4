// The main window's three toolbars (main, text format, page layout) and the pictures of their buttons
// and of the preview window's toolbar, drawn for this editor on a 20 x 20 grid.
#include "editor/res/BarIds.h"
#include "editor/res/CommandIds.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StandardIds.h"

#include <string>

namespace {
// The ids stand in button order, and a 0 divides two groups. Each id listed in the three bars has
// its picture registered by IconRegistrar below, so a new button needs an entry in both places.
// The 20 x 20 size matches the grid that Svg declares.
const CToolBarRegistrar s_mainToolBar(IDR_MAIN_TOOLBAR,
                                      CToolBarDef{20,
                                                  20,
                                                  {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_EDIT_UNDO,
                                                   ID_EDIT_REDO, 0, ID_SEND_TO_BACK, ID_BRING_TO_FRONT, 0,
                                                   ID_MOVE_BACKWARD, ID_MOVE_FORWARD, 0, ID_PREVIEW_SITE}});
// Three groups follow the character buttons: the four alignments, the two indent steps, and the
// paragraph shapes with the heading.
const CToolBarRegistrar s_formatToolBar(
    IDR_FORMAT_TOOLBAR,
    CToolBarDef{20,
                20,
                {ID_FORMAT_BOLD, ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE, ID_FORMAT_TEXT_COLOR,
                 ID_FORMAT_SPECIAL_CHARACTERS, 0, ID_FORMAT_ALIGN_LEFT, ID_FORMAT_ALIGN_CENTER,
                 ID_FORMAT_ALIGN_RIGHT, ID_FORMAT_ALIGN_FULL, 0, ID_FORMAT_DECREASE_INDENT,
                 ID_FORMAT_INCREASE_INDENT, 0, ID_FORMAT_FIRST_LINE_INDENT, ID_FORMAT_PARAGRAPH_INDENT,
                 ID_FORMAT_HEADING}});
// The groups are edges, centring, spacing, equal sizes and the grid. ID_ALIGN_LEFT here lines up
// objects and is a different command from ID_FORMAT_ALIGN_LEFT, which belongs to the text bar.
const CToolBarRegistrar s_layoutToolBar(
    IDR_LAYOUT_TOOLBAR,
    CToolBarDef{20,
                20,
                {ID_ALIGN_LEFT, ID_ALIGN_RIGHT, ID_ALIGN_TOPS, ID_ALIGN_BOTTOMS, 0, ID_CENTER_HORIZONTALLY,
                 ID_CENTER_VERTICALLY, ID_CENTER_ON_PAGE, 0, ID_SPACE_ACROSS, ID_SPACE_DOWN, 0,
                 ID_EQUAL_WIDTH, ID_EQUAL_HEIGHT, ID_EQUAL_SIZE, 0, ID_SNAP_TO_GRID}});

// Shared look: dark strokes, one blue accent, a light fill for "things on a page".
const char* const kInk = "#2e3436";
// The colours are pointers to literals, set at compile time, so they are ready when s_icons is
// constructed during start-up.
const char* const kBlue = "#3465a4";
const char* const kLight = "#cfe0f5";
const char* const kGrey = "#a0a4a8";

// The body goes in as it is, so it must consist of complete, well-formed elements. The namespace
// is needed for a standalone SVG to be recognized, and the viewBox makes one drawing unit one
// pixel at natural size.
std::string Svg(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'>" + body +
           "</svg>";
}

// A stroked path in the ink colour.
std::string Stroke(const char* d, double width = 1.6, const char* color = kInk) {
    // The first literal is turned into a std::string because two character pointers can't be
    // added. std::to_string writes 1.6 as "1.600000" and takes the decimal sign from the C locale;
    // the icons are built during start-up, when that is still "C". Under a locale with a decimal
    // comma the attribute would be invalid. The fill is none because SVG otherwise fills even open
    // paths with black.
    return std::string("<path d='") + d + "' fill='none' stroke='" + color + "' stroke-width='" +
           std::to_string(width) + "' stroke-linecap='round' stroke-linejoin='round'/>";
}

// The stroke is centred on the edge, so 0.6 of its 1.2 lies outside the given rectangle: Box(3, 3,
// 9, 11) paints from 2.4 to 12.6 across. The fills used here are opaque, so a later box hides what
// it overlaps.
std::string Box(double x, double y, double w, double h, const char* fill, const char* stroke = kInk) {
    return "<rect x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" + std::to_string(w) +
           "' height='" + std::to_string(h) + "' fill='" + fill + "' stroke='" + stroke +
           "' stroke-width='1.2'/>";
}

// Lines of text: each line as x1..x2 at a height.
std::string TextLines(std::initializer_list<std::pair<double, double>> spans, double top = 4,
                      double step = 4) {
    // An empty list gives an empty string.
    std::string body;
    // With the default top and step, four lines lie at 4, 8, 12 and 16. A fifth would fall on 20,
    // the lower edge of the grid, and be cut in half.
    double y = top;
    for (const auto& [x1, x2] : spans) {
        // H takes an absolute position, so the second number of a span is where the line ends and
        // not its length: {3, 11} is 8 units long.
        body += "<path d='M" + std::to_string(x1) + " " + std::to_string(y) + "H" + std::to_string(x2) +
                "' stroke='" + kInk + "' stroke-width='1.6' stroke-linecap='round'/>";
        y += step;
    }
    return body;
}

// The constructor does all the work and the type holds no data. Elements are painted in the order
// they are joined, so the order of the terms in a drawing decides what lies on top.
struct IconRegistrar {
    IconRegistrar() {
        // Callers pass only the inner elements; the frame is added here, once for each picture.
        auto add = [](UINT id, const std::string& body) { Resources::RegisterToolIcon(id, Svg(body)); };

        // Main toolbar.
        add(ID_EDIT_CUT, Stroke("M7 3l6 9M13 3l-6 9") +
                             "<circle cx='6' cy='15' r='2.6' fill='none' stroke='" + std::string(kBlue) +
                             "' stroke-width='1.6'/><circle cx='14' cy='15' r='2.6' fill='none' "
                             "stroke='" +
                             kBlue + "' stroke-width='1.6'/>");
        add(ID_EDIT_COPY, Box(3, 3, 9, 11, "#ffffff") + Box(8, 6, 9, 11, kLight));
        // The board comes first, then the clip and the sheet, which would otherwise be hidden
        // behind it.
        add(ID_EDIT_PASTE,
            Box(4, 4, 12, 14, "#e9d8a6") + Box(7, 2, 6, 4, kGrey) + Box(9, 8, 8, 10, "#ffffff"));
        add(ID_EDIT_UNDO, Stroke("M7 5L3 9l4 4") + Stroke("M3 9h9a5 5 0 0 1 0 10h-2", 1.6, kBlue));
        // Undo mirrored by replacing x with 20 - x: the arrow tip moves from 3 to 17 and the arc
        // starts at 8 instead of 12. The arc's sweep flag changes from 1 to 0 as well, or it would
        // bulge the wrong way.
        add(ID_EDIT_REDO, Stroke("M13 5l4 4-4 4") + Stroke("M17 9H8a5 5 0 0 0 0 10h2", 1.6, kBlue));
        // Both squares are the same as in the next picture; only the painting order differs. The
        // blue one stands for the chosen object, here covered by the light one.
        add(ID_SEND_TO_BACK, Box(7, 7, 10, 10, kBlue) + Box(3, 3, 10, 10, kLight));
        add(ID_BRING_TO_FRONT, Box(3, 3, 10, 10, kLight) + Box(7, 7, 10, 10, kBlue));
        add(ID_MOVE_BACKWARD,
            Box(8, 8, 9, 9, kBlue) + Box(3, 3, 9, 9, kLight) + Stroke("M15 2v4M13 4l2 2 2-2", 1.4));
        add(ID_MOVE_FORWARD,
            Box(3, 3, 9, 9, kLight) + Box(8, 8, 9, 9, kBlue) + Stroke("M4 18v-4M2 16l2-2 2 2", 1.4));
        // The white window has to precede the globe, which lies inside it.
        add(ID_PREVIEW_SITE,
            Box(2, 3, 16, 14, "#ffffff") + Stroke("M2 6h16", 1.2) + "<circle cx='10' cy='11.5' r='4' fill='" +
                kLight + "' stroke='" + kBlue + "' stroke-width='1.2'/>" +
                Stroke("M6 11.5h8M10 7.5c-2 2.5-2 5.5 0 8M10 7.5c2 2.5 2 5.5 0 8", 1.0, kBlue));

        // Text format toolbar.
        add(ID_FORMAT_BOLD, Stroke("M6 3h5a3.5 3.5 0 0 1 0 7H6zM6 10h6a3.5 3.5 0 0 1 0 7H6z", 2.2));
        add(ID_FORMAT_ITALIC, Stroke("M9 3h6M5 17h6M12 3L8 17", 2.0));
        add(ID_FORMAT_UNDERLINE, Stroke("M6 3v7a4 4 0 0 0 8 0V3", 2.0) + Stroke("M4 17.5h12", 1.6, kBlue));
        add(ID_FORMAT_TEXT_COLOR, Stroke("M5 14L10 3l5 11M7 10h6", 1.8) +
                                      "<rect x='3' y='16' width='14' height='3' fill='#cc0000'/>");
        // The large-arc flag selects the long way round between (8, 13.8) and (12, 13.8). With 0
        // the loop would shrink to a shallow bow.
        add(ID_FORMAT_SPECIAL_CHARACTERS, Stroke("M4 16h4v-2.2a5 5 0 1 1 4 0V16h4", 1.8));
        add(ID_FORMAT_ALIGN_LEFT, TextLines({{3, 17}, {3, 11}, {3, 17}, {3, 11}}));
        // Both spans have their middle at 10: (3 + 17) / 2 and (6 + 14) / 2.
        add(ID_FORMAT_ALIGN_CENTER, TextLines({{3, 17}, {6, 14}, {3, 17}, {6, 14}}));
        add(ID_FORMAT_ALIGN_RIGHT, TextLines({{3, 17}, {9, 17}, {3, 17}, {9, 17}}));
        add(ID_FORMAT_ALIGN_FULL, TextLines({{3, 17}, {3, 17}, {3, 17}, {3, 17}}));
        // Three lines start at 9 to leave room for the arrow, whose tip is level with the second
        // line at 8.
        add(ID_FORMAT_DECREASE_INDENT,
            TextLines({{9, 17}, {9, 17}, {9, 17}, {3, 17}}) + Stroke("M7 6L3 8l4 2", 1.4, kBlue));
        add(ID_FORMAT_INCREASE_INDENT,
            TextLines({{9, 17}, {9, 17}, {9, 17}, {3, 17}}) + Stroke("M3 6l4 2-4 2", 1.4, kBlue));
        add(ID_FORMAT_FIRST_LINE_INDENT,
            TextLines({{8, 17}, {3, 17}, {3, 17}, {3, 17}}) + Stroke("M3 4h2", 1.6, kBlue));
        add(ID_FORMAT_PARAGRAPH_INDENT,
            TextLines({{8, 17}, {8, 17}, {8, 17}, {8, 17}}) + Stroke("M3 4v12", 1.6, kBlue));
        add(ID_FORMAT_HEADING, Stroke("M4 3v14M13 3v14M4 10h9", 2.0) + Stroke("M16 11l2-1v7", 1.2, kBlue));

        // Page layout toolbar.
        add(ID_ALIGN_LEFT,
            Stroke("M3 2v16", 1.6, kBlue) + Box(4, 4, 12, 4, kLight) + Box(4, 12, 7, 4, kLight));
        // Both boxes end at 16, as 4 + 12 and 9 + 7, next to the guide at 17.
        add(ID_ALIGN_RIGHT,
            Stroke("M17 2v16", 1.6, kBlue) + Box(4, 4, 12, 4, kLight) + Box(9, 12, 7, 4, kLight));
        add(ID_ALIGN_TOPS,
            Stroke("M2 3h16", 1.6, kBlue) + Box(4, 4, 4, 12, kLight) + Box(12, 4, 4, 7, kLight));
        add(ID_ALIGN_BOTTOMS,
            Stroke("M2 17h16", 1.6, kBlue) + Box(4, 4, 4, 12, kLight) + Box(12, 9, 4, 7, kLight));
        // The narrow box starts at 6.5 so that its middle, 6.5 + 3.5, falls on the guide at 10.
        add(ID_CENTER_HORIZONTALLY,
            Stroke("M10 1v18", 1.2, kBlue) + Box(4, 4, 12, 4, kLight) + Box(6.5, 12, 7, 4, kLight));
        add(ID_CENTER_VERTICALLY,
            Stroke("M1 10h18", 1.2, kBlue) + Box(4, 4, 4, 12, kLight) + Box(12, 6.5, 4, 7, kLight));
        add(ID_CENTER_ON_PAGE,
            Box(2, 2, 16, 16, "#ffffff") + Stroke("M10 3v14M3 10h14", 0.8, kGrey) + Box(7, 7, 6, 6, kBlue));
        // Boxes 4 wide at 2, 8 and 14 leave two equal gaps of 2, and the rule below spans them
        // from 2 to 18.
        add(ID_SPACE_ACROSS, Box(2, 6, 4, 8, kLight) + Box(8, 6, 4, 8, kLight) + Box(14, 6, 4, 8, kLight) +
                                 Stroke("M2 17h16M2 16v2M18 16v2", 1.0, kBlue));
        add(ID_SPACE_DOWN, Box(6, 2, 8, 4, kLight) + Box(6, 8, 8, 4, kLight) + Box(6, 14, 8, 4, kLight) +
                               Stroke("M17 2v16M16 2h2M16 18h2", 1.0, kBlue));
        add(ID_EQUAL_WIDTH,
            Box(4, 3, 12, 5, kLight) + Box(4, 11, 12, 5, kLight) + Stroke("M4 18.5h12", 1.2, kBlue));
        add(ID_EQUAL_HEIGHT,
            Box(3, 4, 5, 12, kLight) + Box(11, 4, 5, 12, kLight) + Stroke("M18.5 4v12", 1.2, kBlue));
        add(ID_EQUAL_SIZE,
            Box(3, 3, 6, 6, kLight) + Box(11, 11, 6, 6, kLight) + Stroke("M11 3h6v6M3 11v6h6", 1.2, kBlue));
        // Lines at 7.3 and 12.7 cut the 16 units between 2 and 18 into near thirds.
        add(ID_SNAP_TO_GRID,
            Box(2, 2, 16, 16, "#ffffff") + Stroke("M7.3 2v16M12.7 2v16M2 7.3h16M2 12.7h16", 1.0, kBlue));

        // The preview window's toolbar.
        add(ID_GO_TO, Box(2, 6, 16, 8, "#ffffff") + Stroke("M5 10h7M10 7.5l2.5 2.5-2.5 2.5", 1.4, kBlue));
        add(ID_BACK, Stroke("M16 10H4M9 5l-5 5 5 5", 2.0, kBlue));
        add(ID_FORWARD, Stroke("M4 10h12M11 5l5 5-5 5", 2.0, kBlue));
        add(ID_REFRESH, Stroke("M16 10a6 6 0 1 1-2-4.5", 1.8, kBlue) + Stroke("M15 2v4h-4", 1.8, kBlue));
        // Cutting 5 units off each corner of a 16 x 16 square gives the octagon. The white cross
        // must follow it to be visible.
        add(ID_STOP, "<path d='M7 2h6l5 5v6l-5 5H7l-5-5V7z' fill='#cc0000'/>" +
                         Stroke("M7 7l6 6M13 7l-6 6", 1.8, "#ffffff"));
        add(ID_CLOSE_PREVIEW_WINDOW, Box(2, 3, 16, 14, "#ffffff") + Stroke("M2 6h16", 1.2) +
                                         Stroke("M7 9l6 6M13 9l-6 6", 1.6, "#cc0000"));
    }
};
// Constructing this object registers the pictures, normally before main starts, so
// RegisterToolIcon must already work then. Nothing else refers to it by name.
const IconRegistrar s_icons;
} // namespace
