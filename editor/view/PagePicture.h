#pragma once
// The page as a picture and on paper. The picture is drawn afresh, whole, with the view's export flag
// set: no grid and no page guides, while the handles of a selection in the active view show as they do
// on screen. Printing lays that picture across printed pages: scaled to the printable width (never
// enlarged past 96 pixels an inch) and cut into page-high strips.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <memory>

class CBitmapDC;
class CDC;
class CTolvekViewBase;

// The largest page made into one picture, in pixels.
long long GetMaxPagePicturePixels();

// The whole page drawn into a new picture of the page's size; null with the reason in problem when the
// view has no page or the page is too large to be one picture. The page and its views are unchanged.
// Without handles the picture is the page alone, as it is printed.
std::unique_ptr<CBitmapDC> RenderPagePicture(CTolvekViewBase& view, CString* problem = nullptr,
                                             BOOL withHandles = TRUE);

// Save as Graphic: the page picture as a BMP file of 24 bits per pixel, replacing the file only when it
// is written whole. FALSE with the reason in problem.
BOOL SavePageAsGraphic(CTolvekViewBase& view, const char* path, CString& problem);

// How the page picture falls on printed pages of the given size in device units (unitsPerInch of them
// to an inch: 72 for points), with half an inch of margin all round.
class CPagePrintLayout {
public:
    CPagePrintLayout(CSize picture, double pageWidth, double pageHeight, double unitsPerInch = 72.0);
    int GetPageCount() const { return m_nPages; }
    // Draws the strip of the picture that belongs on the page (0-based) onto a DC in those units.
    void DrawPage(CDC* dc, CDC* picture, int page) const;

private:
    CSize m_picture;
    double m_margin;
    double m_scale = 1.0;  // device units per picture pixel
    int m_stripHeight = 1; // picture pixels on one printed page
    int m_nPages = 1;
};

// Prints the page into a PDF file with pages of the given size in points (US Letter by default),
// replacing the file only when it is written whole. FALSE with the reason in problem.
BOOL PrintPageToPdf(CTolvekViewBase& view, const char* path, CString& problem, double pageWidth = 612.0,
                    double pageHeight = 792.0);
