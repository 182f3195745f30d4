/*
 * Fills an export site and an empty page with fixed content, so that the written HTML can be
 * compared with known results. A builder first sets the project options it needs, then adds the
 * page to the site under a title and a file name, and then sets page properties and inserts
 * objects. Small factories at the top make the named texts, pictures, links and anchors, and later
 * ones make pictures from computed pixels. Positions, names and texts are part of the expected
 * output, so changing one here changes what the export writes.
 */
#pragma once
// The sample pages the export is checked with: each builds a page of a site that shows one side of the
// export (positioned layers, centring, the layout table, a password, a page without tags, a server-side
// include page, anchor rows beside a picture, a page of a frame set, real pictures in both layouts and
// a picture with an image map).

#include "ExportTestSupport.h"
#include "PictureTestSupport.h"

#include "editor/model/page/DrawRect.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"

#include <gtest/gtest.h>

#include <utility>

namespace samplepages {

using exporttest::ExportSite;
using exporttest::TestPicture;
using exporttest::TestRollover;
using exporttest::TestText;

inline TestText* NamedText(const CRect& rect, const char* name, const char* html) {
    auto* text = new TestText(rect, html);
    text->SetName(name);
    return text;
}

// The rectangle is the size on the page and native the picture's own size; where they differ, the
// picture is shown scaled.
inline TestPicture* NamedPicture(const CRect& rect, const char* name, int picture, CSize native) {
    auto* object = new TestPicture(rect, picture, native);
    object->SetName(name);
    return object;
}

inline CHyperLink* NormalLink(const char* url, const char* name, const char* title) {
    auto* link = new CHyperLink;
    link->SetKind(CHyperLink::NORMAL);
    link->SetName(name);
    link->SetTitle(title);
    link->SetURL(url);
    return link;
}

// Unlike a normal link, an anchor gets no URL: it is a named target that other links can point to.
inline CHyperLink* Anchor(const char* name) {
    auto* anchor = new CHyperLink;
    anchor->SetKind(CHyperLink::ANCHOR);
    anchor->SetName(name);
    return anchor;
}

// An object that styles itself through a class of the page's style sheet.
class StyledObject : public CTolvekObj {
public:
    StyledObject(const CRect& rect, const char* style) : CTolvekObj(rect), m_style(style) {}
    void WriteDHTMLObjectContents(CTextOutStream& out, const CString&, const CString&, int,
                                  const CString&) override {
        // The page hands back the class name for the style text, so the SPAN must use the returned
        // name and not one chosen here.
        CString name = GetDocument()->RegisterCssClass(m_style, 2);
        WriteHtmlLine(out, "<SPAN CLASS=\"" + name + "\">styled</SPAN>");
    }

private:
    CString m_style;
};

// A picture with an image map whose areas carry anchors: the anchors stand in rows beside the picture,
// as the picture writers put them.
class AnchoredMapPicture : public TestPicture {
public:
    using TestPicture::TestPicture;
    // The table start has to come before the picture and the anchor rows after it, so the rows are
    // built first to learn whether a table is needed at all. Both branches clear the rows in the
    // end, so that none are left over for the next time the picture is written.
    void WriteDHTMLObjectContents(CTextOutStream& out, const CString& folder, const CString& prefix, int n,
                                  const CString& site) override {
        CTolvekDoc& areas = GetLinkMap()->GetAreaDocument();
        CRect bounds;
        GetBounds(bounds, FALSE);
        // The rows are laid out against the height the picture has on the page, which is why the
        // bounds are fetched first.
        areas.BuildAnchorRows(bounds.Height());
        const bool table = areas.GetAnchorRowCount() > 0;
        if (table)
            areas.WriteAnchorTableStart(out, bounds.Width());
        else
            areas.ClearAnchorRows();
        TestPicture::WriteDHTMLObjectContents(out, folder, prefix, n, site);
        if (table) {
            areas.WriteAnchorRows(out);
            areas.ClearAnchorRows();
        }
    }
};

inline void BuildPositionedPage(ExportSite& site, CTolvekDoc& page) {
    site.project.author = "Ann Author";
    site.project.searchDescription = "Our site";
    site.AddPage(page, "Welcome", "index.html");
    // The quotes and angle brackets are there to show how the title is escaped in the written
    // page.
    page.SetPageTitle("Welcome to \"Our\" Site <1>");
    page.SetKeywords("home, welcome");
    // Two META tags with an empty line between them, so the handling of line breaks in the user's
    // own tags shows as well.
    page.SetMetaTags(
        "<META NAME=\"robots\" CONTENT=\"all\">\r\n\r\n<META NAME=\"rating\" CONTENT=\"general\">");
    page.SetBeforeTagsHTML("<!-- built for the sample site -->");
    page.SetHeadHTML("<LINK REL=\"icon\" HREF=\"fav.ico\">");
    page.SetHeadBodyHTML("<!-- between head and body -->");
    // The attribute value mixes double and single quotes; it belongs inside the BODY tag and has
    // to arrive there unchanged to work as a script.
    page.SetBodyTagHTML("onload=\"window.status='Welcome'\"");
    page.SetBodyStartHTML("<NOSCRIPT>Scripts are off.</NOSCRIPT>");
    page.SetBackgroundColor(RGB(255, 255, 204));

    page.InsertObject(NamedText(CRect(20, 20, 300, 80), "TXTOBJ1", "<P>Hello &amp; welcome</P>"), -1);
    TestPicture* view = NamedPicture(CRect(20, 100, 220, 250), "SGROBJ1", 1, {200, 150});
    view->SetLink(NormalLink("http://www.example.com/", "Example", "The \"example\" site"));
    view->SetAltText("A view");
    page.InsertObject(view, -1);
    // The same picture number and native size as SGROBJ1, but in a 100 x 75 rectangle: one picture
    // used at full and at half size on the same page.
    page.InsertObject(NamedPicture(CRect(240, 100, 340, 175), "SGROBJ2", 1, {200, 150}), -1);
    auto* rollover = new TestRollover(CRect(360, 100, 460, 140));
    rollover->SetName("ROLOBJ1");
    page.InsertObject(rollover, -1);
    page.InsertObject(NamedPicture(CRect(20, 270, 420, 278), "SGROBJ3", 2, {400, 8}), -1);
    // A plain object whose content is just its own HTML, and which also carries an anchor.
    auto* contact = new CTolvekObj(CRect(20, 300, 220, 320));
    contact->SetName("LVXOBJ1");
    contact->SetAnchor(Anchor("contact"));
    contact->SetHtmlInsideTag("<A HREF=\"mailto:me@example.com\">Write to me</A>");
    page.InsertObject(contact, -1);
}

inline void BuildCentredPage(ExportSite& site, CTolvekDoc& page) {
    site.project.centerPages = TRUE;
    site.AddPage(page, "Centred", "centred.html");
    page.InsertObject(NamedText(CRect(100, 40, 400, 90), "TXTOBJ1", "<H1>In the middle</H1>"), -1);
    // This text is 800 wide and reaches x = 900, while the first one ends at 400, so the page's
    // content is much wider than its heading.
    page.InsertObject(NamedText(CRect(100, 120, 900, 200), "TXTOBJ2", "<P>Wider than the page</P>"), -1);
}

inline void BuildTablePage(ExportSite& site, CTolvekDoc& page) {
    // HTML 4.0 off and tables on choose the layout table over positioned layers. The options are
    // set before AddPage, as in the other builders that change the project.
    site.project.html40 = FALSE;
    site.project.tables = TRUE;
    site.project.centerPages = TRUE;
    site.AddPage(page, "Tables", "table.html");
    page.SetBackgroundColor(RGB(0, 0, 128));
    // The rectangles make the table work for its cells. The heading, 0 to 300, runs across the gap
    // between the columns at 200 and 220. The picture, 60 to 210 down the page, stands beside two
    // objects stacked at 60 to 135 and 150 to 200.
    page.InsertObject(NamedText(CRect(0, 0, 300, 40), "TXTOBJ1", "<H2>Table layout</H2>"), -1);
    TestPicture* picture = NamedPicture(CRect(0, 60, 200, 210), "SGROBJ1", 1, {200, 150});
    picture->SetLink(NormalLink("next.html", "Next", "Next page"));
    page.InsertObject(picture, -1);
    page.InsertObject(NamedPicture(CRect(220, 60, 320, 135), "SGROBJ2", 1, {200, 150}), -1);
    page.InsertObject(NamedText(CRect(220, 150, 400, 200), "TXTOBJ2", "<P>Beside the picture</P>"), -1);
}

inline void BuildPasswordPage(ExportSite& site, CTolvekDoc& page) {
    site.project.hostKind = 0;
    site.AddPage(page, "Members", "members.html");
    page.SetPassword("s3cret");
    page.InsertObject(NamedText(CRect(10, 10, 200, 40), "TXTOBJ1", "<P>Members only</P>"), -1);
    page.InsertObject(NamedText(CRect(10, 50, 200, 80), "TXTOBJ2", "<P>Welcome back</P>"), -1);
}

inline void BuildNoTagsPage(ExportSite& site, CTolvekDoc& page) {
    site.AddPage(page, "Raw", "raw.html");
    // Without tags, the before-tags HTML is all the page should give. The head HTML and the text
    // object are set only so that their absence from the output can be seen.
    page.SetBuiltWithTags(FALSE);
    page.SetBeforeTagsHTML("<?php include('head.php'); ?>\r\n<P>Only this</P>");
    page.SetHeadHTML("<!-- never written -->");
    page.InsertObject(NamedText(CRect(10, 10, 200, 40), "TXTOBJ1", "<P>Not written</P>"), -1);
}

inline void BuildShtmlPage(ExportSite& site, CTolvekDoc& page) {
    site.AddPage(page, "Server", "server.shtml");
    page.SetWebFileType(3);
    page.SetPreviewFileType(0);
    // One server-side directive goes in at the start of the body and another as an object's
    // content, so both ways into the page are covered.
    page.SetBodyStartHTML("<!--#include virtual=\"/header.html\" -->");
    auto* object = new CTolvekObj(CRect(0, 0, 100, 20));
    object->SetName("LVXOBJ1");
    object->SetHtmlInsideTag("<!--#echo var=\"DATE_LOCAL\" -->");
    page.InsertObject(object, -1);
}

inline void BuildAnchorRowsPage(ExportSite& site, CTolvekDoc& page) {
    site.AddPage(page, "Anchors", "anchors.html");
    auto* picture = new AnchoredMapPicture(CRect(10, 10, 210, 310), 3, {200, 300});
    picture->SetName("SGROBJ1");
    // Area positions count from the picture's own corner: 40 to 70 and 120 to 150 lie well within
    // its height of 300. std::pair deduces const char* for the names, so both entries have one
    // type and can form the list.
    for (auto [top, name] : {std::pair{40, "chapter1"}, std::pair{120, "chapter2"}}) {
        auto* area = new CDrawRect(CRect(0, top, 200, top + 30));
        area->SetAnchor(Anchor(name));
        // An area the picture refuses is reported as a test failure, but the page is still built
        // to the end.
        EXPECT_TRUE(picture->AttachArea(area));
    }
    page.InsertObject(picture, -1);
}

inline void BuildFramedPage(ExportSite& site, CTolvekDoc& page) {
    site.project.usesFrames = TRUE;
    site.project.suppressErrors = TRUE;
    site.AddPage(page, "Framed", "framed.html");
    page.SetLinkUnderline(FALSE);
    // Three different bytes, so that red and blue in the wrong order would show in the written
    // colour.
    page.SetHoverLinkColor(RGB(0x12, 0x34, 0x56));
    page.InsertObject(NamedText(CRect(10, 10, 200, 40), "TXTOBJ1", "<P>Main frame</P>"), -1);
    page.InsertObject(NamedText(CRect(10, 50, 200, 80), "TXTOBJ2", "<P>Its second text</P>"), -1);
}

// Real pictures: a photograph, a picture whose white is transparent and an 8-bit picture of 50 x 50.
inline CPackedDIB Photograph(int w, int h) {
    // Each channel grows at its own rate and wraps at 256: pixel (10, 10) is 70, 110, 100, and at
    // x = 40 red has wrapped from 280 to 24. The result has many colours, yet is the same on every
    // run.
    return picturetest::MakeDib24(
        w, h, [](int x, int y) { return RGB(x * 7 % 256, y * 11 % 256, (x + y) * 5 % 256); });
}

inline CPackedDIB WhiteAroundRed(int w, int h) {
    // White covers the outer quarter on each side. For 40 x 40, columns and rows 10 to 29 are red
    // and the rest is white.
    return picturetest::MakeDib24(w, h, [w, h](int x, int y) {
        return x < w / 4 || x >= 3 * w / 4 || y < h / 4 || y >= 3 * h / 4 ? RGB(255, 255, 255)
                                                                          : RGB(255, 0, 0);
    });
}

// Vertical stripes ten pixels wide that cycle through the three palette entries: at a width of 50
// they run blue, yellow, green, blue, yellow. The remainder keeps the index within the palette.
inline CPackedDIB Stripes(int w, int h) {
    return picturetest::MakeDib8(w, h, {RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 128, 0)},
                                 [](int x, int) { return static_cast<BYTE>(x / 10 % 3); });
}

inline CGraphicObject* RealPicture(const CRect& rect, const char* name, CPackedDIB dib) {
    auto* picture = new CGraphicObject(rect);
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a pointer.
    EXPECT_EQ(picture->SetImageFromDIB(std::move(dib)), 0);
    // The rectangle is set again after the image, so the picture ends up with the requested size
    // even if taking in the image changes it.
    picture->SetRect(rect);
    picture->SetName(name);
    return picture;
}

// The pictures of both picture pages: a linked photograph, a transparent picture and one striped picture
// shown three times (50 x 50 and twice 40 x 30), which all refer to one 8-bit file at its own size.
inline void AddRealPictures(CTolvekDoc& page, CPoint at) {
    // Everything is placed relative to the given corner. With (10, 60) the photograph covers 10 to
    // 130 across and 60 to 140 down.
    CGraphicObject* photo = RealPicture(CRect(at, CSize(120, 80)), "GRAOBJ1", Photograph(120, 80));
    photo->SetLink(NormalLink("photos.html", "Photos", "More \"photos\""));
    photo->SetAltText("A photo");
    page.InsertObject(photo, -1);
    CGraphicObject* clear =
        RealPicture(CRect(at + CSize(140, 0), CSize(40, 40)), "GRAOBJ2", WhiteAroundRed(40, 40));
    clear->SetTransparency(1);
    // This has to be the exact white that WhiteAroundRed paints, or the border would not count as
    // transparent.
    clear->SetTransparentColor(RGB(255, 255, 255));
    page.InsertObject(clear, -1);
    // Each call builds its own DIB with equal bytes, so using one file for all three cannot rest
    // on the objects sharing a bitmap. The 40 x 30 rectangles also squeeze the square picture out
    // of proportion.
    page.InsertObject(RealPicture(CRect(at + CSize(0, 100), CSize(50, 50)), "GRAOBJ3", Stripes(50, 50)), -1);
    page.InsertObject(RealPicture(CRect(at + CSize(70, 100), CSize(40, 30)), "GRAOBJ4", Stripes(50, 50)), -1);
    page.InsertObject(RealPicture(CRect(at + CSize(130, 100), CSize(40, 30)), "GRAOBJ5", Stripes(50, 50)),
                      -1);
}

inline void BuildPicturesPage(ExportSite& site, CTolvekDoc& page) {
    site.AddPage(page, "Pictures", "pictures.html");
    // The photograph is the picture with a link among those added below, so it is the one this
    // setting concerns.
    page.SetBorderLinkedImages(TRUE);
    page.InsertObject(NamedText(CRect(10, 10, 300, 40), "TXTOBJ1", "<P>Our pictures</P>"), -1);
    AddRealPictures(page, CPoint(10, 60));
}

inline void BuildPictureTablePage(ExportSite& site, CTolvekDoc& page) {
    site.project.html40 = FALSE;
    site.project.tables = TRUE;
    site.AddPage(page, "Picture table", "picturetable.html");
    page.InsertObject(NamedText(CRect(0, 0, 300, 30), "TXTOBJ1", "<P>Pictures in cells</P>"), -1);
    AddRealPictures(page, CPoint(0, 40));
}

// A photograph whose image map links two of its areas; a third area only names an anchor.
inline void BuildImageMapPage(ExportSite& site, CTolvekDoc& page) {
    site.AddPage(page, "Map", "imagemap.html");
    // The rectangle is as large as the bitmap, 200 x 100, so map coordinates need no scaling.
    CGraphicObject* picture = RealPicture(CRect(20, 20, 220, 120), "GRAOBJ1", Photograph(200, 100));
    picture->SetAltText("Where \"we\" are");
    // West covers the left half of the picture and east the upper right quarter; the lower right
    // quarter belongs to no area.
    auto* west = new CDrawRect(CRect(0, 0, 100, 100));
    west->SetLink(NormalLink("west.html", "West", "The <west>"));
    EXPECT_TRUE(picture->AttachArea(west));
    auto* east = new CDrawRect(CRect(100, 0, 200, 50));
    // The ampersand in the query has a meaning of its own in HTML, so this address shows how it is
    // written inside an attribute.
    east->SetLink(NormalLink("http://www.example.com/east?a=1&b=2", "East", "East"));
    EXPECT_TRUE(picture->AttachArea(east));
    page.InsertObject(picture, -1);
}

// A real picture whose image map names two anchors and links one area, a picture beside it and two
// objects below it: the anchors stand in a column beside the picture, no taller than the picture.
inline void BuildChaptersPage(ExportSite& site, CTolvekDoc& page) {
    site.AddPage(page, "Chapters", "chapters.html");
    // The picture is 150 high and ends at y = 170. Its anchors at 30 and 90 and the linked area,
    // 120 to 150, all fit inside that height.
    CGraphicObject* picture = RealPicture(CRect(10, 20, 210, 170), "GRAOBJ1", Photograph(200, 150));
    for (auto [top, name] : {std::pair{30, "part1"}, std::pair{90, "part2"}}) {
        auto* area = new CDrawRect(CRect(0, top, 200, top + 20));
        area->SetAnchor(Anchor(name));
        EXPECT_TRUE(picture->AttachArea(area));
    }
    auto* linked = new CDrawRect(CRect(0, 120, 100, 150));
    linked->SetLink(NormalLink("next.html", "Next", "Next"));
    EXPECT_TRUE(picture->AttachArea(linked));
    page.InsertObject(picture, -1);
    // Starts at the same top as the large picture and 30 to the right of its edge at 210, the side
    // where the anchor column goes.
    page.InsertObject(RealPicture(CRect(240, 20, 290, 70), "GRAOBJ2", Stripes(50, 50)), -1);
    // The first object begins at 170, exactly where the picture ends, so an anchor column taller
    // than the picture would run into it.
    for (auto [top, name] : {std::pair{170, "LVXOBJ1"}, std::pair{210, "LVXOBJ2"}}) {
        auto* below = new CTolvekObj(CRect(10, top, 300, top + 30));
        below->SetName(name);
        below->SetHtmlInsideTag("<P>Below the picture</P>");
        page.InsertObject(below, -1);
    }
}

} // namespace samplepages
