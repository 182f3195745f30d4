/*
 * Numbers named clipboard formats, stores the blocks of a data source and holds the pointers to
 * the installed clipboard and drag services. A copy fills a COleDataSource; a paste or drop reads
 * through a COleDataObject, which for data of this program is CSourceDataObject over a copied
 * source. The format table and the service pointers are shared by the whole process and are used
 * without locking.
 */
#include "platform/core/OleData.h"

#include <map>
#include <string>

namespace {
constexpr CLIPFORMAT kFirstNamedFormat = 0xC000;

// The two members grow together: the name at index i has the number 0xC000 + i, which is how a
// number leads back to its name.
struct FormatNames {
    std::map<std::string, CLIPFORMAT> numbers;
    std::vector<std::string> names;
};

FormatNames& GetFormatNames() {
    static FormatNames table;
    return table;
}

IClipboard* g_clipboard = nullptr;
IDragSource* g_dragSource = nullptr;
} // namespace

CLIPFORMAT RegisterClipboardFormat(const char* name) {
    if (!name || !*name)
        return 0;
    FormatNames& table = GetFormatNames();
    auto found = table.numbers.find(name);
    if (found != table.numbers.end())
        return found->second;
    // Taken before the name is added, so the first name gets 0xC000 and the second 0xC001. The
    // range up to 0xFFFF holds 16384 names.
    const auto number = static_cast<CLIPFORMAT>(kFirstNamedFormat + table.names.size());
    table.names.emplace_back(name);
    table.numbers.emplace(name, number);
    return number;
}

CString GetClipboardFormatName(CLIPFORMAT format) {
    const FormatNames& table = GetFormatNames();
    if (format < kFirstNamedFormat || static_cast<size_t>(format - kFirstNamedFormat) >= table.names.size())
        return {};
    return CString(table.names[format - kFirstNamedFormat].c_str());
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, std::vector<BYTE> data) {
    // Replacing in place keeps the format's position in the order of offers and keeps each format
    // listed once.
    for (auto& block : m_blocks)
        if (block.first == format) {
            block.second = std::move(data);
            return;
        }
    m_blocks.emplace_back(format, std::move(data));
}

BOOL COleDataSource::HasFormat(CLIPFORMAT format) const {
    return GetFormatData(format) != nullptr;
}

// The pointer leads into m_blocks, so use it before the next CacheGlobalData, which may move or
// replace the block.
const std::vector<BYTE>* COleDataSource::GetFormatData(CLIPFORMAT format) const {
    for (const auto& block : m_blocks)
        if (block.first == format)
            return &block.second;
    return nullptr;
}

std::vector<CLIPFORMAT> COleDataSource::GetFormats() const {
    std::vector<CLIPFORMAT> formats;
    for (const auto& block : m_blocks)
        formats.push_back(block.first);
    return formats;
}

BOOL CSourceDataObject::GetData(CLIPFORMAT format, std::vector<BYTE>& data) {
    const std::vector<BYTE>* block = m_source.GetFormatData(format);
    // The caller's buffer is left as it was when the format is missing.
    if (!block)
        return FALSE;
    data = *block;
    return TRUE;
}

// The pointer is kept without ownership: the installer must keep the service alive until it
// installs another or null.
void SetClipboardService(IClipboard* clipboard) {
    g_clipboard = clipboard;
}

IClipboard* GetClipboardService() {
    return g_clipboard;
}

void SetDragSourceService(IDragSource* drag) {
    g_dragSource = drag;
}

IDragSource* GetDragSourceService() {
    return g_dragSource;
}

std::unique_ptr<COleDataObject> GetClipboardDataObject() {
    return g_clipboard ? g_clipboard->GetDataObject() : nullptr;
}
