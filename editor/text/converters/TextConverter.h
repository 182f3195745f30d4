#pragma once
// One loaded converter library, used for one operation and deleted again. Entry points the library
// does not export stay null and are not called.

#include "editor/text/converters/ConverterApi.h"

class CTextConverter {
public:
    // Loads the library by its full path (a relative path is refused, so no search path is used).
    explicit CTextConverter(const char* libraryPath);
    ~CTextConverter();
    CTextConverter(const CTextConverter&) = delete;
    CTextConverter& operator=(const CTextConverter&) = delete;

    bool IsLoaded() const { return m_module != nullptr; }
    // Calls UninitConverter and frees the library.
    void Unload();
    // Forgets the entry points.
    void Clear();

    void* m_module = nullptr;
    PFN_RegisterApp m_RegisterApp = nullptr;
    PFN_InitConverter32 m_InitConverter32 = nullptr;
    PFN_UninitConverter m_UninitConverter = nullptr;
    PFN_IsFormatCorrect32 m_IsFormatCorrect32 = nullptr;
    PFN_RtfToForeign32 m_RtfToForeign32 = nullptr;
    PFN_ForeignToRtf32 m_ForeignToRtf32 = nullptr;
    PFN_CchFetchLpszError m_CchFetchLpszError = nullptr;
    PFN_GetNames m_GetReadNames = nullptr;
    PFN_GetNames m_GetWriteNames = nullptr;
    PFN_ForeignToHtml32 m_ForeignToHtml32 = nullptr;
};
