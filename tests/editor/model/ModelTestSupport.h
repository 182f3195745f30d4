#pragma once
// Stand-ins for the page's neighbours (project, links gallery, page view) and archive helpers.

#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkServices.h"
#include "editor/model/page/PageProject.h"
#include "editor/model/page/PageView.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"

#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/core/File.h"

#include <map>
#include <string>
#include <vector>

namespace modeltest {

// A project with settings a test can change and a page list of (id, name).
class FakeProject : public IPageProject {
public:
    CSize pageSize{780, 600};
    CSize margins{15, 15};
    BOOL html40 = TRUE;
    BOOL tables = FALSE;
    int namingRules = 2;
    BOOL releaseResult = TRUE;
    int releases = 0;
    BOOL cancelAfterProgress = FALSE;
    std::vector<std::string> progress;
    std::map<const CTolvekDoc*, BOOL> modified;
    std::vector<std::pair<std::string, std::string>> pages; // id, file name
    std::string siteTitle = "Untitled";
    std::string author, searchDescription, searchKeywords, homePageUrl;
    int hostKind = 1;
    BOOL centerPages = FALSE;
    BOOL dontAdjustThin = FALSE;
    BOOL usesFrames = FALSE;
    BOOL suppressErrors = FALSE;
    std::vector<std::string> framePages;
    BOOL ignoreMissing = FALSE;

    const CSize& GetPageSize() override { return pageSize; }
    const CSize& GetMarginGuides() override { return margins; }
    CSize GetGridSize() override { return {36, 36}; }
    BOOL GetSnapToGrid() override { return FALSE; }
    int GetTargetScreen() override { return 1; }
    BOOL GetUseHTML40() override { return html40; }
    BOOL GetUseTableLayout() override { return tables; }
    BOOL GetUsePNG() override { return FALSE; }
    BOOL GetSuppressScriptErrors() override { return suppressErrors; }
    int GetFileNamingRules() override { return namingRules; }
    BOOL IsPageModified(CTolvekDoc* page) override {
        auto it = modified.find(page);
        return it == modified.end() ? TRUE : it->second;
    }
    void SetPageModified(CTolvekDoc* page, BOOL flag) override { modified[page] = flag; }
    BOOL ReleasePage(CTolvekDoc*) override {
        ++releases;
        return releaseResult;
    }
    CString GetPageFileName(const CString& pageId, int mode) override {
        for (auto& [id, name] : pages)
            if (pageId == id.c_str())
                return mode == 2 ? CString("[ ") + name.c_str() + " ]" : CString(name.c_str());
        return {};
    }
    int GetPageCount() override { return static_cast<int>(pages.size()); }
    CString GetPageIdAt(int index) override { return pages.at(static_cast<size_t>(index)).first.c_str(); }
    CString GetSiteTitle() override { return siteTitle.c_str(); }
    CString GetAuthor() override { return author.c_str(); }
    CString GetSearchDescription() override { return searchDescription.c_str(); }
    CString GetSearchKeywords() override { return searchKeywords.c_str(); }
    CString GetHomePageUrl() override { return homePageUrl.c_str(); }
    int GetHostKind() override { return hostKind; }
    BOOL GetCenterPages() override { return centerPages; }
    BOOL GetDontAdjustThinGraphics() override { return dontAdjustThin; }
    BOOL UsesFrames() override { return !framePages.empty() || usesFrames; }
    BOOL IsFramePage(const CString& name) override {
        for (auto& page : framePages)
            if (name == page.c_str())
                return TRUE;
        return FALSE;
    }
    void SetIgnoreMissingFiles(BOOL ignore) override { ignoreMissing = ignore; }
    void SetBuildProgressText(const char* l1, const char* l2, const char* l3) override {
        progress.push_back(std::string(l1 ? l1 : "-") + "|" + (l2 ? l2 : "-") + "|" + (l3 ? l3 : "-"));
    }
    void ClearBuildProgress() override { progress.push_back("clear"); }
    BOOL PollBuildCancel() override { return cancelAfterProgress; }
};

class RecordingGallery : public ILinksGallery {
public:
    std::vector<std::string> added;
    std::vector<std::string> announced;
    void AddLinkToGallery(const CString& page, const CString& name, const CString& url, const CString& title,
                          int kind) override {
        added.push_back(std::string(page) + "|" + name.c_str() + "|" + url.c_str() + "|" + title.c_str() +
                        "|" + std::to_string(kind));
    }
    void AnnounceAnchor(const CHyperLink& anchor) override { announced.push_back(anchor.GetName().c_str()); }
};

// Installs a gallery for the life of a scope.
class ScopedGallery {
public:
    explicit ScopedGallery(ILinksGallery* gallery) { SetLinksGallery(gallery); }
    ~ScopedGallery() { SetLinksGallery(nullptr); }
};

class SelectingView : public CView, public IPageView {
public:
    std::vector<CTolvekObj*> selection;
    void Select(CTolvekObj* object, BOOL add) override {
        if (!add)
            selection.clear();
        if (object)
            selection.push_back(object);
    }
    void Deselect(CTolvekObj* object) override { std::erase(selection, object); }
};

// Reads a record from bytes through an archive whose document is the given page.
template <class T> void ReadRecord(const std::vector<BYTE>& bytes, T& target, CDocument* document) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = document;
    target.Serialize(ar);
    ar.Close();
}

template <class T> std::vector<BYTE> WriteRecord(T& source, CDocument* document) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = document;
    source.Serialize(ar);
    ar.Close();
    return file.Data();
}

inline void ReadPage(const std::vector<BYTE>& bytes, CTolvekDoc& page) {
    ReadRecord(bytes, page, &page);
}
inline std::vector<BYTE> WritePage(CTolvekDoc& page) {
    return WriteRecord(page, &page);
}

inline CTolvekObj* ObjectAt(CTolvekDoc& page, int index) {
    POSITION pos = page.GetObjectList().FindIndex(index);
    return pos ? static_cast<CTolvekObj*>(page.GetObjectList().GetAt(pos)) : nullptr;
}

} // namespace modeltest
