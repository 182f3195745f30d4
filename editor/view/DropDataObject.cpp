/*
 * Lets readers of clipboard formats read a drag's named formats. Bitmap requests are served from
 * PNG or BMP bytes decoded to a DIB, text requests from plain text, and other formats by their
 * registered name. CDropBlocks is a source for such reads: it keeps bytes by name and can be
 * filled from a data source.
 */
#include "editor/view/DropDataObject.h"

#include "platform/gfx/Imaging.h"

namespace {
// The picture's bytes as a packed DIB; FALSE for anything that is no picture or is too large.
BOOL PictureBytesToDib(const std::vector<BYTE>& bytes, std::vector<BYTE>& dib) {
    if (bytes.empty())
        return FALSE;
    imaging::FileInfo info;
    // The size comes from the picture's information, before any pixels are decoded. The limit is
    // inclusive: 8192 x 8192 is exactly kMaxPixels and passes.
    if (imaging::GetMemoryInfo(bytes.data(), bytes.size(), &info) != imaging::kSuccess || info.width <= 0 ||
        info.height <= 0 || static_cast<long long>(info.width) * info.height > CDropDataObject::kMaxPixels)
        return FALSE;
    imaging::ImageRecord record;
    if (imaging::LoadMemory(record, bytes.data(), bytes.size(), 0) != imaging::kSuccess)
        return FALSE;
    // The result is kept in a variable so that the record is freed whether or not the conversion
    // worked.
    const BOOL done = imaging::ToDib(record, dib) == imaging::kSuccess;
    imaging::Free(record);
    return done;
}
} // namespace

BOOL CDropDataObject::IsDataAvailable(CLIPFORMAT format) {
    switch (format) {
    case CF_DIB:
        // Says only that a picture is offered; GetData can still fail when its bytes cannot be
        // fetched or decoded.
        return m_data.OffersBitmap();
    case CF_TEXT:
    case CF_UNICODETEXT:
        return m_data.IsOffered(dropformat::kText);
    case CF_BITMAP:
    case CF_PALETTE:
        return FALSE;
    default: {
        const CString name = GetClipboardFormatName(format);
        return !name.IsEmpty() && m_data.IsOffered(name);
    }
    }
}

BOOL CDropDataObject::GetData(CLIPFORMAT format, std::vector<BYTE>& data) {
    if (format == CF_DIB) {
        // A decoded picture is kept for later requests. Failures are not kept, so the next request
        // tries again.
        auto cached = m_converted.find(format);
        if (cached != m_converted.end()) {
            data = cached->second;
            return TRUE;
        }
        // PNG goes first; BMP is tried when PNG is not offered, cannot be fetched or does not
        // decode.
        for (const char* name : {dropformat::kPng, dropformat::kBmp}) {
            std::vector<BYTE> bytes, dib;
            if (m_data.IsOffered(name) && m_data.GetBytes(name, bytes) && PictureBytesToDib(bytes, dib)) {
                data = m_converted[format] = std::move(dib);
                return TRUE;
            }
        }
        return FALSE;
    }
    if (format == CF_TEXT || format == CF_UNICODETEXT)
        return m_data.GetBytes(dropformat::kText, data);
    if (format == CF_BITMAP || format == CF_PALETTE)
        return FALSE;
    const CString name = GetClipboardFormatName(format);
    return !name.IsEmpty() && m_data.GetBytes(name, data);
}

BOOL CDropBlocks::GetBytes(const char* format, std::vector<BYTE>& bytes) {
    auto it = formats.find(format);
    if (it == formats.end())
        return FALSE;
    bytes = it->second;
    return TRUE;
}

void CDropBlocks::TakeSource(const COleDataSource& source) {
    for (CLIPFORMAT format : source.GetFormats()) {
        const CString name = GetClipboardFormatName(format);
        // Predefined formats have no registered name, so text gets a fixed key. If the source
        // lists both text formats, the later one replaces the earlier.
        if (format == CF_TEXT || format == CF_UNICODETEXT)
            formats[dropformat::kText] = *source.GetFormatData(format);
        else if (!name.IsEmpty())
            formats[name.c_str()] = *source.GetFormatData(format);
    }
}
