#pragma once
// Pictures by resource name, held as SVG text with the pixel size they are made at. Resource files
// register them when the program starts; a picture known by number is named "#" and the number, as the
// framework names numbered resources. Registering needs no toolkit; loading makes a toolkit bitmap.

#include "platform/core/Types.h"

#include <map>
#include <string>

class wxBitmap;

struct CBitmapResourceDef {
    std::string m_svg;
    int m_width = 0;
    int m_height = 0;
};

class BitmapResources {
public:
    static void Register(const std::string& name, CBitmapResourceDef def) { Table()[name] = std::move(def); }
    static const CBitmapResourceDef* Find(const std::string& name) {
        auto it = Table().find(name);
        return it == Table().end() ? nullptr : &it->second;
    }
    static std::string NameOf(UINT id) { return "#" + std::to_string(id); }

private:
    static std::map<std::string, CBitmapResourceDef>& Table() {
        static std::map<std::string, CBitmapResourceDef> table;
        return table;
    }
};

struct CBitmapRegistrar {
    CBitmapRegistrar(const char* name, int width, int height, const char* svg) {
        BitmapResources::Register(name, CBitmapResourceDef{svg, width, height});
    }
    CBitmapRegistrar(UINT id, int width, int height, const char* svg) {
        BitmapResources::Register(BitmapResources::NameOf(id), CBitmapResourceDef{svg, width, height});
    }
};

// The named picture at its registered size; false (and the bitmap untouched) when there is no such
// picture or it cannot be made.
bool LoadResourceBitmap(const std::string& name, wxBitmap& bitmap);
