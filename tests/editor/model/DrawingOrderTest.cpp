// The drawing index a page gives each object, through every change of its list, and the z-index the
// export writes from it.

#include "ExportTestSupport.h"

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace exporttest;

namespace {

CTolvekObj* Named(const char* name, const CRect& rect = CRect(0, 0, 10, 10)) {
    auto* object = new CTolvekObj(rect);
    object->SetName(name);
    return object;
}

CTolvekObj* Find(CTolvekDoc& page, const char* name) {
    return page.FindObjectByName(name);
}

// Every object's drawing index is its place in the list, and an object of no page has index 0.
void ExpectIndexesFollowTheList(CTolvekDoc& page, const std::string& step) {
    int place = 0;
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos; ++place) {
        auto* object = static_cast<CTolvekObj*>(page.GetObjectList().GetNext(pos));
        EXPECT_EQ(page.GetDrawingIndex(object), place) << step << ": " << object->GetName().c_str();
    }
    CTolvekObj stranger(CRect(0, 0, 1, 1));
    EXPECT_EQ(page.GetDrawingIndex(&stranger), 0) << step;
}

TEST(DrawingOrder, IndexesAreRightAfterEveryChangeOfTheList) {
    // Each step changes the list of a page that was numbered before it; the indexes must follow at once
    // and after numbering again.
    std::vector<std::unique_ptr<CTolvekObj>> removed;
    const std::vector<std::pair<std::string, std::function<void(CTolvekDoc&)>>> steps = {
        {"append", [](CTolvekDoc& p) { p.InsertObject(Named("E"), -1); }},
        {"insert behind all", [](CTolvekDoc& p) { p.InsertObject(Named("F"), 0); }},
        {"insert in the middle", [](CTolvekDoc& p) { p.InsertObject(Named("G"), 3); }},
        {"insert past the end", [](CTolvekDoc& p) { p.InsertObject(Named("H"), 99); }},
        {"remove the first",
         [&removed](CTolvekDoc& p) {
             CTolvekObj* first = static_cast<CTolvekObj*>(p.GetObjectList().GetHead());
             p.RemoveObject(first);
             removed.emplace_back(first);
         }},
        {"remove one in the middle",
         [&removed](CTolvekDoc& p) {
             CTolvekObj* b = Find(p, "B");
             p.RemoveObject(b);
             removed.emplace_back(b);
         }},
        {"bring to the front",
         [](CTolvekDoc& p) {
             CTolvekObj* a = Find(p, "A");
             p.RemoveObject(a);
             p.InsertObject(a, -1);
         }},
        {"send to the back",
         [](CTolvekDoc& p) {
             CTolvekObj* d = Find(p, "D");
             p.RemoveObject(d);
             p.InsertObject(d, 0);
         }},
        {"one step forward",
         [](CTolvekDoc& p) {
             CTolvekObj* c = Find(p, "C");
             const int at = p.RemoveObject(c);
             p.InsertObject(c, at + 1);
         }},
        {"purge an empty object",
         [](CTolvekDoc& p) {
             p.InsertObject(Named("EMPTY", CRect(5, 5, 5, 9)), 2);
             p.NumberDrawingOrder();
             EXPECT_TRUE(p.PurgeEmptyObjects());
         }},
        {"delete everything", [](CTolvekDoc& p) { p.DeleteAllObjects(); }},
        {"build again", [](CTolvekDoc& p) {
             p.InsertObject(Named("X"), -1);
             p.InsertObject(Named("Y"), 0);
         }}};

    CTolvekDoc page;
    for (const char* name : {"A", "B", "C", "D"})
        page.InsertObject(Named(name), -1);
    page.NumberDrawingOrder();
    ExpectIndexesFollowTheList(page, "start");
    for (const auto& [step, change] : steps) {
        page.NumberDrawingOrder();
        change(page);
        ExpectIndexesFollowTheList(page, step);
        page.NumberDrawingOrder();
        ExpectIndexesFollowTheList(page, step + ", numbered again");
    }
}

// The DIV ids and z-index values of an exported page, in the order they were written.
std::vector<std::pair<std::string, int>> Layers(const std::string& html) {
    std::vector<std::pair<std::string, int>> layers;
    const std::regex div(R"re(<DIV ID="([^"]+)" STYLE="[^"]*z-index:(\d+);)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), div); it != std::sregex_iterator(); ++it)
        layers.emplace_back((*it)[1].str(), std::stoi((*it)[2].str()));
    return layers;
}

TEST(DrawingOrder, TheExportWritesEachObjectsPlaceAfterItWasMoved) {
    ExportSite site;
    TestServices services;
    ScopedServices scope(&services);
    CTolvekDoc page;
    site.AddPage(page, "Layers", "layers.html");
    for (const char* name : {"A", "B", "C", "D"}) {
        CTolvekObj* object = Named(name, CRect(0, 0, 40, 20));
        object->SetHtmlInsideTag(CString("<P>") + name + "</P>");
        page.InsertObject(object, -1);
    }
    ASSERT_EQ(page.WriteHtml(site.output.c_str(), FALSE, TRUE), 0) << page.GetBuildErrorText().c_str();
    using Layer = std::pair<std::string, int>;
    EXPECT_EQ(Layers(site.Read("layers.html")), (std::vector<Layer>{{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}}));

    // D to the back, A to the front: the next export writes the new order, each with its new place.
    CTolvekObj* d = Find(page, "D");
    page.RemoveObject(d);
    page.InsertObject(d, 0);
    CTolvekObj* a = Find(page, "A");
    page.RemoveObject(a);
    page.InsertObject(a, -1);
    ASSERT_EQ(page.WriteHtml(site.output.c_str(), FALSE, TRUE), 0) << page.GetBuildErrorText().c_str();
    EXPECT_EQ(Layers(site.Read("layers.html")), (std::vector<Layer>{{"D", 0}, {"B", 1}, {"C", 2}, {"A", 3}}));
    // Outside an export the page answers from its list.
    EXPECT_EQ(page.GetDrawingIndex(a), 3);
    EXPECT_EQ(page.GetDrawingIndex(d), 0);
}

} // namespace
