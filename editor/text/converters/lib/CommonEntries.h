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
    return std::snprintf(text, static_cast<size_t>(size), "converter error %ld", code);
}
