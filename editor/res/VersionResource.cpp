/*
 * Supplies the program's version data as one constant object that callers share by reference.
 */
#include "VersionResource.h"

const CVersionResource& GetProgramVersionResource() {
    // Built on the first call, so start-up code can use it too. Values follow the field order of
    // CVersionResource, and "040904e4" in the paths must match the translation pair 0x0409,
    // 0x04E4.
    static const CVersionResource resource = {
        0x00040000,
        0x0000003F,
        0x00040000,
        0x0000003F,
        {{0x0409, 0x04E4}},
        {
            {"\\StringFileInfo\\040904e4\\CompanyName", "Orlinsk"},
            {"\\StringFileInfo\\040904e4\\FileDescription", "Vantrel web site editor"},
            {"\\StringFileInfo\\040904e4\\FileVersion", "4.0.0.63"},
            {"\\StringFileInfo\\040904e4\\InternalName", "Vantrel"},
            {"\\StringFileInfo\\040904e4\\LegalCopyright", "Copyright (C) 2024 Orlinsk"},
            {"\\StringFileInfo\\040904e4\\OriginalFilename", "vantrel"},
            {"\\StringFileInfo\\040904e4\\ProductName", "Vantrel"},
            {"\\StringFileInfo\\040904e4\\ProductVersion", "4.0.0.63"},
        },
    };
    return resource;
}
