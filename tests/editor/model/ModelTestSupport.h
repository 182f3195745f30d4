/*
 * Lets page-model tests run without the editor around them. FakeProject answers the model's
 * questions from fields a test fills beforehand and keeps what the model sets, counts or announces
 * for checking afterwards; RecordingGallery and SelectingView do the same for anchors and
 * selections. The two scoped classes put a pointer into a global slot and set it to null at their
 * end, so nesting two of one kind leaves the outer scope with nothing installed. The record
 * helpers pass an object through Serialize on an in-memory archive, and the page helpers make the
 * page its own archive document.
 */
#pragma once
// Stand-ins for the page's neighbours (project, links gallery, page view) and archive helpers.

#include "editor/model/page/HyperLink.h"
#include "editor/model/page/LinkServices.h"
#include "editor/model/page/LinksGallery.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/PageView.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/EmptySiteProject.h"

#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/core/File.h"

#include <map>
#include <string>
#include <vector>

namespace modeltest {

// A project with settings a test can change and a page list of (id, name); what the pages do not ask
// answers as an empty project does.
class FakeProject : public CEmptySiteProject {
public:
    CSize pageSize{780, 600};
    CSize margins{15, 15};
    BOOL html40 = TRUE;
    BOOL tables = FALSE;
    int namingRules = 2;
    // The answer ReleasePage gives; releases goes up by one per call whatever the answer is.
    BOOL releaseResult = TRUE;
    int releases = 0;
    BOOL cancelAfterProgress = FALSE;
    std::vector<std::string> progress;
    // Keyed by page address, which is compared but not followed. A page without an entry counts as
    // modified.
    std::map<const CTolvekDoc*, BOOL> modified;
    // The position in this list is the page index that GetPageName and GetPageId take and the Find
    // methods return, so reordering it changes the indexes.
    std::vector<std::pair<std::string, std::string>> pages; // id, file name
    std::string siteTitle = "Untitled";
    std::string author, searchDescription, searchKeywords, homePageUrl, backupFolder;
    int hostKind = 1;
    BOOL centerPages = FALSE;
    BOOL dontAdjustThin = FALSE;
    BOOL usesFrames = FALSE;
    BOOL suppressErrors = FALSE;
    // A non-empty list makes UsesFrames answer TRUE even while usesFrames is FALSE. Setting
    // usesFrames alone reports frames without making a page a frame page.
    std::vector<std::string> framePages;
    BOOL ignoreMissing = FALSE;

    // Quietly refused, where the program's empty project tells the user.
    BOOL OnNewDocument() override { return FALSE; }
    BOOL OnOpenDocument(const char*) override { return FALSE; }

    CString GetSiteTitle() const override { return siteTitle.c_str(); }
    CString GetAuthor() const override { return author.c_str(); }
    CString GetSearchDescription() const override { return searchDescription.c_str(); }
    CString GetSearchKeywords() const override { return searchKeywords.c_str(); }
    // Returns a reference to the field, so a caller that keeps it sees later changes a test makes.
    const CSize& GetPageSize() const override { return pageSize; }
    const CSize& GetMarginGuides() const override { return margins; }
    BOOL GetUseHTML40() const override { return html40; }
    BOOL GetUseTableLayout() const override { return tables; }
    BOOL GetSuppressScriptErrors() const override { return suppressErrors; }
    BOOL GetCenterPages() const override { return centerPages; }
    BOOL GetDontAdjustThinGraphics() const override { return dontAdjustThin; }
    int GetFileNamingRules() const override { return namingRules; }
    int GetHostKind() const override { return hostKind; }
    CString GetHomePageUrl() const override { return homePageUrl.c_str(); }
    CString GetBackupFolder() const override { return backupFolder.c_str(); }
    BOOL UsesFrames() const override { return !framePages.empty() || usesFrames; }
    BOOL IsFramePage(const CString& name) const override {
        for (auto& page : framePages)
            if (name == page.c_str())
                return TRUE;
        return FALSE;
    }
    void SetIgnoreMissingFiles(BOOL ignore) override { ignoreMissing = ignore; }

    int GetPageCount() const override { return static_cast<int>(pages.size()); }
    // The file names stand for the page names.
    CString GetPageName(int index) const override {
        // at() throws std::out_of_range for a bad index. A negative one fails too, since the cast
        // turns it into a huge value.
        return pages.at(static_cast<size_t>(index)).second.c_str();
    }
    CString GetPageId(int index) const override { return pages.at(static_cast<size_t>(index)).first.c_str(); }
    int FindPage(const char* name) const override {
        // The member pointer chooses which half of the pair Find compares: second is the file
        // name, first is the id.
        return Find(name, &std::pair<std::string, std::string>::second);
    }
    int FindPageByID(const char* id) const override {
        return Find(id, &std::pair<std::string, std::string>::first);
    }
    // Mode 2 wraps the name in brackets, so "news.html" comes back as "[ news.html ]"; other modes
    // give it bare. An unknown id gives an empty string.
    CString GetPageFileName(const CString& pageId, int mode) const override {
        for (auto& [id, name] : pages)
            if (pageId == id.c_str())
                return mode == 2 ? CString("[ ") + name.c_str() + " ]" : CString(name.c_str());
        return {};
    }
    int NextPageNumber() override { return 1; }

    BOOL IsPageModified(const CTolvekDoc* page) const override {
        auto it = modified.find(page);
        return it == modified.end() ? TRUE : it->second;
    }
    void SetPageModified(CTolvekDoc* page, BOOL flag) override { modified[page] = flag; }
    BOOL ReleasePage(CTolvekDoc*) override {
        ++releases;
        return releaseResult;
    }

    CString GetErrorText() const override { return {}; }
    // A null line is kept as "-", so it can be told from an empty one: ("Saving", null, "") is
    // recorded as "Saving|-|".
    void SetBuildProgressText(const char* l1, const char* l2, const char* l3) override {
        progress.push_back(std::string(l1 ? l1 : "-") + "|" + (l2 ? l2 : "-") + "|" + (l3 ? l3 : "-"));
    }
    // Goes into the same list as the texts, so a test can check when the clearing happened
    // relative to them.
    void ClearBuildProgress() override { progress.push_back("clear"); }
    // Gives the same answer on each poll, whether or not progress text has been set.
    BOOL PollBuildCancel() override { return cancelAfterProgress; }

private:
    // Compares exactly, letter case included, and returns the first match, so a later duplicate is
    // not found; -1 means no match. The text must not be null, because std::string compares it as
    // a C string.
    int Find(const char* text, std::string std::pair<std::string, std::string>::*part) const {
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].*part == text)
                return static_cast<int>(i);
        return -1;
    }
};

// Records the anchors the page model adds and the anchor links it hands over; the gallery's own dialogs
// and site pages are not the page model's business.
class RecordingGallery : public ILinksGallery {
public:
    std::vector<std::string> added;
    std::vector<std::string> announced;
    // Copies the name out, so the entry stays valid after the anchor itself is gone.
    void AddLink(const CHyperLink& anchor) override { announced.push_back(anchor.GetName().c_str()); }
    void AddLinkDialog(int) override {}
    void AddDownloadLinkDialog(int) override {}
    void AddSitePage(const char*, const char*) override {}
    void RemoveSitePage(const char*) override {}
    void RenameSitePage(const char*, const char*, const char*) override {}
    void ClearSitePages() override {}
    // Recorded as "name|url|title|kind". The three strings must not be null, since std::string is
    // built from them.
    void AddAnchor(const char* name, const char* url, const char* title, int kind) override {
        added.push_back(std::string(name) + "|" + url + "|" + title + "|" + std::to_string(kind));
    }
    void GetLinkNames(CStringArray&) override {}
    CHyperLink* FindLink(const char*) override { return nullptr; }
};

// The shell's answer to "PlaySounds" for the life of a scope; its other answers are the defaults.
class ScopedPlaySounds : public IShellPreferences {
public:
    // Registers its own address, so the object has to stay where it is until its destructor clears
    // the slot.
    explicit ScopedPlaySounds(BOOL on) : m_on(on) { SetShellPreferences(this); }
    ~ScopedPlaySounds() override { SetShellPreferences(nullptr); }
    BOOL IsMergingPage() const override { return FALSE; }
    int GetWhatToHighlight() const override { return 0; }
    COLORREF GetHighlightColor() const override { return RGB(255, 0, 0); }
    BOOL GetPlaySounds() const override { return m_on; }

private:
    BOOL m_on;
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
    // Without add the old selection goes first, so Select(nullptr, FALSE) simply empties it.
    // Selecting an object twice with add lists it twice, and Deselect removes both entries.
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
    // Has to be set before Serialize runs, because the object being read can reach its page
    // through the archive.
    ar.m_pDocument = document;
    target.Serialize(ar);
    ar.Close();
}

template <class T> std::vector<BYTE> WriteRecord(T& source, CDocument* document) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = document;
    source.Serialize(ar);
    // Closing flushes what the archive still buffers into the file; taking the data before this
    // could miss the last bytes.
    ar.Close();
    return file.Data();
}

inline void ReadPage(const std::vector<BYTE>& bytes, CTolvekDoc& page) {
    ReadRecord(bytes, page, &page);
}
inline std::vector<BYTE> WritePage(CTolvekDoc& page) {
    return WriteRecord(page, &page);
}

// An index past the end gives a null position and so a null object, which lets tests check that
// nothing is there.
inline CTolvekObj* ObjectAt(CTolvekDoc& page, int index) {
    POSITION pos = page.GetObjectList().FindIndex(index);
    return pos ? static_cast<CTolvekObj*>(page.GetObjectList().GetAt(pos)) : nullptr;
}

} // namespace modeltest
