/*
 * Connects the program's clipboard formats with the named targets of the system clipboard, in both
 * directions. For copying, CWxClipboard::SetData wraps a data source in a CSourceWxDataObject,
 * which offers several targets per block and converts pictures when one is requested. For pasting,
 * GetDataObject returns a CClipboardDataObject that tries the target names in turn and turns
 * pictures back into a DIB. Both sides keep what they have converted or read, so repeated requests
 * cost nothing. Install must be called before the clipboard service uses this class.
 */
#include "platform/ui/OleClipboard.h"

#include "platform/gfx/Imaging.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <cstring>
#include <map>
#include <string>

namespace {
// Targets other programs look for, by what our blocks hold.
const char* const kPictureTargets[] = {"image/png", "image/bmp"};
// Order is preference: reading takes the first target that is present and can be decoded. More
// kinds are read than written, since other programs decide what they offer.
const char* const kReadPictureTargets[] = {"image/png", "image/bmp",   "image/jpeg",
                                           "image/gif", "image/x-bmp", "image/tiff"};
const char* const kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING",
                                    "TEXT"};
// Another program may claim any size; a block beyond this is not taken.
constexpr size_t kMaxClipboardBlock = 256u * 1024u * 1024u;

// One target of the system clipboard and where its bytes come from.
struct Target {
    std::string name;
    // The source block the bytes come from; several names may share one format.
    CLIPFORMAT format;
};

// Expands each block into the names it can be asked for: a source with just CF_DIB gives image/png
// and image/bmp. A format without a registered name has nothing to be offered under and is left
// out.
std::vector<Target> TargetsOf(const COleDataSource& source) {
    std::vector<Target> targets;
    for (CLIPFORMAT format : source.GetFormats()) {
        if (format == CF_DIB) {
            for (const char* name : kPictureTargets)
                targets.push_back({name, format});
        } else if (format == CF_TEXT || format == CF_UNICODETEXT) {
            for (const char* name : kTextTargets)
                targets.push_back({name, format});
        } else {
            const CString name = GetClipboardFormatName(format);
            if (!name.IsEmpty())
                targets.push_back({std::string(name.c_str()), format});
        }
    }
    return targets;
}

// What this program puts on the clipboard: the blocks of a data source, converted as each target asks.
class CSourceWxDataObject : public wxDataObject {
public:
    explicit CSourceWxDataObject(const COleDataSource& source)
        : m_source(source), m_targets(TargetsOf(source)) {}

    wxDataFormat GetPreferredFormat(Direction) const override {
        // The first target counts as preferred, so the order of the source's formats matters.
        return m_targets.empty() ? wxDataFormat(wxDF_INVALID) : wxDataFormat(m_targets.front().name);
    }
    // This object only gives data, so it reports no formats for the Set direction and SetData
    // refuses.
    size_t GetFormatCount(Direction dir) const override { return dir == Get ? m_targets.size() : 0; }
    void GetAllFormats(wxDataFormat* formats, Direction dir) const override {
        if (dir != Get)
            return;
        for (size_t i = 0; i < m_targets.size(); ++i)
            formats[i] = wxDataFormat(m_targets[i].name);
    }
    size_t GetDataSize(const wxDataFormat& format) const override {
        const std::vector<BYTE>* bytes = Bytes(format);
        return bytes ? bytes->size() : 0;
    }
    bool GetDataHere(const wxDataFormat& format, void* buffer) const override {
        const std::vector<BYTE>* bytes = Bytes(format);
        if (!bytes)
            return false;
        // The caller must provide a buffer of the size GetDataSize reported; both go through
        // Bytes, so size and content agree.
        std::copy(bytes->begin(), bytes->end(), static_cast<BYTE*>(buffer));
        return true;
    }
    bool SetData(const wxDataFormat&, size_t, const void*) override { return false; }

private:
    // The bytes of a target, converted once.
    const std::vector<BYTE>* Bytes(const wxDataFormat& format) const {
        // Returns a pointer into m_converted or into the source's block, so it must not outlive
        // this object. Later insertions do not move entries of a std::map, so earlier pointers
        // stay valid.
        const std::string name = format.GetId().ToStdString();
        auto cached = m_converted.find(name);
        if (cached != m_converted.end())
            return &cached->second;
        for (const Target& target : m_targets) {
            if (target.name != name)
                continue;
            const std::vector<BYTE>* block = m_source.GetFormatData(target.format);
            if (!block)
                return nullptr;
            // Text and named formats are handed out byte for byte; only pictures are converted.
            if (target.format != CF_DIB)
                return block;
            std::vector<BYTE> converted;
            if (name == "image/png") {
                if (!DibToPng(*block, converted))
                    return nullptr;
            } else {
                // A .bmp file: the 14-byte file header before the packed DIB.
                converted.assign(14, 0);
                const DWORD total = static_cast<DWORD>(14 + block->size());
                // Stands for a plain 40-byte header without palette, used when the block is too
                // short to read its own.
                DWORD offset = 14 + 40;
                if (block->size() >= 40) {
                    DWORD headerSize = 0, colors = 0;
                    WORD bits = 0;
                    // Header size, bit count and colour count lie at 0, 14 and 32 of the DIB
                    // header. They are copied out with memcpy because the bytes need not be
                    // aligned.
                    std::memcpy(&headerSize, block->data(), 4);
                    std::memcpy(&bits, block->data() + 14, 2);
                    std::memcpy(&colors, block->data() + 32, 4);
                    // Zero means a full palette. With 8 bits that is 256 colours of 4 bytes, so a
                    // 40-byte header puts the pixels at 14 + 40 + 1024 = 1078; with 24 bits they
                    // start at 54.
                    if (bits <= 8 && colors == 0)
                        colors = 1u << bits;
                    offset = 14 + headerSize + (bits <= 8 ? colors * 4 : 0);
                }
                converted[0] = 'B';
                converted[1] = 'M';
                // Bytes 2 to 5 hold the file size and 10 to 13 the pixel offset; the rest of the
                // file header stays zero.
                std::memcpy(&converted[2], &total, 4);
                std::memcpy(&converted[10], &offset, 4);
                converted.insert(converted.end(), block->begin(), block->end());
            }
            // Stored on success only, so a failed conversion is tried again on the next request.
            return &(m_converted[name] = std::move(converted));
        }
        return nullptr;
    }

    COleDataSource m_source;
    std::vector<Target> m_targets;
    mutable std::map<std::string, std::vector<BYTE>> m_converted;
};

// Reads one target of the clipboard; FALSE when it is not there.
BOOL ReadTarget(const char* name, std::vector<BYTE>& bytes) {
    // Opens the clipboard and closes it again on each way out. When it cannot be opened, the
    // target counts as absent.
    wxClipboardLocker locker;
    if (!locker)
        return FALSE;
    const wxDataFormat format(name);
    if (!wxTheClipboard->IsSupported(format))
        return FALSE;
    wxCustomDataObject data(format);
    // The size can be checked only after the transfer. A block of exactly the limit still passes,
    // and on failure the caller's bytes stay unchanged.
    if (!wxTheClipboard->GetData(data) || data.GetSize() > kMaxClipboardBlock)
        return FALSE;
    const auto* begin = static_cast<const BYTE*>(data.GetData());
    bytes.assign(begin, begin + data.GetSize());
    return TRUE;
}

BOOL HasTarget(const char* name) {
    wxClipboardLocker locker;
    // The double negation is needed because the locker offers just operator! to test it.
    return !!locker && wxTheClipboard->IsSupported(wxDataFormat(name));
}

// The clipboard as it stands when asked: each format is read from the system when first asked for.
class CClipboardDataObject : public COleDataObject {
public:
    // Looks at target names without reading data, so a picture reported here can still fail in
    // GetData if it cannot be decoded.
    BOOL IsDataAvailable(CLIPFORMAT format) override {
        if (format == CF_DIB) {
            for (const char* name : kReadPictureTargets)
                if (HasTarget(name))
                    return TRUE;
            return FALSE;
        }
        if (format == CF_TEXT || format == CF_UNICODETEXT) {
            for (const char* name : kTextTargets)
                if (HasTarget(name))
                    return TRUE;
            return FALSE;
        }
        const CString name = GetClipboardFormatName(format);
        return !name.IsEmpty() && HasTarget(name);
    }

    BOOL GetData(CLIPFORMAT format, std::vector<BYTE>& data) override {
        auto cached = m_blocks.find(format);
        // A block once read is returned from here even if the clipboard has changed since, so one
        // paste sees steady data.
        if (cached != m_blocks.end()) {
            data = cached->second;
            return TRUE;
        }
        std::vector<BYTE> bytes;
        BOOL found = FALSE;
        if (format == CF_DIB) {
            for (const char* name : kReadPictureTargets) {
                std::vector<BYTE> picture;
                // A picture that is present but cannot be decoded does not end the search: after a
                // broken image/png, image/bmp is tried.
                if (ReadTarget(name, picture) && PictureToDib(picture, bytes)) {
                    found = TRUE;
                    break;
                }
            }
        } else if (format == CF_TEXT || format == CF_UNICODETEXT) {
            for (const char* name : kTextTargets)
                if ((found = ReadTarget(name, bytes)))
                    break;
        } else {
            const CString name = GetClipboardFormatName(format);
            found = !name.IsEmpty() && ReadTarget(name, bytes);
        }
        // Failures are not remembered, so a later call asks the system again.
        if (!found)
            return FALSE;
        m_blocks[format] = bytes;
        data = std::move(bytes);
        return TRUE;
    }

private:
    std::map<CLIPFORMAT, std::vector<BYTE>> m_blocks;
};
} // namespace

// Goes through an ImageRecord and keeps the DIB's colour depth. FALSE when the block cannot be
// read as a DIB or the PNG cannot be written.
BOOL DibToPng(const std::vector<BYTE>& dib, std::vector<BYTE>& png) {
    imaging::ImageRecord record;
    if (imaging::FromDib(record, dib.data(), dib.size()) != imaging::kSuccess)
        return FALSE;
    return imaging::SaveMemory(record, png, imaging::kFormatPng, record.bitsPerPixel, 0) == imaging::kSuccess;
}

BOOL PictureToDib(const std::vector<BYTE>& picture, std::vector<BYTE>& dib) {
    if (picture.empty())
        return FALSE;
    imaging::ImageRecord record;
    // The format is not passed in, so the target name under which the bytes arrived plays no part
    // in decoding.
    if (imaging::LoadMemory(record, picture.data(), picture.size(), 0) != imaging::kSuccess)
        return FALSE;
    return imaging::ToDib(record, dib) == imaging::kSuccess;
}

wxDataObject* NewWxDataObject(const COleDataSource& source) {
    // The object keeps a source of its own as a member, because the system may ask for bytes after
    // the caller's variable has gone.
    return new CSourceWxDataObject(source);
}

BOOL CWxClipboard::SetData(const COleDataSource& source) {
    wxClipboardLocker locker;
    if (!locker)
        return FALSE;
    // On X11 this picks the clipboard of Copy and Paste rather than the selection pasted with the
    // middle button.
    wxTheClipboard->UsePrimarySelection(false);
    // The clipboard takes ownership of the new object, so it is not deleted here.
    return wxTheClipboard->SetData(NewWxDataObject(source)) ? TRUE : FALSE;
}

std::unique_ptr<COleDataObject> CWxClipboard::GetDataObject() {
    // Opens nothing yet. A fresh object starts with an empty cache, so call this again to see new
    // clipboard contents.
    return std::make_unique<CClipboardDataObject>();
}

void CWxClipboard::Install() {
    // Static because the service keeps being used through the pointer after this returns; a
    // repeated call registers the same object.
    static CWxClipboard clipboard;
    SetClipboardService(&clipboard);
}
