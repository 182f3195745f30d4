/*
 * Keeps one plain pointer to the installed service, null until it is set.
 */
#include "editor/text/TextEditorService.h"

namespace {
ITextEditorService* s_service = nullptr;
}

void SetTextEditorService(ITextEditorService* service) {
    s_service = service;
}

ITextEditorService* GetTextEditorService() {
    return s_service;
}
