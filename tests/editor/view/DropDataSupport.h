#pragma once
// What a drag offers, for tests: formats by name with their bytes, given by hand or taken from a data
// source the editor built for one of its own records.

#include "editor/view/DropData.h"

#include "platform/core/OleData.h"

#include <map>
#include <string>
#include <vector>

namespace viewtest {

class FakeDropData : public CDropBlocks {
public:
    void Offer(const char* format, const std::string& text) { formats[format] = {text.begin(), text.end()}; }
};

// Every named format of the data source, as a drag from a window of the editor offers them.
inline FakeDropData DragOf(const COleDataSource& source) {
    FakeDropData drag;
    drag.TakeSource(source);
    return drag;
}

} // namespace viewtest
