/*
 * Keeps text pointers by numeric id in one process-wide map, which registration fills and lookups
 * read.
 */
#include "StringTable.h"

#include "CString.h"

#include <unordered_map>

namespace {
// A function-local static is built on first use, so registrars running during static
// initialisation find it ready.
std::unordered_map<unsigned, const char*>& Table() {
    static std::unordered_map<unsigned, const char*> table;
    return table;
}
} // namespace

void StringTable::Register(std::initializer_list<std::pair<unsigned, const char*>> entries) {
    for (const auto& [id, text] : entries)
        Table()[id] = text;
}

const char* StringTable::Find(unsigned id) {
    auto it = Table().find(id);
    return it == Table().end() ? nullptr : it->second;
}

CString LoadStringById(unsigned id) {
    CString s;
    s.LoadString(id);
    return s;
}
