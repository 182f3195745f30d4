#pragma once
// What a drag offers, for tests: formats by name with their bytes, given by hand or taken from a data
// source the editor built for one of its own records.

#include "editor/view/DropData.h"

#include "platform/core/OleData.h"

#include <map>
#include <string>
#include <vector>

namespace viewtest {

class FakeDropData : public IDropData {
public:
    std::map<std::string, std::vector<BYTE>> formats;
    BOOL IsOffered(const char* format) const override { return formats.count(format) != 0; }
    BOOL GetBytes(const char* format, std::vector<BYTE>& bytes) override {
        auto it = formats.find(format);
        if (it == formats.end())
            return FALSE;
        bytes = it->second;
        return TRUE;
    }
    void Offer(const char* format, const std::string& text) { formats[format] = {text.begin(), text.end()}; }
};

// Every named format of the data source, as a drag from a window of the editor offers them.
inline FakeDropData DragOf(const COleDataSource& source) {
    FakeDropData drag;
    for (CLIPFORMAT format : source.GetFormats())
        if (const CString name = GetClipboardFormatName(format); !name.IsEmpty())
            drag.formats[name.c_str()] = *source.GetFormatData(format);
    return drag;
}

} // namespace viewtest
