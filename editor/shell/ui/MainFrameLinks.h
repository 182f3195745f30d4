#pragma once
// The main frame's link services: the links gallery as the page model and the text objects reach it. Each
// call goes on to the links gallery of the gallery bar, and does nothing (or answers null) while the
// galleries have none. The main frame installs them for the page model (LinksGallery.h).

#include "editor/model/page/LinksGallery.h"

#include <functional>

class CMainFrameLinks : public ILinksGallery {
public:
    // The gallery bar's links gallery as it is now, or null.
    explicit CMainFrameLinks(std::function<ILinksGallery*()> findGallery);

    void AddLink(const CHyperLink& link) override;
    void AddLinkDialog(int index) override;
    void AddDownloadLinkDialog(int index) override;
    void AddSitePage(const char* pageName, const char* pageId) override;
    void RemoveSitePage(const char* pageName) override;
    void RenameSitePage(const char* oldName, const char* newName, const char* pageId) override;
    void ClearSitePages() override;
    void AddAnchor(const char* name, const char* address, const char* title, int linkKind) override;
    void GetLinkNames(CStringArray& names) override;
    CHyperLink* FindLink(const char* name) override;

private:
    std::function<ILinksGallery*()> m_findGallery;
};
