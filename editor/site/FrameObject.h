#pragma once
// The site's frame set: a header frame across the top, a navigation frame down the left, a footer frame
// across the bottom, each showing one page of the project, around the centre frame that shows the site.
// The project holds exactly one and stores it inside its site information. Frames refer to their pages
// by page id once the project is read, so a renamed page stays in its frame.

#include "platform/core/CString.h"
#include "platform/core/Object.h"

class CWebSiteDoc;

class CFrameObject : public CObject {
    DECLARE_DYNCREATE(CFrameObject)
public:
    // The project whose pages the frames show; null makes a frame set that knows no pages.
    explicit CFrameObject(CWebSiteDoc* project = nullptr);

    void Reset();
    // Record version 2; a version 1 record has no title.
    void Serialize(CArchive& ar) override;
    // The stored settings (not the page ids, not the messages) of another frame set.
    void CopySettingsFrom(const CFrameObject& other);
    // A copy through the stored record, owned by the caller.
    static CFrameObject* Clone(const CFrameObject& source);

    BOOL UsesFrames() const { return m_bAddFooter || m_bAddHeader || m_bAddNav; }
    BOOL IsFramePage(const CString& pageName) const;
    BOOL Validate();
    CString GetValidationMessage() const { return m_strValidationMessage; }
    void CheckFramePages();
    void RefreshPageNames();

    CString GetHeaderFileName(BOOL forWeb) const;
    CString GetFooterFileName(BOOL forWeb) const;
    CString GetNavFileName(BOOL forWeb) const;
    // Writes the frameset page into the folder; 0 on success, 1 with the reason in GetErrorText.
    int WriteFrameset(const char* outputFolder, const char* centerPageFileName, CWebSiteDoc* project,
                      BOOL forWeb);
    CString GetErrorText() const { return m_strErrorText; }

    DWORD GetVersion() const { return m_dwVersion; }
    BOOL HasHeader() const { return m_bAddHeader; }
    BOOL HasFooter() const { return m_bAddFooter; }
    BOOL HasNav() const { return m_bAddNav; }
    void SetHeader(BOOL on) { m_bAddHeader = on; }
    void SetFooter(BOOL on) { m_bAddFooter = on; }
    void SetNav(BOOL on) { m_bAddNav = on; }
    BOOL HasHeaderBorders() const { return m_bHeaderBorders; }
    BOOL HasFooterBorders() const { return m_bFooterBorders; }
    BOOL HasNavBorders() const { return m_bNavBorders; }
    void SetHeaderBorders(BOOL on) { m_bHeaderBorders = on; }
    void SetFooterBorders(BOOL on) { m_bFooterBorders = on; }
    void SetNavBorders(BOOL on) { m_bNavBorders = on; }
    BOOL IsHeaderResizable() const { return m_bHeaderResizable; }
    BOOL IsFooterResizable() const { return m_bFooterResizable; }
    BOOL IsNavResizable() const { return m_bNavResizable; }
    void SetHeaderResizable(BOOL on) { m_bHeaderResizable = on; }
    void SetFooterResizable(BOOL on) { m_bFooterResizable = on; }
    void SetNavResizable(BOOL on) { m_bNavResizable = on; }
    BOOL HasHeaderScrollbars() const { return m_bHeaderScrollbars; }
    BOOL HasFooterScrollbars() const { return m_bFooterScrollbars; }
    BOOL HasNavScrollbars() const { return m_bNavScrollbars; }
    void SetHeaderScrollbars(BOOL on) { m_bHeaderScrollbars = on; }
    void SetFooterScrollbars(BOOL on) { m_bFooterScrollbars = on; }
    void SetNavScrollbars(BOOL on) { m_bNavScrollbars = on; }
    CString GetNavWidth() const { return m_strNavWidth; }
    CString GetHeaderDepth() const { return m_strHeaderDepth; }
    CString GetFooterDepth() const { return m_strFooterDepth; }
    void SetNavWidth(const char* text) { m_strNavWidth = text; }
    void SetHeaderDepth(const char* text) { m_strHeaderDepth = text; }
    void SetFooterDepth(const char* text) { m_strFooterDepth = text; }
    CString GetHeaderPage() const { return m_strHeaderPage; }
    CString GetFooterPage() const { return m_strFooterPage; }
    CString GetNavPage() const { return m_strNavPage; }
    // Each also finds the page's id, so that the frame follows the page when it is renamed.
    void SetHeaderPage(const char* name);
    void SetFooterPage(const char* name);
    void SetNavPage(const char* name);
    CString GetHeaderPageId() const { return m_strHeaderPageId; }
    CString GetFooterPageId() const { return m_strFooterPageId; }
    CString GetNavPageId() const { return m_strNavPageId; }
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(const char* title) { m_strTitle = title; }

private:
    // The defaults, without a reset.
    CFrameObject(CWebSiteDoc* project, int);
    CString PageFileName(const CString& pageName, BOOL forWeb) const;
    CString PageIdOf(const CString& pageName) const;
    CString BuildFrameset(const CString& centerPageFileName, BOOL forWeb) const;

    CWebSiteDoc* m_pProject;
    DWORD m_dwVersion = 1;
    BOOL m_bFooterBorders = FALSE;
    BOOL m_bHeaderBorders = FALSE;
    BOOL m_bNavBorders = FALSE;
    BOOL m_bFooterResizable = FALSE;
    BOOL m_bHeaderResizable = FALSE;
    BOOL m_bNavResizable = FALSE;
    BOOL m_bFooterScrollbars = FALSE;
    BOOL m_bHeaderScrollbars = FALSE;
    BOOL m_bNavScrollbars = FALSE;
    BOOL m_bAddFooter = FALSE;
    BOOL m_bAddHeader = FALSE;
    BOOL m_bAddNav = FALSE;
    CString m_strNavWidth = "125";
    CString m_strHeaderDepth = "80";
    CString m_strFooterDepth = "30";
    CString m_strFooterPage;
    CString m_strHeaderPage;
    CString m_strNavPage;
    CString m_strErrorText;
    CString m_strValidationMessage;
    CString m_strHeaderPageId;
    CString m_strFooterPageId;
    CString m_strNavPageId;
    CString m_strTitle;
};
