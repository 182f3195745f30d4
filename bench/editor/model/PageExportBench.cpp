// Writing a page of 500 positioned objects (no pictures) as HTML, against the same file work done
// plainly: the export makes the page's folder anew and writes the page beside its file, flushed to the
// disk and renamed; the baseline does exactly that with the bytes the export wrote. What remains is the
// export's own work (wrappers, indentation, escaping, the placeholders resolved after writing). And writing
// a page of 50 pictures (half photographs written as JPEG, half 8-bit pictures written as GIF), against
// encoding the same pixels into the same formats at the same quality with GraphicsMagick++ directly and
// writing each file the same way. Work and baselines run interleaved; the ratios are printed last.

#include "bench/BenchRun.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "tests/editor/model/ModelTestSupport.h"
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

constexpr int kObjects = 500;
constexpr int kPictures = 50;
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;
// The export's default compression level 1 is the JPEG quality factor 31.
constexpr unsigned kJpegQuality = 100 - (31 - 2) * 99 / 253;

struct Site {
    bench::TempFolder folder;
    std::string output;
    modeltest::FakeProject project;
    CTolvekDoc page;
    std::string pageBytes;
    CTolvekDoc picturePage;
    // The pictures' pixels as GraphicsMagick takes them (RGB rows top-down) and whether each is 8-bit.
    std::vector<std::vector<unsigned char>> pixels;
    std::vector<bool> paletted;
};

Site* g_site = nullptr;

// Fifty different pictures in a grid, each shown at its own size; the even ones are photographs, the
// odd ones have a palette of three colours.
void MakePicturePage() {
    CTolvekDoc& page = g_site->picturePage;
    page.SetSiteDoc(&g_site->project);
    page.SetPageName("Pictures");
    g_site->project.pages.emplace_back(page.GetPageId().c_str(), "pictures.html");
    for (int i = 0; i < kPictures; ++i) {
        const bool palette = i % 2 == 1;
        // Each picture differs from the others, so none shares another's file.
        const std::vector<COLORREF> colors = {RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 128, i)};
        auto color = [i, palette, &colors](int x, int y) -> COLORREF {
            if (palette)
                return colors[static_cast<size_t>((x / 8 + y / 8) % 3)];
            return RGB((x * 7 + i) % 256, (y * 11 + i * 3) % 256, (x + y + i) * 5 % 256);
        };
        CPackedDIB dib =
            palette
                ? picturetest::MakeDib8(kPictureWidth, kPictureHeight, colors,
                                        [](int x, int y) { return static_cast<BYTE>((x / 8 + y / 8) % 3); })
                : picturetest::MakeDib24(kPictureWidth, kPictureHeight, color);
        std::vector<unsigned char> rgb;
        rgb.reserve(static_cast<size_t>(kPictureWidth) * kPictureHeight * 3);
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x) {
                const COLORREF c = color(x, y);
                rgb.insert(rgb.end(), {static_cast<unsigned char>(GetRValue(c)),
                                       static_cast<unsigned char>(GetGValue(c)),
                                       static_cast<unsigned char>(GetBValue(c))});
            }
        g_site->pixels.push_back(std::move(rgb));
        g_site->paletted.push_back(palette);
        const int x = (i % 10) * (kPictureWidth + 10), y = (i / 10) * (kPictureHeight + 10);
        auto* picture = new CGraphicObject(CRect(x, y, x + kPictureWidth, y + kPictureHeight));
        if (picture->SetImageFromDIB(std::move(dib)) != 0) {
            std::fprintf(stderr, "picture %d could not be made\n", i);
            std::exit(1);
        }
        picture->SetRect(CRect(x, y, x + kPictureWidth, y + kPictureHeight));
        CString name;
        name.Format("GRAOBJ%02d", i);
        picture->SetName(name);
        page.InsertObject(picture, -1);
    }
    if (page.WriteHtml(g_site->output.c_str(), FALSE, TRUE) != 0) {
        std::fprintf(stderr, "picture export failed: %s\n", page.GetBuildErrorText().c_str());
        std::exit(1);
    }
    if (page.GetLayoutRows().GetSize() != kPictures) {
        std::fprintf(stderr, "pictures were shared: %d files\n",
                     static_cast<int>(page.GetLayoutRows().GetSize()));
        std::exit(1);
    }
}

// A page of text blocks in a grid, every fourth with a link and every seventh with an anchor.
void MakeSite() {
    g_site = new Site;
    g_site->output = g_site->folder.Path() + "/site";
    const std::string program = g_site->folder.Path() + "/Vantrel";
    fs::create_directories(program + "/Upload");
    fs::create_directories(g_site->output);
    SetProgramFolder(program.c_str());
    CSettingsStore& store = CSettingsStore::Get();
    store.SetHiveFile(HKEY_LOCAL_MACHINE, (program + "/machine.reg").c_str());
    store.SetHiveFile(HKEY_CURRENT_USER, (g_site->folder.Path() + "/user.reg").c_str());

    CTolvekDoc& page = g_site->page;
    page.SetSiteDoc(&g_site->project);
    page.SetPageName("Benchmark");
    g_site->project.pages.emplace_back(page.GetPageId().c_str(), "index.html");
    for (int i = 0; i < kObjects; ++i) {
        const int x = (i % 20) * 60, y = (i / 20) * 40;
        auto* object = new CTolvekObj(CRect(x, y, x + 55, y + 35));
        CString name, html;
        name.Format("LVXOBJ%04d", i);
        html.Format("<P>Block %d with some text &amp; a little more.</P>\r\n<P>Second line of block %d.</P>",
                    i, i);
        object->SetName(name);
        object->SetHtmlInsideTag(html);
        if (i % 4 == 0) {
            auto* link = new CHyperLink;
            link->SetKind(CHyperLink::NORMAL);
            link->SetName(name);
            link->SetTitle("Go to block");
            link->SetURL("http://www.example.com/blocks.html");
            object->SetLink(link);
        }
        if (i % 7 == 0) {
            auto* anchor = new CHyperLink;
            anchor->SetKind(CHyperLink::ANCHOR);
            anchor->SetName(name + "a");
            object->SetAnchor(anchor);
        }
        page.InsertObject(object, -1);
    }
    if (page.WriteHtml(g_site->output.c_str(), FALSE, TRUE) != 0) {
        std::fprintf(stderr, "export failed: %s\n", page.GetBuildErrorText().c_str());
        std::exit(1);
    }
    MakePicturePage();
    std::ifstream in(g_site->output + "/index.html", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    g_site->pageBytes = bytes.str();
}

// The page's folder made anew, as the export makes it.
bool RecreateFolder(const std::string& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    return !error && fs::create_directory(folder, error);
}

void BM_ExportPage(benchmark::State& state) {
    for (auto _ : state)
        if (g_site->page.WriteHtml(g_site->output.c_str(), FALSE, TRUE) != 0)
            state.SkipWithError("export failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_site->pageBytes.size()));
}
BENCHMARK(BM_ExportPage)->Unit(benchmark::kMillisecond);

void BM_PlainDurableWrite(benchmark::State& state) {
    const std::string folder = g_site->output + "/plain";
    const std::string path = g_site->output + "/plain.html";
    for (auto _ : state)
        if (!RecreateFolder(folder) ||
            !bench::WriteDurably(path, g_site->pageBytes.data(), g_site->pageBytes.size()))
            state.SkipWithError("write failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_site->pageBytes.size()));
}
BENCHMARK(BM_PlainDurableWrite)->Unit(benchmark::kMillisecond);

void BM_ExportPicturePage(benchmark::State& state) {
    for (auto _ : state)
        if (g_site->picturePage.WriteHtml(g_site->output.c_str(), FALSE, TRUE) != 0)
            state.SkipWithError("export failed");
}
BENCHMARK(BM_ExportPicturePage)->Unit(benchmark::kMillisecond);

// The same pictures encoded by GraphicsMagick++ alone: photographs as JPEG at the export's default
// quality, paletted pictures as GIF, each file written durably into a folder made anew.
void BM_MagickEncodePictures(benchmark::State& state) {
    const std::string folder = g_site->output + "/magick";
    for (auto _ : state) {
        try {
            if (!RecreateFolder(folder))
                state.SkipWithError("folder failed");
            for (size_t i = 0; i < g_site->pixels.size(); ++i) {
                Magick::Image image(kPictureWidth, kPictureHeight, "RGB", Magick::CharPixel,
                                    g_site->pixels[i].data());
                char name[32];
                if (g_site->paletted[i]) {
                    std::snprintf(name, sizeof name, "/P%03zu.GIF", i);
                    image.magick("GIF");
                } else {
                    std::snprintf(name, sizeof name, "/P%03zu.JPG", i);
                    image.magick("JPEG");
                    image.quality(kJpegQuality);
                }
                Magick::Blob blob;
                image.write(&blob);
                if (!bench::WriteDurably(folder + name, blob.data(), blob.length()))
                    state.SkipWithError("write failed");
            }
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
}
BENCHMARK(BM_MagickEncodePictures)->Unit(benchmark::kMillisecond);

void Summary(const bench::Medians& m) {
    std::printf("page of %d objects, %zu bytes\n", kObjects, g_site->pageBytes.size());
    m.PrintRatio("page export / plain durable write", "BM_ExportPage", "BM_PlainDurableWrite", 2);
    m.PrintRatio("picture page export / GraphicsMagick++ encoding", "BM_ExportPicturePage",
                 "BM_MagickEncodePictures");
}

} // namespace

int main(int argc, char** argv) {
    imaging::Startup();
    MakeSite();
    bench::RunInterleaved(argc, argv, 9, Summary);
    delete g_site;
    SetProgramFolder(nullptr);
    return 0;
}
