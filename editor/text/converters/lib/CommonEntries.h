/*
 * Answers the host's housekeeping calls with fixed results, since these libraries keep no state
 * between calls, and turns conversion error codes into readable messages. The functions are not
 * inline, so including this header in two sources of one library would define them twice.
 */
#pragma once
// The entry points every converter library exports the same way; included once by each library.

#include "editor/text/converters/lib/ConverterSupport.h"

#include <cstdio>

CONVERTER_EXPORT short InitConverter32(void*, const char*) {
    return 1;
}

CONVERTER_EXPORT void UninitConverter(void) {}

CONVERTER_EXPORT void* RegisterApp(unsigned long, const void*) {
    return nullptr;
}

CONVERTER_EXPORT long CchFetchLpszError(long code, char* text, long size) {
    if (!text || size <= 0)
        return 0;
    // Stays in place for a code without a case below, so the caller gets some text for an unknown
    // error.
    const char* message = "The converter failed.";
    switch (code) {
    case CONVERTER_ERR_READ:
        message = "The document cannot be read.";
        break;
    case CONVERTER_ERR_BACK_END:
        message = "The conversion program failed.";
        break;
    case CONVERTER_ERR_WRITE:
        message = "The converted document cannot be written.";
        break;
    case CONVERTER_ERR_INVALID_FILE:
        message = "The document is damaged or not of this format.";
        break;
    case CONVERTER_ERR_TOO_LARGE:
        message = "The document unpacks to more data than is safe to convert.";
        break;
    }
    return std::snprintf(text, static_cast<size_t>(size), "%s", message);
}
