// Picture from Scan in the running editor, with SANE's test backend as the only scanner driver: the
// Insert menu has the two scan commands after Background from File, Select Source comes up in front of
// the main window listing both pretend scanners, the one chosen with real clicks and keys scans a
// picture onto the page, and Cancel in Select Source or in the progress of a long scan adds nothing.
#include "tests/editor/view/PageWindowFixture.h"
#include "tests/platform/gfx/SaneTestConfig.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/res/DialogIds.h"
#include "editor/view/UndoHistory.h"
#include "editor/view/ui/ScanSourceDialog.h"

#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace pagewindow;

namespace {
class ScannerWindowTest : public PageWindowFixture {
protected:
    // The texts of the Insert menu's items, in order.
    std::vector<std::string> InsertMenuTexts() {
        CMainFrame* frame = GetMainFrame();
        wxMenuBar* bar = frame->GetMenuBar();
        std::vector<std::string> texts;
        const int index = bar ? bar->FindMenu("Insert") : wxNOT_FOUND;
        if (index == wxNOT_FOUND)
            return texts;
        for (wxMenuItem* item : bar->GetMenu(static_cast<size_t>(index))->GetMenuItems())
            texts.push_back(item->GetItemLabel().utf8_str().data());
        return texts;
    }
    bool IsEnabled(UINT id) {
        CMainFrame* frame = GetMainFrame();
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
            bar->GetMenu(i)->UpdateUI(frame);
        wxMenuItem* item = bar ? bar->FindItem(CommandToWxId(id)) : nullptr;
        return item && item->IsEnabled();
    }
    static wxPoint CentreOnScreen(wxWindow* window) {
        return window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
    }

    sanetest::CSaneTestConfig sane;
};
} // namespace

TEST_F(ScannerWindowTest, PictureFromScanPutsThePictureOfTheChosenScannerOnThePage) {
    sane.Set("test-picture", "\"Color pattern\"");
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr);
    // The page window's Insert menu.
    const std::vector<std::string> menu = InsertMenuTexts();
    const auto fromFile = std::find(menu.begin(), menu.end(), "&Background from File...");
    ASSERT_NE(fromFile, menu.end());
    ASSERT_LT(fromFile + 2, menu.end());
    EXPECT_EQ(fromFile[1], "Pi&cture from Scan...");
    EXPECT_EQ(fromFile[2], "Bac&kground from Scan...");
    EXPECT_TRUE(IsEnabled(ID_PICTURE_FROM_SCAN));
    EXPECT_TRUE(IsEnabled(ID_BACKGROUND_FROM_SCAN));
    CTolvekDoc* page = view->GetPageDocument();
    auto* history = static_cast<CUndoHistory*>(page->GetUndoHistory());
    const int steps = history->GetCount();

    std::vector<std::string> listed;
    bool inFront = false;
    bool inside = false;
    wxTheApp->CallAfter([&] {
        CScanSourceDialog* dialog = nullptr;
        WaitForDisplay([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* d = dynamic_cast<CScanSourceDialog*>(window); d && d->IsShownOnScreen())
                    dialog = d;
            return dialog != nullptr;
        });
        if (!dialog)
            return;
        PumpEvents(30);
        auto* list = wxDynamicCast(dialog->GetDlgItem(IDC_SCAN_SOURCE_LIST), wxListBox);
        wxWindow* ok = dialog->GetDlgItem(IDOK);
        if (!list || !ok)
            return;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            listed.push_back(list->GetString(i).utf8_str().data());
        inFront = WaitForDisplay([&] { return dialog->IsActive(); });
        // Every control lies wholly inside the dialog, and the dialog on the screen.
        const wxRect client(wxPoint(0, 0), dialog->GetClientSize());
        inside = wxRect(0, 0, 1280, 1024).Contains(dialog->GetScreenRect());
        for (wxWindow* control : dialog->GetItems())
            inside = inside && client.Contains(control->GetRect());
        Shot("scan-source");
        // The second scanner: a click on the first line, one line down, then OK.
        Xdo("mousemove " + At(list->ClientToScreen(wxPoint(20, 10))) + " click 1");
        Xdo("key Down");
        WaitForDisplay([list] { return list->GetSelection() == 1; });
        Xdo("mousemove " + At(CentreOnScreen(ok)) + " click 1");
    });
    Command(ID_PICTURE_FROM_SCAN);
    PumpEvents(20);

    EXPECT_EQ(listed, (std::vector<std::string>{"Noname frontend-tester (test:0)",
                                                "Noname frontend-tester (test:1)"}));
    EXPECT_TRUE(inFront) << "Select Source is the active window";
    EXPECT_TRUE(inside) << "nothing of Select Source is cut off";
    EXPECT_TRUE(m_prompts.Asked().empty());
    ASSERT_EQ(page->GetObjectList().GetCount(), 4);
    CTolvekObj* scanned = Object(view, 3);
    EXPECT_EQ(scanned->GetRect(), CRect(10, 10, 10 + 472, 10 + 590));
    EXPECT_EQ(view->GetSingleSelection(), scanned);
    ASSERT_EQ(history->GetCount(), steps + 1);
    EXPECT_EQ(std::string(history->GetUndoDescription().c_str()), "Insert graphic object");
    // The pattern on the screen where the picture lies: a grey grid line beside a cell of its red ramp.
    EXPECT_EQ(ScreenPixel(view, CPoint(10 + 95, 10 + 7)), wxColour(0x55, 0x55, 0x55));
    EXPECT_EQ(ScreenPixel(view, CPoint(10 + 97, 10 + 7)), wxColour(0xEC, 0, 0));
    Shot(GetMainFrame(), "scanned-picture");
}

TEST_F(ScannerWindowTest, CancelInSelectSourceLeavesThePageAlone) {
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekDoc* page = view->GetPageDocument();
    CDialogAnswerer answers(IDCANCEL);
    Command(ID_BACKGROUND_FROM_SCAN);
    PumpEvents(20);
    ASSERT_EQ(answers.m_seen.size(), 1u);
    EXPECT_EQ(answers.m_seen[0].title, "Select Source");
    EXPECT_TRUE(m_prompts.Asked().empty()) << "Cancel is not an error";
    EXPECT_EQ(page->GetObjectList().GetCount(), 3);
    EXPECT_FALSE(page->GetBackground() && page->GetBackground()->HasImage());
}

TEST_F(ScannerWindowTest, CancelInTheProgressStopsTheScanAndLeavesThePageAlone) {
    // A 200 mm square handed over in small reads with pauses: some twelve seconds of reading, time
    // enough to stop it, and an end of its own should the click go astray.
    sane.Set("br_x", "200");
    sane.Set("br_y", "200");
    sane.Set("read-limit", "true");
    sane.Set("read-limit-size", "4096");
    sane.Set("read-delay", "true");
    sane.Set("read-delay-duration", "300000");
    CTolvekView* view = OpenThroughOpenPage();
    ASSERT_NE(view, nullptr);
    CTolvekDoc* page = view->GetPageDocument();
    CDialogAnswerer answers(IDOK);
    // The scan holds this thread but keeps its events going: a timer finds the progress once it has
    // shown for a moment, keeps a picture of it, and has xdotool click its Cancel button.
    const std::string shots = std::getenv("VANTREL_VIEW_SHOTS") ? std::getenv("VANTREL_VIEW_SHOTS") : "";
    wxLongLong shownSince = 0;
    bool clicked = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxWindow* cancel = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* top = dynamic_cast<wxTopLevelWindow*>(window);
                top && top->IsShownOnScreen() && top->GetTitle() == "Scanning")
                cancel = top->FindWindow(wxID_CANCEL);
        if (!cancel || clicked)
            return;
        if (shownSince == 0)
            shownSince = wxGetLocalTimeMillis();
        if (wxGetLocalTimeMillis() - shownSince < 500)
            return;
        clicked = true;
        const std::string shot = shots.empty()
                                     ? std::string()
                                     : "/usr/bin/import -window root '" + shots + "/scan-progress.png'; ";
        RunCommand("(" + shot + "xdotool mousemove " + At(CentreOnScreen(cancel)) +
                   " click 1) >/dev/null 2>&1 &");
    });
    timer.Start(100);
    const wxLongLong start = wxGetLocalTimeMillis();
    Command(ID_PICTURE_FROM_SCAN);
    const wxLongLong took = wxGetLocalTimeMillis() - start;
    timer.Stop();
    PumpEvents(20);

    ASSERT_FALSE(answers.m_seen.empty());
    EXPECT_EQ(answers.m_seen[0].title, "Select Source") << "answered with the first scanner";
    EXPECT_TRUE(clicked) << "the progress never showed";
    EXPECT_TRUE(m_prompts.Asked().empty()) << "stopping the scan is not an error";
    EXPECT_EQ(page->GetObjectList().GetCount(), 3);
    EXPECT_LT(took.GetValue(), 8000) << "the scan stopped on Cancel";
}
