#pragma once
// The dialogs and windows that start-up and the main frame call but that other parts of the editor
// build: the opening dialog, the tip of the day, the splash window, the text converters. Each part fills
// in its entry when the program starts; an empty entry is skipped (no splash, no tips, no opening
// dialog: start-up goes straight to the main window).

#include "platform/core/Types.h"

#include <functional>

class CMainFrame;
class wxEvent;
class wxWindow;

struct CShellHooks {
    // Runs the opening dialog on the main window; its result (IDC_OPENING_QUIT means Quit).
    std::function<int(CMainFrame& mainFrame)> runOpeningDialog;
    // Shows the tip of the day when its show-at-start-up setting asks for it.
    std::function<void()> showStartupTips;
    std::function<void(BOOL enable)> enableSplashScreen;
    std::function<void(wxWindow* parent)> showSplashScreen;
    // TRUE when the splash window consumed the event.
    std::function<BOOL(wxEvent& event)> preTranslateSplash;
    // Finds the word-processor text converters.
    std::function<void()> loadTextConverters;
};

CShellHooks& GetShellHooks();

// Fills in entries when the program starts: one static instance in the file that provides them.
struct CShellHookRegistrar {
    explicit CShellHookRegistrar(const std::function<void(CShellHooks&)>& fill) { fill(GetShellHooks()); }
};
