/*
 * Draws a small test picture through CTransparentBitmap onto in-memory pages and a PDF, then
 * checks pixels, render counts and cache size. Content counts its renderings, so a test can tell a
 * fresh one from a reuse of the cached mask and image. Draw returns TRUE for a failure and leaves
 * the message in a list outside the drawer, which ShowPaintErrors turns into prompts once painting
 * is over.
 */
#include "editor/model/bitmaps/TransparentBitmap.h"

#include "editor/model/bitmaps/PaintErrors.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kPage = RGB(0, 128, 0);

// Content that leaves its border in the transparent colour and draws a blue square inside.
struct Content {
    int calls = 0;
    void DrawContent(CDC* dc, const CRect& r) {
        ++calls;
        CRect inner = r;
        inner.DeflateRect(2, 2);
        dc->FillSolidRect(&inner, RGB(0, 0, 255));
    }
};

// Checks both sides of the two-pixel border. For the rectangle (5,5)-(25,20) the blue square
// covers x 7 to 22 and y 7 to 17, because right and bottom are exclusive, so (22,17) is its last
// pixel and (23,18) is page again.
void ExpectDrawn(CDC& page, const CRect& r) {
    EXPECT_EQ(page.GetPixel(r.left, r.top), kPage);
    EXPECT_EQ(page.GetPixel(r.left + 1, r.top + 1), kPage);
    EXPECT_EQ(page.GetPixel(r.left + 2, r.top + 2), RGB(0, 0, 255));
    EXPECT_EQ(page.GetPixel(r.right - 3, r.bottom - 3), RGB(0, 0, 255));
    EXPECT_EQ(page.GetPixel(r.right - 2, r.bottom - 2), kPage);
}

TEST(TransparentBitmap, TheTransparentColourIsNotPainted) {
    CTransparentBitmap drawer;
    EXPECT_FALSE(drawer.GetMaskDrawing());
    Content content;
    CBitmapDC page(40, 40, kPage);
    CRect r(5, 5, 25, 20);
    EXPECT_FALSE(drawer.Draw(&page, r, kKey, &content));
    ExpectDrawn(page, r);
    EXPECT_FALSE(drawer.HasCache());
    EXPECT_EQ(drawer.GetMemorySize(), 0u);
    EXPECT_FALSE(drawer.Draw(&page, r, kKey, &content));
    EXPECT_EQ(content.calls, 2) << "without mask drawing every paint renders afresh";
}

TEST(TransparentBitmap, MaskDrawingRendersOnceForTwoDraws) {
    CTransparentBitmap drawer;
    drawer.SetMaskDrawing(TRUE);
    Content content;
    CBitmapDC page(60, 40, kPage);
    EXPECT_FALSE(drawer.Draw(&page, CRect(5, 5, 25, 20), kKey, &content));
    // The same 20 x 15 size at another place, so the first rendering can serve again.
    EXPECT_FALSE(drawer.Draw(&page, CRect(30, 10, 50, 25), kKey, &content));
    EXPECT_EQ(content.calls, 1);
    ExpectDrawn(page, CRect(5, 5, 25, 20));
    ExpectDrawn(page, CRect(30, 10, 50, 25));
    ASSERT_TRUE(drawer.HasCache());
    // A monochrome mask (2 bytes a row) and a colour image (4 bytes a pixel) of 20 x 15.
    EXPECT_EQ(drawer.GetMemorySize(), 4u * 15 + 80u * 15);
    drawer.FreeBitmaps();
    EXPECT_FALSE(drawer.Draw(&page, CRect(5, 5, 25, 20), kKey, &content));
    EXPECT_EQ(content.calls, 2);
}

TEST(TransparentBitmap, TargetsWithoutPixelsTakeTheColourKeyedTransfer) {
    char path[] = "/tmp/vantrel-tb-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // mkstemp is used just to reserve a unique path; CreatePdf is given the path, not the
    // descriptor.
    close(fd);
    CDC pdf;
    ASSERT_TRUE(pdf.CreatePdf(path, 100, 100));
    CTransparentBitmap drawer;
    drawer.SetMaskDrawing(TRUE);
    Content content;
    EXPECT_FALSE(drawer.Draw(&pdf, CRect(0, 0, 20, 20), kKey, &content));
    EXPECT_FALSE(drawer.HasCache());
    EXPECT_TRUE(TakePaintErrors().empty());
    pdf.AbortDoc();
    std::remove(path);
}

TEST(TransparentBitmap, FailuresAreReportedOnceAfterThePaint) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    // Drops errors left by earlier tests, which would otherwise add to the count below.
    TakePaintErrors();
    CTransparentBitmap drawer;
    Content content;
    CBitmapDC page(10, 10, kPage);
    // Far larger than any picture can be.
    EXPECT_TRUE(drawer.Draw(&page, CRect(0, 0, 100000, 10), kKey, &content));
    EXPECT_TRUE(drawer.Draw(&page, CRect(0, 0, 100000, 10), kKey, &content));
    EXPECT_EQ(content.calls, 0);
    EXPECT_TRUE(prompts.Asked().empty()) << "nothing is shown while painting";
    // Two failed draws give one message, and showing it empties the list, so the second call
    // returns 0.
    EXPECT_EQ(ShowPaintErrors(), 1);
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_TRUE(prompts.Asked()[0].isError);
    EXPECT_EQ(ShowPaintErrors(), 0);
    EXPECT_FALSE(drawer.HasCache());
    // An empty rectangle draws nothing and is no failure.
    EXPECT_FALSE(drawer.Draw(&page, CRect(3, 3, 3, 9), kKey, &content));
    EXPECT_EQ(content.calls, 0);
}

} // namespace
