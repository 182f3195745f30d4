/*
 * Packs page objects, object lists and short text items into clipboard or drag data and rebuilds
 * them on the receiving side. BuildDataSource offers a header with rectangle and kind, a main
 * record of flags and strings, the objects in archive form and, when they can be drawn, a DIB.
 * ReadTransferRecord takes the kind from the main record and creates the matching class, whose
 * reading constructor parses the rest and unpacks the archive. The record does not name its
 * fields, so writer and reader must keep the same order. A record built for sending borrows its
 * objects, while one that was read owns them until a Detach call hands them over.
 */
#include "editor/model/page/TransferData.h"

#include "editor/model/bitmaps/DIBHelpers.h"
#include "editor/model/page/CompoundObject.h"
#include "editor/model/page/ObjectListRecord.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/res/StringIds.h"

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/StringTable.h"
#include "platform/gfx/GdiObjects.h"

#include <cstring>

namespace {
constexpr UINT kArchiveBuffer = 4096;
// The fixed part of the main record: kind, three flags, hue shift and string count.
constexpr size_t kRecordFixedSize = 24;
// The content type's code and flags, four bytes each, present only when the record carries a type.
constexpr size_t kContentTypeSize = 8;

// GetStandardClipboardFormats returns its numbers in this order, so an index means the same format
// in both.
const char* const kStandardNames[] = {
    "Native",
    "OwnerLink",
    "ObjectLink",
    "Embedded Object",
    "Embed Source",
    "Link Source",
    "Object Descriptor",
    "Link Source Descriptor",
    "FileName",
    "FileNameW",
    "Rich Text Format",
    "RichEdit Text and Objects",
    "HTML Format",
    "UniformResourceLocator",
};

// The caller must have sized the buffer for four bytes from offset on. Copying bytes works at any
// alignment, here and in GetLong.
void PutLong(std::vector<BYTE>& bytes, size_t offset, LONG value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

LONG GetLong(const BYTE* bytes) {
    LONG value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Every entry must be a page object or null, since the cast is unchecked. GetNext moves the
// position on before the object is deleted.
void DeleteObjects(CObList& list) {
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete static_cast<CTolvekObj*>(list.GetNext(pos));
    list.RemoveAll();
}

// Lets GetString answer a reference even when there is no such string.
const CString& EmptyString() {
    static const CString empty;
    return empty;
}
} // namespace

// Registered once, on first use. A name gives the same number to every program in the session, so
// two running editors can read each other's data.
const TransferFormats& GetTransferFormats() {
    static const TransferFormats formats{RegisterClipboardFormat("TolvekTypeV2"),
                                         RegisterClipboardFormat("TolvekVersion2"),
                                         RegisterClipboardFormat("TolvekObjListVersion2")};
    return formats;
}

const std::vector<CLIPFORMAT>& GetStandardClipboardFormats() {
    static const std::vector<CLIPFORMAT> formats = [] {
        std::vector<CLIPFORMAT> numbers;
        for (const char* name : kStandardNames)
            numbers.push_back(RegisterClipboardFormat(name));
        return numbers;
    }();
    return formats;
}

CLIPFORMAT GetStandardClipboardFormat(const char* name) {
    // Registers the whole table first, so the standard names are registered in table order
    // whichever is asked for first. A name outside the table is registered as well.
    GetStandardClipboardFormats();
    return RegisterClipboardFormat(name);
}

// Header.

CTransferHeader::CTransferHeader(COleDataObject* data) {
    std::vector<BYTE> bytes;
    if (!data || !data->GetData(GetTransferFormats().header, bytes) || bytes.size() != kSize)
        return;
    m_rect = CRect(GetLong(&bytes[0]), GetLong(&bytes[4]), GetLong(&bytes[8]), GetLong(&bytes[12]));
    m_nKind = GetLong(&bytes[16]);
}

// Uses the offsets the reading constructor expects: the edges at 0, 4, 8 and 12, the kind at 16.
std::vector<BYTE> CTransferHeader::GetBytes() const {
    std::vector<BYTE> bytes(kSize, 0);
    PutLong(bytes, 0, m_rect.left);
    PutLong(bytes, 4, m_rect.top);
    PutLong(bytes, 8, m_rect.right);
    PutLong(bytes, 12, m_rect.bottom);
    PutLong(bytes, 16, m_nKind);
    return bytes;
}

// Objects in archive form.

BOOL WriteTransferObjects(const CObList& objects, std::vector<BYTE>& bytes) {
    try {
        CSharedFile file(kArchiveBuffer);
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        WriteObjectList(ar, objects);
        // Closing flushes the archive's buffer into the file; detaching earlier would lose
        // whatever is still buffered.
        ar.Close();
        // Assigned last, so a failure while archiving leaves the caller's bytes as they were.
        bytes = file.Detach();
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    } catch (const std::exception&) {
        return FALSE;
    }
}

// The list should come in empty: on failure everything in it is deleted, not just what this call
// added.
BOOL ReadTransferObjects(const std::vector<BYTE>& bytes, CObList& objects) {
    try {
        CSharedFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        ReadObjectList(ar, objects);
        ar.Close();
        // A null entry or an object of another class fails the cast, and the throw leads to the
        // same cleanup as a damaged archive. Later code relies on this check when it casts without
        // testing.
        for (POSITION pos = objects.GetHeadPosition(); pos;)
            if (!dynamic_cast<CTolvekObj*>(objects.GetNext(pos)))
                AfxThrowArchiveException(CArchiveException::badClass);
        return TRUE;
    } catch (const CException&) {
    } catch (const std::exception&) {
    }
    // Only page objects may come out; anything read before the damage is dropped.
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        delete objects.GetNext(pos);
    objects.RemoveAll();
    return FALSE;
}

// Records.

CTransferData::CTransferData(const CTransferHeader& header, CTolvekObj* object, CObList* list,
                             const CContentType* type, int hueShift)
    : m_header(header), m_pObject(object), m_pObjectList(list), m_nHueShift(hueShift) {
    // The type is copied, so the caller's may go away. The object and list are kept as bare
    // pointers and must outlive a record made for sending.
    if (type)
        m_pContentType = std::make_unique<CContentType>(*type);
}

// Borrowed objects are left alone; for an owned list both the objects and the list itself go.
CTransferData::~CTransferData() {
    if (m_bOwnsObject)
        delete m_pObject;
    if (m_bOwnsList && m_pObjectList) {
        DeleteObjects(*m_pObjectList);
        delete m_pObjectList;
    }
}

// An index out of range gives an empty string, so a reader can ask for an optional trailing string
// without checking the count.
const CString& CTransferData::GetString(int index) const {
    return index >= 0 && index < m_strings.GetSize() ? m_strings[index] : EmptyString();
}

// The caller owns the result either way. An owned object is handed over as it is; a borrowed one
// is cloned under a new name, so the original stays on its page. The pointer remains after a
// handover, so a second call clones that object, which must still exist.
CTolvekObj* CTransferData::DetachObject() {
    if (!m_pObject)
        return nullptr;
    if (m_bOwnsObject) {
        m_bOwnsObject = FALSE;
        return m_pObject;
    }
    return m_pObject->Clone(FALSE);
}

CObList* CTransferData::DetachObjectList() {
    // Also covers a record without a list, which answers null.
    if (m_bOwnsList || !m_pObjectList) {
        CObList* list = m_pObjectList;
        m_bOwnsList = FALSE;
        return list;
    }
    // The borrowed list stays untouched; its null entries are left out of the copy.
    auto* copies = new CObList(10);
    for (POSITION pos = m_pObjectList->GetHeadPosition(); pos;)
        if (auto* object = static_cast<CTolvekObj*>(m_pObjectList->GetNext(pos)))
            copies->AddTail(object->Clone(FALSE));
    return copies;
}

// Measures first, then fills. With a type and the one string "abc" the size is 24 + 8 + 4 = 36
// bytes. The two flags say whether an archive was really offered, so the reader does not look for
// one that failed.
std::vector<BYTE> CTransferData::GetRecordBytes(BOOL hasObject, BOOL hasList) const {
    size_t size = kRecordFixedSize + (m_pContentType ? kContentTypeSize : 0);
    for (int i = 0; i < m_strings.GetSize(); ++i)
        size += static_cast<size_t>(m_strings[i].GetLength()) + 1;
    std::vector<BYTE> bytes(size, 0);
    size_t at = 0;
    auto put = [&](LONG value) {
        PutLong(bytes, at, value);
        at += 4;
    };
    put(GetDataKind());
    put(hasObject ? 1 : 0);
    put(hasList ? 1 : 0);
    put(m_pContentType ? 1 : 0);
    if (m_pContentType) {
        put(static_cast<LONG>(m_pContentType->GetCode()));
        put(static_cast<LONG>(m_pContentType->GetFlags()));
    }
    put(m_nHueShift);
    put(m_strings.GetSize());
    for (int i = 0; i < m_strings.GetSize(); ++i) {
        const CString& text = m_strings[i];
        std::memcpy(bytes.data() + at, text.c_str(), static_cast<size_t>(text.GetLength()));
        // The extra byte steps over the terminating zero, which is already there from the
        // zero-filled buffer.
        at += static_cast<size_t>(text.GetLength()) + 1;
    }
    return bytes;
}

namespace {
// Offers the objects in archive form and, when they can be drawn, as a DIB; FALSE when archiving failed
// (then neither is offered).
BOOL OfferObjects(COleDataSource& source, const CObList& objects) {
    std::vector<BYTE> archived;
    if (!WriteTransferObjects(objects, archived))
        return FALSE;
    source.CacheGlobalData(GetTransferFormats().objectList, std::move(archived));
    // The picture is an extra for other programs: when it cannot be made, the archive is still
    // offered and the result stays TRUE.
    std::unique_ptr<CBitmap> picture(RenderObjectsToBitmap(objects));
    if (picture) {
        CPackedDIB dib = BitmapToDIB(picture.get());
        if (!dib.empty())
            source.CacheGlobalData(CF_DIB, std::move(dib));
    }
    return TRUE;
}
} // namespace

std::unique_ptr<COleDataSource> CTransferData::BuildDataSource() {
    auto source = std::make_unique<COleDataSource>();
    BOOL hasObject = FALSE;
    BOOL hasList = FALSE;
    if (m_pObject) {
        // A single object travels as a list of one, so it uses the same archive format as a list.
        // This temporary list does not own its entries, and the object survives it.
        CObList one(10);
        one.AddTail(m_pObject);
        hasObject = OfferObjects(*source, one);
    }
    if (m_pObjectList)
        hasList = OfferObjects(*source, *m_pObjectList);
    source->CacheGlobalData(GetTransferFormats().header, m_header.GetBytes());
    // Has to follow the archiving, whose outcome goes into the record as its flags.
    source->CacheGlobalData(GetTransferFormats().record, GetRecordBytes(hasObject, hasList));
    return source;
}

// Reading.

struct CTransferData::ReadState {
    // Passed to the typed constructors while one record is read. The bytes belong to a local
    // buffer of ReadTransferRecord, so nothing may keep the pointer. An error set here does not by
    // itself discard the record.
    COleDataObject* data;
    const BYTE* bytes; // the main record past its kind
    size_t size;
    CString error;
};

namespace {
CString RefusalText() {
    return LoadStringById(IDS_TRANSFER_DATA_DAMAGED);
}
} // namespace

// Takes the fields in the order GetRecordBytes puts them, starting after the kind, which has
// already been used to choose the class.
CTransferData::CTransferData(ReadState& state) : m_header(state.data) {
    const BYTE* at = state.bytes;
    const BYTE* end = state.bytes + state.size;
    auto take = [&](LONG& value) {
        // Checked before each read, because the optional type can make the record longer than the
        // fixed 24 bytes tested at the start.
        if (end - at < 4)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        value = GetLong(at);
        at += 4;
    };
    LONG hasObject = 0, hasList = 0, hasType = 0;
    take(hasObject);
    take(hasList);
    take(hasType);
    if (hasType) {
        LONG code = 0, flags = 0;
        take(code);
        take(flags);
        m_pContentType = std::make_unique<CContentType>(static_cast<DWORD>(code), static_cast<DWORD>(flags));
    }
    LONG hue = 0, count = 0;
    take(hue);
    take(count);
    m_nHueShift = hue;
    // Every string takes at least its zero byte.
    if (count < 0 || count > end - at)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (LONG i = 0; i < count; ++i) {
        // The search stops at the end of the record, so a last string without its zero is refused
        // instead of being read past the buffer.
        const BYTE* zero = static_cast<const BYTE*>(std::memchr(at, 0, static_cast<size_t>(end - at)));
        if (!zero)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        m_strings.Add(CString(reinterpret_cast<const char*>(at), static_cast<int>(zero - at)));
        at = zero + 1;
    }
    // Text-only records end here. The parsing throws all lie above, before any object exists,
    // which matters because the destructor does not run for a constructor that threw.
    if (!hasObject && !hasList)
        return;
    std::vector<BYTE> archived;
    if (!state.data->GetData(GetTransferFormats().objectList, archived)) {
        // The record survives with its strings and type but no objects, and the caller learns of
        // it through the error text.
        state.error = RefusalText();
        return;
    }
    if (hasObject) {
        CObList list(10);
        if (ReadTransferObjects(archived, list) && !list.IsEmpty()) {
            // Taken off the list first, so that deleting the remaining entries does not delete it
            // too.
            m_pObject = static_cast<CTolvekObj*>(list.RemoveHead());
            m_bOwnsObject = TRUE;
            DeleteObjects(list);
        } else {
            state.error = RefusalText();
        }
    }
    if (hasList) {
        auto list = std::make_unique<CObList>(10);
        if (ReadTransferObjects(archived, *list)) {
            // Ownership passes from the smart pointer to the record. On the failure path the list
            // is already empty and goes with the smart pointer.
            m_pObjectList = list.release();
            m_bOwnsList = TRUE;
        } else {
            state.error = RefusalText();
        }
    }
}

// There are three outcomes besides plain success: null with an empty error means there is no such
// data, null with a text means the record is damaged, and a record with a text means its objects
// could not be read. Callers therefore have to look at the error even when they get a record.
std::unique_ptr<CTransferData> ReadTransferRecord(COleDataObject* data, CString* error) {
    if (error)
        error->Empty();
    std::vector<BYTE> bytes;
    if (!data || !data->GetData(GetTransferFormats().record, bytes))
        return nullptr;
    // Also guarantees that the four bytes of the kind can be read and skipped below.
    if (bytes.size() < kRecordFixedSize) {
        if (error)
            *error = RefusalText();
        return nullptr;
    }
    CTransferData::ReadState state{data, bytes.data() + 4, bytes.size() - 4, {}};
    std::unique_ptr<CTransferData> record;
    try {
        switch (GetLong(bytes.data())) {
        case transferDataObject:
            record = std::make_unique<CObjectTransferData>(state);
            break;
        case transferDataObjectList:
            record = std::make_unique<CObjectListTransferData>(state);
            break;
        case transferDataGraphicFile:
            record = std::make_unique<CGraphicFileTransferData>(state);
            break;
        case transferDataGalleryItem:
            record = std::make_unique<CGalleryItemTransferData>(state);
            break;
        case transferDataPageTemplate:
            record = std::make_unique<CPageTemplateTransferData>(state);
            break;
        case transferDataEffect:
            record = std::make_unique<CEffectTransferData>(state);
            break;
        case transferDataGadget:
            record = std::make_unique<CGadgetTransferData>(state);
            break;
        case transferDataLink:
            record = std::make_unique<CLinkTransferData>(state);
            break;
        case transferDataLinkFolder:
            record = std::make_unique<CLinkFolderTransferData>(state);
            break;
        default:
            // An unknown kind gives null with the refusal text, just as damage does.
            state.error = RefusalText();
            break;
        }
    } catch (const CException&) {
        state.error = RefusalText();
        record.reset();
    }
    if (error)
        *error = state.error;
    return record;
}

// Only asks whether the format is offered; the record may still turn out to be damaged when it is
// read.
BOOL IsTransferDataAvailable(COleDataObject* data) {
    return data && data->IsDataAvailable(GetTransferFormats().record);
}

// Answers 1 for something that lands as a single object, 2 for an object list and 0 for everything
// else, including short or missing data. It looks at the kind alone, so the archive is not
// unpacked.
int ClassifyTransferData(COleDataObject* data) {
    std::vector<BYTE> bytes;
    if (!data || !data->GetData(GetTransferFormats().record, bytes) || bytes.size() < kRecordFixedSize)
        return 0;
    switch (GetLong(bytes.data())) {
    case transferDataObject:
    case transferDataGraphicFile:
        return 1;
    case transferDataObjectList:
        return 2;
    default:
        return 0;
    }
}

// Typed records to send.

CObjectTransferData::CObjectTransferData(const CContentType* type, const CRect& rect, CTolvekObj* object,
                                         int hueShift)
    : CTransferData(CTransferHeader(rect, transferObject), object, nullptr, type, hueShift) {}

// Without a rectangle the header carries an empty one.
CObjectListTransferData::CObjectListTransferData(CObList* list, const CRect* rect)
    : CTransferData(CTransferHeader(rect ? *rect : CRect(), transferObjectList), nullptr, list, nullptr, 0) {}

CGraphicFileTransferData::CGraphicFileTransferData(const CContentType* type, const CRect& rect,
                                                   const char* path, int hueShift)
    : CTransferData(CTransferHeader(rect, transferObject), nullptr, nullptr, type, hueShift) {
    AddString(path);
}

CGalleryItemTransferData::CGalleryItemTransferData(const CContentType* type, const CRect& rect,
                                                   const char* text, const char* second)
    : CTransferData(CTransferHeader(rect, transferObject), nullptr, nullptr, type, 0) {
    AddString(text);
    // Left out when empty, in which case the reader's GetString(1) answers an empty string.
    AddStringIfNotEmpty(second);
}

CPageTemplateTransferData::CPageTemplateTransferData(const char* path)
    : CTransferData(CTransferHeader(CRect(), transferPageTemplate), nullptr, nullptr, nullptr, 0) {
    AddString(path);
}

CEffectTransferData::CEffectTransferData(const char* keyword, const char* argument)
    : CTransferData(CTransferHeader(CRect(), transferEffect), nullptr, nullptr, nullptr, 0) {
    AddString(keyword);
    AddStringIfNotEmpty(argument);
}

// Carries both an object and strings, so it offers an archive besides its keyword. The object
// stays the caller's.
CGadgetTransferData::CGadgetTransferData(const CRect& rect, CTolvekObj* object, const char* keyword,
                                         const char* argument)
    : CTransferData(CTransferHeader(rect, transferObject), object, nullptr, nullptr, 0) {
    AddString(keyword);
    AddStringIfNotEmpty(argument);
}

CLinkTransferData::CLinkTransferData(const char* title, const char* url, const char* checkSyntax,
                                     const char* filePath, const char* newWindow, const char* kindName,
                                     const char* description)
    : CTransferData(
          CTransferHeader(CRect(), url && CString(url) == "#Anchor" ? transferAnchorLink : transferLink),
          nullptr, nullptr, nullptr, 0) {
    // The first six strings hold fixed positions, the title at 0 to the kind name at 5, so none
    // may be skipped or reordered. The description follows at 6 only when there is one. The header
    // kind was chosen above by comparing the whole address with "#Anchor".
    AddString(title);
    AddString(url);
    AddString(checkSyntax);
    AddString(filePath);
    AddString(newWindow);
    AddString(kindName);
    AddStringIfNotEmpty(description);
}

CLinkFolderTransferData::CLinkFolderTransferData(const char* path)
    : CTransferData(CTransferHeader(CRect(), transferLinkFolder), nullptr, nullptr, nullptr, 0) {
    AddString(path);
}

const CString& GetGalleryItemPrefixes() {
    static const CString prefixes = "RGB? GRA_ FNT_ ROLL THMB ANIM FLSH HTME";
    return prefixes;
}

// The text has to occur as a whole within the prefix list: "FNT_" is found at position 10, while a
// text that is not part of the list gives -1 and so null.
std::unique_ptr<COleDataSource> CreateGalleryItemDataSource(const CContentType* type, const CRect& rect,
                                                            const char* text, const char* second) {
    // An empty text would pass the substring test, yet names no item.
    if (!text || !*text || GetGalleryItemPrefixes().Find(text) < 0)
        return nullptr;
    // The record may go at the end of the function, because the data source holds its own bytes.
    // With no objects, only the header and the main record are offered.
    CGalleryItemTransferData record(type, rect, text, second);
    return record.BuildDataSource();
}
