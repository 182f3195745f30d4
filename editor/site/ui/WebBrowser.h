#pragma once
// The browser control of the preview window: a web view (WebKitGTK) and the few operations the preview
// uses. The window belongs to its parent; the wrapper only forgets it when the window goes.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>

class wxWebView;
class wxWindow;

class CWebBrowser {
public:
    CWebBrowser() = default;
    ~CWebBrowser();
    CWebBrowser(const CWebBrowser&) = delete;
    CWebBrowser& operator=(const CWebBrowser&) = delete;

    // A visible child of the parent; FALSE when the web engine cannot make it.
    BOOL Create(wxWindow* parent, UINT id, const CRect& rect);
    BOOL IsCreated() const { return m_pView != nullptr; }
    wxWebView* GetControl() const { return m_pView; }

    void Navigate(const char* address);
    // FALSE when there is nothing to go back or forward to, or nothing is loading.
    BOOL GoBack();
    BOOL GoForward();
    BOOL Stop();
    // Level 3 reloads without the cache.
    void Refresh2(int level);
    void SetWidth(int width);
    void SetHeight(int height);
    // A page is loaded (one can be printed).
    BOOL HasDocument() const;
    CString GetLocationURL() const;
    // Prints the loaded page; FALSE when none is.
    BOOL Print();

    // The link under the pointer (empty when it leaves a link), as the control reports it.
    std::function<void(const CString& text)> m_onStatusText;

private:
    void Disconnect();

    wxWebView* m_pView = nullptr;
    unsigned long m_hoverHandler = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
