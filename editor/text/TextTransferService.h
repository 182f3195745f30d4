#pragma once
// Text on the clipboard, for the page: text another program put there (its HTML, rich text or plain
// text) pasted as a new text object, and the text of copied text objects offered to other programs as
// plain text and HTML. Installed for the page view when the program starts.

#include "editor/text/TextTransferData.h"
#include "editor/view/TextClipboard.h"

class CTextTransferService : public ITextTransferService {
public:
    BOOL PasteTextData(CTolvekViewBase& view, CPoint point, COleDataObject* data) override;
    void AddSelectionText(const CObList& objects, COleDataSource& source) override;

    // What the data object offers as text, in the formats a new text object takes.
    static CTextTransferData ReadTextData(COleDataObject* data);
};
