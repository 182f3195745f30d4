/*
 * Opens a converter library, looks up its entry points by name and closes it again. Callers test a
 * pointer before calling through it and run InitConverter32 themselves, while Unload makes the
 * closing call.
 */
#include "editor/text/converters/TextConverter.h"

#include <dlfcn.h>

namespace {
template <typename T> T Bind(void* module, const char* name) {
    return reinterpret_cast<T>(dlsym(module, name));
}
} // namespace

CTextConverter::CTextConverter(const char* libraryPath) {
    if (!libraryPath || libraryPath[0] != '/')
        return;
    // RTLD_NOW makes unresolved functions fail here instead of in mid-conversion; RTLD_LOCAL keeps
    // the equal export names of different converters apart.
    m_module = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
    if (!m_module)
        return;
    m_RegisterApp = Bind<PFN_RegisterApp>(m_module, "RegisterApp");
    m_InitConverter32 = Bind<PFN_InitConverter32>(m_module, "InitConverter32");
    m_UninitConverter = Bind<PFN_UninitConverter>(m_module, "UninitConverter");
    m_IsFormatCorrect32 = Bind<PFN_IsFormatCorrect32>(m_module, "IsFormatCorrect32");
    m_RtfToForeign32 = Bind<PFN_RtfToForeign32>(m_module, "RtfToForeign32");
    m_ForeignToRtf32 = Bind<PFN_ForeignToRtf32>(m_module, "ForeignToRtf32");
    m_CchFetchLpszError = Bind<PFN_CchFetchLpszError>(m_module, "CchFetchLpszError");
    m_GetReadNames = Bind<PFN_GetNames>(m_module, "GetReadNames");
    m_GetWriteNames = Bind<PFN_GetNames>(m_module, "GetWriteNames");
    m_ForeignToHtml32 = Bind<PFN_ForeignToHtml32>(m_module, "ForeignToHtml32");
}

CTextConverter::~CTextConverter() {
    Unload();
}

// UninitConverter must run while the library is still mapped, and the pointers dangle after
// dlclose, so they are cleared last. A second call, such as the destructor's, finds no module and
// returns.
void CTextConverter::Unload() {
    if (!m_module)
        return;
    if (m_UninitConverter)
        m_UninitConverter();
    dlclose(m_module);
    m_module = nullptr;
    Clear();
}

void CTextConverter::Clear() {
    m_RegisterApp = nullptr;
    m_InitConverter32 = nullptr;
    m_UninitConverter = nullptr;
    m_IsFormatCorrect32 = nullptr;
    m_RtfToForeign32 = nullptr;
    m_ForeignToRtf32 = nullptr;
    m_CchFetchLpszError = nullptr;
    m_GetReadNames = nullptr;
    m_GetWriteNames = nullptr;
    m_ForeignToHtml32 = nullptr;
}
