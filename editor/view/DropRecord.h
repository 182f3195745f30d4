#pragma once
// The transfer record a drag of the editor's own carries, as far as the page's drop target reads it:
// the 20-byte header ("TolvekTypeV2") and the main record ("TolvekVersion2") with its strings. The page
// objects archived beside it are handed on as bytes to whoever makes objects of them.
//
// This reader is the drop target's own until the clipboard's reader of transfer records takes its place;
// it refuses every record that does not hold exactly what it says.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <vector>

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
    // The archived page objects, when the record has any.
    std::vector<BYTE> objects;

    // The gallery kind of the content type (its low byte), 0 without one.
    int GetContentKind() const { return hasContentType ? static_cast<int>(contentCode & 0xFF) : 0; }
    const CString& GetString(size_t index) const;
};

// The header's 20 bytes; FALSE (and kind 0) for any other length.
BOOL ReadDropHeader(const std::vector<BYTE>& bytes, CDropHeader& header);
// The main record; FALSE with the reason for a record that is cut short, counts more strings than it
// holds, names an unknown data kind or carries bytes after its last string.
BOOL ReadDropRecord(const std::vector<BYTE>& bytes, CDropRecord& record, CString& reason);
// The header kind that goes with the record's data kind (0 for none).
int HeaderKindOf(const CDropRecord& record);
// Both from a drag, and the archived objects when the record says it has them; without a header the
// record's own kind gives the header's. FALSE when the drag carries no readable record (the record then
// has data kind 0).
BOOL ReadDropRecord(IDropData& data, CDropRecord& record, CString& reason);
