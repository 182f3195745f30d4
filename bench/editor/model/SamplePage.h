#pragma once
// The sample page of the model's benchmarks (text blocks with links and anchors, small pictures, image
// maps) at any number of objects.

#include "editor/model/page/DrawRect.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

inline CHyperLink* NewLink(const CString& name) {
    auto* link = new CHyperLink;
    link->SetName(name);
    link->SetTitle("Go there");
    link->SetURL("http://www.example.com/" + name + ".html");
    return link;
}

// A 24 x 24 picture of its own colours, so pictures are not all the same.
inline CPackedDIB SmallDib(int seed) {
    const int w = 24, h = 24, stride = 72;
    CPackedDIB dib(40 + stride * h, 0);
    const DWORD header[] = {40, w, h};
    std::memcpy(dib.data(), header, sizeof header);
    const WORD planesAndBits[] = {1, 24};
    std::memcpy(dib.data() + 12, planesAndBits, sizeof planesAndBits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = dib.data() + 40 + y * stride + 3 * x;
            p[0] = static_cast<BYTE>(x * 10 + seed);
            p[1] = static_cast<BYTE>(y * 10 + seed / 256);
            p[2] = static_cast<BYTE>(seed * 3);
        }
    return dib;
}

// The sample page, built object by object as the editor builds it: text blocks with their own HTML, every
// third with a link and every seventh with an anchor; every tenth object a small picture of its own,
// every fiftieth with an image map.
inline void BuildSamplePage(CTolvekDoc& page, int objects) {
    for (int i = 0; i < objects; ++i) {
        const int x = (i % 25) * 40, y = (i / 25) * 30;
        const CRect place(x, y, x + 36, y + 26);
        CString name;
        name.Format("OBJ%06d", i);
        CTolvekObj* object;
        if (i % 10 == 0) {
            auto* picture = new CGraphicObject(place);
            if (picture->SetImageFromDIB(SmallDib(i / 10)) != 0) {
                std::fprintf(stderr, "picture refused\n");
                std::exit(1);
            }
            if (i % 50 == 0) {
                auto* area = new CDrawRect(CRect(0, 0, 12, 12));
                area->SetLink(NewLink(name + "area"));
                picture->AttachArea(area);
            }
            object = picture;
        } else {
            object = new CTolvekObj(place);
            CString html;
            html.Format("<P>Block %d with some text &amp; a little more.</P>", i);
            object->SetHtmlInsideTag(html);
            if (i % 3 == 0)
                object->SetLink(NewLink(name));
            if (i % 7 == 0) {
                auto* anchor = new CHyperLink;
                anchor->SetKind(CHyperLink::ANCHOR);
                anchor->SetName(name + "a");
                object->SetAnchor(anchor);
            }
        }
        object->SetName(name);
        page.InsertObject(object, -1);
    }
}

} // namespace bench
