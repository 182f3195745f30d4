#pragma once
// The program's string table: texts by numeric id. Resources register their tables at start-up;
// tests register what they need.

#include <initializer_list>
#include <utility>

class CString;

class StringTable {
public:
    // Adds or replaces entries; the texts must outlive the table (string literals).
    static void Register(std::initializer_list<std::pair<unsigned, const char*>> entries);
    static const char* Find(unsigned id);
};

// Registers a block of strings when the program starts: one static instance per resource file.
struct CStringTableRegistrar {
    CStringTableRegistrar(std::initializer_list<std::pair<unsigned, const char*>> entries) {
        StringTable::Register(entries);
    }
};

// The text with this id, or an empty text when the table has none.
CString LoadStringById(unsigned id);
