#pragma once
// What the project tests share: a user of their own (fresh preferences in a temp home), scripted answers
// to the project's questions, a window host that records what the project showed, site-information
// records built byte by byte from the documented layout, and the independent Python reader.

#include "editor/site/ProjectHost.h"
#include "editor/site/WebSiteDoc.h"

#include "editor/model/page/DrawRect.h"
#include "editor/model/page/TolvekDoc.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/UserPrompts.h"
#include "platform/store/CompoundFile.h"

#include "ShellFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace sitetest {

namespace fs = std::filesystem;

// Pages without windows, as the program has none here; every question and display is recorded.
class RecordingHost : public IProjectHost {
public:
    std::deque<int> convertAnswers;      // IDOK when empty
    std::deque<std::string> saveAsPaths; // empty: the dialog is cancelled
    std::vector<std::string> suggested;  // what the Save As dialog was offered
    std::vector<std::string> notFound;
    std::vector<int> titles;
    int conversionQuestions = 0;
    int windowsMade = 0;
    bool shiftDown = false;
    bool trackWindows = false;
    std::set<const CTolvekDoc*> windows; // the pages made with a window

    CTolvekDoc* CreatePageWindow() override {
        ++windowsMade;
        auto* page = new CTolvekDoc;
        page->OnNewDocument();
        windows.insert(page);
        return page;
    }
    BOOL ClosePage(CTolvekDoc* page) override {
        if (ISiteProject* project = page->GetSiteDoc()) {
            if (!project->ReleasePage(page))
                return FALSE;
            page->SetSiteDoc(nullptr);
        }
        windows.erase(page);
        page->CloseDocument();
        return TRUE;
    }
    void ShowPage(CTolvekDoc*) override {}
    // Unless a test tells windows apart, every page the project holds counts as shown.
    BOOL HasPageWindow(const CTolvekDoc* page) override { return !trackWindows || windows.count(page) != 0; }
    void BeginProjectProgress(int, const char*, BOOL) override {}
    void StepProjectProgress(const char*) override {}
    void EndProjectProgress() override {}
    void CreateStatusProgress(int) override {}
    void StepStatusProgress() override {}
    void DestroyStatusProgress() override {}
    void LockMainWindow(BOOL) override {}
    int AskConvertOldProject() override {
        ++conversionQuestions;
        if (convertAnswers.empty())
            return IDOK;
        int answer = convertAnswers.front();
        convertAnswers.pop_front();
        return answer;
    }
    void ShowProjectNotFound(const char* fileName, const char*) override { notFound.push_back(fileName); }
    BOOL AskSaveAsPath(const char* offered, CString& path) override {
        suggested.push_back(offered);
        if (saveAsPaths.empty())
            return FALSE;
        path = saveAsPaths.front().c_str();
        saveAsPaths.pop_front();
        return TRUE;
    }
    void UpdateTitle(int code) override { titles.push_back(code); }
    BOOL IsShiftDown() override { return shiftDown; }
};

// The shell's fresh user and program folder, a folder for the sites, and the prompts and project host
// the project talks to.
class SiteFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        m_sites = m_root / "sites";
        fs::create_directories(m_sites);
        SetUserPrompts(&prompts);
        SetProjectHost(&host);
    }

    void TearDown() override {
        SetProjectHost(nullptr);
        SetUserPrompts(nullptr);
        ShellFixture::TearDown();
    }

    std::string Site(const std::string& name) const { return (m_sites / name).string(); }

    // Messages shown to the user since the last call, errors and questions alike.
    std::vector<std::string> TakeMessages() {
        std::vector<std::string> texts;
        for (const auto& q : prompts.Asked())
            texts.push_back(q.text.c_str());
        prompts.Clear();
        return texts;
    }

    CScriptedPrompts prompts;
    RecordingHost host;
    fs::path m_sites;
};

// A rectangle area on a page, enough to tell pages apart after a round trip.
inline void AddRect(CTolvekDoc* page, int left, int top, int right, int bottom) {
    page->InsertObject(new CDrawRect(CRect(left, top, right, bottom)));
}

inline std::vector<BYTE> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<BYTE>& data) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// The bytes of a site-information record, in the archive's little-endian form.
class RecordBytes {
public:
    RecordBytes& Int(std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    RecordBytes& Word(std::uint16_t value) {
        m_bytes.push_back(static_cast<BYTE>(value));
        m_bytes.push_back(static_cast<BYTE>(value >> 8));
        return *this;
    }
    RecordBytes& Raw(const std::string& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // An archive string: a length byte (or 0xFF and 16 bits) and the characters.
    RecordBytes& Text(const std::string& text) {
        if (text.size() < 255) {
            m_bytes.push_back(static_cast<BYTE>(text.size()));
        } else {
            m_bytes.push_back(0xFF);
            Word(static_cast<std::uint16_t>(text.size()));
        }
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

// What a record built for a version holds; fields a version lacks are simply not written.
struct RecordFields {
    std::int32_t version = 24;
    std::string title = "Garden Club";
    std::int32_t reserved1 = 7;
    std::string author = "Pat", keywords = "roses, tulips", description = "Our garden";
    std::int32_t html40 = 1, png = 1, tables = 0, suppress = 0, uploadAsRoot = 0;
    std::int32_t pageW = 1004, pageH = 700, marginX = 20, marginY = 12, autoSize = 0;
    std::uint32_t link = 0x00112233, visited = 0x00445566;
    std::string home = "LVXDOC1";
    struct Entry {
        std::int32_t wasOpen;
        std::string name, id;
        std::int32_t web, preview, links;
    };
    std::vector<Entry> pages = {{0, "Home", "LVXDOC1", 3, 2, 0}, {1, "News", "LVXDOC2", 0, 1, 1}};
    // The frame set: version, the twelve switches, the three sizes, the three page names, the title.
    std::int32_t frameVersion = 2;
    std::int32_t frameSwitches[12] = {1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 1};
    std::string navWidth = "150", headerDepth = "90", footerDepth = "40";
    std::string footerPage = "", headerPage = "Home", navPage = "News", frameTitle = "Club";
    std::int32_t reserved3 = 5, center = 1, host = 1, target = 2, gridX = 24, gridY = 30, snap = 1;
    std::int32_t homeKind = 1, naming = 1;
    std::string backupFolder = "/backups";
    std::int32_t backupOn = 1, red = 0, yellow = 0, keepThin = 0, reserved2 = 9;
    std::string emailPath = "/mail/page.html";
    std::vector<std::string> attached = {"/files/a.pdf", "/files/b.txt"};
};

// The record of the version, field by field, as the project file's documentation lays it out.
inline std::vector<BYTE> BuildRecord(const RecordFields& f) {
    const std::uint32_t v = static_cast<std::uint32_t>(f.version);
    RecordBytes r;
    r.Int(f.version).Text(f.title).Int(f.reserved1).Text(f.author).Text(f.keywords).Text(f.description);
    r.Int(f.html40).Int(f.png).Int(f.tables).Int(f.suppress);
    if (v >= 15)
        r.Int(f.uploadAsRoot);
    r.Int(f.pageW).Int(f.pageH).Int(f.marginX).Int(f.marginY).Int(f.autoSize);
    r.Int(static_cast<std::int32_t>(f.link)).Int(static_cast<std::int32_t>(f.visited)).Text(f.home);
    r.Word(static_cast<std::uint16_t>(f.pages.size()));
    for (size_t i = 0; i < f.pages.size(); ++i) {
        if (i == 0) {
            // A new class: its tag, schema 0 and name; it takes index 1, the entry index 2.
            r.Word(0xFFFF).Word(0).Word(13).Raw("CDocListEntry");
        } else {
            r.Word(0x8001);
        }
        const auto& e = f.pages[i];
        r.Int(e.wasOpen).Text(e.name).Text(e.id);
        if (v > 20)
            r.Int(e.web).Int(e.preview).Int(e.links);
    }
    if (v > 15) {
        r.Int(f.frameVersion);
        for (std::int32_t s : f.frameSwitches)
            r.Int(s);
        r.Text(f.navWidth)
            .Text(f.headerDepth)
            .Text(f.footerDepth)
            .Text(f.footerPage)
            .Text(f.headerPage)
            .Text(f.navPage);
        if (f.frameVersion >= 2)
            r.Text(f.frameTitle);
        r.Int(f.reserved3);
    }
    if (v > 16)
        r.Int(f.center);
    if (v > 17)
        r.Int(f.host);
    if (v > 18)
        r.Int(f.target).Int(f.gridX).Int(f.gridY).Int(f.snap).Int(f.homeKind).Int(f.naming);
    if (v > 19)
        r.Text(f.backupFolder).Int(f.backupOn);
    if (v > 21)
        r.Int(f.red).Int(f.yellow);
    if (v > 22)
        r.Int(f.keepThin).Int(f.reserved2);
    if (v > 23) {
        r.Text(f.emailPath).Int(static_cast<std::int32_t>(f.attached.size()));
        for (const auto& a : f.attached)
            r.Text(a);
    }
    return r.Bytes();
}

// The archive of a page of the given id and name with one rectangle, as the page model writes it.
inline std::vector<BYTE> PageStreamBytes(const char* id, const char* name) {
    CTolvekDoc page;
    page.OnNewDocument();
    // The page model gives every new page an id of its own; a stored one comes back from its record.
    std::vector<BYTE> bytes;
    {
        CMemFile memory;
        CArchive ar(&memory, CArchive::store);
        page.SetTitle(name);
        AddRect(&page, 10, 10, 60, 40);
        page.Serialize(ar);
        ar.Close();
        bytes = memory.Detach();
    }
    // The id is the record's second field, after the version: replaced by the one asked for.
    std::vector<BYTE> out(bytes.begin(), bytes.begin() + 4);
    RecordBytes id_;
    id_.Text(id);
    out.insert(out.end(), id_.Bytes().begin(), id_.Bytes().end());
    size_t oldLength = bytes[4];
    out.insert(out.end(), bytes.begin() + 5 + static_cast<long>(oldLength), bytes.end());
    return out;
}

// A project file from parts: the site information and one storage per (storage name, page id, name).
struct StoredPage {
    std::string storage, id, name;
};
inline void WriteProjectFile(const std::string& path, const std::vector<BYTE>& siteInfo,
                             const std::vector<StoredPage>& pages) {
    auto file = CCompoundFile::Create(path.c_str());
    file->Root().CreateStorage(kSiteInfoName).WriteStream(kSiteInfoName, siteInfo);
    for (const StoredPage& p : pages)
        file->Root()
            .CreateStorage(p.storage.c_str())
            .WriteStream(p.storage.c_str(), PageStreamBytes(p.id.c_str(), p.name.c_str()));
    file->Commit();
}

// Runs a Python tool beside this header; its lines of output, and its exit status.
inline std::vector<std::string> RunPython(const std::string& tool, const std::string& args, int* status) {
    std::string here = __FILE__;
    std::string script = here.substr(0, here.find_last_of('/') + 1) + tool;
    std::string cmd = "/usr/bin/python3 '" + script + "' " + args + " 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe)
        return lines;
    char buffer[65536];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    int rc = ::pclose(pipe);
    *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return lines;
}

// The decoder's answer as field -> values (a field may come more than once: one per page entry).
inline std::multimap<std::string, std::string> DecodeSiteInfo(const std::string& path, int* status) {
    std::multimap<std::string, std::string> fields;
    for (const std::string& line : RunPython("siteinfo.py", "'" + path + "'", status)) {
        size_t space = line.find(' ');
        fields.emplace(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
    }
    return fields;
}

inline std::string Field(const std::multimap<std::string, std::string>& fields, const std::string& name) {
    auto it = fields.find(name);
    return it == fields.end() ? "<missing>" : it->second;
}

} // namespace sitetest
