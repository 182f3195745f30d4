// The page as a drop target without its window: what a dropped file is by its whole extension, the
// answer a drag gets over the page and over each kind of object, where the dragged frame is shown, which
// part of the editor each record goes to, files dropped from other programs (cascaded, as links with
// Ctrl, refused when they are folders, missing, not what they say or too large), address lists, the
// drop target's own record reader, and texture drops as one undo step.
#include "DropDataSupport.h"
#include "ViewTestSupport.h"

#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/HyperLink.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/LinkServices.h"
#include "editor/model/page/TransferData.h"
#include "editor/view/DropData.h"
#include "editor/view/DropRecord.h"
#include "editor/view/DropServices.h"
#include "editor/view/DroppedFiles.h"
#include "editor/view/EffectDropPage.h"
#include "editor/view/PageDropTarget.h"
#include "editor/view/PageTransferDrops.h"
#include "editor/view/TransferReader.h"
#include "tests/editor/model/PictureTestSupport.h"

#include "platform/core/StringTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

using namespace viewtest;
namespace fs = std::filesystem;

namespace {

void PutDword(std::vector<BYTE>& bytes, DWORD value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// Five values of four bytes, 20 in all: left, top, right, bottom, then the kind. A negative
// coordinate keeps its bit pattern through the cast. Taking off the last byte leaves the kind
// incomplete, which the reader test uses to get a header of kind 0.
std::vector<BYTE> HeaderBytes(int kind, const CRect& rect = CRect()) {
    std::vector<BYTE> bytes;
    for (LONG v : {rect.left, rect.top, rect.right, rect.bottom, static_cast<LONG>(kind)})
        PutDword(bytes, static_cast<DWORD>(v));
    return bytes;
}

// Without a content kind the fixed part is 24 bytes: the data kind at 0, zeros at 4 and 8, the
// number of content kinds at 12, a zero at 16 and the number of strings at 20. The strings follow,
// each closed by a zero byte, so DATA_EFFECT with "BLUR" takes 24 + 5 = 29 bytes. The reader test
// damages records by these offsets, so a change of layout here must be carried over there.
std::vector<BYTE> RecordBytes(int dataKind, std::vector<std::string> strings, int contentKind = -1) {
    std::vector<BYTE> bytes;
    PutDword(bytes, static_cast<DWORD>(dataKind));
    PutDword(bytes, 0);
    PutDword(bytes, 0);
    // A negative content kind means none, which leaves 0 usable as a real kind. When one is given,
    // two more values are written and the string count moves from offset 20 to 28.
    PutDword(bytes, contentKind >= 0 ? 1 : 0);
    if (contentKind >= 0) {
        PutDword(bytes, static_cast<DWORD>(contentKind));
        PutDword(bytes, 0);
    }
    PutDword(bytes, 0);
    PutDword(bytes, static_cast<DWORD>(strings.size()));
    for (const std::string& s : strings) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
    }
    return bytes;
}

// A drag of the editor's own carrying a record.
FakeDropData Record(int headerKind, int dataKind, std::vector<std::string> strings = {},
                    const CRect& rect = {}, int contentKind = -1) {
    FakeDropData data;
    // Header and record are two separate formats with kinds of their own. They can disagree, and
    // the routing test uses that to put a template or an effect record under an object header.
    data.formats[dropformat::kHeader] = HeaderBytes(headerKind, rect);
    data.formats[dropformat::kRecord] = RecordBytes(dataKind, std::move(strings), contentKind);
    return data;
}

// The parts of the editor that make what is dropped, as stand-ins recording each call.
class RecordingDrops : public ITextDrops, public IObjectKindDrops, public IGalleryDrops {
public:
    std::vector<std::string> calls;
    std::vector<CPoint> points;
    bool readsRtf = true;

    // The one place where the log grows, which keeps both vectors the same length: points[i]
    // belongs to calls[i].
    void Note(const std::string& call, CPoint point) {
        calls.push_back(call);
        points.push_back(point);
    }
    BOOL IsTextFileType(const CString& extension) override { return readsRtf && extension == ".rtf"; }
    BOOL InsertDroppedTextFile(CTolvekViewBase&, CPoint point, const char* path) override {
        // Just the file name is logged, because the folder in front of it contains the process id
        // and differs from run to run.
        Note(std::string("text file ") + fs::path(path).filename().string(), point);
        return TRUE;
    }
    BOOL InsertTextObjectFromData(CTolvekViewBase&, CPoint point, IDropData&) override {
        Note("text", point);
        return TRUE;
    }
    BOOL DropFlashFile(CTolvekViewBase&, CPoint point, const char*) override {
        Note("flash", point);
        return TRUE;
    }
    BOOL DropStackFile(CTolvekViewBase&, CPoint point, const char*) override {
        Note("stack", point);
        return TRUE;
    }
    BOOL DropHtmlFile(CTolvekViewBase&, CPoint point, const char* path) override {
        Note(std::string("html ") + fs::path(path).filename().string(), point);
        return TRUE;
    }
    BOOL InsertGadgetObject(CTolvekViewBase&, const CDropRecord&, CPoint point) override {
        Note("gadget", point);
        return TRUE;
    }
    CTolvekObj* OpenButtonStudio(CTolvekObj*, BOOL rollover) override {
        Note(rollover ? "rollover studio" : "button studio", CPoint());
        return nullptr;
    }
    // Answers like a dialog the user confirmed, with a new object whose corner is at the point:
    // 200 by 55 for a video, 200 by 35 for a sound. The size matters later, when another file is
    // dropped on the video.
    CMediaDropChoice AskMediaDrop(const char*, BOOL video, CPoint point) override {
        Note(video ? "video dialog" : "sound dialog", point);
        CMediaDropChoice choice;
        choice.newObject = new CTolvekObj(CRect(point, CSize(200, video ? 55 : 35)));
        return choice;
    }
    BOOL SetPageSound(CTolvekViewBase&, CSoundObject*) override { return FALSE; }
    BOOL DropGalleryItem(CTolvekViewBase&, const CDropRecord&, CPoint point) override {
        Note("gallery item", point);
        return TRUE;
    }
    // Returns FALSE, so a template drop reports that this page was not changed even though the
    // wizard ran. There is no point to log, so the entry gets a default one.
    BOOL RunPageWizard(const CDropRecord& record) override {
        Note("page wizard " + std::string(record.GetString(0).c_str()), CPoint());
        return FALSE;
    }
};

// Links are made by the transfer reader: the stand-in records them and leaves pictures to the view.
class LinkDrops : public ITransferDrops {
public:
    RecordingDrops& log;
    explicit LinkDrops(RecordingDrops& l) : log(l) {}
    // Evaluated while the fixture is being built, before SetUp registers this object, so it holds
    // the real transfer part. Were it looked up after the registration, it would refer to this
    // very object and each forwarded call would recurse without end.
    ITransferDrops& own = GetTransferDrops();
    CTolvekObj* MakePageObject(const CDropRecord& r) override { return own.MakePageObject(r); }
    BOOL PasteObjects(CTolvekViewBase& v, const CDropRecord& r, UINT d, CRect& o) override {
        log.Note("objects " + std::string(LoadStringById(d).c_str()), CPoint());
        return own.PasteObjects(v, r, d, o);
    }
    BOOL PasteGraphicFromData(CTolvekViewBase& v, int k, CPoint p, IDropData& d) override {
        log.Note("bitmap", p);
        return own.PasteGraphicFromData(v, k, p, d);
    }
    // Forwarded without a log entry, so pictures dropped as files are checked by the objects on
    // the page and not by the log.
    BOOL DropFileAsPicture(CTolvekViewBase& v, CPoint p, const char* path, int flag, BOOL shrink) override {
        return own.DropFileAsPicture(v, p, path, flag, shrink);
    }
    BOOL DropLinkOnPage(CTolvekViewBase&, const CDropRecord& r, CPoint p) override {
        // Writes string 5, the link kind, and then string 0, the title. An anchor record has just
        // two strings, so its kind reads as empty and the entry becomes "link  Top" with two
        // spaces.
        log.Note("link " + std::string(r.GetString(5).c_str()) + " " + r.GetString(0).c_str(), p);
        return TRUE;
    }
    BOOL DropFileOnPage(CTolvekViewBase& v, const char* path, int kind, CPoint p) override {
        log.Note("file on page " + fs::path(path).filename().string(), p);
        return own.DropFileOnPage(v, path, kind, p);
    }
};

// A text being edited in place: the editor closes and opens again.
class EditedText : public CTolvekObj, public IInPlaceText {
public:
    explicit EditedText(const CRect& rect) : CTolvekObj(rect) {}
    // The text starts out being edited. StopEditing and OnDoubleClick flip this flag and count, so
    // a test can see both the present state and how often the editor was closed and opened.
    BOOL editing = TRUE;
    int closed = 0, opened = 0;
    BOOL IsActiveText() override { return editing; }
    void StopEditing() override {
        editing = FALSE;
        ++closed;
    }
    // A double click is how the drop target opens the editor again, which is why the reopening is
    // counted here.
    void OnDoubleClick() override {
        editing = TRUE;
        ++opened;
    }
    BOOL HasSelectedText() override { return FALSE; }
    CHyperLink* GetSelectedLink() override { return nullptr; }
    CHyperLink* GetSelectedAnchor() override { return nullptr; }
    void InsertHyperLink(CHyperLink*) override {}
    void InsertAnchor(CHyperLink*) override {}
};

class PageDropTargetTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        m_folder = fs::temp_directory_path() / ("vantrel-drop-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        page = std::make_unique<CTolvekDoc>();
        page->SetSiteDoc(&site);
        // Snapping is off so that drop points reach the objects unchanged. The one check that
        // needs the grid switches it on itself.
        site.snap = FALSE;
        view = std::make_unique<TestPageView>(page.get());
        SetTextDrops(&drops);
        SetObjectKindDrops(&drops);
        SetGalleryDrops(&drops);
        SetTransferDrops(&links);
        target = std::make_unique<CPageDropTarget>(*view);
    }
    void TearDown() override {
        SetTextDrops(nullptr);
        SetObjectKindDrops(nullptr);
        SetGalleryDrops(nullptr);
        SetTransferDrops(nullptr);
        // The target refers to the view and the view to the page, so they go in the reverse order
        // of their making.
        target.reset();
        view.reset();
        page.reset();
        // With an error code passed in, remove_all reports a failure through it instead of
        // throwing, so a leftover file cannot turn a passed test into a failed one.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
        ViewFixture::TearDown();
    }
    // A PNG of one colour in the test's folder.
    std::string Png(const std::string& name, int w = 30, int h = 20) {
        const std::string path = (m_folder / name).string();
        CGraphicObject picture(CRect(0, 0, w, h));
        EXPECT_EQ(picture.SetImageFromDIB(picturetest::SolidDib(w, h, RGB(200, 30, 30))), 0);
        std::unique_ptr<CImageBitmap> image(picture.CopyImage());
        // The null check comes first, so a picture that gave no image fails the expectation
        // instead of crashing in SaveFile.
        EXPECT_TRUE(image && image->SaveFile(path.c_str(), imaging::kFormatPng, 24, 0) == imaging::kSuccess)
            << path;
        return path;
    }
    std::string File(const std::string& name, const std::string& content = "x") {
        const std::string path = (m_folder / name).string();
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // disk before the path is returned. Most callers keep the default content, because the
        // kind of a dropped file is judged by its name.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    CGraphicObject* AddPicture(const CRect& rect, COLORREF color = RGB(0, 0, 200)) {
        auto* picture = new CGraphicObject(rect);
        EXPECT_EQ(picture->SetImageFromDIB(picturetest::SolidDib(rect.Width(), rect.Height(), color)), 0);
        // Sets the asked rectangle once more after the image went in, so the tests can rely on it
        // whatever the image did to the object's size.
        picture->SetRect(rect);
        page->InsertObject(picture, -1);
        return picture;
    }
    int Steps() { return HistoryOf(*page).GetDoneCount(); }

    // The page is given the address of this member. Being declared before the page, it is also
    // destroyed after it.
    SnappingSite site;
    std::unique_ptr<CTolvekDoc> page;
    std::unique_ptr<TestPageView> view;
    RecordingDrops drops;
    LinkDrops links{drops};
    std::unique_ptr<CPageDropTarget> target;
    fs::path m_folder;
};

} // namespace

TEST(DroppedFileKinds, WholeExtensionsInTheirOrderWithoutLetterCase) {
    struct Service : ITextDrops {
        // Compares exact lower-case types with the dot in front. "/p/a.DOC" is expected to be
        // text, so the classifier has to lower the extension before it asks.
        BOOL IsTextFileType(const CString& e) override { return e == ".rtf" || e == ".doc"; }
        BOOL InsertDroppedTextFile(CTolvekViewBase&, CPoint, const char*) override { return FALSE; }
        BOOL InsertTextObjectFromData(CTolvekViewBase&, CPoint, IDropData&) override { return FALSE; }
    } converters;
    SetTextDrops(&converters);
    const std::pair<const char*, int> cases[] = {
        {"/p/photo.jpg", DROPPED_PICTURE},
        {"/p/PHOTO.JPG", DROPPED_PICTURE},
        {"/p/a.png", DROPPED_PICTURE},
        {"/p/a.pct", DROPPED_PICTURE},
        {"/p/movie.swf", DROPPED_FLASH},
        {"/p/x.STK", DROPPED_STACK},
        // Video is asked before sound: these three are both.
        {"/p/a.avi", DROPPED_VIDEO},
        {"/p/a.ram", DROPPED_VIDEO},
        {"/p/a.rm", DROPPED_VIDEO},
        {"/p/a.mov", DROPPED_VIDEO},
        {"/p/a.wav", DROPPED_SOUND},
        {"/p/a.MID", DROPPED_SOUND},
        {"/p/a.mp3", DROPPED_SOUND},
        // HTML is asked before text: ".txt" is HTML.
        {"/p/a.htm", DROPPED_HTML},
        {"/p/A.HTM", DROPPED_HTML},
        {"/p/a.html", DROPPED_HTML},
        {"/p/a.txt", DROPPED_HTML},
        {"/p/a.php3", DROPPED_HTML},
        {"/p/a.cfm", DROPPED_HTML},
        {"/p/a.rtf", DROPPED_TEXT},
        {"/p/a.DOC", DROPPED_TEXT},
        {"/p/a.zip", DROPPED_OTHER},
        // Only whole types are HTML: no extension, or one found only inside a longer type.
        {"/p/README", DROPPED_OTHER},
        {"/p/a.h", DROPPED_OTHER},
        {"/p/a.ht", DROPPED_OTHER},
        {"/p/a.", DROPPED_OTHER},
        {"/p/a.*", DROPPED_OTHER},
        {"/p/dir.d/file", DROPPED_OTHER},
        {"/p/a.tar.gz", DROPPED_OTHER},
        {"/p/a.php", DROPPED_HTML},
        {"/p/a.ph", DROPPED_OTHER},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(ClassifyDroppedFile(path), kind) << path;
    // Unregistered while the local converter still exists. It also sets up the last check: the
    // same ".rtf" that was text a moment ago now counts as other.
    SetTextDrops(nullptr);
    // Without the text layer no converter reads anything.
    EXPECT_EQ(ClassifyDroppedFile("/p/a.rtf"), DROPPED_OTHER);
}

TEST_F(PageDropTargetTest, TheAnswerToADragByWhatItCarriesWhereAndWithWhichKeys) {
    // The picture and the plain object lie apart, and (20, 220) hits neither. The cases can thus
    // aim at a picture, at an object that refuses, or at the bare page by the point alone.
    CGraphicObject* picture = AddPicture(CRect(100, 100, 200, 160));
    AddObject(*page, CRect(250, 100, 300, 150)); // a plain object accepts nothing
    const CRect objectRect(0, 0, 60, 40);
    struct Case {
        const char* what;
        int headerKind, dataKind;
        CPoint at;
        DWORD keys;
        // The answer depends on the keys as well as on the place. An object over the page gives a
        // copy, or a move with Alt. An effect over the plain object is refused, but becomes a copy
        // when Ctrl is held.
        DWORD effect;
        bool framesPicture;
        CRect feedback; // shown in page coordinates, empty when none
    } cases[] = {
        {"link over a picture",
         HEADER_LINK,
         DATA_LINK,
         {120, 120},
         0,
         DROPEFFECT_COPY,
         true,
         {100, 100, 200, 160}},
        {"link over the page", HEADER_LINK, DATA_LINK, {20, 220}, 0, DROPEFFECT_COPY, false, {}},
        {"anchor over the page", HEADER_ANCHOR_LINK, DATA_LINK, {20, 220}, 0, DROPEFFECT_NONE, false, {}},
        {"anchor over a picture",
         HEADER_ANCHOR_LINK,
         DATA_LINK,
         {120, 120},
         0,
         DROPEFFECT_COPY,
         true,
         {100, 100, 200, 160}},
        {"effect over a picture",
         HEADER_EFFECT,
         DATA_EFFECT,
         {120, 120},
         0,
         DROPEFFECT_COPY,
         true,
         {100, 100, 200, 160}},
        {"effect over a plain object", HEADER_EFFECT, DATA_EFFECT, {260, 120}, 0, DROPEFFECT_NONE, false, {}},
        {"effect over the page", HEADER_EFFECT, DATA_EFFECT, {20, 220}, 0, DROPEFFECT_COPY, false, {}},
        {"template over a plain object",
         HEADER_PAGE_TEMPLATE,
         DATA_PAGE_TEMPLATE,
         {260, 120},
         0,
         DROPEFFECT_COPY,
         false,
         {}},
        {"object over the page",
         HEADER_OBJECT,
         DATA_OBJECT,
         {20, 220},
         0,
         DROPEFFECT_COPY,
         false,
         {20, 220, 80, 260}},
        {"object with Alt",
         HEADER_OBJECT,
         DATA_OBJECT,
         {20, 220},
         DRAGKEY_ALT,
         DROPEFFECT_MOVE,
         false,
         {20, 220, 80, 260}},
        {"effect over a plain object with Ctrl",
         HEADER_EFFECT,
         DATA_EFFECT,
         {260, 120},
         DRAGKEY_CONTROL,
         DROPEFFECT_COPY,
         false,
         {}},
        {"object list over a plain object",
         HEADER_OBJECT_LIST,
         DATA_OBJECT_LIST,
         {260, 120},
         0,
         DROPEFFECT_COPY,
         false,
         {260, 120, 320, 160}},
    };
    for (const Case& c : cases) {
        // Object and object list headers carry a size, 60 by 40 here; other kinds send an empty
        // rectangle. With the size, the frame at (20, 220) is (20, 220, 80, 260). Without it, a
        // frame appears just where a picture accepts the drag, around that picture.
        const CRect rect =
            c.headerKind == HEADER_OBJECT || c.headerKind == HEADER_OBJECT_LIST ? objectRect : CRect();
        FakeDropData data = Record(c.headerKind, c.dataKind, {"x"}, rect);
        EXPECT_EQ(target->OnDragEnter(data, c.keys, c.at), c.effect) << c.what;
        // The target object is set when an object under the pointer accepts the drag. A template
        // or an object list over the plain object is accepted for the page, so the target stays
        // null.
        EXPECT_EQ(target->GetDropTargetObject(), c.framesPicture ? picture : nullptr) << c.what;
        EXPECT_EQ(view->HasFeedback() != FALSE, !c.feedback.IsRectEmpty()) << c.what;
        if (view->HasFeedback()) {
            EXPECT_EQ(view->GetFeedback(), c.feedback) << c.what;
        }
        // Moving on keeps the frame of an object's size at the pointer.
        if (c.headerKind == HEADER_OBJECT && c.effect) {
            // Moving by (7, 3) must shift the frame by the same amount and keep its size: (20,
            // 220, 80, 260) becomes (27, 223, 87, 263).
            target->OnDragOver(data, c.keys, CPoint(c.at.x + 7, c.at.y + 3));
            CRect moved = c.feedback;
            moved.OffsetRect(7, 3);
            EXPECT_EQ(view->GetFeedback(), moved) << c.what;
        }
        // Leaving has to clear the frame, the last effect and the target object, or the next case
        // would begin with the state of this one.
        target->OnDragLeave();
        EXPECT_FALSE(view->HasFeedback()) << c.what;
        EXPECT_EQ(target->GetLastEffect(), DROPEFFECT_NONE);
        EXPECT_EQ(target->GetDropTargetObject(), nullptr);
    }

    // Other programs: text or a picture is taken and nothing is drawn; anything else is refused.
    FakeDropData text;
    text.Offer(dropformat::kText, "hello");
    EXPECT_EQ(target->OnDragEnter(text, 0, CPoint(20, 20)), DROPEFFECT_COPY);
    EXPECT_FALSE(view->HasFeedback());
    target->OnDragLeave();
    FakeDropData files;
    files.Offer(dropformat::kUriList, "file:///tmp/a.png\r\n");
    EXPECT_EQ(target->OnDragEnter(files, 0, CPoint(20, 20)), DROPEFFECT_COPY);
    target->OnDragLeave();
    FakeDropData nothing;
    nothing.Offer("application/x-other", "?");
    EXPECT_EQ(target->OnDragEnter(nothing, 0, CPoint(20, 20)), DROPEFFECT_NONE);
    target->OnDragLeave();

    // A record whose header the drag does not give yet (another window lists one format until the
    // drop) is taken over an object too; the drop decides by the record.
    FakeDropData bare;
    // The same effect at the same point was refused above when its header came along, so the
    // different answer here is due to the missing header alone.
    bare.formats[dropformat::kRecord] = RecordBytes(DATA_EFFECT, {"BLUR"});
    EXPECT_EQ(target->OnDragEnter(bare, 0, CPoint(260, 120)), DROPEFFECT_COPY);
    EXPECT_EQ(target->GetDropTargetObject(), nullptr);
    target->OnDragLeave();

    // With snapping, the frame lands on the grid.
    site.snap = TRUE;
    FakeDropData object = Record(HEADER_OBJECT, DATA_OBJECT, {}, objectRect);
    // The pointer at (23, 218) gives a frame whose corner is at (20, 220). The corner is what
    // snaps, and the size of 60 by 40 is kept.
    target->OnDragEnter(object, 0, CPoint(23, 218));
    EXPECT_EQ(view->GetFeedback(), CRect(20, 220, 80, 260));
    target->OnDragLeave();
}

TEST_F(PageDropTargetTest, EachRecordGoesToThePartThatMakesItAndADropThatDoesNothingChangesNothing) {
    AddPicture(CRect(100, 100, 200, 160));
    struct Case {
        const char* what;
        int headerKind, dataKind;
        std::vector<std::string> strings;
        std::string call; // empty: nothing is called
        // Covers both the return value of OnDrop and the modified mark. It can be false although a
        // call is logged: the wizard returns FALSE, and the link folder names a path that is not
        // there.
        bool changes;
    } cases[] = {
        {"gallery item", HEADER_OBJECT, DATA_GALLERY_ITEM, {"ITEM"}, "gallery item", true},
        {"special object", HEADER_OBJECT, DATA_GADGET, {"DATE"}, "gadget", true},
        {"template record under an object header", HEADER_OBJECT, DATA_PAGE_TEMPLATE, {"t"}, "", false},
        {"effect record under an object header", HEADER_OBJECT_LIST, DATA_EFFECT, {"BLUR"}, "", false},
        {"link",
         HEADER_LINK,
         DATA_LINK,
         {"Home", "index.html", "false", "", "false", "SITE"},
         "link SITE Home",
         true},
        {"anchor link", HEADER_ANCHOR_LINK, DATA_LINK, {"Top", "#Anchor"}, "link  Top", true},
        {"page template",
         HEADER_PAGE_TEMPLATE,
         DATA_PAGE_TEMPLATE,
         {"/t/shop.lvx"},
         "page wizard /t/shop.lvx",
         false},
        {"link folder",
         HEADER_LINK_FOLDER,
         DATA_LINK_FOLDER,
         {"/nowhere/links"},
         "file on page links",
         false},
        {"unknown effect", HEADER_EFFECT, DATA_EFFECT, {"NOSUCHEFFECT"}, "", false},
    };
    for (const Case& c : cases) {
        drops.calls.clear();
        // Cleared for each case, since an earlier drop that changed the page would leave the mark
        // set and hide a wrong result.
        page->SetModifiedFlag(FALSE);
        const int steps = Steps();
        FakeDropData data = Record(c.headerKind, c.dataKind, c.strings);
        target->OnDragEnter(data, 0, CPoint(30, 230));
        EXPECT_EQ(target->OnDrop(data, DROPEFFECT_COPY, CPoint(30, 230)) != FALSE, c.changes) << c.what;
        EXPECT_EQ(drops.calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call})
            << c.what;
        if (!c.call.empty()) {
            // rfind with position 0 matches at the start of the text only, so this is a prefix
            // test. The wizard entry carries the default point, the others the drop point.
            EXPECT_EQ(drops.points.back(), c.call.rfind("page wizard", 0) == 0 ? CPoint() : CPoint(30, 230))
                << c.what;
        }
        EXPECT_EQ(page->GetModifiedState() != FALSE, c.changes) << c.what;
        EXPECT_EQ(Steps(), steps) << c.what;
    }

    // A record handed over without its header goes where its kind says.
    for (const auto& [dataKind, strings, call] :
         {std::tuple<int, std::vector<std::string>, std::string>{DATA_GALLERY_ITEM, {"ITEM"}, "gallery item"},
          {DATA_LINK, {"Top", "#Anchor"}, "link  Top"},
          {DATA_LINK, {"Home", "index.html", "", "", "false", "SITE"}, "link SITE Home"},
          {DATA_PAGE_TEMPLATE, {"/t/a.lvx"}, "page wizard /t/a.lvx"}}) {
        drops.calls.clear();
        FakeDropData bare;
        bare.formats[dropformat::kRecord] = RecordBytes(dataKind, strings);
        // Dropped without a preceding OnDragEnter, so the target cannot lean on anything
        // remembered from the drag and has to read the record itself.
        target->OnDrop(bare, DROPEFFECT_COPY, CPoint(30, 230));
        EXPECT_EQ(drops.calls, std::vector<std::string>{call});
    }

    // A damaged record is refused with a message and the page stays as it was.
    FakeDropData damaged = Record(HEADER_OBJECT, DATA_GALLERY_ITEM, {"ITEM"});
    // Takes away the zero byte that closes "ITEM". The string then runs to the end of the data
    // without its terminator, and the record as a whole is refused, not just its last string.
    damaged.formats[dropformat::kRecord].pop_back();
    drops.calls.clear();
    page->SetModifiedFlag(FALSE);
    prompts.Clear();
    EXPECT_FALSE(target->OnDrop(damaged, DROPEFFECT_COPY, CPoint(30, 230)));
    EXPECT_TRUE(drops.calls.empty());
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_FALSE(page->GetModifiedState());

    // A drag of nothing the page takes changes nothing, not even the modified mark.
    FakeDropData nothing;
    nothing.Offer("application/x-other", "?");
    EXPECT_FALSE(target->OnDrop(nothing, DROPEFFECT_COPY, CPoint(30, 230)));
    EXPECT_FALSE(page->GetModifiedState());

    // Text of another program becomes a text object at the point, moved by the scroll position.
    view->origin = CPoint(0, 40);
    FakeDropData text;
    text.Offer(dropformat::kText, "hello");
    drops.calls.clear();
    EXPECT_TRUE(target->OnDrop(text, DROPEFFECT_COPY, CPoint(30, 230)));
    EXPECT_EQ(drops.calls, std::vector<std::string>{"text"});
    EXPECT_EQ(drops.points.back(), CPoint(30, 270));
    EXPECT_TRUE(page->GetModifiedState());
}

TEST_F(PageDropTargetTest,
       AnEffectDropIsOneSpecialEffectStepAndATextureUnderlaysAPictureOrBecomesTheBackground) {
    CGraphicObject* picture = AddPicture(CRect(100, 100, 160, 140));
    FakeDropData effect = Record(HEADER_EFFECT, DATA_EFFECT, {"INVERT_COLOR"});
    const int steps = Steps();
    ASSERT_TRUE(target->OnDrop(effect, DROPEFFECT_COPY, CPoint(120, 120)));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(HistoryOf(*page).GetUndoDescription(), "Special Effect");
    // Takes a new copy of the image on each call, so it shows the state after the latest drop or
    // undo. Without an image it gives CLR_INVALID, which matches none of the expected colours.
    auto pixel = [&] {
        std::unique_ptr<CImageBitmap> copy(picture->CopyImage());
        return copy ? copy->GetPixelColor(5, 5) : CLR_INVALID;
    };
    // Each channel becomes 255 minus its value: the picture's (0, 0, 200) turns into (255, 255,
    // 55).
    EXPECT_EQ(pixel(), RGB(255, 255, 55));
    view->OnEditUndo();
    EXPECT_EQ(pixel(), RGB(0, 0, 200));

    // A background texture on an empty spot becomes the page's background, as one "Set Background" step.
    const std::string texture = Png("texture.png", 16, 16);
    // The content kind is what makes this file a background. The header is the ordinary object
    // header, and without that mark the drop would be about a picture on the page.
    FakeDropData drop =
        Record(HEADER_OBJECT, DATA_PICTURE_FILE, {texture}, CRect(0, 0, 16, 16), CONTENT_BACKGROUND);
    ASSERT_TRUE(target->OnDrop(drop, DROPEFFECT_COPY, CPoint(300, 250)));
    EXPECT_EQ(HistoryOf(*page).GetUndoDescription(), "Set Background");
    ASSERT_NE(page->GetBackground(), nullptr);
    std::unique_ptr<CImageBitmap> background(page->GetBackground()->CopyImage());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetWidth(), 16);
    // Still just the picture from the start: the texture went into the background and did not
    // become an object as well.
    EXPECT_EQ(page->GetObjectList().GetCount(), 1);
    view->OnEditUndo();
    // After the undo the page may have no background object or one without an image. Both end up
    // as null here, so the check accepts either.
    background.reset(page->GetBackground() ? page->GetBackground()->CopyImage() : nullptr);
    EXPECT_EQ(background, nullptr);
}

TEST_F(PageDropTargetTest, FilesFromOtherProgramsCascadeBecomeLinksWithCtrlAndBadOnesLeaveThePageAlone) {
    // Seven pictures at one point: each 20 pixels on, a new column after five.
    std::vector<CString> pictures;
    for (int i = 0; i < 7; ++i)
        pictures.emplace_back(Png("p" + std::to_string(i) + ".png").c_str());
    ASSERT_TRUE(target->OnDropFiles(pictures, CPoint(10, 10), FALSE));
    ASSERT_EQ(page->GetObjectList().GetCount(), 7);
    // The shift within a column is 20 times the remainder by five in both directions, and each
    // full column adds 20 downwards. File 5 has remainder 0 in column 1, giving (0, 20); file 6
    // has remainder 1, giving (20, 40).
    const CPoint offsets[] = {{0, 0}, {20, 20}, {40, 40}, {60, 60}, {80, 80}, {0, 20}, {20, 40}};
    int i = 0;
    for (POSITION pos = page->GetObjectList().GetHeadPosition(); pos; ++i) {
        auto* object = static_cast<CTolvekObj*>(page->GetObjectList().GetNext(pos));
        EXPECT_EQ(object->GetRect(), CRect(CPoint(10 + offsets[i].x, 10 + offsets[i].y), CSize(30, 20))) << i;
        EXPECT_NE(dynamic_cast<CGraphicObject*>(object), nullptr);
    }
    EXPECT_TRUE(page->GetModifiedState());

    // Every other kind goes to its maker; HTML at the cascaded point, sounds and videos at the point.
    drops.calls.clear();
    // One file for each of the remaining ways a drop can go, in a fixed order. The order matters
    // because the position in the list decides the cascaded point checked below.
    const std::vector<CString> mixed = {File("a.txt").c_str(), File("b.rtf").c_str(), File("c.zip").c_str(),
                                        File("d.swf").c_str(), File("e.stk").c_str(), File("f.avi").c_str()};
    EXPECT_TRUE(target->OnDropFiles(mixed, CPoint(300, 300), FALSE));
    // Six files give seven entries, since the video is logged on its way to the page and again
    // when its dialog is asked.
    EXPECT_EQ(drops.calls,
              (std::vector<std::string>{"html a.txt", "text file b.rtf", "link DOWNLOAD c.zip", "flash",
                                        "stack", "file on page f.avi", "video dialog"}));
    EXPECT_EQ(drops.points[0], CPoint(300, 300));
    // The second and third file are moved on by 20 and 40 in both directions, just as pictures
    // are. The stack, fifth in the list, would be at (380, 380) if it took part in the cascade.
    EXPECT_EQ(drops.points[1], CPoint(320, 320));
    EXPECT_EQ(drops.points[2], CPoint(340, 340));
    EXPECT_EQ(drops.points[4], CPoint(300, 300)) << "stacks go at the point itself";
    // A video or sound dropped on the page is a new object of its dialog, as one "Set Sound" step; on
    // an object that takes no sound (the new video) it is refused.
    EXPECT_EQ(HistoryOf(*page).GetUndoDescription(), "Set Sound");
    drops.calls.clear();
    // The video object spans (300, 300) to (500, 355), so (310, 310) hits it and the sound is
    // turned away before its dialog is asked. The next drop at (300, 500) lies below that object
    // and so counts as one on the page.
    EXPECT_FALSE(target->OnDropFiles({CString(File("g.wav").c_str())}, CPoint(310, 310), FALSE));
    EXPECT_EQ(drops.calls, (std::vector<std::string>{"file on page g.wav"}));
    EXPECT_TRUE(target->OnDropFiles({CString(File("g.wav").c_str())}, CPoint(300, 500), FALSE));
    EXPECT_EQ(drops.calls.back(), "sound dialog");
    EXPECT_EQ(drops.points.back(), CPoint(300, 500));

    // With Ctrl every file is offered for download.
    drops.calls.clear();
    // The last argument stands for Ctrl. It overrides the classification by extension: a picture
    // and a text file, which would otherwise become an object and an HTML drop, both turn into
    // download links.
    EXPECT_TRUE(target->OnDropFiles({CString(Png("q.png").c_str()), CString(File("r.txt").c_str())},
                                    CPoint(5, 5), TRUE));
    EXPECT_EQ(drops.calls, (std::vector<std::string>{"link DOWNLOAD q.png", "link DOWNLOAD r.txt"}));

    // A folder, a missing file, a file that is no picture and a picture too large to decode: a message
    // each and the page as it was.
    page->SetModifiedFlag(FALSE);
    drops.calls.clear();
    prompts.Clear();
    const int count = page->GetObjectList().GetCount();
    const int steps = Steps();
    fs::create_directories(m_folder / "folder.png");
    const std::string huge = (m_folder / "huge.png").string();
    // Writes a valid PNG of 20000 by 20000 pixels with one bit each. A row is one filter byte plus
    // 20000 / 8 = 2500 data bytes, hence 2501. Being all zeros, it compresses to a small file, so
    // the refusal has to come from the dimensions in the image and not from the size on disk. The
    // test needs the Python interpreter at this path and stops if the script fails.
    ASSERT_EQ(
        std::system(("/usr/bin/python3 -c \"import struct,zlib\n"
                     "def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d))\n"
                     "row=b'\\0'*2501\n"
                     "z=zlib.compressobj()\n"
                     "data=b''.join(z.compress(row) for _ in range(20000))+z.flush()\n"
                     "open('" +
                     huge +
                     "','wb').write(b'\\x89PNG\\r\\n\\x1a\\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',20000,"
                     "20000,1,0,0,0,0))"
                     "+chunk(b'IDAT',data)+chunk(b'IEND',b''))\"")
                        .c_str()),
        0);
    // The messages below are checked by position, so they rely on the files being handled in this
    // order.
    const std::vector<CString> bad = {(m_folder / "folder.png").c_str(), (m_folder / "missing.png").c_str(),
                                      File("fake.png", "this is text, not a picture").c_str(), huge.c_str()};
    EXPECT_FALSE(target->OnDropFiles(bad, CPoint(5, 5), FALSE));
    EXPECT_EQ(page->GetObjectList().GetCount(), count);
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(page->GetModifiedState());
    // One message for each file shows that a refused file does not stop the ones after it.
    ASSERT_EQ(prompts.Asked().size(), 4u);
    EXPECT_NE(prompts.Asked()[0].text.Find("is a folder"), -1);
    EXPECT_NE(prompts.Asked()[1].text.Find("could not be found"), -1);
    EXPECT_NE(prompts.Asked()[2].text.Find("couldn't read the graphic file"), -1) << prompts.Asked()[2].text;
    EXPECT_NE(prompts.Asked()[3].text.Find("couldn't read the graphic file"), -1) << prompts.Asked()[3].text;
    EXPECT_TRUE(drops.calls.empty());

    // Dragged from a file manager: an address list; remote addresses are named and skipped.
    FakeDropData list;
    Png("from list.png");
    // The file was saved with a space in its name while the address carries %20, so it is found
    // only if the address is decoded.
    const std::string text =
        "file://" + (m_folder / "from%20list.png").string() + "\r\nhttp://example.org/x.png\r\n";
    list.Offer(dropformat::kUriList, text);
    prompts.Clear();
    // The drop counts as done although one of its two addresses was skipped: a single placed file
    // is enough.
    EXPECT_TRUE(target->OnDrop(list, DROPEFFECT_COPY, CPoint(400, 10)));
    EXPECT_EQ(page->GetObjectList().GetCount(), count + 1);
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_NE(prompts.Asked()[0].text.Find("http://example.org/x.png"), -1);
}

TEST_F(PageDropTargetTest, ADragOverTheTextBeingEditedClosesItsEditorUntilTheDragLeavesOrDrops) {
    // The drags below enter at (300, 200), well outside this text. The editor is closed because a
    // drag has entered the page, not because the pointer is over the text.
    auto* text = new EditedText(CRect(10, 10, 200, 40));
    page->InsertObject(text, -1);
    FakeDropData plain;
    plain.Offer(dropformat::kText, "hello");
    target->OnDragEnter(plain, 0, CPoint(300, 200));
    EXPECT_TRUE(target->IsEditingSuspended());
    EXPECT_EQ(text->closed, 1);
    // Moving on within the page must leave the editor closed; reopening waits for the leave or the
    // drop.
    target->OnDragOver(plain, 0, CPoint(310, 210));
    EXPECT_FALSE(text->editing);
    target->OnDragLeave();
    EXPECT_FALSE(target->IsEditingSuspended());
    EXPECT_EQ(text->opened, 1);
    EXPECT_TRUE(text->editing);
    // A drop opens it again too, before what was dropped is placed.
    target->OnDragEnter(plain, 0, CPoint(300, 200));
    // The drag was entered again, so the editor had been closed a second time. The drop ends that
    // suspension itself, with no OnDragLeave before it.
    EXPECT_TRUE(target->OnDrop(plain, DROPEFFECT_COPY, CPoint(300, 200)));
    EXPECT_EQ(text->opened, 2);
    EXPECT_EQ(drops.calls, std::vector<std::string>{"text"});
}

TEST(UriList, LocalFileAddressesDecodedAndEverythingElseRefused) {
    std::vector<CString> refused;
    // Lines may end in a carriage return and line feed, in a line feed alone, or, for the last
    // one, in nothing. The comment and the empty line appear in neither result, while an address
    // that cannot be used goes to the refused list.
    const std::vector<CString> files = ParseUriList("# a comment\r\n"
                                                    "file:///tmp/a%20b.png\r\n"
                                                    "file://localhost/tmp/c.txt\n"
                                                    "http://example.org/d.png\r\n"
                                                    "file://otherhost/e.png\r\n"
                                                    "file:///tmp/broken%2\r\n"
                                                    "file:///tmp/zero%00byte\r\n"
                                                    "\r\n"
                                                    "file:///tmp/%C3%A9t%C3%A9.jpg",
                                                    &refused);
    // An empty host and "localhost" both mean this machine. Percent codes are decoded byte by
    // byte, so %C3%A9 becomes the two UTF-8 bytes of one accented letter.
    EXPECT_EQ(files, (std::vector<CString>{"/tmp/a b.png", "/tmp/c.txt", "/tmp/\xC3\xA9t\xC3\xA9.jpg"}));
    // Refused addresses are given back as they were written, without decoding. "%2" lacks its
    // second digit, and %00 would put a zero byte into the path, where a C string ends.
    EXPECT_EQ(refused, (std::vector<CString>{"http://example.org/d.png", "file://otherhost/e.png",
                                             "file:///tmp/broken%2", "file:///tmp/zero%00byte"}));
}

TEST(DropRecordReader, TheTransferReaderReadsWhatTheRecordHoldsAndRefusesEverythingElse) {
    CDropRecord record;
    CString reason;
    FakeDropData link =
        Record(HEADER_LINK, DATA_LINK, {"Home", "index.html", "", "", "false", "SITE"}, CRect(), 5);
    ASSERT_TRUE(ReadDropRecord(link, record, reason));
    EXPECT_EQ(record.dataKind, DATA_LINK);
    EXPECT_EQ(record.header.kind, HEADER_LINK);
    EXPECT_EQ(record.GetContentKind(), 5);
    EXPECT_EQ(record.GetString(5), "SITE");
    // The record holds six strings, so index 9 is out of range. Reading beyond the end gives an
    // empty string, which lets callers ask for optional strings without checking the count.
    EXPECT_EQ(record.GetString(9), "");
    ASSERT_NE(record.reader, nullptr);
    EXPECT_EQ(record.reader->GetDataKind(), DATA_LINK);

    std::vector<BYTE> hugeCount = RecordBytes(DATA_EFFECT, {});
    // Bytes 20 to 23 hold the number of strings in a record without a content kind. All bits set
    // claims about four billion strings in a record of 24 bytes, so the reader has to check the
    // count against the data before it relies on it.
    hugeCount[20] = hugeCount[21] = hugeCount[22] = hugeCount[23] = 0xFF;
    std::vector<BYTE> unterminated = RecordBytes(DATA_EFFECT, {"BLUR"});
    const std::vector<BYTE> whole = RecordBytes(DATA_EFFECT, {});
    // Ten bytes end in the middle of the third value, which starts at offset 8.
    const std::vector<BYTE> cut(whole.begin(), whole.begin() + 10);
    unterminated.pop_back();
    // An object record whose objects are not there.
    std::vector<BYTE> noObjects = RecordBytes(DATA_OBJECT, {});
    // Sets the value after the data kind to 1, which announces archived objects, while no object
    // data follows.
    noObjects[4] = 1;
    const std::pair<const char*, std::vector<BYTE>> bad[] = {
        {"empty", {}},
        {"cut in the flags", cut},
        {"kind 0", RecordBytes(0, {})},
        {"kind 10", RecordBytes(10, {})},
        {"count beyond the bytes", hugeCount},
        {"text without its end", unterminated},
        {"objects claimed but missing", noObjects},
    };
    for (const auto& [what, bytes] : bad) {
        reason.Empty();
        FakeDropData data;
        data.formats[dropformat::kRecord] = bytes;
        EXPECT_FALSE(ReadDropRecord(data, record, reason)) << what;
        EXPECT_FALSE(reason.IsEmpty()) << what;
        // The same record object was filled by the link above. A refused read must reset it, or
        // the caller could go on with the kind of an earlier drag.
        EXPECT_EQ(record.dataKind, 0) << what;
    }
    FakeDropData headed;
    headed.formats[dropformat::kHeader] = HeaderBytes(4, CRect(1, 2, 3, 4));
    CDropHeader header = ReadDropHeader(headed);
    EXPECT_EQ(header.kind, 4);
    EXPECT_EQ(header.rect, CRect(1, 2, 3, 4));
    // With 19 of its 20 bytes left, the header is dropped whole: the kind reads as 0, though the
    // rectangle in front of it is still complete.
    headed.formats[dropformat::kHeader].pop_back();
    EXPECT_EQ(ReadDropHeader(headed).kind, 0);
}

TEST_F(PageDropTargetTest, ObjectsCopiedFromAnotherPageAndAPictureOfAnotherProgramArriveThroughTheRealParts) {
    SetTransferDrops(nullptr);
    // Two objects copied on another page travel as the clipboard's record, with their archived objects.
    CTolvekDoc other;
    CObList copied(10);
    // These objects are never put on a page, and the list holds bare pointers, so the test has to
    // delete them itself at its end.
    copied.AddTail(new CTolvekObj(CRect(10, 10, 50, 30)));
    copied.AddTail(new CTolvekObj(CRect(60, 40, 80, 70)));
    CObjectListTransferData record(&copied, nullptr);
    std::unique_ptr<COleDataSource> source = record.BuildDataSource();
    ASSERT_NE(source, nullptr);
    FakeDropData drag = DragOf(*source);
    ASSERT_TRUE(target->OnDrop(drag, DROPEFFECT_COPY, CPoint(200, 300)));
    ASSERT_EQ(page->GetObjectList().GetCount(), 2);
    EXPECT_EQ(HistoryOf(*page).GetUndoDescription(), "Add From Gallery");
    // The group lands with its top-left corner at the drop point, the objects keeping their places.
    auto* first = static_cast<CTolvekObj*>(page->GetObjectList().GetHead());
    auto* second = static_cast<CTolvekObj*>(page->GetObjectList().GetTail());
    // The group's corner is (10, 10), the smallest left and top of the two. Moving it to (200,
    // 300) adds (190, 290) to both, so (60, 40, 80, 70) becomes (250, 330, 270, 360).
    EXPECT_EQ(first->GetRect(), CRect(200, 300, 240, 320));
    EXPECT_EQ(second->GetRect(), CRect(250, 330, 270, 360));
    view->OnEditUndo();
    EXPECT_EQ(page->GetObjectList().GetCount(), 0);
    // GetNext moves the position on before the object is deleted. The page had its own objects
    // made from the archived data, so deleting these does not touch it.
    for (POSITION pos = copied.GetHeadPosition(); pos;)
        delete static_cast<CTolvekObj*>(copied.GetNext(pos));

    // A PNG another program drags becomes a picture of its size at the point, as "Paste graphic object".
    const std::string png = Png("dragged.png", 24, 12);
    std::ifstream in(png, std::ios::binary);
    FakeDropData picture;
    picture.formats[dropformat::kPng].assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_TRUE(target->OnDrop(picture, DROPEFFECT_COPY, CPoint(40, 50)));
    ASSERT_EQ(page->GetObjectList().GetCount(), 1);
    auto* made = dynamic_cast<CGraphicObject*>(static_cast<CTolvekObj*>(page->GetObjectList().GetHead()));
    ASSERT_NE(made, nullptr);
    // The size comes from the image, 24 by 12, added to the drop point: 40 + 24 = 64 and 50 + 12 =
    // 62.
    EXPECT_EQ(made->GetRect(), CRect(40, 50, 64, 62));
    EXPECT_EQ(HistoryOf(*page).GetUndoDescription(), "Paste graphic object");
}

namespace {
class AnchorAnswer : public IAddAnchorDialog {
public:
    // Answers like a user who filled in the dialog and confirmed it. The anchor record brings just
    // a placeholder title and address, so a new anchor depends on this answer.
    BOOL AskNewAnchor(CString& title, CString& description) override {
        title = "Top";
        description = "top of the page";
        return TRUE;
    }
};
} // namespace

TEST_F(PageDropTargetTest, LinksAnchorsAndSoundsDroppedOnObjectsAreOneUndoStepEach) {
    SetTransferDrops(nullptr);
    AnchorAnswer anchors;
    SetAddAnchorDialog(&anchors);
    CGraphicObject* picture = AddPicture(CRect(100, 100, 200, 160));
    struct Case {
        const char* what;
        std::vector<std::string> strings;
        const char* step;
        // Selects the header kind and whether the picture is asked for an anchor or a link, so
        // that both drops share the same steps below.
        bool anchor;
    } cases[] = {
        {"link", {"Example", "http://example.org/", "false", "", "false", "NORMAL"}, "Set Link", false},
        {"anchor", {"Anchor", "#Anchor"}, "Add Anchor", true},
    };
    for (const Case& c : cases) {
        const int steps = Steps();
        FakeDropData data = Record(c.anchor ? HEADER_ANCHOR_LINK : HEADER_LINK, DATA_LINK, c.strings);
        ASSERT_TRUE(target->OnDrop(data, DROPEFFECT_COPY, CPoint(120, 120))) << c.what;
        EXPECT_EQ(Steps(), steps + 1) << c.what;
        EXPECT_EQ(HistoryOf(*page).GetUndoDescription(), c.step) << c.what;
        EXPECT_TRUE(c.anchor ? picture->HasAnchor() : picture->HasLink()) << c.what;
        // Undoing a link or anchor on an object that had none takes it away again.
        view->OnEditUndo();
        // The picture had neither before, so undo must leave it without one and not with an empty
        // link or anchor. The redo then shows that the removed one was kept by the step.
        EXPECT_FALSE(c.anchor ? picture->HasAnchor() : picture->HasLink()) << c.what;
        view->OnEditRedo();
        EXPECT_TRUE(c.anchor ? picture->HasAnchor() : picture->HasLink()) << c.what;
    }
    // An anchor needs an object: on an empty spot nothing is made.
    FakeDropData anchor = Record(HEADER_ANCHOR_LINK, DATA_LINK, {"Anchor", "#Anchor"});
    const int steps = Steps();
    // A link dropped on the bare page can become an object of its own, but an anchor marks an
    // existing object, so here the drop fails and records nothing.
    EXPECT_FALSE(target->OnDrop(anchor, DROPEFFECT_COPY, CPoint(350, 280)));
    EXPECT_EQ(Steps(), steps);

    // A sound dropped on a picture without a link of its own offers the file for download through it.
    CGraphicObject* second = AddPicture(CRect(300, 10, 340, 50));
    const std::string wav = File("ring.wav", "RIFF....WAVE");
    // The point lies inside the second picture, so the sound goes to that object and not to the
    // page, and the step is called "Set Link" and not "Set Sound".
    ASSERT_TRUE(target->OnDropFiles({CString(wav.c_str())}, CPoint(310, 20), FALSE));
    EXPECT_EQ(HistoryOf(*page).GetUndoDescription(), "Set Link");
    ASSERT_TRUE(second->HasLink());
    EXPECT_EQ(second->GetLink()->GetKind(), CHyperLink::DOWNLOAD);
    EXPECT_EQ(second->GetLink()->GetFilePath(), CString(wav.c_str()));

    // Video File onto Page with one object selected gives the file to that object at its corner; a
    // file of no sound or video type is refused.
    view->Select(second, FALSE);
    EXPECT_TRUE(CanInsertMediaFile(*view));
    // Takes the download link off again, so that HasLink below can become true only through the
    // newly inserted video.
    view->OnEditUndo();
    view->Select(second, FALSE);
    EXPECT_TRUE(InsertMediaFile(*view, File("clip.avi").c_str()));
    EXPECT_TRUE(second->HasLink());
    EXPECT_FALSE(InsertMediaFile(*view, File("notes.zip").c_str()));
    // With nothing selected the sound goes onto the page through the sound dialog.
    view->DeselectAll();
    view->origin = CPoint(0, 300);
    drops.calls.clear();
    EXPECT_TRUE(InsertMediaFile(*view, wav.c_str()));
    EXPECT_EQ(drops.calls, std::vector<std::string>{"sound dialog"});
    // The object goes a third of the way into a visible part of 400 by 300: 400 / 3 is 133 in
    // whole numbers, and 300 / 3 = 100 is added to the scroll position of 300, giving (133, 400).
    EXPECT_EQ(drops.points.back(), CPoint(400 / 3, 300 + 300 / 3));
    EXPECT_EQ(HistoryOf(*page).GetUndoDescription(), "Set Sound");
    SetAddAnchorDialog(nullptr);
}

namespace {
// The user's side of the effect dialogs: the wizard paints the picture green, the colour dialog picks
// yellow; each may be cancelled.
class EffectAnswers : public IEffectDialogs {
public:
    bool cancel = false;
    int wizards = 0, colors = 0;
    // Writes the colour even when it goes on to report a cancel, so the effect must go by the
    // return value and not by whether the colour changed.
    BOOL ChooseEffectColor(COLORREF* color) override {
        ++colors;
        *color = RGB(255, 255, 0);
        return !cancel;
    }
    // Paints straight into the bitmap it was given. On a cancel it returns 0 before touching it,
    // so the picture keeps its pixels.
    int RunPhotoWizard(CImageBitmap* picture) override {
        ++wizards;
        if (cancel)
            return 0;
        picture->Fill(RGB(0, 160, 0));
        return 1;
    }
};
} // namespace

TEST_F(PageDropTargetTest, ThePhotoEffectRunsTheWizardAndTheFillEffectAsksForItsColourEachAsOneStep) {
    CGraphicObject* picture = AddPicture(CRect(100, 100, 160, 140));
    auto pixel = [&] {
        std::unique_ptr<CImageBitmap> copy(picture->CopyImage());
        return copy ? copy->GetPixelColor(5, 5) : CLR_INVALID;
    };
    // Without the dialogs the effects are cancelled and nothing is recorded.
    FakeDropData photo = Record(HEADER_EFFECT, DATA_EFFECT, {"PHOTO"});
    FakeDropData fill = Record(HEADER_EFFECT, DATA_EFFECT, {"FILL"});
    int steps = Steps();
    EXPECT_FALSE(target->OnDrop(photo, DROPEFFECT_COPY, CPoint(120, 120)));
    EXPECT_EQ(Steps(), steps);

    EffectAnswers answers;
    SetEffectDialogs(&answers);
    struct Case {
        FakeDropData* drop;
        COLORREF color;
        // Points at the counter of the dialog this effect should ask, so the loop can show that
        // the right dialog was reached in each case.
        int* asked;
    } cases[] = {{&photo, RGB(0, 160, 0), &answers.wizards}, {&fill, RGB(255, 255, 0), &answers.colors}};
    for (const Case& c : cases) {
        answers.cancel = true;
        steps = Steps();
        const int asked = *c.asked;
        EXPECT_FALSE(target->OnDrop(*c.drop, DROPEFFECT_COPY, CPoint(120, 120)));
        // The dialog was asked once, so the failed drop is due to the cancel and not to the effect
        // being refused earlier.
        EXPECT_EQ(*c.asked, asked + 1);
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(pixel(), RGB(0, 0, 200));
        answers.cancel = false;
        ASSERT_TRUE(target->OnDrop(*c.drop, DROPEFFECT_COPY, CPoint(120, 120)));
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(HistoryOf(*page).GetUndoDescription(), "Special Effect");
        EXPECT_EQ(pixel(), c.color);
        // Brings the blue back, which the next case needs: its cancelled drop is checked against
        // the original colour.
        view->OnEditUndo();
        EXPECT_EQ(pixel(), RGB(0, 0, 200));
    }
    // The answers are a local of this test, so the registered pointer is cleared before they go
    // out of scope.
    SetEffectDialogs(nullptr);
}
