#pragma once
// What a drag over a page offers, as the page's drop target reads it: the formats by name and their
// bytes. The window layer wraps the toolkit's drag data in it; tests offer their own.

#include "platform/core/Types.h"

#include <map>
#include <string>
#include <vector>

class COleDataSource;

// The editor's own transfer formats and those other programs offer.
namespace dropformat {
constexpr const char* kHeader = "TolvekTypeV2";
constexpr const char* kRecord = "TolvekVersion2";
constexpr const char* kObjects = "TolvekObjListVersion2";
constexpr const char* kUriList = "text/uri-list";
constexpr const char* kText = "text/plain";
constexpr const char* kHtml = "text/html";
constexpr const char* kPng = "image/png";
constexpr const char* kBmp = "image/bmp";
} // namespace dropformat

class IDropData {
public:
    virtual ~IDropData() = default;
    // TRUE when the drag offers the format. While a drag only passes over the page this may be all
    // that is known.
    virtual BOOL IsOffered(const char* format) const = 0;
    // The format's bytes; FALSE when it is not offered or cannot be had now.
    virtual BOOL GetBytes(const char* format, std::vector<BYTE>& bytes) = 0;

    // A picture other programs offer (the page's bitmap paste takes PNG and BMP).
    BOOL OffersBitmap() const { return IsOffered(dropformat::kPng) || IsOffered(dropformat::kBmp); }
    BOOL OffersText() const { return IsOffered(dropformat::kText) || IsOffered(dropformat::kHtml); }
};

// Drop data held as bytes by format name: what a drop fetched, a drag of the editor's own, or data made
// up by hand.
class CDropBlocks : public IDropData {
public:
    std::map<std::string, std::vector<BYTE>> formats;
    BOOL IsOffered(const char* format) const override { return formats.count(format) != 0; }
    BOOL GetBytes(const char* format, std::vector<BYTE>& bytes) override;
    // Every named block of the source under its name, and its text as plain text.
    void TakeSource(const COleDataSource& source);
};
