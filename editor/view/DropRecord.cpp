/*
 * Turns a drag into the plain header and record that drop code works with. Both readers wrap the
 * drag as a data object and leave the parsing to the transfer classes. A full read copies the
 * simple fields and keeps the reader for the page objects.
 */
#include "DropRecord.h"

#include "DropData.h"
#include "DropDataObject.h"
#include "TransferReader.h"

// An index past the end reads as empty, so callers need not check the count. The empty string is
// static because a reference to it is returned.
const CString& CDropRecord::GetString(size_t index) const {
    static const CString empty;
    return index < strings.size() ? strings[index] : empty;
}

CDropHeader ReadDropHeader(IDropData& data) {
    CDropDataObject object(data);
    const CTransferHeader header(&object);
    CDropHeader result;
    result.rect = header.GetRect();
    result.kind = header.GetKind();
    return result;
}

BOOL ReadDropRecord(IDropData& data, CDropRecord& record, CString& reason) {
    // Cleared first, so a refused read leaves data kind 0 and nothing from an earlier drag.
    record = CDropRecord();
    reason.Empty();
    CDropDataObject object(data);
    auto reader = std::make_shared<CTransferReader>(&object);
    CTransferData* typed = reader->GetRecord();
    if (!typed) {
        reason = reader->GetError();
        return FALSE;
    }
    // Objects the record claims but could not give: the record is refused as a whole.
    if (!reader->GetError().IsEmpty()) {
        reason = reader->GetError();
        return FALSE;
    }
    record.header.rect = typed->GetRect();
    record.header.kind = typed->GetHeader().GetKind();
    record.dataKind = typed->GetDataKind();
    record.hasObject = typed->GetObject() != nullptr;
    record.hasObjectList = typed->GetObjectList() != nullptr;
    if (const CContentType* type = typed->GetContentType()) {
        record.hasContentType = TRUE;
        record.contentCode = type->GetCode();
        record.contentFlags = type->GetFlags();
    }
    record.hueShift = typed->GetHueShift();
    for (int i = 0; i < typed->GetStringCount(); ++i)
        record.strings.push_back(typed->GetString(i));
    // Holding the reader keeps the typed record and its objects alive as long as the record or a
    // copy of it.
    record.reader = std::move(reader);
    // A drag from another window may hand over the main record alone: its kind tells the header's, which
    // every record of that kind carries.
    if (record.header.kind == 0)
        record.header.kind = HeaderKindOf(record);
    return TRUE;
}

int HeaderKindOf(const CDropRecord& record) {
    switch (record.dataKind) {
    case DATA_OBJECT:
    // These kinds share the object header, so HoldsObjects is true for them too: DATA_GADGET (7)
    // gives HEADER_OBJECT (1).
    case DATA_PICTURE_FILE:
    case DATA_GALLERY_ITEM:
    case DATA_GADGET:
        return HEADER_OBJECT;
    case DATA_OBJECT_LIST:
        return HEADER_OBJECT_LIST;
    case DATA_PAGE_TEMPLATE:
        return HEADER_PAGE_TEMPLATE;
    case DATA_EFFECT:
        return HEADER_EFFECT;
    case DATA_LINK:
        // The second string decides: exactly "#Anchor" gives kind 7, anything else, or fewer than
        // two strings, gives 4.
        return record.GetString(1) == "#Anchor" ? HEADER_ANCHOR_LINK : HEADER_LINK;
    case DATA_LINK_FOLDER:
        return HEADER_LINK_FOLDER;
    default:
        return 0;
    }
}
