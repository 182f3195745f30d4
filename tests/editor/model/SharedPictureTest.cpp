/*
 * Tests how objects showing the same picture are grouped so that an export writes one file for
 * them. The first tests drive CSharedPictureGroup directly: a group is filled through Add, given
 * its number by SetSharedIndex, and then ExportLargest writes the file whose name carries that
 * number. The fixture tests let the page do the same work through BuildSharedPictureTable and read
 * the result back from two places, the records in GetLayoutRows and the shared index stored on
 * each picture.
 */
#include "ExportTestSupport.h"

#include "editor/model/html/SharedPicture.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace exporttest;

namespace {

// A picture whose export fails the way the picture writers fail.
class FailingPicture : public TestPicture {
public:
    FailingPicture(const CRect& rect, int picture, bool memory)
        : TestPicture(rect, picture, {10, 10}), m_memory(memory) {}
    void ExportImage(CString&, CString&, BOOL) override {
        if (m_memory)
            AfxThrowMemoryException();
        // The error code and file name are filler: the text the page reports for this failure
        // contains neither.
        AfxThrowFileException(CFileException::generic, -1, "x");
    }

private:
    bool m_memory;
};

TEST(SharedPictureGroup, TakesOnlyTheSamePictureAfterItsFirst) {
    // The second argument is the picture's number, so a and b are two objects showing picture 1.
    TestPicture a(CRect(0, 0, 10, 10), 1, {100, 100});
    TestPicture b(CRect(0, 0, 10, 10), 1, {100, 100});
    TestPicture other(CRect(0, 0, 10, 10), 2, {100, 100});
    TestPicture none(CRect(0, 0, 10, 10), 0, {0, 0});
    CTolvekObj plain(CRect(0, 0, 10, 10));

    CSharedPictureGroup empty;
    // A group without a first picture has nothing to compare with, so it refuses even a valid one.
    EXPECT_FALSE(empty.Add(&a));
    EXPECT_TRUE(empty.GetObjects().IsEmpty());
    // The constructor checks its object too: one without a picture leaves the group empty.
    CSharedPictureGroup refused(&plain);
    EXPECT_TRUE(refused.GetObjects().IsEmpty());

    CSharedPictureGroup group(&a);
    EXPECT_TRUE(group.Add(&b));
    EXPECT_FALSE(group.Add(&other));
    EXPECT_FALSE(group.Add(&none));
    EXPECT_FALSE(group.Add(&plain));
    EXPECT_EQ(group.GetObjects().GetCount(), 2);
    group.SetSharedIndex(4);
    EXPECT_EQ(a.GetSharedIndex(), 4);
    EXPECT_EQ(b.GetSharedIndex(), 4);
    // The refused picture keeps -1, the index of a picture in no group.
    EXPECT_EQ(other.GetSharedIndex(), -1);
    EXPECT_EQ(empty.ExportLargest("out", "P/"), nullptr);
}

struct LargestCase {
    // A slot of size 0 x 0 is unused. The first slot must be filled, because the group starts from
    // it.
    CSize shown[3];
    const char* exported; // which instance wrote the file, and how
    CSize recordSize;
};

TEST(SharedPictureGroup, LargestInstanceWritesTheFileOnce) {
    const LargestCase cases[] = {
        // Shown smaller than the 100 x 100 picture: the first of the two largest, resampled to its size.
        {{{10, 10}, {40, 30}, {40, 30}}, "1:IMAG002.PNG resampled", {40, 30}},
        // Shown larger somewhere: the file keeps the picture's own size.
        {{{10, 10}, {120, 120}, {0, 0}}, "1:IMAG002.PNG", {100, 100}},
        // Exactly the picture's size: no resampling.
        {{{100, 100}, {50, 50}, {0, 0}}, "0:IMAG002.PNG", {100, 100}},
    };
    TestFolder folder;
    for (const LargestCase& c : cases) {
        std::vector<std::unique_ptr<TestPicture>> pictures;
        for (CSize size : c.shown)
            if (size.cx)
                pictures.push_back(
                    std::make_unique<TestPicture>(CRect(CPoint(5, 5), size), 7, CSize(100, 100)));
        CSharedPictureGroup group(pictures[0].get());
        for (size_t i = 1; i < pictures.size(); ++i)
            ASSERT_TRUE(group.Add(pictures[i].get()));
        // Index 2 becomes the 002 in IMAG002.PNG.
        group.SetSharedIndex(2);
        // The caller owns the returned record. The first argument is the folder on disk, the
        // second the prefix of the name in the record.
        std::unique_ptr<CNamedRect> record(group.ExportLargest(folder.Path().c_str(), "Page/"));
        ASSERT_NE(record, nullptr);
        // Joins the exports of every instance, each marked with its position. A second write by
        // any instance would lengthen the text, so equality also proves that the file was written
        // once.
        std::string exported;
        for (size_t i = 0; i < pictures.size(); ++i)
            for (const std::string& e : pictures[i]->exports)
                exported += std::to_string(i) + ":" + e;
        EXPECT_EQ(exported, c.exported);
        EXPECT_EQ(record->GetName(), "Page/IMAG002.PNG");
        EXPECT_EQ(CSize(record->GetWidth(), record->GetHeight()), c.recordSize);
    }
}

class SharedPictureTable : public ::testing::Test {
protected:
    void SetUp() override {
        m_site.AddPage(m_page, "Gallery", "gallery.html");
        std::filesystem::create_directories(m_folder.str());
    }
    TestPicture* Add(TestPicture* picture) {
        m_page.InsertObject(picture, -1);
        return picture;
    }
    ExportSite m_site;
    CTolvekDoc m_page;
    // Built from m_site.output, so m_site must stay declared above it.
    CString m_folder = CString(m_site.output.c_str()) + "/Gallery";
};

TEST_F(SharedPictureTable, IdenticalPicturesOfThePageFormOneRecordEach) {
    TestPicture* a = Add(new TestPicture(CRect(0, 0, 10, 10), 1, {10, 10}));
    TestPicture* b = Add(new TestPicture(CRect(0, 0, 20, 20), 2, {20, 20}));
    TestPicture* c = Add(new TestPicture(CRect(30, 0, 40, 10), 1, {10, 10}));
    auto* plain = new CTolvekObj(CRect(0, 0, 5, 5));
    m_page.InsertObject(plain, -1);
    m_page.BuildSharedPictureTable(m_folder, "Gallery/");
    // Four objects give two records: a and c share picture 1, b has picture 2, and the plain
    // object has none.
    ASSERT_EQ(m_page.GetLayoutRows().GetSize(), 2);
    EXPECT_EQ(static_cast<CNamedRect*>(m_page.GetLayoutRows()[0])->GetName(), "Gallery/IMAG000.PNG");
    EXPECT_EQ(static_cast<CNamedRect*>(m_page.GetLayoutRows()[1])->GetName(), "Gallery/IMAG001.PNG");
    EXPECT_EQ(a->GetSharedIndex(), 0);
    EXPECT_EQ(c->GetSharedIndex(), 0);
    EXPECT_EQ(b->GetSharedIndex(), 1);
    EXPECT_TRUE(std::filesystem::exists(m_folder.str() + "/IMAG000.PNG"));
    EXPECT_TRUE(std::filesystem::exists(m_folder.str() + "/IMAG001.PNG"));

    // In table layout, pictures merged into another object's picture stay out.
    m_site.project.html40 = FALSE;
    m_site.project.tables = TRUE;
    c->SetMergedAway();
    m_page.BuildSharedPictureTable(m_folder, "Gallery/");
    // Picture 1 keeps its record through a alone, while c loses the index 0 it got from the first
    // build.
    EXPECT_EQ(m_page.GetLayoutRows().GetSize(), 2);
    EXPECT_EQ(c->GetSharedIndex(), -1);
    // With neither layout nobody takes part.
    m_site.project.tables = FALSE;
    m_page.BuildSharedPictureTable(m_folder, "Gallery/");
    EXPECT_EQ(m_page.GetLayoutRows().GetSize(), 0);
    EXPECT_EQ(a->GetSharedIndex(), -1);
}

TEST_F(SharedPictureTable, FailuresBecomeTheImageTableTexts) {
    const struct {
        bool memory;
        const char* text;
    } cases[] = {
        {true, "unable to build image table--out of memory."},
        {false, "unable to build image table--couldn't create output file(s)."},
    };
    for (const auto& c : cases) {
        // Removes the failing picture of the previous case, so that this case meets its own
        // exception.
        m_page.DeleteAllObjects();
        m_page.InsertObject(new FailingPicture(CRect(0, 0, 10, 10), 3, c.memory), -1);
        EXPECT_THROW(m_page.BuildSharedPictureTable(m_folder, "Gallery/"), CUserException);
        EXPECT_EQ(m_page.GetBuildErrorText(), c.text);
        // A failed build leaves no records behind.
        EXPECT_EQ(m_page.GetLayoutRows().GetSize(), 0);
    }
}

} // namespace
