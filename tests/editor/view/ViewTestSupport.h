#pragma once
// A fixture that gives every test fresh preferences in a settings file of its own and an undo history on
// every page, and the objects and sites the tests build pages of.

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/shell/UserPreferences.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/PageTool.h"
#include "editor/view/ReleasedObjects.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoHistory.h"
#include "tests/editor/view/TestPageView.h"

#include "tests/editor/model/ModelTestSupport.h"

#include "platform/core/Document.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace viewtest {

// Preferences come fresh from a settings file of the test; pages make the page editor's history by name.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        m_settings = std::filesystem::temp_directory_path() / ("vantrel-view-" + std::to_string(::getpid()) +
                                                               "-" + std::to_string(counter++) + ".reg");
        CSettingsStore::Get().SetHiveFile(HKEY_CURRENT_USER, m_settings.c_str());
        ResetUserPreferences();
        SetUserPrompts(&prompts);
        CHeldKeys::ReleaseAll();
        CPageTool::s_currentShape = 0;
    }
    void TearDown() override {
        EXPECT_EQ(GetReleasedObjectCount(), 0) << "the registry is empty between batches";
        SetUserPrompts(nullptr);
        ResetUserPreferences();
        CSettingsStore::Get().SetHiveFile(HKEY_CURRENT_USER, "");
        std::error_code ignored;
        std::filesystem::remove(m_settings, ignored);
        CHeldKeys::ReleaseAll();
    }

    CScriptedPrompts prompts;

private:
    std::filesystem::path m_settings;
};

// An object that fills its rectangle with one colour and counts how many of its kind were deleted.
class Swatch : public CTolvekObj {
public:
    Swatch(const CRect& rect, COLORREF color, const char* name) : CTolvekObj(rect), m_color(color) {
        SetName(name);
    }
    ~Swatch() override { ++s_deleted; }
    void Draw(CDC* dc, const CRect* clip, BOOL) override {
        CRect r = GetRect();
        r.NormalizeRect();
        CRect common;
        if (clip && !common.IntersectRect(*clip, r))
            return;
        ++draws;
        dc->FillSolidRect(r, m_color);
    }
    int draws = 0;
    static inline int s_deleted = 0;

private:
    COLORREF m_color;
};

// A site that snaps to a grid of the given size.
class SnappingSite : public modeltest::FakeProject {
public:
    CSize grid{10, 10};
    BOOL snap = TRUE;
    CSize GetGridSize() const override { return grid; }
    BOOL GetSnapToGrid() const override { return snap; }
};

// A plain object at the rectangle, put on the page.
inline CTolvekObj* AddObject(CTolvekDoc& page, const CRect& rect) {
    auto* object = new CTolvekObj(rect);
    page.InsertObject(object, -1);
    return object;
}

inline CUndoHistory& HistoryOf(CTolvekDoc& page) {
    return *static_cast<CUndoHistory*>(page.GetUndoHistory());
}

inline int IndexOf(const CTolvekDoc& page, const CTolvekObj* object) {
    int index = 0;
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos; ++index)
        if (page.GetObjectList().GetNext(pos) == object)
            return index;
    return -1;
}

} // namespace viewtest
