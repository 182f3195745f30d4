#pragma once
// Multiple documents in one main window. The toolkit has no free-floating child windows, so the MDI
// client is a tab strip: each child frame is one tab, and the selected tab is the active child. A tab dragged
// to an edge of the strip splits it, so that windows stand side by side (to drag between them). While a
// child is active the main window shows the menu and accelerators of the child's document template, and
// the Window menu lists the open children.

#include "FrameWnd.h"

#include <wx/panel.h>

class CDocTemplate;
class CMDIChildWnd;
struct CCreateContext;
class wxAuiNotebook;
class wxAuiNotebookEvent;

// The window in the middle of an MDI frame: it shows its background while no child is open and the tabs
// of the children otherwise. Another handler may be pushed onto it to paint the background.
class CMDIClientWnd : public wxPanel {
public:
    explicit CMDIClientWnd(wxWindow* parent);
    wxAuiNotebook* GetTabs() const { return m_pTabs; }
    // Shows the tabs when there is at least one child, the bare background otherwise.
    void UpdateTabsVisibility();

private:
    void OnSize(wxSizeEvent& event);
    wxAuiNotebook* m_pTabs;
    wxDECLARE_EVENT_TABLE();
};

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Makes the MDI client; it exists before OnCreate runs.
    BOOL OnCreateClient() override;

    CMDIClientWnd* GetMDIClient() const { return m_pClient; }
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CMDIChildWnd* child);
    // The children in tab order.
    std::vector<CMDIChildWnd*> GetChildren() const;

    // The hook, the active child (its view, the view's document, the child itself), then this frame.
    bool OnCmdMsg(wxEvent& event) override;
    bool HasHandlerOnRoute(int id) const override;
    CViewWnd* GetActiveView() const override;

    // The main window's own menu (shown while no child is active).
    wxMenuBar* GetDefaultMenu() const { return m_pDefaultMenu; }

    // Used by the child frames.
    void AddChild(CMDIChildWnd* child);
    void DetachChild(CMDIChildWnd* child);
    void OnChildTitleChanged(CMDIChildWnd* child);
    // Shows the menu and accelerators that belong to the active child (or the frame's own).
    void OnUpdateFrameMenu();

protected:
    void OnWindowListCommand(wxCommandEvent& event);
    void OnTabChanged(wxAuiNotebookEvent& event);
    void OnTabClose(wxAuiNotebookEvent& event);

private:
    friend class CMDIChildWnd;
    void ActivateChild(CMDIChildWnd* child);
    void UpdateWindowList();
    void ReleaseMenus();

    CMDIClientWnd* m_pClient = nullptr;
    CMDIChildWnd* m_pActiveChild = nullptr;
    wxMenuBar* m_pDefaultMenu = nullptr;
    wxAcceleratorTable m_defaultAccel;
    bool m_bDestroying = false;
    wxDECLARE_EVENT_TABLE();
};

// One document window: a tab of the main window, holding the view.
class CMDIChildWnd : public wxPanel, public CObject {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    // The framework's run-time class test, not the toolkit's.
    using CObject::IsKindOf;
    CMDIChildWnd() = default;
    ~CMDIChildWnd() override;

    // Creates the window as a tab of the MDI frame (not shown until ActivateFrame) and runs OnCreate.
    virtual BOOL LoadFrame(UINT resourceId, CMDIFrameWnd* frame, CCreateContext* context);
    // Creates the view of the context; 0 lets the frame be made, -1 refuses it (LoadFrame answers TRUE
    // for success).
    virtual int OnCreate(CCreateContext* context);
    // This frame became active (or another one did).
    virtual void OnMDIActivate(BOOL activate, CMDIChildWnd* activateWnd, CMDIChildWnd* deactivateWnd);
    // The close request: asks the template to save a changed document when this is its last frame, then
    // destroys the frame and closes the document with it.
    virtual void OnClose();
    // Removes the tab and deletes the window once the current event is over.
    BOOL DestroyWindow();
    // Shows the frame as the selected tab.
    virtual void ActivateFrame();

    // The view's command tables, then the document's, then this frame's.
    virtual bool OnCmdMsg(wxEvent& event);
    virtual bool HasHandlerFor(int id) const;

    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    CViewWnd* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CViewWnd* view) { m_pViewActive = view; }
    CDocument* GetActiveDocument() const { return m_pDocument; }
    void SetDocument(CDocument* doc) { m_pDocument = doc; }
    CDocTemplate* GetDocTemplate() const { return m_pTemplate; }
    void SetDocTemplate(CDocTemplate* docTemplate) { m_pTemplate = docTemplate; }

    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const char* title);
    // The title follows the document's.
    virtual void OnUpdateFrameTitle();

protected:
    void OnCloseWindow(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);

    CMDIFrameWnd* m_pMDIFrame = nullptr;
    CViewWnd* m_pViewActive = nullptr;
    CDocument* m_pDocument = nullptr;
    CDocTemplate* m_pTemplate = nullptr;
    CString m_strTitle;

private:
    friend class CMDIFrameWnd;
    bool m_bAdded = false;
    bool m_bClosing = false;
    wxDECLARE_EVENT_TABLE();
};
