#include "editor/model/page/ObjectServices.h"

#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TolvekObj.h"

#include <cstring>

namespace {
IObjectServices* g_services = nullptr;
BOOL g_highlightDrawing = TRUE;
} // namespace

void SetObjectServices(IObjectServices* services) {
    g_services = services;
}

IObjectServices* GetObjectServices() {
    return g_services;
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
