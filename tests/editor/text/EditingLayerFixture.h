#pragma once
// A real web view (WebKitGTK under wx) in a frame of its own with the editing layer's scripts loaded as
// the program loads them, and one script round trip at a time.

#include "WxTestSupport.h"

#include "editor/text/ui/TextWebView.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <fstream>
#include <sstream>
#include <string>

class EditingLayerFixture : public ::testing::Test {
protected:
    // The layer's scripts in the order the program loads them.
    static std::string ReadScript() {
        std::ostringstream text;
        for (const char* name : CTextWebView::kEditorScripts) {
            std::ifstream in(std::string(VANTREL_STAGE_DIR) + "/" + name);
            text << in.rdbuf() << "\n";
        }
        return text.str();
    }

    void SetUp() override {
        if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
            GTEST_SKIP() << "no web engine here";
        m_frame = new wxFrame(nullptr, wxID_ANY, "Text editor", wxPoint(20, 20), wxSize(500, 300));
        m_view =
            wxWebView::New(m_frame, wxID_ANY, wxWebViewDefaultURLStr, wxDefaultPosition, wxSize(500, 300));
        m_view->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) {
            if (event.GetURL() != "about:blank")
                m_loaded = true;
        });
        m_frame->Show();
        const std::string page = "<html><head><style>body{margin:1px;border:0}</style><script>" +
                                 ReadScript() + "</script></head><body></body></html>";
        m_view->SetPage(wxString::FromUTF8(page), "file:///");
        ASSERT_TRUE(PumpEventsUntil([&] { return m_loaded; }, 2000)) << "the editor page does not load";
        ASSERT_EQ(Run("typeof VantrelText"), "object") << "the editing layer did not start";
    }
    void TearDown() override {
        if (m_frame) {
            wxWeakRef<wxWindow> alive(m_frame);
            m_frame->Destroy();
            PumpEventsUntil([&] { return !alive; });
        }
    }

    // One round trip.
    std::string Run(const std::string& script) {
        wxString out;
        EXPECT_TRUE(m_view->RunScript(wxString::FromUTF8(script), &out)) << script;
        return std::string(out.utf8_str());
    }

    wxFrame* m_frame = nullptr;
    wxWebView* m_view = nullptr;
    bool m_loaded = false;
};
