/*
 * Passes link operations through to whichever gallery the stored finder returns at the moment of
 * the call. No gallery pointer is kept between calls, so the tabs that own the gallery may be
 * destroyed and rebuilt without leaving a stale pointer here. A call that finds no gallery is
 * dropped, not queued for a later one.
 */
#include "MainFrameLinks.h"

// The finder is invoked without a check, so it must hold a callable; an empty std::function throws
// std::bad_function_call.
CMainFrameLinks::CMainFrameLinks(std::function<ILinksGallery*()> findGallery)
    : m_findGallery(std::move(findGallery)) {}

void CMainFrameLinks::AddLink(const CHyperLink& link) {
    if (ILinksGallery* gallery = m_findGallery())
        gallery->AddLink(link);
}

void CMainFrameLinks::AddLinkDialog(int index) {
    if (ILinksGallery* gallery = m_findGallery())
        gallery->AddLinkDialog(index);
}

void CMainFrameLinks::AddDownloadLinkDialog(int index) {
    if (ILinksGallery* gallery = m_findGallery())
        gallery->AddDownloadLinkDialog(index);
}

void CMainFrameLinks::AddSitePage(const char* pageName, const char* pageId) {
    if (ILinksGallery* gallery = m_findGallery())
        gallery->AddSitePage(pageName, pageId);
}

void CMainFrameLinks::RemoveSitePage(const char* pageName) {
    if (ILinksGallery* gallery = m_findGallery())
        gallery->RemoveSitePage(pageName);
}

void CMainFrameLinks::RenameSitePage(const char* oldName, const char* newName, const char* pageId) {
    if (ILinksGallery* gallery = m_findGallery())
        gallery->RenameSitePage(oldName, newName, pageId);
}

void CMainFrameLinks::ClearSitePages() {
    if (ILinksGallery* gallery = m_findGallery())
        gallery->ClearSitePages();
}

void CMainFrameLinks::AddAnchor(const char* name, const char* address, const char* title, int linkKind) {
    if (ILinksGallery* gallery = m_findGallery())
        gallery->AddAnchor(name, address, title, linkKind);
}

// With no gallery, names keeps whatever the caller had in it.
void CMainFrameLinks::GetLinkNames(CStringArray& names) {
    if (ILinksGallery* gallery = m_findGallery())
        gallery->GetLinkNames(names);
}

CHyperLink* CMainFrameLinks::FindLink(const char* name) {
    ILinksGallery* gallery = m_findGallery();
    return gallery ? gallery->FindLink(name) : nullptr;
}
