// Building a site of 50 pages holding 200 different pictures for the web, against doing the same file
// work plainly in the same run: encoding the same pixels into the same formats with GraphicsMagick++ and
// writing every file the build wrote, with the same bytes, durably into a folder made anew. The pages are
// closed when the build starts, so it opens each from the project file and closes it again, as it does
// in the program. The goal is at most 1.3 times the plain work; the ratio is printed last.

#include "bench/BenchRun.h"

#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"
#include "editor/shell/AppProfile.h"
#include "editor/site/ProjectHost.h"
#include "editor/site/WebSiteDoc.h"
#include "tests/editor/model/PictureTestSupport.h"

#include "platform/gfx/Imaging.h"
#include "platform/store/Folders.h"
#include "platform/store/SettingsStore.h"

#include <Magick++.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 50;
constexpr int kPicturesPerPage = 4;
constexpr int kWidth = 160;
constexpr int kHeight = 120;
// The export's default compression level 1 is the JPEG quality factor 31.
constexpr unsigned kJpegQuality = 100 - (31 - 2) * 99 / 253;

struct Picture {
    std::vector<unsigned char> rgb; // rows top-down
    bool paletted = false;
};

struct Bench {
    bench::TempFolder folder;
    std::unique_ptr<CWebSiteDoc> project;
    std::string output;
    std::vector<Picture> pictures;
    // Every file of a build, by its path inside the output folder, and which of them are pictures.
    std::vector<std::pair<std::string, std::string>> files;
    size_t bytes = 0;
};

Bench* g_bench = nullptr;

// Every picture differs from all others, so none shares another's file; the even ones are photographs,
// the odd ones have a palette of three colours.
CPackedDIB MakePicture(int index, Picture& out) {
    out.paletted = index % 2 == 1;
    const std::vector<COLORREF> colors = {RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 128, index % 256)};
    auto color = [&](int x, int y) -> COLORREF {
        if (out.paletted)
            return colors[static_cast<size_t>((x / 8 + y / 8) % 3)];
        return RGB((x * 7 + index) % 256, (y * 11 + index * 3) % 256, (x + y + index) * 5 % 256);
    };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF c = color(x, y);
            out.rgb.insert(out.rgb.end(), {static_cast<unsigned char>(GetRValue(c)),
                                           static_cast<unsigned char>(GetGValue(c)),
                                           static_cast<unsigned char>(GetBValue(c))});
        }
    return out.paletted
               ? picturetest::MakeDib8(kWidth, kHeight, colors,
                                       [](int x, int y) { return static_cast<BYTE>((x / 8 + y / 8) % 3); })
               : picturetest::MakeDib24(kWidth, kHeight, color);
}

void Fail(const char* what, const CString& why = {}) {
    std::fprintf(stderr, "%s %s\n", what, why.c_str());
    std::exit(1);
}

void MakeSite() {
    g_bench = new Bench;
    const std::string root = g_bench->folder.Path();
    // A user and a program folder of their own, so that the bench touches no real settings.
    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/.local/share").c_str(), 1);
    const std::string program = root + "/Vantrel";
    fs::create_directories(program);
    SetProgramFolder(program.c_str());
    CSettingsStore& store = CSettingsStore::Get();
    store.SetHiveFile(HKEY_LOCAL_MACHINE, (program + "/machine.reg").c_str());
    store.SetHiveFile(HKEY_CURRENT_USER, (root + "/user.reg").c_str());
    GetAppProfile().SetRegistryKey("Orlinsk");
    GetAppProfile().SetApplicationName("Vantrel 4.0");

    g_bench->project = std::make_unique<CWebSiteDoc>();
    CWebSiteDoc& project = *g_bench->project;
    if (!project.OnNewDocument())
        Fail("new project failed");
    project.SetSiteTitle("Bench Site");
    for (int p = 0; p < kPages; ++p) {
        CString name;
        name.Format("Page %d", p);
        if (!project.CreateNewPage(name))
            Fail("new page failed");
    }
    for (int p = 0; p < kPages; ++p) {
        CTolvekDoc* page = project.GetPageDocument(p, FALSE);
        for (int i = 0; i < kPicturesPerPage; ++i) {
            const int index = p * kPicturesPerPage + i;
            Picture picture;
            CPackedDIB dib = MakePicture(index, picture);
            g_bench->pictures.push_back(std::move(picture));
            const int x = (i % 2) * (kWidth + 10), y = (i / 2) * (kHeight + 10);
            const CRect place(x, y, x + kWidth, y + kHeight);
            auto* object = new CGraphicObject(place);
            if (object->SetImageFromDIB(std::move(dib)) != 0)
                Fail("picture failed");
            object->SetRect(place);
            // Each picture links to the next page, as a site's navigation does.
            auto* link = new CHyperLink;
            link->SetKind(CHyperLink::SITE);
            link->SetDocument(page);
            link->SetPageId(project.GetPageIdAt((p + 1) % kPages));
            object->SetLink(link);
            page->InsertObject(object, -1);
        }
        page->SetModifiedFlag(TRUE);
    }
    // Closed pages live in the project file only; the build opens each one.
    for (int p = kPages - 1; p >= 0; --p)
        if (CTolvekDoc* page = project.GetPageDocument(p, FALSE))
            GetProjectHost().ClosePage(page);
    g_bench->output = GetSiteOutputFolder(TRUE, project.GetSiteTitle(), project.GetFileNamingRules());
    if (project.BuildSite(TRUE, g_bench->output.c_str(), nullptr, TRUE) != 0)
        Fail("build failed:", project.GetErrorText());
    for (const auto& entry : fs::recursive_directory_iterator(g_bench->output)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        g_bench->bytes += bytes.str().size();
        g_bench->files.emplace_back(fs::relative(entry.path(), g_bench->output).string(), bytes.str());
    }
    int pictures = 0;
    for (const auto& [path, bytes] : g_bench->files) {
        const std::string ext = fs::path(path).extension().string();
        pictures += ext == ".jpg" || ext == ".gif" || ext == ".JPG" || ext == ".GIF";
    }
    // Each page's pictures plus the spacer: nothing shared, nothing missing.
    if (pictures != kPages * kPicturesPerPage + 1)
        Fail("the build wrote another number of pictures:", CString(std::to_string(pictures).c_str()));
}

void BM_BuildSite(benchmark::State& state) {
    for (auto _ : state)
        if (g_bench->project->BuildSite(TRUE, g_bench->output.c_str(), nullptr, TRUE) != 0)
            state.SkipWithError("build failed");
}
BENCHMARK(BM_BuildSite)->Unit(benchmark::kMillisecond);

// The same pixels encoded by GraphicsMagick++ alone, and every file of the build written with its bytes,
// durably, into a folder emptied first.
void BM_EncodeAndWrite(benchmark::State& state) {
    const std::string folder = g_bench->folder.Path() + "/plain";
    for (auto _ : state) {
        try {
            std::error_code error;
            fs::remove_all(folder, error);
            fs::create_directories(folder);
            size_t encoded = 0;
            for (const Picture& picture : g_bench->pictures) {
                Magick::Image image(kWidth, kHeight, "RGB", Magick::CharPixel, picture.rgb.data());
                if (picture.paletted) {
                    image.magick("GIF");
                } else {
                    image.magick("JPEG");
                    image.quality(kJpegQuality);
                }
                Magick::Blob blob;
                image.write(&blob);
                encoded += blob.length();
            }
            benchmark::DoNotOptimize(encoded);
            for (const auto& [path, bytes] : g_bench->files) {
                const fs::path target = fs::path(folder) / path;
                fs::create_directories(target.parent_path());
                if (!bench::WriteDurably(target.string(), bytes.data(), bytes.size()))
                    state.SkipWithError("write failed");
            }
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
}
BENCHMARK(BM_EncodeAndWrite)->Unit(benchmark::kMillisecond);

void Summary(const bench::Medians& m) {
    std::printf("site of %d pages and %d pictures: %zu files, %zu bytes\n", kPages, kPages * kPicturesPerPage,
                g_bench->files.size(), g_bench->bytes);
    m.PrintRatio("site build / encoding and plain durable writes", "BM_BuildSite", "BM_EncodeAndWrite", 1.3);
}

} // namespace

int main(int argc, char** argv) {
    imaging::Startup();
    MakeSite();
    bench::RunInterleaved(argc, argv, 7, Summary);
    g_bench->project->SetModifiedFlag(FALSE);
    g_bench->project->OnCloseDocument();
    delete g_bench;
    SetProgramFolder(nullptr);
    return 0;
}
