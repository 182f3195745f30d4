#pragma once
// Reads a version resource: the named strings of its string block and the version text shown in the
// version dialog.

#include "editor/res/VersionResource.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CVersionInfo {
public:
    // The program's own resource unless another is given.
    explicit CVersionInfo(const CVersionResource* resource = nullptr);
    virtual ~CVersionInfo();

    // The value of "\StringFileInfo\<language><code page>\<name>"; empty when the block has none.
    CString GetString(const char* name) const;
    // String IDS_VERSION_NUMBER ("4.0"); with the build when asked and the product version's build part says
    // one.
    CString GetVersionText(BOOL withBuild) const;

    WORD GetLanguage() const { return m_wLanguage; }
    WORD GetCodePage() const { return m_wCodePage; }

private:
    const CVersionResource* m_pResource;
    // US English until the translation table says otherwise.
    WORD m_wLanguage = 0x0409;
    WORD m_wCodePage = 1252;
};
