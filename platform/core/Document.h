#pragma once
// The document and view pair of the framework, without windows: a document keeps its title, path,
// modified flag and views, and reads and writes itself through an archive.

#include "Archive.h"
#include "CString.h"
#include "Collections.h"
#include "Object.h"

#include <cstdint>

using LPARAM = std::intptr_t;

class CDocument;

// A view of a document. Window classes derive from it as well as from their toolkit base.
class CView : public CObject {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;
    CDocument* GetDocument() const { return m_pDocument; }
    // Called by CDocument::UpdateAllViews for every view but the sender.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);

protected:
    CView() = default;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

class CDocument : public CObject {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title) { m_strTitle = title; }
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const char* path, BOOL addToRecent = TRUE);

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& pos) const { return static_cast<CView*>(m_viewList.GetNext(pos)); }
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual void DeleteContents() {}
    virtual BOOL OnNewDocument();
    // Reads the file through a loading archive whose document is this one; FALSE on any failure.
    virtual BOOL OnOpenDocument(const char* path);
    // Saves through SaveFileSafely: the file at the path changes only when the whole document is written.
    virtual BOOL OnSaveDocument(const char* path);
    virtual void OnCloseDocument();
    // Reports a failed open or save to the user; a cancel by the user (CUserException) is not reported.
    virtual void ReportSaveLoadException(const char* path, const std::exception* e, BOOL saving);

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    CObList m_viewList;
};
