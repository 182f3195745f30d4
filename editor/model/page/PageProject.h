#pragma once
// What a page asks of the site project it belongs to. The project document implements it; a page
// outside a project has none and answers for itself.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

class CTolvekDoc;

class IPageProject {
public:
    virtual ~IPageProject() = default;

    // Settings of the project.
    virtual const CSize& GetPageSize() = 0;
    virtual const CSize& GetMarginGuides() = 0;
    virtual CSize GetGridSize() = 0;
    virtual BOOL GetSnapToGrid() = 0;
    virtual int GetTargetScreen() = 0;
    virtual BOOL GetUseHTML40() = 0;
    virtual BOOL GetUseTableLayout() = 0;
    virtual BOOL GetUsePNG() = 0;
    virtual BOOL GetSuppressScriptErrors() = 0;
    virtual int GetFileNamingRules() = 0;

    // The project keeps the modified state of its pages and writes a changed page back when it closes.
    virtual BOOL IsPageModified(CTolvekDoc* page) = 0;
    virtual void SetPageModified(CTolvekDoc* page, BOOL modified) = 0;
    // FALSE keeps the page open (writing it back failed, or the project does not list it).
    virtual BOOL ReleasePage(CTolvekDoc* page) = 0;

    // The page list: mode 2 "[ name ]", mode 3 the bare name, modes 0 and 1 the output file name; empty
    // when no page has the id.
    virtual CString GetPageFileName(const CString& pageId, int mode) = 0;
    virtual int GetPageCount() = 0;
    virtual CString GetPageIdAt(int index) = 0;

    // What the page export writes of the project: its title, author and search texts, the home page's
    // address that page references are made under, the host it is published to (0 and 2 the hosting
    // service), whether pages are centred in the browser and thin pictures keep their place.
    virtual CString GetSiteTitle() = 0;
    virtual CString GetAuthor() = 0;
    virtual CString GetSearchDescription() = 0;
    virtual CString GetSearchKeywords() = 0;
    virtual CString GetHomePageUrl() = 0;
    virtual int GetHostKind() = 0;
    virtual BOOL GetCenterPages() = 0;
    virtual BOOL GetDontAdjustThinGraphics() = 0;
    // The frame set: whether the site shows its pages in frames, and whether the named page is shown in
    // one of the frame set's own frames (header, navigation, footer).
    virtual BOOL UsesFrames() = 0;
    virtual BOOL IsFramePage(const CString& pageName) = 0;
    // The "Ignore All" answer to a missing file: the rest of the build ignores missing files.
    virtual void SetIgnoreMissingFiles(BOOL ignore) = 0;

    // The "Building Site" progress dialog; a null line is left as it is. PollBuildCancel answers non-zero
    // once the user has cancelled.
    virtual void SetBuildProgressText(const char* line1, const char* line2, const char* line3) = 0;
    virtual void ClearBuildProgress() = 0;
    virtual BOOL PollBuildCancel() = 0;
};
