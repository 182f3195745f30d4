#pragma once
// The text editor's views in a page of their own: the editing layer's scripts in a program folder of the
// tests' own (read from there, as in the program), a frame with a panel standing for the page window,
// and the views closed after each test.

#include "WxTestSupport.h"

#include "editor/text/ui/TextControl.h"
#include "editor/text/ui/TextWebView.h"

#include "platform/store/Folders.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <filesystem>

class TextControlFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name : CTextWebView::kEditorScripts)
            std::filesystem::copy_file(std::filesystem::path(VANTREL_STAGE_DIR) / name,
                                       s_program.Path() / name,
                                       std::filesystem::copy_options::overwrite_existing);
        SetProgramFolder(s_program.Str().c_str());
    }
    static void TearDownTestSuite() {
        CTextControl::CloseViews();
        PumpEvents(20);
        SetProgramFolder(nullptr);
    }
    void SetUp() override {
        if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
            GTEST_SKIP() << "no web engine here";
        m_frame = new wxFrame(nullptr, wxID_ANY, "Page", wxPoint(10, 10), wxSize(700, 500));
        m_page = new wxPanel(m_frame);
        m_frame->Show();
        PumpEventsUntil([&] { return m_frame->IsShownOnScreen(); });
    }
    void TearDown() override {
        CTextControl::CloseViews();
        if (m_frame) {
            wxWeakRef<wxWindow> alive(m_frame);
            m_frame->Destroy();
            PumpEventsUntil([&] { return !alive; });
        }
    }

    static inline CTempFolder s_program{"text-editor"};
    wxFrame* m_frame = nullptr;
    wxPanel* m_page = nullptr;
};
