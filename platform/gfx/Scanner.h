#pragma once
// Pictures from a scanner through SANE: the scanners SANE can reach, and one scan from a chosen scanner
// into a picture record (colour or grey at a resolution fit for web pages where the scanner lets us set
// them). Each call starts SANE and ends it again, so nothing stays open between scans. Results are the
// imaging engine's success code or one of the scan failure codes below.

#include "platform/core/CString.h"
#include "platform/gfx/Imaging.h"

#include <cstddef>
#include <vector>

namespace scanning {

enum Result : int {
    kSuccess = imaging::kSuccess,
    kNoSourceManager = -79, // SANE itself cannot be started
    kNoMemory = -81,        // no memory for the picture, or a picture larger than any we take
    kNoSource = -82,        // no scanner found, or the chosen one cannot be opened
    kSourceBusy = -83,      // the scanner is in use
    kScanCancelled = -84,   // the user stopped the scan while it was reading
    kScanFailed = -85,      // the scanner failed or sent data that makes no picture
    kNoSourceChosen = -90,  // the user closed the choice of scanner
};

struct ScanSource {
    CString name; // what SANE opens it by
    CString vendor;
    CString model;
    CString type;
};

struct ScanSettings {
    bool color = true;
    int resolution = 150; // dots per inch; the scanner's nearest value is taken
};

// Told how the reading goes, between reads; keeps the user interface alive while the scanner works.
class IScanProgress {
public:
    virtual ~IScanProgress() = default;
    // expected is 0 while the scanner does not say how much it will send; false stops the scan.
    virtual bool Continue(size_t bytesRead, size_t bytesExpected) = 0;
};

// Fills the list with every scanner SANE finds; kSuccess also when it finds none.
int ListSources(std::vector<ScanSource>& sources);

// Scans one picture from the named scanner into the record (8-bit grey, 1-bit line art or 24-bit
// colour). The record is left untouched unless the scan succeeds.
int Acquire(const char* sourceName, const ScanSettings& settings, imaging::ImageRecord& picture,
            IScanProgress* progress);

} // namespace scanning
