#pragma once
// A page view without a window, which keeps what it asks of a window so tests can read it, and a fixture
// that gives every test fresh preferences in a settings file of its own and an undo history on every
// page.

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/page/UndoHistoryBase.h"
#include "editor/shell/UserPreferences.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/PageTool.h"
#include "editor/view/ReleasedObjects.h"
#include "editor/view/TolvekViewBase.h"
#include "editor/view/UndoHistory.h"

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

class TestPageView : public CView, public CTolvekViewBase {
public:
    CSize clientSize{400, 300};
    CPoint origin;
    bool capture = false;
    UINT cursor = 0;
    CPoint cursorPoint;
    int postedUps = 0;
    int repaints = 0;
    int wholeRepaints = 0;
    std::vector<CRect> invalidated;

    explicit TestPageView(CTolvekDoc* page, BOOL active = TRUE) {
        if (page)
            page->AddView(this);
        SetScrollSizesFromPage();
        ActivateView(active);
        invalidated.clear();
        wholeRepaints = 0;
    }
    ~TestPageView() override { ActivateView(FALSE); }

    CView* GetViewObject() override { return this; }
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override {
        OnUpdateHint(sender, hint, object);
    }
    CRect GetClientArea() const override { return CRect(CPoint(0, 0), clientSize); }
    CPoint GetScrollOrigin() const override { return origin; }
    void ScrollToOrigin(CPoint to) override {
        const CSize total = GetTotalSize();
        to.x = std::max<LONG>(0, std::min<LONG>(to.x, total.cx - clientSize.cx));
        to.y = std::max<LONG>(0, std::min<LONG>(to.y, total.cy - clientSize.cy));
        if (to != origin)
            ++wholeRepaints;
        origin = to;
    }
    void ApplyScrollSizes(CSize, CSize, CSize) override {}
    void InvalidateClient(const CRect* rect) override {
        if (rect)
            invalidated.push_back(*rect);
        else
            ++wholeRepaints;
    }
    void RepaintNow() override { ++repaints; }
    void BeginCapture() override { capture = true; }
    void EndCapture() override { capture = false; }
    BOOL HoldsCapture() const override { return capture; }
    void SetToolCursor(UINT id) override { cursor = id; }
    CPoint GetCursorClientPoint() const override { return cursorPoint; }
    void PostButtonUp() override { ++postedUps; }
    int GetVerticalScrollBarWidth() override { return 16; }

    // Mouse messages as the window hands them on, with Shift and Ctrl from the flags.
    void Down(int x, int y, UINT flags = 0) {
        Modifiers(flags);
        cursorPoint = CPoint(x, y);
        OnLButtonDown(flags | MK_LBUTTON, cursorPoint);
    }
    void Move(int x, int y, UINT flags = MK_LBUTTON) {
        Modifiers(flags);
        cursorPoint = CPoint(x, y);
        OnMouseMove(flags, cursorPoint);
    }
    void Up(int x, int y, UINT flags = 0) {
        Modifiers(flags);
        cursorPoint = CPoint(x, y);
        OnLButtonUp(flags, cursorPoint);
    }
    void DoubleClick(int x, int y, UINT flags = 0) {
        Modifiers(flags);
        OnLButtonDblClk(flags, CPoint(x, y));
    }
    // Down, moves in steps of at most 3 pixels to the point, up.
    void Drag(CPoint from, CPoint to, UINT flags = 0) {
        Down(from.x, from.y, flags);
        CPoint at = from;
        while (at != to) {
            at.x += std::clamp<LONG>(to.x - at.x, -3, 3);
            at.y += std::clamp<LONG>(to.y - at.y, -3, 3);
            Move(at.x, at.y, flags | MK_LBUTTON);
        }
        Up(to.x, to.y, flags);
    }

private:
    static void Modifiers(UINT flags) {
        CHeldKeys::SetModifiers((flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0, FALSE);
    }
};

// Every page gets the page editor's history; preferences come fresh from a settings file of the test.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        m_settings = std::filesystem::temp_directory_path() / ("vantrel-view-" + std::to_string(::getpid()) +
                                                               "-" + std::to_string(counter++) + ".reg");
        CSettingsStore::Get().SetHiveFile(HKEY_CURRENT_USER, m_settings.c_str());
        ResetUserPreferences();
        SetUndoHistoryFactory([]() -> CUndoHistoryBase* { return new CUndoHistory; });
        SetUserPrompts(&prompts);
        CHeldKeys::ReleaseAll();
        CPageTool::s_currentShape = 0;
    }
    void TearDown() override {
        EXPECT_EQ(GetReleasedObjectCount(), 0) << "the registry is empty between batches";
        SetUserPrompts(nullptr);
        SetUndoHistoryFactory(nullptr);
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
    CSize GetGridSize() override { return grid; }
    BOOL GetSnapToGrid() override { return snap; }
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
