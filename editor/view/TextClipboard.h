#pragma once
// The clipboard commands a text object answers while it is edited in place. The text object implements
// it beside its page-object base; the page view's Cut, Copy, Paste, Clear and Select All turn to it
// while text is being edited. Without it those commands leave the text alone.

#include "platform/core/Types.h"

class ITextClipboard {
public:
    virtual ~ITextClipboard() = default;
    virtual void CutText() = 0;
    virtual void CopyText() = 0;
    virtual void PasteText() = 0;
    virtual void SelectAllText() = 0;
};

#include <functional>

class COleDataObject;
class CTolvekViewBase;
struct CPoint;

// Makes a new text object from pasted or dropped text at the page point; FALSE when the data holds no
// text. Text editing installs it; without it text from other programs is not pasted.
using TextDataPaster = std::function<BOOL(CTolvekViewBase& view, CPoint point, COleDataObject* data)>;
void SetTextDataPaster(TextDataPaster paster);
const TextDataPaster& GetTextDataPaster();

class COleDataSource;
class CObList;

// Adds the text of the copied objects' text objects to the data a Copy or Cut puts on the clipboard: plain
// text as CF_TEXT (UTF-8) and HTML under the format named "text/html", so other programs can paste it.
// Text editing installs it; without it only the objects and their picture are offered.
using SelectionTextWriter = std::function<void(const CObList& objects, COleDataSource& source)>;
void SetSelectionTextWriter(SelectionTextWriter writer);
