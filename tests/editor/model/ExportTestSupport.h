#pragma once
// Stand-ins for the object kinds a page export meets (a text, a picture, a rollover) and a site to
// export into: a project, an output folder, a fixed clock and a program folder for the scratch files.

#include "ModelTestSupport.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/html/PreloadWriter.h"
#include "editor/model/html/SharedPicture.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"

#include "platform/core/Clock.h"
#include "platform/core/File.h"
#include "platform/core/TextOutStream.h"
#include "platform/store/Folders.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/TestFolder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace exporttest {

// What a writer wrote, CR LF and all.
inline std::string Written(const std::function<void(CTextOutStream&)>& write) {
    CMemFile memory;
    CTextOutStream out(&memory);
    write(out);
    out.Close();
    const auto& bytes = memory.Data();
    return std::string(bytes.begin(), bytes.end());
}

// The smallest pictures a browser loads: one transparent pixel.
inline const unsigned char kOnePixelPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
    0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00,
    0x01, 0x7A, 0x5E, 0xAB, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
inline const unsigned char kOnePixelGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                             0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                             0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                             0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

template <size_t N> void WriteBytes(const std::string& path, const unsigned char (&bytes)[N]) {
    WriteText(path, std::string(reinterpret_cast<const char*>(bytes), N));
}

// A text object: edited in place, its HTML written as it is.
class TestText : public CTolvekObj, public IInPlaceText {
public:
    explicit TestText(const CRect& rect, const char* html = "") : CTolvekObj(rect), m_html(html) {}
    BOOL IsActiveText() override { return FALSE; }
    void StopEditing() override {}
    BOOL HasSelectedText() override { return FALSE; }
    CHyperLink* GetSelectedLink() override { return nullptr; }
    CHyperLink* GetSelectedAnchor() override { return m_anchor.get(); }
    void InsertHyperLink(CHyperLink*) override {}
    void InsertAnchor(CHyperLink* anchor) override { m_anchor.reset(anchor); }
    void WriteDHTMLObjectContents(CTextOutStream& out, const CString&, const CString&, int,
                                  const CString&) override {
        WriteHtmlText(out, m_html);
    }
    void WriteTableCellContents(CTextOutStream& out, const CString&, const CString&, int,
                                const CString&) override {
        WriteHtmlText(out, m_html);
    }

private:
    CString m_html;
    std::unique_ptr<CHyperLink> m_anchor;
};

// The run-time class record of the picture base, by name only, so the base treats the stand-in as a
// picture without the picture class being linked.
inline const CRuntimeClass kPictureBaseClass = {"CGraphicObject", 0, 0xFFFF, nullptr,
                                                RUNTIME_CLASS(CTolvekObj)};
inline const CRuntimeClass kTestPictureClass = {"TestPicture", 0, 0xFFFF, nullptr, &kPictureBaseClass};

// A picture object: shows picture number `picture` (0 none) at its position; the same number is the
// same picture. Exporting writes a small file named as asked with ".PNG" appended.
class TestPicture : public CTolvekObj {
public:
    TestPicture(const CRect& rect, int picture, CSize native)
        : CTolvekObj(rect), m_picture(picture), m_native(native) {}
    const CRuntimeClass* GetRuntimeClass() const override { return &kTestPictureClass; }
    CSize GetNativeSize() const override { return m_native; }
    BOOL CanShareImage() const override { return m_picture != 0; }
    BOOL IsSameImage(CTolvekObj* other) override {
        auto* picture = dynamic_cast<TestPicture*>(other);
        return picture && picture->m_picture == m_picture;
    }
    int GetSharedIndex() const override { return m_shared; }
    void SetSharedIndex(int index) override { m_shared = index; }
    void ExportImage(CString& folder, CString& name, BOOL resample) override {
        name += ".PNG";
        folder = folder + "/" + name;
        exports.push_back(std::string(name) + (resample ? " resampled" : ""));
        WriteBytes(folder.str(), kOnePixelPng);
    }
    // The picture's IMG inside its wrapper: its shared file, or its own numbered one.
    void WriteDHTMLObjectContents(CTextOutStream& out, const CString& folder, const CString& prefix, int n,
                                  const CString&) override {
        WriteImg(out, folder, prefix, n);
    }
    void WriteTableCellContents(CTextOutStream& out, const CString& folder, const CString& prefix, int n,
                                const CString&) override {
        WriteImg(out, folder, prefix, n);
    }
    BOOL UsesSpacerLink() const override { return GetSpacerLink(); }

    std::vector<std::string> exports;

private:
    void WriteImg(CTextOutStream& out, const CString& folder, const CString& prefix, int n) {
        CString src;
        if (m_shared >= 0) {
            src = static_cast<CNamedRect*>(GetDocument()->GetLayoutRows()[m_shared])->GetName();
        } else {
            CString name;
            name.Format("GOIM%03d", n);
            CString path = folder;
            ExportImage(path, name, TRUE);
            src = prefix + name;
        }
        CRect bounds;
        GetBounds(bounds, FALSE);
        WriteHtmlIndent(out);
        WriteImgTag(out, src, nullptr, nullptr, bounds.Width(), bounds.Height(),
                    GetDocument()->GetBorderLinkedImages() && HasLink() ? 1 : 0,
                    GetAltText().IsEmpty() ? nullptr : GetAltText().c_str(), nullptr, nullptr);
        WriteNewLines(out, 1);
    }

    int m_picture;
    CSize m_native;
    int m_shared = -1;
};

// A rollover: hands its two state pictures to the page's preload writer while it is written.
class TestRollover : public CTolvekObj {
public:
    using CTolvekObj::CTolvekObj;
    void WriteDHTMLObjectContents(CTextOutStream& out, const CString& folder, const CString& prefix, int n,
                                  const CString&) override {
        CString name;
        name.Format("ROLL%03d", n);
        for (const char* state : {"", "A", "B"})
            WriteBytes(std::string(folder) + "/" + name.c_str() + state + ".GIF", kOnePixelGif);
        CString base = prefix + name;
        if (CPreloadScript* preload = GetDocument()->GetPreloadWriter()) {
            preload->AddImage(base + "A.GIF");
            preload->AddImage(base + "B.GIF");
        }
        WriteHtmlLine(out, "<IMG SRC=\"" + base + ".GIF\">");
    }
};

// The services of the page editor, object kinds, site, text editing and shell in one: they make the dummy
// text object, answer the missing-file question from a script and count ended mouse actions.
class TestServices : public IMouseActionService,
                     public IPropertySheetService,
                     public IMissingFileService,
                     public IDummyTextService,
                     public IShellPreferences {
public:
    int missingAnswer = 2;
    std::vector<std::string> missing;
    int endedActions = 0;
    BOOL merging = FALSE;
    int whatToHighlight = 0;
    COLORREF highlight = RGB(255, 0, 0);

    BOOL IsMergingPage() const override { return merging; }
    void EndMouseAction() override { ++endedActions; }
    int GetWhatToHighlight() const override { return whatToHighlight; }
    COLORREF GetHighlightColor() const override { return highlight; }
    BOOL GetPlaySounds() const override { return FALSE; }
    void SetPropertyPageHelp(CPropertyPage*, BOOL) override {}
    void RunPropertySheet(CTolvekObj*, void*, const CString&, CPtrList&) override {}
    int DoDragDrop(COleDataSource*) override { return 0; }
    int LocateMissingFile(CTolvekDoc*, CString& path) override {
        missing.push_back(path.c_str());
        return missingAnswer;
    }
    CTolvekObj* CreateDummyTextObject() override {
        auto* text = new TestText(CRect(1, 1, 2, 2));
        text->SetName("TXTOBJDUMMY");
        return text;
    }
};

class ScopedServices {
public:
    explicit ScopedServices(TestServices* services) { Install(services); }
    ~ScopedServices() { Install(nullptr); }

private:
    static void Install(TestServices* services) {
        SetMouseActionService(services);
        SetPropertySheetService(services);
        SetMissingFileService(services);
        SetDummyTextService(services);
        SetShellPreferences(services);
    }
};

// A site in a scratch folder: its program folder (the preload scratch files go to its Upload folder),
// the output folder, a fixed clock on 2001-03-03 02:30:05 UTC and one page in the project.
class ExportSite {
public:
    ExportSite() {
        std::filesystem::create_directories(program + "/Upload");
        std::filesystem::create_directories(output);
        SetProgramFolder(program.c_str());
        CSettingsStore& store = CSettingsStore::Get();
        store.SetHiveFile(HKEY_LOCAL_MACHINE, (program + "/machine.reg").c_str());
        store.SetHiveFile(HKEY_CURRENT_USER, (folder / "config/user.reg").c_str());
        store.SetReadOnly(HKEY_LOCAL_MACHINE, false);
        clock.Set(2001, 3, 3, 2, 30, 5, 0);
        SetClock(&clock);
        ResetHtmlIndent();
    }
    ~ExportSite() {
        SetClock(nullptr);
        CSettingsStore& store = CSettingsStore::Get();
        store.SetHiveFile(HKEY_LOCAL_MACHINE, "");
        store.SetHiveFile(HKEY_CURRENT_USER, "");
        SetProgramFolder(nullptr);
        ResetHtmlIndent();
    }
    ExportSite(const ExportSite&) = delete;
    ExportSite& operator=(const ExportSite&) = delete;

    // Puts the page into the project under a page id and an output file name.
    void AddPage(CTolvekDoc& page, const char* name, const char* fileName) {
        page.SetSiteDoc(&project);
        page.SetPageName(name);
        project.pages.emplace_back(page.GetPageId().c_str(), fileName);
    }
    std::string Read(const std::string& name) const { return ReadText(output + "/" + name); }
    std::vector<std::string> UploadFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(program + "/Upload"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TestFolder folder;
    std::string program = folder / "Vantrel";
    std::string output = folder / "site";
    modeltest::FakeProject project;
    CFixedClock clock;
};

} // namespace exporttest
