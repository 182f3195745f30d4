#pragma once
// The one record every copy, cut and drag of the editor travels as: a 20-byte header in "TolvekTypeV2",
// the main record in "TolvekVersion2", the page objects in the page file's archive form in
// "TolvekObjListVersion2", and a picture of those objects as a DIB. The typed records (data kinds 1 to
// 9) carry page objects, picture files, gallery items, templates, effects, special objects, links and
// link folders. Receivers read records back with ReadTransferRecord; data from other programs may be
// anything, so every byte is checked and a damaged record is refused with a message.

#include "editor/model/page/ContentType.h"

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/OleData.h"

#include <memory>
#include <vector>

class CTolvekObj;

// The private formats and the standard names registered beside them.
struct TransferFormats {
    CLIPFORMAT header;     // "TolvekTypeV2"
    CLIPFORMAT record;     // "TolvekVersion2"
    CLIPFORMAT objectList; // "TolvekObjListVersion2"
};
const TransferFormats& GetTransferFormats();
// "Native" ... "UniformResourceLocator", in that order.
const std::vector<CLIPFORMAT>& GetStandardClipboardFormats();
// The number of one of the standard names ("HTML Format", "Rich Text Format", "FileName", ...).
CLIPFORMAT GetStandardClipboardFormat(const char* name);

// Header kinds.
enum TransferHeaderKind {
    transferNone = 0,
    transferObject = 1,
    transferObjectList = 2,
    transferLinkFolder = 3,
    transferLink = 4,
    transferEffect = 5,
    transferPageTemplate = 6,
    transferAnchorLink = 7,
};

class CTransferHeader {
public:
    static constexpr size_t kSize = 20;
    CTransferHeader() = default;
    CTransferHeader(const CRect& rect, int kind) : m_rect(rect), m_nKind(kind) {}
    // Reads "TolvekTypeV2"; an empty rectangle and kind 0 when it is absent or not 20 bytes long.
    explicit CTransferHeader(COleDataObject* data);
    int GetKind() const { return m_nKind; }
    const CRect& GetRect() const { return m_rect; }
    // Page objects (kind 1) or an object list (kind 2) are offered.
    BOOL HoldsObjects() const { return m_nKind == transferObject || m_nKind == transferObjectList; }
    std::vector<BYTE> GetBytes() const;

private:
    CRect m_rect;
    int m_nKind = transferNone;
};

// Data kinds.
enum TransferDataKind {
    transferDataObject = 1,
    transferDataObjectList = 2,
    transferDataGraphicFile = 3,
    transferDataGalleryItem = 4,
    transferDataPageTemplate = 5,
    transferDataEffect = 6,
    transferDataGadget = 7,
    transferDataLink = 8,
    transferDataLinkFolder = 9,
};

class CTransferData {
public:
    virtual ~CTransferData();
    CTransferData(const CTransferData&) = delete;
    CTransferData& operator=(const CTransferData&) = delete;

    // A new data source holding the record, which stays the caller's; null when it cannot be made. It
    // never touches the clipboard: Copy and Cut put the source there themselves.
    virtual std::unique_ptr<COleDataSource> BuildDataSource();
    virtual int GetDataKind() const = 0;

    // An empty string when the index is out of range.
    const CString& GetString(int index) const;
    int GetStringCount() const { return m_strings.GetSize(); }
    const CString& GetFirstString() const { return GetString(0); }
    const CString& GetSecondString() const { return GetString(1); }
    const CString& GetLinkCheckSyntax() const { return GetString(2); }
    const CString& GetLinkFilePath() const { return GetString(3); }
    const CString& GetLinkNewWindow() const { return GetString(4); }
    const CString& GetLinkKindName() const { return GetString(5); }
    const CString& GetLinkDescription() const { return GetString(6); }
    const CContentType* GetContentType() const { return m_pContentType.get(); }
    const CRect& GetRect() const { return m_header.GetRect(); }
    const CTransferHeader& GetHeader() const { return m_header; }
    int GetHueShift() const { return m_nHueShift; }
    CTolvekObj* GetObject() const { return m_pObject; }
    CObList* GetObjectList() const { return m_pObjectList; }

    // The object for the caller to keep: the record's own when it owns it (it then stops owning it),
    // else a clone; null without an object.
    CTolvekObj* DetachObject();
    // A list for the caller to keep: the record's own when it owns it or has none, else a new list of
    // clones.
    CObList* DetachObjectList();

    // The main record's bytes as BuildDataSource writes them, with the two object fields given.
    std::vector<BYTE> GetRecordBytes(BOOL hasObject, BOOL hasList) const;

protected:
    // A record to send.
    CTransferData(const CTransferHeader& header, CTolvekObj* object, CObList* list, const CContentType* type,
                  int hueShift);
    // A record read: the header from the data object, the rest from the main record past its kind.
    struct ReadState;
    explicit CTransferData(ReadState& state);
    void AddString(const char* text) { m_strings.Add(text); }
    void AddStringIfNotEmpty(const char* text) {
        if (text && *text)
            m_strings.Add(text);
    }

private:
    friend std::unique_ptr<CTransferData> ReadTransferRecord(COleDataObject* data, CString* error);

    CTransferHeader m_header;
    CTolvekObj* m_pObject = nullptr;
    BOOL m_bOwnsObject = FALSE;
    CObList* m_pObjectList = nullptr;
    BOOL m_bOwnsList = FALSE;
    std::unique_ptr<CContentType> m_pContentType;
    CStringArray m_strings;
    int m_nHueShift = 0;
};

// Kind 1: one page object (not owned) with its content type.
class CObjectTransferData : public CTransferData {
public:
    CObjectTransferData(const CContentType* type, const CRect& rect, CTolvekObj* object, int hueShift);
    explicit CObjectTransferData(ReadState& state) : CTransferData(state) {}
    int GetDataKind() const override { return transferDataObject; }
};

// Kind 2: several page objects (the list is not owned).
class CObjectListTransferData : public CTransferData {
public:
    CObjectListTransferData(CObList* list, const CRect* rect);
    explicit CObjectListTransferData(ReadState& state) : CTransferData(state) {}
    int GetDataKind() const override { return transferDataObjectList; }
};

// Kind 3: a picture file.
class CGraphicFileTransferData : public CTransferData {
public:
    CGraphicFileTransferData(const CContentType* type, const CRect& rect, const char* path, int hueShift);
    explicit CGraphicFileTransferData(ReadState& state) : CTransferData(state) {}
    int GetDataKind() const override { return transferDataGraphicFile; }
};

// Kind 4: a gallery item: the kind prefix and item text, and a second text.
class CGalleryItemTransferData : public CTransferData {
public:
    CGalleryItemTransferData(const CContentType* type, const CRect& rect, const char* text,
                             const char* second);
    explicit CGalleryItemTransferData(ReadState& state) : CTransferData(state) {}
    int GetDataKind() const override { return transferDataGalleryItem; }
};

// Kind 5: a page template file.
class CPageTemplateTransferData : public CTransferData {
public:
    explicit CPageTemplateTransferData(const char* path);
    explicit CPageTemplateTransferData(ReadState& state) : CTransferData(state) {}
    int GetDataKind() const override { return transferDataPageTemplate; }
};

// Kind 6: an effect keyword and its argument.
class CEffectTransferData : public CTransferData {
public:
    CEffectTransferData(const char* keyword, const char* argument);
    explicit CEffectTransferData(ReadState& state) : CTransferData(state) {}
    int GetDataKind() const override { return transferDataEffect; }
};

// Kind 7: a special object (not owned), its keyword and argument.
class CGadgetTransferData : public CTransferData {
public:
    CGadgetTransferData(const CRect& rect, CTolvekObj* object, const char* keyword, const char* argument);
    explicit CGadgetTransferData(ReadState& state) : CTransferData(state) {}
    int GetDataKind() const override { return transferDataGadget; }
};

// Kind 8: a link: title, URL ("#Anchor" for an anchor), check syntax, file path, new window, kind name
// and an optional description.
class CLinkTransferData : public CTransferData {
public:
    CLinkTransferData(const char* title, const char* url, const char* checkSyntax, const char* filePath,
                      const char* newWindow, const char* kindName, const char* description);
    explicit CLinkTransferData(ReadState& state) : CTransferData(state) {}
    int GetDataKind() const override { return transferDataLink; }
};

// Kind 9: a folder of the links gallery.
class CLinkFolderTransferData : public CTransferData {
public:
    explicit CLinkFolderTransferData(const char* path);
    explicit CLinkFolderTransferData(ReadState& state) : CTransferData(state) {}
    int GetDataKind() const override { return transferDataLinkFolder; }
};

// "TolvekVersion2" is offered.
BOOL IsTransferDataAvailable(COleDataObject* data);
// 1 for a record of kind 1 or 3, 2 for kind 2, else 0 (damaged records included).
int ClassifyTransferData(COleDataObject* data);
// The typed record of the data object, or null: when the main record is absent, or (with the reason in
// error) when it or its objects are damaged: truncated, claiming more than it holds, of an unknown data
// kind, or naming classes this program does not know.
std::unique_ptr<CTransferData> ReadTransferRecord(COleDataObject* data, CString* error = nullptr);

// The objects in the page file's archive form, as "TolvekObjListVersion2" holds them; FALSE when
// archiving failed.
BOOL WriteTransferObjects(const CObList& objects, std::vector<BYTE>& bytes);
// Reads them back into the list (block size 10); FALSE, with the list empty, when the bytes are damaged.
BOOL ReadTransferObjects(const std::vector<BYTE>& bytes, CObList& objects);

// The kind prefixes of gallery-item records as one text, "RGB? GRA_ FNT_ ROLL THMB ANIM FLSH HTME".
const CString& GetGalleryItemPrefixes();
// A new data source of a gallery-item record when the text occurs in the prefixes (a substring test),
// else null. Like every record's source it leaves the clipboard alone.
std::unique_ptr<COleDataSource> CreateGalleryItemDataSource(const CContentType* type, const CRect& rect,
                                                            const char* text, const char* second);
