/*
 * Draws a whole page into an off-screen bitmap, then either writes that bitmap as a BMP file or
 * spreads it over the pages of a PDF. Both outputs start from RenderPagePicture, which returns
 * null on failure, so each caller stops there and passes on the problem text it was given.
 * Printing also builds a CPagePrintLayout from the bitmap's size, and that layout decides the
 * scale, the number of printed pages and which strip of pixels goes on each.
 */
#include "editor/view/PagePicture.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/StringIds.h"
#include "editor/view/TolvekViewBase.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SafeSaveFile.h"
#include "platform/core/StringTable.h"
#include "platform/gfx/DC.h"
#include "platform/gfx/Imaging.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The same bound the page view keeps for its own picture of the page.
constexpr long long kMaxPixels = 8192LL * 8192LL;
// A page pixel is printed at most this large: the page's size at 96 pixels an inch.
constexpr double kPixelsPerInch = 96.0;

// The returned pointer refers to one buffer per thread, which the next call on that thread
// overwrites. Use at most one LoadText result in an expression, and copy it if it must last
// longer.
const char* LoadText(UINT id) {
    // Kept alive for the Format call it is handed to.
    static thread_local CString text;
    text = LoadStringById(id);
    return text.c_str();
}

// The export flag is set for exactly as long as the picture is drawn.
class CExportDrawing {
public:
    // The earlier value is remembered rather than assumed to be FALSE, so a drawing nested inside
    // another export leaves the flag set for the outer one. The destructor also restores it when
    // drawing throws.
    explicit CExportDrawing(CTolvekViewBase& view) : m_view(view), m_bWas(view.IsExportDrawing()) {
        m_view.SetExportDrawing(TRUE);
    }
    ~CExportDrawing() { m_view.SetExportDrawing(m_bWas); }

private:
    CTolvekViewBase& m_view;
    BOOL m_bWas;
};
} // namespace

long long GetMaxPagePicturePixels() {
    return kMaxPixels;
}

std::unique_ptr<CBitmapDC> RenderPagePicture(CTolvekViewBase& view, CString* problem, BOOL withHandles) {
    CTolvekDoc* page = view.GetPageDocument();
    if (!page)
        return nullptr;
    const CSize size = page->GetPageSize();
    // The width is widened to 64 bits before multiplying, so a huge page cannot overflow the
    // product and slip under the limit. The limit is on area, not on either side: 1000 x 67108
    // pixels passes, 1000 x 67109 does not.
    if (size.cx <= 0 || size.cy <= 0 || static_cast<long long>(size.cx) * size.cy > kMaxPixels) {
        if (problem)
            *problem = LoadText(IDS_PAGE_TOO_LARGE_FOR_PICTURE);
        return nullptr;
    }
    std::unique_ptr<CBitmapDC> picture;
    try {
        picture = std::make_unique<CBitmapDC>(size.cx, size.cy);
    } catch (const std::exception&) {
        picture.reset();
    }
    // A picture that could not be allocated and a DC that does not hold its own bitmap are
    // reported alike, as a page too large.
    if (!picture || picture->GetCurrentBitmap() != &picture->Bitmap()) {
        if (problem)
            *problem = LoadText(IDS_PAGE_TOO_LARGE_FOR_PICTURE);
        return nullptr;
    }
    // The whole page is drawn here; what already waited to be drawn in the view still waits afterwards.
    const CRect waiting = page->GetDrawingExtent();
    {
        CExportDrawing exporting(view);
        if (!withHandles)
            view.SetCleanDrawFlag();
        page->ExtendExtent(CRect(CPoint(0, 0), size));
        page->DrawBackgroundAndGrid(picture.get(), view.GetViewObject());
    }
    // Called whether or not the flag was set above, so a request for a drawing without handles
    // does not carry over to the view's next drawing.
    view.ConsumeCleanDrawFlag();
    if (!waiting.IsRectEmpty())
        page->ExtendExtent(waiting);
    return picture;
}

BOOL SavePageAsGraphic(CTolvekViewBase& view, const char* path, CString& problem) {
    problem.Empty();
    std::unique_ptr<CBitmapDC> picture = RenderPagePicture(view, &problem);
    if (!picture)
        return FALSE;
    CImageBitmap image;
    int result = image.FromDDB(picture.get(), &picture->Bitmap(), nullptr);
    std::vector<BYTE> bytes;
    DWORD length = 0;
    // A result of 1 means success. Encoding is skipped after a failed conversion, so the error
    // text below belongs to the step that failed first.
    if (result == 1)
        result = image.SaveToMemory(&bytes, imaging::kFormatBmp, 24, 0, &length);
    if (result != 1) {
        problem.Format(LoadText(IDS_SAVE_AS_GRAPHIC_FAILED), path, CImageBitmap::GetErrorText(result));
        return FALSE;
    }
    try {
        // A reported length of 0 means the whole buffer is written, and a length beyond the buffer
        // is cut to its size.
        SaveBytesSafely(path, bytes.data(), std::min<size_t>(length ? length : bytes.size(), bytes.size()));
    } catch (const CFileException& error) {
        problem.Format(LoadText(IDS_SAVE_AS_GRAPHIC_FAILED), path, error.GetErrorText().c_str());
        return FALSE;
    }
    return TRUE;
}

// A 1000 x 3000 picture on a 612 x 792 page at 72 units an inch has margins of 36 and a printable
// area of 540 x 720. The scale is min(0.75, 0.54) = 0.54, a strip is floor(720 / 0.54) = 1333
// pixels, and the rounded-up division gives 3 pages.
CPagePrintLayout::CPagePrintLayout(CSize picture, double pageWidth, double pageHeight, double unitsPerInch)
    : m_picture(picture), m_margin(unitsPerInch / 2) {
    const double margin = m_margin;
    const double printableWidth = std::max(pageWidth - 2 * margin, 1.0);
    const double printableHeight = std::max(pageHeight - 2 * margin, 1.0);
    if (picture.cx > 0)
        m_scale = std::min(unitsPerInch / kPixelsPerInch, printableWidth / picture.cx);
    // At least one pixel, because the page count divides by this value.
    m_stripHeight = std::max(1, static_cast<int>(std::floor(printableHeight / m_scale)));
    m_nPages = std::max<int>(
        1, static_cast<int>((std::max<LONG>(picture.cy, 1) + m_stripHeight - 1) / m_stripHeight));
}

void CPagePrintLayout::DrawPage(CDC* dc, CDC* picture, int page) const {
    if (!dc || !picture || page < 0 || page >= m_nPages)
        return;
    const int top = page * m_stripHeight;
    // The last strip holds only what remains: with 3000 rows in strips of 1333, page 2 starts at
    // row 2666 and is 334 rows high. It is drawn at the same scale, not stretched to fill the
    // paper.
    const int height = std::min<int>(m_stripHeight, m_picture.cy - top);
    if (height <= 0 || m_picture.cx <= 0)
        return;
    const int left = static_cast<int>(std::lround(m_margin));
    const int y = static_cast<int>(std::lround(m_margin));
    const int width = std::max(1, static_cast<int>(std::lround(m_picture.cx * m_scale)));
    const int drawnHeight = std::max(1, static_cast<int>(std::lround(height * m_scale)));
    dc->StretchBlt(left, y, width, drawnHeight, picture, 0, top, m_picture.cx, height, SRCCOPY);
}

BOOL PrintPageToPdf(CTolvekViewBase& view, const char* path, CString& problem, double pageWidth,
                    double pageHeight) {
    problem.Empty();
    std::unique_ptr<CBitmapDC> picture = RenderPagePicture(view, &problem, FALSE);
    if (!picture)
        return FALSE;
    // The default of 72 units an inch applies here, which matches page sizes given in points.
    const CPagePrintLayout layout(picture->Bitmap().GetSize(), pageWidth, pageHeight);
    CDC pdf;
    if (!pdf.CreatePdf(path, pageWidth, pageHeight)) {
        problem.Format(LoadText(IDS_PRINT_PAGE_FAILED), path);
        return FALSE;
    }
    BOOL ok = pdf.StartDoc();
    for (int page = 0; ok && page < layout.GetPageCount(); ++page) {
        ok = pdf.StartPage() == 1;
        layout.DrawPage(&pdf, picture.get(), page);
        ok = ok && pdf.EndPage() == 1;
    }
    if (!ok) {
        pdf.AbortDoc();
        problem.Format(LoadText(IDS_PRINT_PAGE_FAILED), path);
        return FALSE;
    }
    if (pdf.EndDoc() != 1) {
        problem.Format(LoadText(IDS_PRINT_PAGE_FAILED), path);
        return FALSE;
    }
    return TRUE;
}
