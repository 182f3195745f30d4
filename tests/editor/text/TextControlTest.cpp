// The in-place editor over a stand-in page view: the one live view opens over a text, takes typing, grows
// the text's height and gives the serializer's HTML back when editing ends; the next text reuses the same
// view; the hidden renderer draws a text into a transparent picture.

#include "TextControlFixture.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/text/TextObject.h"
#include "editor/text/ui/TextControl.h"
#include "editor/text/ui/TextWebView.h"
#include "tests/editor/model/ExportTestSupport.h"

#include "platform/gfx/DC.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/store/Folders.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

namespace {

class TextControlTest : public TextControlFixture {
protected:
    void Screenshot(const char* name) {
        if (const char* folder = std::getenv("VANTREL_SCREENSHOTS")) {
            std::string command = std::string("/usr/bin/import -window root '") + folder + "/" + name + "'";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
    }
};

TEST_F(TextControlTest, EditsInPlaceAndReusesTheOneView) {
    CTextObject first(CRect(40, 30, 340, 45));
    first.LoadHTML("<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Serif\">Hello</DIV>");
    CTextControl editor(&first);
    ASSERT_TRUE(editor.Activate(m_page));
    EXPECT_TRUE(first.IsActiveText());
    CTextWebView* live = CTextControl::GetLiveView(nullptr);
    ASSERT_NE(live, nullptr);
    wxWebView* view = live->GetView();
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(view->GetParent(), m_page);
    EXPECT_EQ(view->GetPosition(), wxPoint(40, 30));
    // The height follows the content: one line of 14pt text is taller than the 15 units it started with.
    const int oneLine = first.GetRect().Height();
    EXPECT_GT(oneLine, 15);
    // A view left zoomed lays the next text out at its published size all the same.
    editor.Deactivate();
    view->SetZoomFactor(2.0f);
    ASSERT_TRUE(editor.Activate(m_page));
    EXPECT_FLOAT_EQ(view->GetZoomFactor(), 1.0f);
    EXPECT_EQ(first.GetRect().Height(), oneLine);

    // Typing at the end of the text, then two more lines.
    wxUIActionSimulator input;
    input.MouseMove(view->GetScreenPosition() + wxPoint(200, 8));
    input.MouseClick();
    PumpEvents(20);
    live->Call("VantrelText.select(5, 5)");
    input.Text(" there");
    ASSERT_TRUE(PumpEventsUntil([&] { return live->GetHTML().Find("Hello there") >= 0; }, 400))
        << live->GetHTML().c_str();
    live->Call("VantrelText.enter()");
    live->Call("VantrelText.enter()");
    input.Text("more");
    PumpEventsUntil([&] { return live->GetHTML().Find("more") >= 0; }, 400);
    editor.UpdateSize();
    EXPECT_GT(first.GetRect().Height(), oneLine) << "the text does not grow";
    EXPECT_EQ(view->GetSize().GetHeight(), first.GetRect().Height());
    PumpEvents(40);
    Screenshot("text-editor-open.png");

    editor.Deactivate();
    EXPECT_FALSE(first.IsActiveText());
    EXPECT_FALSE(view->IsShown());
    EXPECT_GE(first.GetHTML().Find("Hello there"), 0) << first.GetHTML().c_str();
    EXPECT_GE(first.GetHTML().Find("<P>more</P>"), 0) << first.GetHTML().c_str();
    EXPECT_EQ(first.GetFaceName(), "Liberation Serif");
    EXPECT_EQ(first.GetFontSize(), "14pt");

    // The next text is edited in the same view; opening it closes the other.
    CTextObject second(CRect(100, 200, 300, 220));
    second.LoadHTML("second");
    CTextControl other(&second);
    ASSERT_TRUE(editor.Activate(m_page));
    ASSERT_TRUE(other.Activate(m_page));
    EXPECT_FALSE(editor.IsActive());
    EXPECT_FALSE(first.IsActiveText());
    EXPECT_EQ(CTextControl::GetLiveView(nullptr)->GetView(), view);
    EXPECT_EQ(view->GetPosition(), wxPoint(100, 200));
    EXPECT_GE(live->GetHTML().Find(">second</DIV>"), 0);
    other.Deactivate();
}

TEST_F(TextControlTest, RendererDrawsTheTextIntoATransparentPicture) {
    CTextObject text(CRect(0, 0, 200, 40));
    text.LoadHTML("<DIV style=\"FONT-SIZE: 20pt; FONT-FAMILY: Liberation Sans\"><B>Ink</B></DIV>");
    CTextControl control(&text);
    cairo_surface_t* picture = control.RenderSnapshot(3000);
    ASSERT_NE(picture, nullptr) << "no snapshot within the time limit";
    ASSERT_EQ(cairo_surface_get_type(picture), CAIRO_SURFACE_TYPE_IMAGE);
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture),
              height = cairo_image_surface_get_height(picture);
    EXPECT_EQ(width, 200);
    if (const char* folder = std::getenv("VANTREL_SCREENSHOTS")) {
        EXPECT_EQ(cairo_surface_write_to_png(picture, (std::string(folder) + "/text-rendered.png").c_str()),
                  CAIRO_STATUS_SUCCESS);
    }
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    int ink = 0, clear = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (data[y * stride + x * 4 + 3] > 0)
                ++ink;
            else
                ++clear;
        }
    EXPECT_GT(ink, 50) << "the text is not drawn";
    EXPECT_GT(clear, width * height / 2) << "the background is not transparent";
    cairo_surface_destroy(picture);
    // The renderer never became the live view.
    EXPECT_FALSE(text.IsActiveText());
}

TEST_F(TextControlTest, ThePictureHoldsEveryLineOfTheText) {
    CTextObject text(CRect(0, 0, 200, 100));
    text.LoadHTML("<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation "
                  "Sans\">one<P>&nbsp;</P><P><B>three</B></P></DIV>");
    CTextControl control(&text);
    cairo_surface_t* picture = control.RenderSnapshot(3000);
    ASSERT_NE(picture, nullptr);
    cairo_surface_flush(picture);
    if (const char* folder = std::getenv("VANTREL_SCREENSHOTS"))
        cairo_surface_write_to_png(picture, (std::string(folder) + "/text-lines.png").c_str());
    const int height = cairo_image_surface_get_height(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    int lowInk = 0;
    for (int y = 60; y < std::min(height, 100); ++y)
        for (int x = 0; x < 200; ++x)
            lowInk += data[y * stride + x * 4 + 3] > 0;
    EXPECT_GT(lowInk, 30) << "the last line is missing; picture height " << height;
    cairo_surface_destroy(picture);
}

TEST_F(TextControlTest, AnIdleTextDrawsFromItsPictureOnceItArrives) {
    CTextObject text(CRect(10, 20, 210, 60));
    text.LoadHTML("<DIV style=\"FONT-SIZE: 20pt; FONT-FAMILY: Liberation Sans\"><B>Ink</B></DIV>");
    ITextObjectEditor* editor = text.GetEditor();
    ASSERT_NE(editor, nullptr) << "the editor service is not installed";
    CBitmap canvas;
    ASSERT_TRUE(canvas.CreateBitmap(240, 80, 1, 32, nullptr));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&canvas);
    dc.FillSolidRect(CRect(0, 0, 240, 80), RGB(255, 255, 255));
    auto inked = [&] {
        int dark = 0;
        for (int y = 20; y < 60; ++y)
            for (int x = 10; x < 210; ++x)
                dark += GetRValue(dc.GetPixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    // The first paint only asks for the picture; it comes after the paint.
    text.Draw(&dc, nullptr, FALSE);
    EXPECT_EQ(inked(), 0);
    EXPECT_TRUE(PumpEventsUntil(
        [&] {
            text.Draw(&dc, nullptr, FALSE);
            return inked() > 30;
        },
        3000))
        << "the text is not drawn from its picture";
    EXPECT_EQ(GetRValue(dc.GetPixel(5, 5)), 255) << "the picture spills outside the object";
}

TEST_F(TextControlTest, InputWaitsWhileTheEditorWaitsForItsDocument) {
    // Input that arrives while the editor's view loads runs after it: inside the wait it could close or
    // delete the text being opened.
    CTextControl::CloseViews();
    bool waiting = false, ranInside = false, ran = false;
    m_page->Bind(wxEVT_CHAR, [&](wxKeyEvent&) {
        ran = true;
        ranInside = ranInside || waiting;
    });
    auto* key = new wxKeyEvent(wxEVT_CHAR);
    key->SetEventObject(m_page);
    m_page->GetEventHandler()->QueueEvent(key);
    CTextObject text(CRect(10, 10, 200, 30));
    text.LoadHTML("wait");
    CTextControl editor(&text);
    waiting = true;
    ASSERT_TRUE(editor.Activate(m_page));
    waiting = false;
    EXPECT_FALSE(ranInside) << "a key ran while the editor waited for its document";
    EXPECT_TRUE(PumpEventsUntil([&] { return ran; }, 200)) << "the key was lost";
    editor.Deactivate();
}

} // namespace

namespace {
// Pixels of a picture that are dark, and how many keep the colour the picture was filled with.
std::pair<int, int> DarkAndFill(CImageBitmap& image, COLORREF fill) {
    int dark = 0, filled = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const COLORREF c = image.GetPixelColor(y, x);
            dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
            filled += c == fill;
        }
    return {dark, filled};
}
} // namespace

TEST_F(TextControlTest, ATextPublishedAsAPictureIsDrawnAtOnceOnItsBackground) {
    CTextObject text(CRect(30, 40, 230, 80));
    text.LoadHTML("<DIV style=\"FONT-SIZE: 20pt; FONT-FAMILY: Liberation Sans\"><B>Ink</B></DIV>");
    ASSERT_NE(text.GetEditor(), nullptr) << "the editor layer is not installed";
    std::unique_ptr<CGraphicObject> picture(text.CreatePictureObject());
    ASSERT_NE(picture, nullptr) << "no picture within the time limit";
    CRect bounds;
    picture->GetBounds(bounds, FALSE);
    EXPECT_EQ(bounds, CRect(30, 40, 230, 80));
    EXPECT_EQ(picture->GetTransparency(), 1);
    EXPECT_EQ(picture->GetTransparentColor(), text.GetTransparentColor());
    std::unique_ptr<CImageBitmap> image(picture->CopyImage());
    ASSERT_NE(image, nullptr);
    auto [dark, filled] = DarkAndFill(*image, text.GetTransparentColor());
    EXPECT_GT(dark, 50) << "the text is not drawn";
    EXPECT_GT(filled, 200 * 40 / 2) << "the text's background is not its transparent colour";

    // With a background colour the picture is filled with it, the text over it.
    text.SetBackgroundColor(RGB(255, 255, 0));
    picture.reset(text.CreatePictureObject());
    ASSERT_NE(picture, nullptr);
    image.reset(picture->CopyImage());
    std::tie(dark, filled) = DarkAndFill(*image, RGB(255, 255, 0));
    EXPECT_GT(dark, 50);
    EXPECT_GT(filled, 200 * 40 / 2);

    // The render choice: always as a picture, never, or when a face the site converts is used.
    struct Case {
        int mode;
        BOOL picture;
    };
    for (const Case c :
         {Case{CTextObject::renderAlwaysAsPicture, TRUE}, Case{CTextObject::renderNeverAsPicture, FALSE},
          Case{CTextObject::renderAutomatic, FALSE}}) {
        text.SetRenderMode(c.mode);
        EXPECT_EQ(text.IsRenderedAsGraphic(TRUE), c.picture) << c.mode;
    }
}

TEST_F(TextControlTest, ATextPublishedAsAPictureKeepsItsLinks) {
    CTextObject text(CRect(0, 0, 300, 60));
    text.LoadHTML(
        "<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Sans\">Go <A "
        "href=\"http://example.com/a\">there</A> or <A href=page.htm>here</A> <A name=top>x</A></DIV>");
    ASSERT_TRUE(text.HasLinks());
    std::unique_ptr<CGraphicObject> picture(text.CreatePictureObject());
    ASSERT_NE(picture, nullptr);
    CLinkMap* map = picture->GetLinkMap();
    ASSERT_NE(map, nullptr) << "the links were lost";
    const CObList& areas = map->GetAreaDocument().GetObjectList();
    ASSERT_EQ(areas.GetCount(), 2);
    std::vector<CString> hrefs;
    LONG lastRight = 0;
    for (POSITION pos = areas.GetHeadPosition(); pos;) {
        auto* area = static_cast<CTolvekObj*>(areas.GetNext(pos));
        ASSERT_TRUE(area->HasLink());
        hrefs.push_back(area->GetLink()->GetHref(2));
        const CRect box = area->GetRect();
        // On the one line, in the order of the text, inside the picture.
        EXPECT_GT(box.Width(), 10);
        EXPECT_GT(box.Height(), 10);
        EXPECT_GE(box.left, lastRight);
        EXPECT_LE(box.right, 300);
        lastRight = box.right;
    }
    EXPECT_EQ(hrefs, (std::vector<CString>{"http://example.com/a", "page.htm"}));
}

// The published page of a text that goes out as a picture: the picture and its image map, no text.
TEST_F(TextControlTest, APageShowsATextAsItsPictureWithItsLinks) {
    // The export's site has a program folder of its own, without the editing scripts: the renderer is
    // made first, from this one.
    ASSERT_NE(CTextControl::GetRenderer(), nullptr);
    exporttest::ExportSite site;
    SetOpenProject(&site.project);
    CTolvekDoc page;
    site.AddPage(page, "Home", "index.html");
    auto* text = new CTextObject(CRect(40, 60, 300, 100));
    text->LoadHTML("<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Sans\">Pictured <A "
                   "href=\"http://example.com/\">words</A></DIV>");
    text->SetRenderMode(CTextObject::renderAlwaysAsPicture);
    page.InsertObject(text);
    ASSERT_EQ(page.WriteHtml(site.output.c_str(), FALSE, TRUE), 0) << page.GetBuildErrorText().c_str();
    const std::string html = site.Read("index.html");
    SetOpenProject(nullptr);
    EXPECT_EQ(html.find("Pictured"), std::string::npos) << html;
    EXPECT_NE(html.find("<IMG"), std::string::npos) << html;
    EXPECT_NE(html.find("http://example.com/"), std::string::npos) << html;
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(site.output)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        pictures += extension == ".gif" || extension == ".png" || extension == ".jpg";
    }
    EXPECT_NE(html.find("USEMAP="), std::string::npos) << html;
    EXPECT_EQ(pictures, 1) << html;
}
