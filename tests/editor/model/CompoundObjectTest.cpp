/*
 * Checks objects grouped into one gallery item: the extent and thumbnail made from them, the bytes
 * they are stored as, and how the thumbnail is drawn. Objects go into a CObList, the group's
 * constructor empties that list, and the later checks read from the group. Records are written and
 * read through the shared helpers with the same page, so a group and its copy can be compared byte
 * for byte.
 */
#include "ExportTestSupport.h"

#include "editor/model/page/CompoundObject.h"
#include "editor/model/page/DrawRect.h"
#include "editor/model/page/HyperLink.h"

#include "platform/gfx/DC.h"

#include <gtest/gtest.h>

#include <memory>

using namespace modeltest;
using namespace exporttest;

namespace {
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Returns a raw pointer that the caller must place somewhere: here it goes into a list that a
// group takes over or into a page.
CDrawRect* Filled(const CRect& rect, COLORREF color) {
    auto* area = new CDrawRect(rect);
    area->SetBackgroundColor(color);
    return area;
}

// (-1, -1) stands for a missing bitmap, so a test fails on a size no real bitmap has instead of
// following a null pointer.
CSize SizeOf(const CBitmap* bitmap) {
    return bitmap ? bitmap->GetSize() : CSize(-1, -1);
}

TEST(ObjectGroups, TheThumbnailKeepsTheProportionsAndIsNeverEnlarged) {
    CObList wide;
    wide.AddTail(Filled(CRect(100, 100, 400, 150), kBlue));
    wide.AddTail(Filled(CRect(100, 150, 200, 200), kBlue));
    CCompoundObject group(wide);
    EXPECT_TRUE(wide.IsEmpty()); // the group took the objects over
    EXPECT_EQ(group.GetObjects().GetCount(), 2);
    EXPECT_EQ(group.GetExtent(), CRect(100, 100, 400, 200));
    // 300 x 100 is scaled to the width of 74: 74 * 100 / 300 = 24.67, cut to 24.
    EXPECT_EQ(SizeOf(group.GetPicture()), CSize(74, 24));
    EXPECT_EQ(group.GetName().Left(6), "CMPOBJ");

    CObList small;
    small.AddTail(Filled(CRect(0, 0, 50, 40), kBlue));
    CCompoundObject little(small);
    EXPECT_EQ(SizeOf(little.GetPicture()), CSize(50, 40));

    // A group is not copied, counts no memory, writes no HTML and takes no part in overlap merges.
    EXPECT_EQ(group.Clone(TRUE), nullptr);
    EXPECT_EQ(group.GetMemorySize(), 0u);
    EXPECT_FALSE(group.CanMergeOverlaps());
    const std::string html = Written([&](CTextOutStream& out) {
        group.WriteDHTMLObjectContents(out, "", "", 0, "");
        group.WriteTableCellContents(out, "", "", 0, "");
    });
    EXPECT_EQ(html, "");
}

TEST(ObjectGroups, RenderingShowsNoHighlightFrames) {
    TestServices services;
    services.whatToHighlight = 2; // objects with links
    services.highlight = RGB(255, 0, 0);
    ScopedServices scope(&services);
    CTolvekDoc page;
    CDrawRect* area = Filled(CRect(10, 10, 40, 30), kBlue);
    auto* link = new CHyperLink;
    link->SetName("L");
    link->SetURL("http://l/");
    area->SetLink(link);
    page.InsertObject(area);
    // On the page the linked area gets its frame.
    CBitmapDC dc(50, 40);
    area->Draw(&dc, nullptr, TRUE);
    EXPECT_EQ(dc.GetPixel(10, 20), RGB(255, 0, 0));

    CObList objects;
    objects.AddTail(area);
    CRect bounds;
    std::unique_ptr<CBitmap> rendered(RenderObjectsToBitmap(objects, &bounds));
    ASSERT_NE(rendered, nullptr);
    EXPECT_EQ(bounds, CRect(10, 10, 40, 30));
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(rendered.get());
    // Bitmap coordinates start at the corner of the bounds, so (0, 10) is page point (10, 20), the
    // pixel that was red above.
    EXPECT_EQ(memory.GetPixel(0, 10), kBlue);
    EXPECT_EQ(memory.GetPixel(15, 10), kBlue);
    EXPECT_TRUE(IsHighlightDrawing()); // switched back on afterwards
    EXPECT_EQ(RenderObjectsToBitmap(CObList()), nullptr);
}

TEST(ObjectGroups, TheRecordKeepsObjectsExtentAndThumbnail) {
    CObList objects;
    objects.AddTail(Filled(CRect(0, 0, 300, 100), kBlue));
    objects.AddTail(new CDrawRect(CRect(5, 5, 20, 20)));
    CCompoundObject group(objects);
    CTolvekDoc page;
    const std::vector<BYTE> record = WriteRecord(group, &page);
    CCompoundObject read;
    ReadRecord(record, read, &page);
    EXPECT_EQ(read.GetName(), group.GetName());
    EXPECT_EQ(read.GetObjects().GetCount(), 2);
    EXPECT_EQ(read.GetExtent(), CRect(0, 0, 300, 100));
    EXPECT_EQ(SizeOf(read.GetPicture()), CSize(74, 24));
    // Writing the read group again must give the same bytes, which also covers what the getters
    // above do not show.
    EXPECT_EQ(WriteRecord(read, &page), record);

    // Without a picture: flag 0 and no size; nothing is drawn in the gallery.
    CCompoundObject empty;
    const std::vector<BYTE> bare = WriteRecord(empty, &page);
    DWORD last;
    // With no size or data after it, the flag is the last DWORD of the record.
    std::memcpy(&last, bare.data() + bare.size() - 4, 4);
    EXPECT_EQ(last, 0u);
    CCompoundObject emptyRead;
    ReadRecord(bare, emptyRead, &page);
    EXPECT_EQ(emptyRead.GetPicture(), nullptr);
    CBitmapDC dc(40, 40);
    emptyRead.DrawThumbnail(&dc, CRect(0, 0, 40, 40), 0, 0);
    EXPECT_EQ(dc.GetPixel(20, 20), kWhite);

    // A thumbnail that cannot be decoded is kept as it was stored.
    std::vector<BYTE> damaged = bare;
    // Cuts off the flag 0 so that flag 1, length 5 and five bytes of data can take its place.
    damaged.resize(damaged.size() - 4);
    for (DWORD v : {1u, 5u})
        damaged.insert(damaged.end(), reinterpret_cast<BYTE*>(&v), reinterpret_cast<BYTE*>(&v) + 4);
    damaged.insert(damaged.end(), {'J', 'U', 'N', 'K', '!'});
    CCompoundObject junk;
    ReadRecord(damaged, junk, &page);
    EXPECT_EQ(junk.GetPicture(), nullptr);
    EXPECT_EQ(WriteRecord(junk, &page), damaged);
}

TEST(ObjectGroups, TheThumbnailIsFittedIntoItsCell) {
    CObList objects;
    objects.AddTail(Filled(CRect(0, 0, 300, 100), kBlue));
    CCompoundObject group(objects);
    CBitmapDC dc(40, 40);
    group.DrawThumbnail(&dc, CRect(0, 0, 40, 40), 0, 0); // 74 x 24 shown as 40 x 12, 14 lower
    // 40 * 24 / 74 = 12.97 is cut to 12 rows, and (40 - 12) / 2 = 14 puts them on rows 14 to 25;
    // rows 13 and 26 lie just outside.
    EXPECT_EQ(dc.GetPixel(20, 13), kWhite);
    EXPECT_EQ(dc.GetPixel(20, 14), kBlue);
    EXPECT_EQ(dc.GetPixel(0, 25), kBlue);
    EXPECT_EQ(dc.GetPixel(20, 26), kWhite);
}

} // namespace
