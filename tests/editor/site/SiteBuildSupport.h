#pragma once
// What the site-build checks share: a striped picture to put on pages.

#include "PictureTestSupport.h"

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"

#include <gtest/gtest.h>

namespace sitetest {

// The same 50 x 50 striped picture wherever it is put, named as the page model names its first picture.
inline void AddStripedPicture(CTolvekDoc* page, const CRect& rect) {
    auto* picture = new CGraphicObject(rect);
    ASSERT_EQ(picture->SetImageFromDIB(picturetest::MakeDib24(
                  50, 50, [](int x, int) { return x % 10 < 5 ? RGB(0, 0, 255) : RGB(255, 255, 0); })),
              0);
    picture->SetRect(rect);
    picture->SetName("GRAOBJ1");
    page->InsertObject(picture, -1);
}

} // namespace sitetest
