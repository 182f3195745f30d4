// The transfer records byte for byte, their round trip through a data source, and the reader's refusal
// of damaged data from other programs.
#include "editor/model/page/TransferData.h"
#include "editor/model/page/ArtData.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/view/TransferReader.h"
#include "tests/editor/view/ViewTestSupport.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/gfx/Imaging.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

using namespace viewtest;

namespace {
// Bytes assembled from the record layout: little-endian 32-bit values and zero-ended strings.
class Bytes {
public:
    // The low byte goes first. The cast to DWORD makes the shifts well defined for negative
    // values, so -45 becomes D3 FF FF FF.
    Bytes& Long(LONG value) {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<BYTE>((static_cast<DWORD>(value) >> (8 * i)) & 0xFF));
        return *this;
    }
    // The + 1 takes the ending zero along, so an empty text still adds one byte.
    Bytes& Text(const char* text) {
        m_bytes.insert(m_bytes.end(), text, text + std::strlen(text) + 1);
        return *this;
    }
    Bytes& Raw(const std::vector<BYTE>& more) {
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }
    const std::vector<BYTE>& Get() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

// A format that is not offered gives an empty vector, so a comparison with expected bytes fails
// instead of reading through a null pointer.
std::vector<BYTE> Block(const COleDataSource& source, CLIPFORMAT format) {
    const std::vector<BYTE>* block = source.GetFormatData(format);
    return block ? *block : std::vector<BYTE>{};
}

// A picture object of the size filled with one colour.
CGraphicObject* MakePicture(const CRect& rect, COLORREF color) {
    imaging::ImageRecord record;
    EXPECT_EQ(imaging::Create(record, rect.Width(), rect.Height(), 24), imaging::kSuccess);
    imaging::Fill(record, color);
    std::vector<BYTE> dib;
    EXPECT_EQ(imaging::ToDib(record, dib), imaging::kSuccess);
    auto* picture = new CGraphicObject(rect);
    EXPECT_EQ(picture->SetImageFromDIB(dib), 0);
    // The rectangle is set again after the image, so the object ends with the rectangle asked for
    // whatever setting the image did to it. The caller owns the object.
    picture->SetRect(rect);
    return picture;
}

const TransferFormats& Formats() {
    return GetTransferFormats();
}
} // namespace

class TransferDataTest : public ViewFixture {};

// Each case holds a record and the two blocks it must produce. The header is the rectangle's four
// sides and a kind of its own, which differs from the data kind that opens the main record: an
// effect has 5 in the header and 6 in the record.
TEST_F(TransferDataTest, RecordsAreTheLayoutByteForByte) {
    const CContentType type(0x123, 1);
    struct Case {
        const char* what;
        std::unique_ptr<CTransferData> record;
        std::vector<BYTE> header;
        std::vector<BYTE> main;
    };
    // Filled with push_back because the unique_ptr makes Case move-only, and an initializer list
    // would have to copy its elements.
    std::vector<Case> cases;
    // The main record is the data kind, two values that are 0 here, the content type flag, the hue
    // and the string count: six values of 4 bytes make the 24.
    cases.push_back({"no content type, no strings: 24 bytes",
                     std::make_unique<CObjectListTransferData>(nullptr, nullptr),
                     Bytes().Long(0).Long(0).Long(0).Long(0).Long(2).Get(),
                     Bytes().Long(2).Long(0).Long(0).Long(0).Long(0).Long(0).Get()});
    // A content type flag of 1 is followed by the type's two values, so the hue and the strings
    // stand 8 bytes later than without one. The rectangle is in the header alone, so the reader
    // must fetch it from there for the round trip to hold.
    cases.push_back(
        {"picture file with content type and hue",
         std::make_unique<CGraphicFileTransferData>(&type, CRect(1, 2, 30, 40), "art/stop.gif", -45),
         Bytes().Long(1).Long(2).Long(30).Long(40).Long(1).Get(),
         Bytes()
             .Long(3)
             .Long(0)
             .Long(0)
             .Long(1)
             .Long(0x123)
             .Long(1)
             .Long(-45)
             .Long(1)
             .Text("art/stop.gif")
             .Get()});
    // The last of the seven texts, the description, is empty and is left out, which gives a count
    // of 6. The empty fourth text is kept as a single zero byte, since dropping it would shift the
    // texts after it.
    cases.push_back(
        {"link: six strings, header kind 4",
         std::make_unique<CLinkTransferData>("Home", "http://x.org/", "true", "", "false", "NORMAL", ""),
         Bytes().Long(0).Long(0).Long(0).Long(0).Long(4).Get(),
         Bytes()
             .Long(8)
             .Long(0)
             .Long(0)
             .Long(0)
             .Long(0)
             .Long(6)
             .Text("Home")
             .Text("http://x.org/")
             .Text("true")
             .Text("")
             .Text("false")
             .Text("NORMAL")
             .Get()});
    // The data kind stays 8 as for the other link; the header kind and the seventh string are what
    // differ.
    cases.push_back(
        {"anchor link with description: seven strings, header kind 7",
         std::make_unique<CLinkTransferData>("Top", "#Anchor", "false", "", "false", "NORMAL", "d"),
         Bytes().Long(0).Long(0).Long(0).Long(0).Long(7).Get(),
         Bytes()
             .Long(8)
             .Long(0)
             .Long(0)
             .Long(0)
             .Long(0)
             .Long(7)
             .Text("Top")
             .Text("#Anchor")
             .Text("false")
             .Text("")
             .Text("false")
             .Text("NORMAL")
             .Text("d")
             .Get()});
    // The empty second text is dropped and not counted. The header kind is 1, as for the picture
    // file, so only the main record's kind, 4 against 3, tells the two apart.
    cases.push_back(
        {"gallery item without second text: one string",
         std::make_unique<CGalleryItemTransferData>(&type, CRect(0, 0, 5, 6), "B:Blue", ""),
         Bytes().Long(0).Long(0).Long(5).Long(6).Long(1).Get(),
         Bytes().Long(4).Long(0).Long(0).Long(1).Long(0x123).Long(1).Long(0).Long(1).Text("B:Blue").Get()});
    cases.push_back(
        {"effect with argument", std::make_unique<CEffectTransferData>("BLUR_MED", "X.GIF"),
         Bytes().Long(0).Long(0).Long(0).Long(0).Long(5).Get(),
         Bytes().Long(6).Long(0).Long(0).Long(0).Long(0).Long(2).Text("BLUR_MED").Text("X.GIF").Get()});
    cases.push_back({"page template", std::make_unique<CPageTemplateTransferData>("t/a.lvx"),
                     Bytes().Long(0).Long(0).Long(0).Long(0).Long(6).Get(),
                     Bytes().Long(5).Long(0).Long(0).Long(0).Long(0).Long(1).Text("t/a.lvx").Get()});
    cases.push_back({"link folder", std::make_unique<CLinkFolderTransferData>("links/News"),
                     Bytes().Long(0).Long(0).Long(0).Long(0).Long(3).Get(),
                     Bytes().Long(9).Long(0).Long(0).Long(0).Long(0).Long(1).Text("links/News").Get()});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<COleDataSource> source = c.record->BuildDataSource();
        ASSERT_TRUE(source);
        EXPECT_EQ(Block(*source, Formats().header), c.header);
        EXPECT_EQ(Block(*source, Formats().record), c.main);
        // None of these records carries objects, so neither an object list nor a picture may be
        // offered, not even by the list record built from a null list.
        EXPECT_FALSE(source->HasFormat(Formats().objectList));
        EXPECT_FALSE(source->HasFormat(CF_DIB));
        // And back: every field as it was sent.
        CSourceDataObject data(*source);
        CTransferReader reader(&data);
        // This is an assertion that stops the test, because the record is used below without a
        // null check.
        ASSERT_EQ(reader.GetDataKind(), c.record->GetDataKind());
        EXPECT_TRUE(reader.GetError().IsEmpty());
        CTransferData* read = reader.GetRecord();
        EXPECT_EQ(read->GetStringCount(), c.record->GetStringCount());
        for (int i = 0; i < c.record->GetStringCount(); ++i)
            EXPECT_EQ(CString(read->GetString(i)), CString(c.record->GetString(i)));
        EXPECT_EQ(read->GetRect(), c.record->GetRect());
        EXPECT_EQ(read->GetHueShift(), c.record->GetHueShift());
        EXPECT_EQ(read->GetContentType() != nullptr, c.record->GetContentType() != nullptr);
        // Writing the received record again and comparing all its bytes also covers values that
        // the checks above do not compare one by one.
        EXPECT_EQ(read->GetRecordBytes(FALSE, FALSE), c.main);
    }
}

TEST_F(TransferDataTest, StringsOutOfRangeAreEmpty) {
    // The record has strings 0 and 1, so 5 lies past the end and -1 before the start. Asking an
    // effect for a link's description must also give an empty string rather than fail.
    CEffectTransferData record("FLIP", "A");
    EXPECT_EQ(record.GetStringCount(), 2);
    EXPECT_TRUE(record.GetString(5).IsEmpty());
    EXPECT_TRUE(record.GetString(-1).IsEmpty());
    EXPECT_TRUE(record.GetLinkDescription().IsEmpty());
}

TEST_F(TransferDataTest, ObjectsTravelInArchiveFormWithAPicture) {
    std::unique_ptr<CGraphicObject> red(MakePicture(CRect(10, 10, 30, 20), RGB(255, 0, 0)));
    std::unique_ptr<CGraphicObject> blue(MakePicture(CRect(40, 5, 50, 45), RGB(0, 0, 255)));
    red->SetName("SGROBJred");
    // The list holds plain pointers; the two unique_ptr variables keep ownership and must outlive
    // its use.
    CObList list(10);
    list.AddTail(red.get());
    list.AddTail(blue.get());
    CObjectListTransferData record(&list, nullptr);
    std::unique_ptr<COleDataSource> source = record.BuildDataSource();

    // The object list is the page file's form of a list: count, then each object with its class.
    std::vector<BYTE> expected;
    // These bytes serve twice: against the block in the data source, and at the end against the
    // received objects written again.
    ASSERT_TRUE(WriteTransferObjects(list, expected));
    EXPECT_EQ(Block(*source, Formats().objectList), expected);
    // The third value is 1 here and 0 in the record built from a null list: it announces that an
    // object list travels beside the record.
    EXPECT_EQ(Block(*source, Formats().record),
              Bytes().Long(2).Long(0).Long(1).Long(0).Long(0).Long(0).Get());
    // The picture is the union of both, white where neither stands.
    CPackedDIB dib = Block(*source, CF_DIB);
    ASSERT_FALSE(dib.empty());
    // The union of (10,10,30,20) and (40,5,50,45) is (10,5,50,45), which is 40 by 40. The height
    // is compared without its sign because a DIB stored from the top row down has a negative
    // height.
    EXPECT_EQ(GetDIBWidth(dib), 40);
    EXPECT_EQ(std::abs(GetDIBHeight(dib)), 40);

    CSourceDataObject data(*source);
    EXPECT_TRUE(IsTransferDataAvailable(&data));
    EXPECT_EQ(ClassifyTransferData(&data), 2);
    CTransferReader reader(&data);
    ASSERT_TRUE(reader.GetObjectListData());
    // The single-object and list forms exclude each other: a reader that holds a list gives no
    // single object.
    EXPECT_EQ(reader.GetObjectData(), nullptr);
    std::unique_ptr<CObList> objects(reader.GetObjectList());
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->GetCount(), 2);
    // The cast succeeds only if reading restored the object's real class, not just some object.
    auto* first = dynamic_cast<CGraphicObject*>(static_cast<CObject*>(objects->GetHead()));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), CString("SGROBJred"));
    EXPECT_EQ(first->GetRect(), CRect(10, 10, 30, 20));
    EXPECT_TRUE(first->IsSameImage(red.get()));
    std::vector<BYTE> again;
    ASSERT_TRUE(WriteTransferObjects(*objects, again));
    EXPECT_EQ(again, expected);
    // Deleting the list does not delete its objects, so they are freed one by one. GetNext moves
    // pos on before the object it returns is deleted.
    for (POSITION pos = objects->GetHeadPosition(); pos;)
        delete objects->GetNext(pos);
}

TEST_F(TransferDataTest, DetachingTwiceGivesTheObjectThenAClone) {
    std::unique_ptr<CGraphicObject> picture(MakePicture(CRect(0, 0, 8, 8), RGB(0, 128, 0)));
    CObjectTransferData record(nullptr, CRect(0, 0, 8, 8), picture.get(), 0);
    std::unique_ptr<COleDataSource> source = record.BuildDataSource();
    CSourceDataObject data(*source);
    // A single object is classified as 1, where the list in the test before gives 2.
    EXPECT_EQ(ClassifyTransferData(&data), 1);
    CTransferReader reader(&data);
    ASSERT_TRUE(reader.GetObjectData());
    // Each call hands ownership to the caller. The two pointers must differ, or both unique_ptr
    // variables would delete the same object.
    std::unique_ptr<CTolvekObj> first(reader.GetRecord()->DetachObject());
    std::unique_ptr<CTolvekObj> second(reader.GetRecord()->DetachObject());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetRect(), second->GetRect());
    EXPECT_NE(first->GetName(), second->GetName()) << "a clone gets a name of its own";
}

TEST_F(TransferDataTest, DamagedPrivateDataIsRefusedWithAReason) {
    std::unique_ptr<CGraphicObject> picture(MakePicture(CRect(0, 0, 4, 4), RGB(1, 2, 3)));
    CObList one(10);
    one.AddTail(picture.get());
    std::vector<BYTE> objects;
    ASSERT_TRUE(WriteTransferObjects(one, objects));
    // The class name in the archive replaced by one of the same length that no program knows.
    std::vector<BYTE> unknownClass = objects;
    // Both names have 14 characters, so the length stored with the name and the position of all
    // later bytes stay right, and only the class lookup can fail.
    const std::string name = "CGraphicObject";
    auto at = std::search(unknownClass.begin(), unknownClass.end(), name.begin(), name.end());
    // Stops the test if the name is not found, since copying to the end iterator would write past
    // the vector.
    ASSERT_NE(at, unknownClass.end());
    std::copy_n("CNoSuchObjects", name.size(), at);
    // This record is well formed and announces an object list, so in the cases that use it the
    // fault lies in the list alone.
    const std::vector<BYTE> listRecord = Bytes().Long(2).Long(0).Long(1).Long(0).Long(0).Long(0).Get();

    struct Case {
        const char* what;
        std::vector<BYTE> record;
        std::vector<BYTE> list;
    };
    // Each case breaks one thing. The first record has 3 of its 6 values; the second has a type
    // flag of 1 but only one of the two type values. The huge counts promise about two billion
    // entries with almost no bytes behind them, so the reader must stop at the end of the data. In
    // the last case 0xFFFF is the archive's mark that a 32-bit count follows.
    const std::vector<Case> cases = {
        {"main record cut short", Bytes().Long(6).Long(0).Long(0).Get(), {}},
        {"content type cut off", Bytes().Long(3).Long(0).Long(0).Long(1).Long(7).Get(), {}},
        {"huge string count",
         Bytes().Long(6).Long(0).Long(0).Long(0).Long(0).Long(0x7FFFFFFF).Text("A").Get(),
         {}},
        {"negative string count", Bytes().Long(6).Long(0).Long(0).Long(0).Long(0).Long(-3).Get(), {}},
        {"string without its zero",
         Bytes().Long(6).Long(0).Long(0).Long(0).Long(0).Long(1).Raw({'A', 'B'}).Get(),
         {}},
        {"data kind 10", Bytes().Long(10).Long(0).Long(0).Long(0).Long(0).Long(0).Get(), {}},
        {"data kind 0", Bytes().Long(0).Long(0).Long(0).Long(0).Long(0).Long(0).Get(), {}},
        {"object list missing", listRecord, {}},
        {"object list cut short", listRecord,
         std::vector<BYTE>(objects.begin(), objects.begin() + objects.size() / 2)},
        {"unknown class", listRecord, unknownClass},
        {"huge object count", listRecord, Bytes().Raw({0xFF, 0xFF}).Long(0x7FFFFFFF).Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COleDataSource source;
        source.CacheGlobalData(Formats().record, c.record);
        // An empty list means the format is not offered at all, which is how the missing list case
        // differs from a damaged one.
        if (!c.list.empty())
            source.CacheGlobalData(Formats().objectList, c.list);
        CSourceDataObject data(source);
        CTransferReader reader(&data);
        EXPECT_FALSE(reader.GetError().IsEmpty());
        std::unique_ptr<CObList> list(reader.GetObjectList());
        // Either no list or an empty one will do, but no object may come through from damaged
        // data. The list must be empty for another reason too: nothing here would free its
        // objects.
        EXPECT_TRUE(!list || list->IsEmpty());
    }
    // Without the main record nothing is offered, and nothing is wrong.
    COleDataSource empty;
    CSourceDataObject none(empty);
    CTransferReader reader(&none);
    EXPECT_EQ(reader.GetDataKind(), 0);
    EXPECT_TRUE(reader.GetError().IsEmpty());
    EXPECT_EQ(reader.GetLinkData(), nullptr);
    // The header reader also answers 0 when its format is absent.
    EXPECT_EQ(CTransferHeader(&none).GetKind(), 0);
}

TEST_F(TransferDataTest, MissingGalleryPictureComesFromItsFoldersArtData) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vantrel-art-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "gallery.d");
    const char* oldData = ::getenv("XDG_DATA_HOME");
    // Copied to a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string savedData = oldData ? oldData : "";
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    // The variable must be changed before this call and the path lookup below, so that whatever
    // they derive from it falls under the test's own folder.
    CreateUserDataFolders();
    const CString artFolder = GetPath(PATH_USER_ART);
    // True only if this call created the folder, so the cleanup does not remove one that was there
    // before.
    const bool madeArtFolder = std::filesystem::create_directories(artFolder.c_str());

    // graphics.dat: some other picture's bytes, then a real 3 x 2 GIF.
    std::unique_ptr<CGraphicObject> picture(MakePicture(CRect(0, 0, 3, 2), RGB(200, 10, 10)));
    std::vector<BYTE> gif;
    imaging::ImageRecord record;
    CPackedDIB dib = picture->GetDIB();
    ASSERT_EQ(imaging::FromDib(record, dib.data(), dib.size()), imaging::kSuccess);
    ASSERT_EQ(imaging::SaveMemory(record, gif, imaging::kFormatGif, 8, 0), imaging::kSuccess);
    {
        // The inner block closes both files at its end, so their bytes are written out before the
        // extraction reads them.
        std::ofstream data(root / "gallery.d" / "graphics.dat", std::ios::binary);
        data << "0123456789";
        data.write(reinterpret_cast<const char*>(gif.data()), static_cast<std::streamsize>(gif.size()));
        CFile mapFile((root / "gallery.d" / "map.dat").c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&mapFile, CArchive::store);
        // The map is a count, then a name, a length and an offset for each entry. The ten digits
        // fill offsets 0 to 9, so the GIF starts at 10. NODOT and STOP.GIF point to the same
        // bytes.
        ar.WriteCount(3);
        ar << CString("OTHER.GIF") << DWORD{10} << DWORD{0};
        ar << CString("NODOT") << static_cast<DWORD>(gif.size()) << DWORD{10};
        ar << CString("STOP.GIF") << static_cast<DWORD>(gif.size()) << DWORD{10};
        ar.Close();
    }
    // No such file is created, and the map spells the name in capitals, so the picture is found
    // only if letter case does not matter.
    const CString missing = (root / "gallery.d" / "stop.gif").c_str();
    const CContentType type(0, 1);

    const CString scratch = ExtractArtPicture(missing);
    // Numbering starts at 000, and the extension comes from the path asked for: it is .gif here,
    // although the map entry says .GIF.
    EXPECT_EQ(scratch, JoinPath(artFolder, "~XFER000.gif"));
    EXPECT_TRUE(FileExists(scratch));
    // Removed so that the number 000 is free again when the reader extracts the same picture
    // below.
    std::remove(scratch);

    // Right and bottom are 0 and give no usable size, so the expected 3 x 2 can come only from the
    // picture itself.
    CGraphicFileTransferData sent(&type, CRect(5, 6, 0, 0), missing, 0);
    std::unique_ptr<COleDataSource> source = sent.BuildDataSource();
    CSourceDataObject data(*source);
    CTransferReader reader(&data);
    std::unique_ptr<CTolvekObj> object(reader.MakePageObject());
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetSize(), CSize(3, 2));
    EXPECT_EQ(object->GetTransparency(), 1) << "content flag 1 asks for white as transparent";
    EXPECT_FALSE(FileExists(JoinPath(artFolder, "~XFER000.gif"))) << "the scratch file is gone";
    // A name that the map does not hold gives an empty path.
    EXPECT_TRUE(ExtractArtPicture((root / "gallery.d" / "none.gif").c_str()).IsEmpty());
    // Without a dot in the file name the scratch file is a GIF; the dot in the folder name does not count.
    const CString noDot = ExtractArtPicture((root / "gallery.d" / "nodot").c_str());
    EXPECT_EQ(noDot, JoinPath(artFolder, "~XFER000.GIF"));
    // A scratch file still there is never overwritten: the next one takes the next number.
    const CString next = ExtractArtPicture((root / "gallery.d" / "nodot").c_str());
    EXPECT_EQ(next, JoinPath(artFolder, "~XFER001.GIF"));
    // Both scratch files go first, because the art folder can be removed only when it is empty.
    std::remove(noDot);
    std::remove(next);
    if (madeArtFolder)
        std::filesystem::remove(artFolder.c_str());

    // An unset variable and an empty one were both saved as an empty string, and both end up
    // unset.
    if (savedData.empty())
        ::unsetenv("XDG_DATA_HOME");
    else
        ::setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    std::filesystem::remove_all(root);
}

TEST_F(TransferDataTest, DamagedArtMapsFindNothing) {
    CMemFile good;
    {
        CArchive ar(&good, CArchive::store);
        ar.WriteCount(1);
        ar << CString("STOP.GIF") << DWORD{7} << DWORD{9};
        ar.Close();
    }
    // Taken after the archive is closed, because an archive buffers its output and the file could
    // still lack bytes before that.
    const std::vector<BYTE> bytes = good.Data();
    struct Case {
        const char* what;
        std::vector<BYTE> map;
        BOOL found;
    };
    // The offset is the last 4 bytes of an entry, so cutting 2 leaves half of it. The third map
    // promises entries but ends after the count, and the last lacks even the count. All three must
    // give FALSE rather than let an exception out.
    const std::vector<Case> cases = {
        {"whole map", bytes, TRUE},
        {"cut before the offset", std::vector<BYTE>(bytes.begin(), bytes.end() - 2), FALSE},
        {"count far beyond the bytes", Bytes().Raw({0xFF, 0xFF}).Long(0x7FFFFFFF).Get(), FALSE},
        {"empty", {}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMemFile map(c.map.data(), c.map.size());
        ArtDataEntry entry;
        EXPECT_EQ(FindArtDataEntry(map, "STOP.GIF", entry), c.found);
        // The entry is read only when something was found. The values 7 and 9 differ so that
        // swapping length and offset would show.
        if (c.found) {
            EXPECT_EQ(entry.length, 7u);
            EXPECT_EQ(entry.offset, 9u);
        }
    }
}
