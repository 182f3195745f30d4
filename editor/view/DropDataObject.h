#pragma once
// A drag over the page read as a data object, so that the editor's readers of pasted data (transfer
// records, pictures) read drops too: named formats by their names, a picture another program drags
// (PNG or BMP) as a DIB, plain text as text.

#include "editor/view/DropData.h"

#include "platform/core/OleData.h"

#include <map>

class CDropDataObject : public COleDataObject {
public:
    explicit CDropDataObject(IDropData& data) : m_data(data) {}
    BOOL IsDataAvailable(CLIPFORMAT format) override;
    BOOL GetData(CLIPFORMAT format, std::vector<BYTE>& data) override;

    // The largest picture taken from a drag: a bigger one is refused before it is decoded.
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

private:
    IDropData& m_data;
    std::map<CLIPFORMAT, std::vector<BYTE>> m_converted;
};
