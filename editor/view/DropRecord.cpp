#include "DropRecord.h"

#include "DropData.h"

namespace {

class CByteReader {
public:
    explicit CByteReader(const std::vector<BYTE>& bytes) : m_bytes(bytes) {}
    bool Dword(DWORD& value) {
        if (m_bytes.size() - m_pos < 4)
            return false;
        value = static_cast<DWORD>(m_bytes[m_pos]) | static_cast<DWORD>(m_bytes[m_pos + 1]) << 8 |
                static_cast<DWORD>(m_bytes[m_pos + 2]) << 16 | static_cast<DWORD>(m_bytes[m_pos + 3]) << 24;
        m_pos += 4;
        return true;
    }
    // Characters up to a zero byte, which must be there.
    bool String(CString& text) {
        for (size_t end = m_pos; end < m_bytes.size(); ++end)
            if (m_bytes[end] == 0) {
                text = CString(reinterpret_cast<const char*>(m_bytes.data() + m_pos),
                               static_cast<int>(end - m_pos));
                m_pos = end + 1;
                return true;
            }
        return false;
    }
    size_t Left() const { return m_bytes.size() - m_pos; }

private:
    const std::vector<BYTE>& m_bytes;
    size_t m_pos = 0;
};

} // namespace

const CString& CDropRecord::GetString(size_t index) const {
    static const CString empty;
    return index < strings.size() ? strings[index] : empty;
}

BOOL ReadDropHeader(const std::vector<BYTE>& bytes, CDropHeader& header) {
    header = CDropHeader();
    if (bytes.size() != 20)
        return FALSE;
    CByteReader in(bytes);
    DWORD v[5];
    for (DWORD& value : v)
        in.Dword(value);
    header.rect = CRect(static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[2]),
                        static_cast<LONG>(v[3]));
    header.kind = static_cast<int>(v[4]);
    return TRUE;
}

BOOL ReadDropRecord(const std::vector<BYTE>& bytes, CDropRecord& record, CString& reason) {
    const CDropHeader header = record.header;
    record = CDropRecord();
    record.header = header;
    CByteReader in(bytes);
    DWORD kind = 0, hasObject = 0, hasList = 0, hasType = 0, hue = 0, count = 0;
    if (!in.Dword(kind) || !in.Dword(hasObject) || !in.Dword(hasList) || !in.Dword(hasType)) {
        reason = "The dragged data is cut short.";
        return FALSE;
    }
    if (kind < DATA_OBJECT || kind > DATA_LINK_FOLDER) {
        reason = "The dragged data is of a kind this program does not know.";
        return FALSE;
    }
    if (hasType && (!in.Dword(record.contentCode) || !in.Dword(record.contentFlags))) {
        reason = "The dragged data is cut short.";
        return FALSE;
    }
    if (!in.Dword(hue) || !in.Dword(count)) {
        reason = "The dragged data is cut short.";
        return FALSE;
    }
    // Every string takes at least its zero byte: a count beyond the bytes left is refused before anything
    // is made of it.
    if (count > in.Left()) {
        reason = "The dragged data counts more texts than it holds.";
        return FALSE;
    }
    std::vector<CString> strings(count);
    for (CString& text : strings)
        if (!in.String(text)) {
            reason = "The dragged data is cut short.";
            return FALSE;
        }
    if (in.Left() != 0) {
        reason = "The dragged data holds more than its record.";
        return FALSE;
    }
    record.dataKind = static_cast<int>(kind);
    record.hasObject = hasObject == 1;
    record.hasObjectList = hasList == 1;
    record.hasContentType = hasType == 1;
    record.hueShift = static_cast<LONG>(hue);
    record.strings = std::move(strings);
    return TRUE;
}

BOOL ReadDropRecord(IDropData& data, CDropRecord& record, CString& reason) {
    record = CDropRecord();
    std::vector<BYTE> bytes;
    if (data.GetBytes(dropformat::kHeader, bytes))
        ReadDropHeader(bytes, record.header);
    bytes.clear();
    if (!data.IsOffered(dropformat::kRecord) || !data.GetBytes(dropformat::kRecord, bytes))
        return FALSE;
    if (!ReadDropRecord(bytes, record, reason))
        return FALSE;
    if ((record.hasObject || record.hasObjectList) && !data.GetBytes(dropformat::kObjects, record.objects))
        record.objects.clear();
    // A drag from another copy of the program may hand over the main record alone: its kind tells the
    // header's, which every record of that kind carries.
    if (record.header.kind == 0)
        record.header.kind = HeaderKindOf(record);
    return TRUE;
}

int HeaderKindOf(const CDropRecord& record) {
    switch (record.dataKind) {
    case DATA_OBJECT:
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
        return record.GetString(1) == "#Anchor" ? HEADER_ANCHOR_LINK : HEADER_LINK;
    case DATA_LINK_FOLDER:
        return HEADER_LINK_FOLDER;
    default:
        return 0;
    }
}
