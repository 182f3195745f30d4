#pragma once
// The running editor with a page of one text object, driven by real input under a window manager: the
// page-window fixture with the editing layer's scripts beside the program, the text's web views closed
// before the application goes, and the page opened as the project's page list opens it.

#include "tests/editor/view/PageWindowFixture.h"

#include "editor/text/TextObject.h"
#include "editor/text/ui/TextControl.h"
#include "editor/text/ui/TextWebView.h"

#include <wx/webview.h>

namespace textpage {

inline const CRect kTextPlace(40, 40, 340, 60);
inline const char* const kStoredText =
    "<DIV style=\"FONT-SIZE: 14pt; FONT-FAMILY: Liberation Sans\">Hello</DIV>";

inline CTextObject* FirstText(CTolvekDoc& page) {
    const CObList& objects = page.GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* text = dynamic_cast<CTextObject*>(objects.GetNext(pos)))
            return text;
    return nullptr;
}

class TextPageFixture : public pagewindow::PageWindowFixture {
protected:
    void SetUp() override {
        PageWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
            GTEST_SKIP() << "no web engine here";
        for (const char* name : CTextWebView::kEditorScripts)
            fs::copy_file(fs::path(VANTREL_STAGE_DIR) / name, m_program / name,
                          fs::copy_options::overwrite_existing);
    }
    void WritePage(const std::string& path) override {
        CTolvekDoc page;
        page.SetPageName("Notes");
        auto* text = new CTextObject(kTextPlace);
        text->LoadHTML(kStoredText);
        page.InsertObject(text, -1);
        ASSERT_TRUE(page.OnSaveDocument(path.c_str()));
    }
    void BeforeAppGoes() override {
        CTextControl::CloseViews();
        PumpEvents(20);
    }
    // Opens the page file into a page window, as the project's page list does.
    CTolvekView* OpenPage() {
        if (!m_app->m_pPageTemplate || !m_app->m_pPageTemplate->OpenDocumentFile(m_pagePath.c_str()))
            return nullptr;
        PumpEvents(30);
        return ActiveView();
    }
};

} // namespace textpage
