#pragma once
// Data exchanged with other programs and between windows: a data source offers blocks of bytes under
// format numbers, a data object reads them. Standard formats keep their Windows numbers; named formats
// get numbers from 0xC000 on, one per name for the whole run. The clipboard itself belongs to the window
// layer, which installs it as a service; below it code reaches it only through IClipboard.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <memory>
#include <utility>
#include <vector>

using CLIPFORMAT = WORD;

enum : CLIPFORMAT {
    CF_TEXT = 1,
    CF_BITMAP = 2,
    CF_DIB = 8,
    CF_PALETTE = 9,
    CF_UNICODETEXT = 13,
};

// The number of a named format; the same name always gives the same number. 0 for an empty name.
CLIPFORMAT RegisterClipboardFormat(const char* name);
// The name of a registered format; empty for standard and unknown numbers.
CString GetClipboardFormatName(CLIPFORMAT format);

// What a copy or a drag offers: the blocks in the order they were offered.
class COleDataSource {
public:
    // Offers the bytes under the format, in place of any earlier block of that format.
    void CacheGlobalData(CLIPFORMAT format, std::vector<BYTE> data);
    BOOL HasFormat(CLIPFORMAT format) const;
    // The block, or null when the format is not offered.
    const std::vector<BYTE>* GetFormatData(CLIPFORMAT format) const;
    std::vector<CLIPFORMAT> GetFormats() const;
    BOOL IsEmpty() const { return m_blocks.empty(); }

private:
    std::vector<std::pair<CLIPFORMAT, std::vector<BYTE>>> m_blocks;
};

// What a paste or a drop reads. Another program may offer anything: readers check every byte.
class COleDataObject {
public:
    virtual ~COleDataObject() = default;
    virtual BOOL IsDataAvailable(CLIPFORMAT format) = 0;
    // FALSE when the format is not offered or cannot be read.
    virtual BOOL GetData(CLIPFORMAT format, std::vector<BYTE>& data) = 0;
};

// A data object over a data source of this program (drops inside it, tests). It keeps its own copy.
class CSourceDataObject : public COleDataObject {
public:
    explicit CSourceDataObject(const COleDataSource& source) : m_source(source) {}
    BOOL IsDataAvailable(CLIPFORMAT format) override { return m_source.HasFormat(format); }
    BOOL GetData(CLIPFORMAT format, std::vector<BYTE>& data) override;

private:
    COleDataSource m_source;
};

// The clipboard, installed by the window layer (tests install their own). Without it nothing is put
// on the clipboard and nothing can be pasted.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Makes the source the clipboard's content; FALSE when the clipboard refused it.
    virtual BOOL SetData(const COleDataSource& source) = 0;
    // What the clipboard holds now, or null when it cannot be read.
    virtual std::unique_ptr<COleDataObject> GetDataObject() = 0;
};
void SetClipboardService(IClipboard* clipboard);
IClipboard* GetClipboardService();

// The clipboard's content, or null without a clipboard.
std::unique_ptr<COleDataObject> GetClipboardDataObject();

// Drags this program starts, run by the window layer (installed beside the clipboard). Without it no drag
// starts.
class IDragSource {
public:
    virtual ~IDragSource() = default;
    // Drags the source's blocks from where the pointer is until they are dropped or the drag is cancelled:
    // the effect the drop answered, 0 none, 1 copy, 2 move (only when allowMove).
    virtual DWORD DoDragDrop(const COleDataSource& source, BOOL allowMove) = 0;
};
void SetDragSourceService(IDragSource* drag);
IDragSource* GetDragSourceService();
