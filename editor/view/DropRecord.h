#pragma once
// The transfer record a drag of the editor's own carries, as the page's drop target hands it on: the
// header's rectangle and kind, the data kind, the content type, the hue shift and the strings, with the
// transfer reader that read it (which makes the page objects). The editor's one reader of transfer
// records reads it, so a drop refuses exactly what a paste refuses.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

class CTransferReader;
class IDropData;

// Header kinds and data kinds of a transfer record.
enum DropHeaderKind {
    HEADER_OBJECT = 1,
    HEADER_OBJECT_LIST = 2,
    HEADER_LINK_FOLDER = 3,
    HEADER_LINK = 4,
    HEADER_EFFECT = 5,
    HEADER_PAGE_TEMPLATE = 6,
    HEADER_ANCHOR_LINK = 7,
};
enum DropDataKind {
    DATA_OBJECT = 1,
    DATA_OBJECT_LIST = 2,
    DATA_PICTURE_FILE = 3,
    DATA_GALLERY_ITEM = 4,
    DATA_PAGE_TEMPLATE = 5,
    DATA_EFFECT = 6,
    DATA_GADGET = 7,
    DATA_LINK = 8,
    DATA_LINK_FOLDER = 9,
};
// Gallery kinds of a record's content type.
enum { CONTENT_BUTTON = 1, CONTENT_BACKGROUND = 2 };

struct CDropHeader {
    CRect rect;
    int kind = 0; // 0: no header offered
    // Page objects travel with header kinds 1 and 2.
    BOOL HoldsObjects() const { return kind == HEADER_OBJECT || kind == HEADER_OBJECT_LIST; }
};

struct CDropRecord {
    CDropHeader header;
    int dataKind = 0; // 0: no record could be read
    BOOL hasObject = FALSE;
    BOOL hasObjectList = FALSE;
    BOOL hasContentType = FALSE;
    DWORD contentCode = 0;
    DWORD contentFlags = 0;
    LONG hueShift = 0;
    std::vector<CString> strings;
    // The reader holding the typed record and its page objects; null for a record made by hand (a file
    // dropped as a download link).
    std::shared_ptr<CTransferReader> reader;

    // The gallery kind of the content type (its low byte), 0 without one.
    int GetContentKind() const { return hasContentType ? static_cast<int>(contentCode & 0xFF) : 0; }
    const CString& GetString(size_t index) const;
};

// The header of a drag (kind 0 when it offers none).
CDropHeader ReadDropHeader(IDropData& data);
// The header kind that goes with the record's data kind (0 for none).
int HeaderKindOf(const CDropRecord& record);
// The record of a drag through the transfer reader; without a header the record's own kind gives the
// header's. FALSE when the drag carries no record (the record then has data kind 0), and, with the
// reader's reason, when the record or its objects are damaged.
BOOL ReadDropRecord(IDropData& data, CDropRecord& record, CString& reason);
