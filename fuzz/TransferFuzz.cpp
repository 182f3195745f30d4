// Feeds arbitrary bytes as clipboard data in the private formats: the input is split into the header,
// the main record and the object list, read as a paste would read them. Any other program may put
// anything there, so a refusal or a clean record are the only right outcomes.
#include "editor/model/page/TolvekObj.h"
#include "editor/model/page/TransferData.h"

#include "platform/core/UserPrompts.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
class SilentPrompts : public IUserPrompts {
public:
    int MessageBox(const CString&, const CString&, UINT) override { return IDOK; }
    void ShowError(const CString&) override {}
};

std::vector<BYTE> Take(const uint8_t*& data, size_t& size, size_t count) {
    count = std::min(count, size);
    std::vector<BYTE> part(data, data + count);
    data += count;
    size -= count;
    return part;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentPrompts prompts;
    SetUserPrompts(&prompts);
    if (size < 2)
        return 0;
    // The first two bytes give the main record's length; the header is always offered at 20 bytes.
    const size_t recordLength = data[0] | (static_cast<size_t>(data[1]) << 8);
    data += 2;
    size -= 2;
    COleDataSource source;
    source.CacheGlobalData(GetTransferFormats().header, Take(data, size, 20));
    source.CacheGlobalData(GetTransferFormats().record, Take(data, size, recordLength));
    source.CacheGlobalData(GetTransferFormats().objectList, Take(data, size, size));
    CSourceDataObject object(source);
    CString error;
    std::unique_ptr<CTransferData> record = ReadTransferRecord(&object, &error);
    if (!record)
        return 0;
    // What a paste takes out must be whole page objects it can write again.
    std::unique_ptr<CObList> list(record->DetachObjectList());
    CTolvekObj* single = record->DetachObject();
    if (list) {
        std::vector<BYTE> again;
        WriteTransferObjects(*list, again);
        for (POSITION pos = list->GetHeadPosition(); pos;)
            delete list->GetNext(pos);
    }
    delete single;
    for (int i = 0; i < record->GetStringCount() + 2; ++i)
        (void)std::strlen(record->GetString(i));
    return 0;
}
