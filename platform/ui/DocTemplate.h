#pragma once
// Document templates: which document, frame and view classes make one kind of window, with the kind's
// strings (resource id "title\ndocument name\nnew name\nfilter name\nfilter extension\ntype id\ntype
// name"), its menu and accelerators. A template keeps its open documents and closes them with their
// frames. A class left null makes nothing of that part: a template without a view class gives frames
// without a view.

#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <wx/accel.h>
#include <wx/event.h>

#include <vector>

class CDocTemplate;
class CDocument;
class CMDIChildWnd;
class CMDIFrameWnd;
class wxMenuBar;

struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CDocTemplate {
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    UINT GetResourceId() const { return m_nIDResource; }
    const CRuntimeClass* GetDocClass() const { return m_pDocClass; }
    const CRuntimeClass* GetFrameClass() const { return m_pFrameClass; }
    const CRuntimeClass* GetViewClass() const { return m_pViewClass; }

    // One part of the template's string; FALSE when it is empty or missing.
    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;
    // TRUE when the path ends with the extension of the template's filter.
    BOOL MatchesFile(const char* path) const;

    // The menu shown while one of the template's frames is active, built from the menu resource of the
    // template's id; null when there is none. The template owns it unless a frame shows it.
    wxMenuBar* GetSharedMenu();
    const wxAcceleratorTable* GetSharedAccelerators() const { return m_hasAccel ? &m_accel : nullptr; }

    // New document (null path) or the named file, in a new frame of the main window. Null on failure,
    // which has been reported to the user.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);
    virtual CDocument* CreateNewDocument();
    virtual CMDIChildWnd* CreateNewFrame(CDocument* doc, CMDIChildWnd* other);
    virtual void InitialUpdateFrame(CMDIChildWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    virtual void SetDefaultTitle(CDocument* doc);

    void AddDocument(CDocument* doc);
    void RemoveDocument(CDocument* doc);
    const std::vector<CDocument*>& GetDocuments() const { return m_docs; }
    // The frames of the main window that show the document.
    std::vector<CMDIChildWnd*> GetFrames(const CDocument* doc) const;

    // Asks whether to save a changed document; FALSE when the user cancels or saving fails.
    virtual BOOL SaveModified(CDocument* doc);
    virtual BOOL SaveAllModified();
    // Closes the document (which deletes it), then its frames. A document may refuse to close (a page
    // its project cannot write back): FALSE, and the document and its frames stay.
    virtual BOOL CloseDocument(CDocument* doc);
    virtual void CloseAllDocuments(BOOL endSession);

    virtual bool OnCmdMsg(wxEvent&) { return false; }

protected:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;

private:
    std::vector<CDocument*> m_docs;
    wxMenuBar* m_pMenuShared = nullptr;
    bool m_menuBuilt = false;
    wxAcceleratorTable m_accel;
    bool m_hasAccel = false;
    int m_nUntitledCount = 0;
};

// The template kind that opens each document in a frame of its own inside the main window.
class CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
};
