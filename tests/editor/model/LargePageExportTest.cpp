// Exporting pages of many objects and pictures: pictures are shared exactly as comparing them one by
// one would share them, and the long steps show how far they got and stop when the user cancels.

#include "ExportTestSupport.h"
#include "PictureTestSupport.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace exporttest;
using namespace picturetest;

namespace {

namespace fs = std::filesystem;

CPackedDIB Tile(int seed, int width = 8, int height = 6) {
    return MakeDib24(width, height,
                     [seed](int x, int y) { return RGB((x * 30 + seed * 7) % 256, y * 40, seed % 256); });
}

CGraphicObject* Picture(CTolvekDoc& page, int seed, int compression, int transparency, int at,
                        int width = 8) {
    auto* picture = new CGraphicObject(CRect(0, 0, 1, 1));
    EXPECT_EQ(picture->SetImageFromDIB(Tile(seed, width)), 0);
    picture->SetCompression(compression);
    picture->SetTransparency(transparency);
    picture->SetTransparentColor(RGB(0, 0, at % 2 ? 255 : 0));
    picture->MoveBy((at % 20) * 10, (at / 20) * 10);
    page.InsertObject(picture, -1);
    return picture;
}

// A picture kind that judges sameness its own way: the same size is the same picture.
class SizeMatchedPicture : public CGraphicObject {
public:
    using CGraphicObject::CGraphicObject;
    BOOL IsSameImage(CTolvekObj* other) override {
        auto* picture = DYNAMIC_DOWNCAST(CGraphicObject, other);
        return picture && picture->GetNativeSize() == GetNativeSize();
    }
};

TEST(LargePageExport, PicturesAreSharedAsComparingThemOneByOneSharesThem) {
    ExportSite site;
    TestServices services;
    ScopedServices scope(&services);
    CTolvekDoc page;
    site.AddPage(page, "Album", "album.html");
    CGraphicObject background(CRect(0, 0, 1, 1));
    ASSERT_EQ(background.SetImageFromDIB(Tile(3)), 0);
    page.SetBackgroundPicture(&background);
    // 240 pictures of 12 tiles, each with one of two compressions and transparencies; some in the
    // imaging form, which never shares; every eleventh of another width and a tile of its own. Pictures
    // of the kind that matches by size: one behind all others for the narrow ones, and later ones for the
    // rest, taking the pictures whose tiles come only after them.
    auto* narrow = new SizeMatchedPicture(CRect(0, 0, 1, 1));
    ASSERT_EQ(narrow->SetImageFromDIB(Tile(500, 5)), 0);
    for (int i = 0; i < 240; ++i) {
        const bool other = i % 11 == 0;
        CGraphicObject* picture = Picture(page, other ? 200 + i : i % 12 + (i >= 150 ? 12 : 0), 1 + i % 5 / 4,
                                          i % 7 == 0 ? 1 : 0, i, other ? 5 : 8);
        if (i % 31 == 0) {
            ASSERT_EQ(picture->ConvertStorage(CGraphicObject::imagingBitmap), 0);
        }
        if (i == 75 || i == 175) {
            auto* matched = new SizeMatchedPicture(CRect(0, 0, 1, 1));
            ASSERT_EQ(matched->SetImageFromDIB(Tile(100 + i)), 0);
            page.InsertObject(matched, -1);
        }
    }
    page.InsertObject(narrow, 0);

    // The rule: each picture joins the first group whose first picture finds it the same.
    std::vector<CTolvekObj*> firsts;
    std::map<CTolvekObj*, int> expected;
    auto place = [&](CTolvekObj* object) {
        for (size_t g = 0; g < firsts.size(); ++g)
            if (firsts[g]->IsSameImage(object)) {
                expected[object] = static_cast<int>(g);
                return;
            }
        expected[object] = static_cast<int>(firsts.size());
        firsts.push_back(object);
    };
    place(page.GetBackground());
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;)
        place(static_cast<CTolvekObj*>(page.GetObjectList().GetNext(pos)));
    ASSERT_GT(firsts.size(), 30u);
    ASSERT_LT(firsts.size(), 100u);

    ASSERT_EQ(page.WriteHtml(site.output.c_str(), FALSE, TRUE), 0) << page.GetBuildErrorText().c_str();
    EXPECT_EQ(page.GetLayoutRows().GetSize(), static_cast<int>(firsts.size()));
    for (const auto& [object, group] : expected)
        EXPECT_EQ(object->GetSharedIndex(), group) << object->GetName().c_str();
}

// A project that records progress and cancels once a line with the given text was shown.
class CancelOnText : public modeltest::FakeProject {
public:
    std::string cancelOn;
    bool cancelled = false;
    void SetBuildProgressText(const char* l1, const char* l2, const char* l3) override {
        FakeProject::SetBuildProgressText(l1, l2, l3);
        for (const char* line : {l1, l2, l3})
            if (line && !cancelOn.empty() && std::string(line).find(cancelOn) != std::string::npos)
                cancelled = true;
    }
    BOOL PollBuildCancel() override { return cancelled; }
};

// A page of 5,000 text blocks and 130 different pictures.
void BuildLargePage(CTolvekDoc& page, CancelOnText& project) {
    page.SetSiteDoc(&project);
    page.SetPageName("Large");
    project.pages.emplace_back(page.GetPageId().c_str(), "large.html");
    for (int i = 0; i < 5000; ++i) {
        auto* text =
            new CTolvekObj(CRect((i % 50) * 20, (i / 50) * 20, (i % 50) * 20 + 18, (i / 50) * 20 + 18));
        text->SetHtmlInsideTag("<P>Block</P>");
        page.InsertObject(text, -1);
    }
    for (int i = 0; i < 130; ++i)
        Picture(page, 1000 + i, 1, 0, i);
}

TEST(LargePageExport, LongStepsShowHowFarTheyGotAndStopWhenCancelled) {
    ExportSite site;
    TestServices services;
    ScopedServices scope(&services);
    {
        CancelOnText project;
        CTolvekDoc page;
        BuildLargePage(page, project);
        ASSERT_EQ(page.WriteHtml(site.output.c_str(), FALSE, TRUE), 0) << page.GetBuildErrorText().c_str();
        auto shown = [&project](const std::string& line) {
            return std::find(project.progress.begin(), project.progress.end(), line) !=
                   project.progress.end();
        };
        for (const char* line :
             {"-|Building image table...|0 / 130", "-|Building image table...|64 / 130",
              "-|Building image table...|128 / 130", "-|-|Building page body. 0 / 5130",
              "-|-|Building page body. 2048 / 5130", "-|-|Building page body. 4096 / 5130"})
            EXPECT_TRUE(shown(line)) << line;
    }
    for (const char* cancelOn : {"64 / 130", "4096 / 5130"}) {
        fs::remove(site.output + "/large.html");
        CancelOnText project;
        project.cancelOn = cancelOn;
        CTolvekDoc page;
        BuildLargePage(page, project);
        EXPECT_EQ(page.WriteHtml(site.output.c_str(), FALSE, TRUE), 1) << cancelOn;
        EXPECT_EQ(page.GetBuildErrorText(), "") << cancelOn;
        EXPECT_FALSE(fs::exists(site.output + "/large.html")) << cancelOn;
        EXPECT_EQ(page.GetObjectList().GetCount(), 5130) << cancelOn;
        // Nothing was written after the cancel.
        EXPECT_NE(project.progress.back().find(cancelOn), std::string::npos) << cancelOn;
    }
}

} // namespace
