#include "editor/model/page/ObjectServices.h"

#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TolvekObj.h"

#include <cstring>

namespace {
IMouseActionService* g_mouseActions = nullptr;
IPropertySheetService* g_propertySheet = nullptr;
IMissingFileService* g_missingFile = nullptr;
IDummyTextService* g_dummyText = nullptr;
IShellPreferences* g_shellPreferences = nullptr;
BOOL g_highlightDrawing = TRUE;
} // namespace

void SetMouseActionService(IMouseActionService* service) {
    g_mouseActions = service;
}
IMouseActionService* GetMouseActionService() {
    return g_mouseActions;
}
void SetPropertySheetService(IPropertySheetService* service) {
    g_propertySheet = service;
}
IPropertySheetService* GetPropertySheetService() {
    return g_propertySheet;
}
void SetMissingFileService(IMissingFileService* service) {
    g_missingFile = service;
}
IMissingFileService* GetMissingFileService() {
    return g_missingFile;
}
void SetDummyTextService(IDummyTextService* service) {
    g_dummyText = service;
}
IDummyTextService* GetDummyTextService() {
    return g_dummyText;
}
void SetShellPreferences(IShellPreferences* preferences) {
    g_shellPreferences = preferences;
}
IShellPreferences* GetShellPreferences() {
    return g_shellPreferences;
}

void SetHighlightDrawing(BOOL on) {
    g_highlightDrawing = on;
}

BOOL IsHighlightDrawing() {
    return g_highlightDrawing;
}

BOOL IsKindOfClassName(const CObject* object, const char* className) {
    if (!object || !className)
        return FALSE;
    for (const CRuntimeClass* rtc = object->GetRuntimeClass(); rtc; rtc = rtc->m_pBaseClass)
        if (rtc->m_lpszClassName && std::strcmp(rtc->m_lpszClassName, className) == 0)
            return TRUE;
    return FALSE;
}

BOOL IsTextObject(const CTolvekObj* object) {
    return dynamic_cast<const IInPlaceText*>(object) != nullptr;
}

BOOL IsPictureObject(const CTolvekObj* object) {
    return IsKindOfClassName(object, "CGraphicObject");
}

BOOL IsMediaEmbedObject(const CTolvekObj* object) {
    return IsKindOfClassName(object, "CSoundEmbedObject") || IsKindOfClassName(object, "CVideoEmbedObject");
}
