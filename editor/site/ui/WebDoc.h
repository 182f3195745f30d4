#pragma once
// The preview window's document: it holds the browser control and the address shown. It reads no file
// and is never saved.

#include "WebBrowser.h"

#include "platform/core/Document.h"

class CWebDoc : public CDocument {
    DECLARE_DYNCREATE(CWebDoc)
public:
    CWebDoc() = default;

    BOOL OnNewDocument() override;
    BOOL IsModified() override { return FALSE; }

    CWebBrowser& GetBrowser() { return m_browser; }
    const CString& GetCurrentUrl() const { return m_strCurrentUrl; }
    void SetCurrentUrl(const char* address) { m_strCurrentUrl = address; }

private:
    CWebBrowser m_browser;
    CString m_strCurrentUrl;
};
