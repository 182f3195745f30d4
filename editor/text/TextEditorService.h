#pragma once
// How a text object makes its in-place editor, whose windows live in a layer above this one. The editor
// layer installs the service when the program starts; without it a text is never opened for editing and
// draws nothing on the page (its record and published HTML need no editor).

#include "editor/model/page/TextObjectEditor.h"

#include <memory>

class CTextObject;

class ITextEditorService {
public:
    virtual ~ITextEditorService() = default;
    virtual std::unique_ptr<ITextObjectEditor> CreateEditor(CTextObject* owner) = 0;
};

void SetTextEditorService(ITextEditorService* service);
ITextEditorService* GetTextEditorService();
