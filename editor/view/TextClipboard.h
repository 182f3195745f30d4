#pragma once
// What the page view's clipboard commands ask of text editing, which lives above the page editor:
// - ITextClipboard: the clipboard commands of a text object while it is edited in place. The text object
//   implements it beside its page-object base; Cut, Copy, Paste, Clear and Select All turn to it while
//   text is being edited. Without it those commands leave the text alone.
// - ITextTransferService: text from other programs pasted as a new text object, and the text of copied
//   text objects offered to other programs. Text editing installs it; without it text is neither pasted
//   from nor offered to other programs.

#include "platform/core/Types.h"

class CObList;
class COleDataObject;
class COleDataSource;
class CTolvekViewBase;
struct CPoint;

class ITextClipboard {
public:
    virtual ~ITextClipboard() = default;
    virtual void CutText() = 0;
    virtual void CopyText() = 0;
    virtual void PasteText() = 0;
    virtual void SelectAllText() = 0;
};

class ITextTransferService {
public:
    virtual ~ITextTransferService() = default;
    // Makes a new text object from pasted or dropped text at the page point, as one undo step; FALSE when
    // the data holds no text.
    virtual BOOL PasteTextData(CTolvekViewBase& view, CPoint point, COleDataObject* data) = 0;
    // Adds the text of the text objects among the copied objects: plain text as CF_TEXT (UTF-8) and HTML
    // under the format named "text/html".
    virtual void AddSelectionText(const CObList& objects, COleDataSource& source) = 0;
};
// The caller keeps ownership; nullptr removes the service.
void SetTextTransferService(ITextTransferService* service);
ITextTransferService* GetTextTransferService();
