#pragma once
// New text objects on a page: an empty one at a point, one in a font from the text-style gallery, one per
// chosen or dropped text file, and one for text pasted or dropped as data. All of them end in
// AddNewTextObjects, which adds them as one undoable step, selects them and opens their editors.

#include "editor/text/TextTransferData.h"

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <vector>

class CTextObject;
class CTolvekViewBase;

// Adds the objects (which the page then owns) to the view's page as one undo step described by oneId or
// severalId, selects them and opens each one's editor in turn.
void AddNewTextObjects(CTolvekViewBase* view, const std::vector<CTextObject*>& objects, UINT oneId,
                       UINT severalId);
// An empty text at the point, opened for editing; a zero width gives the default size.
BOOL InsertNewTextObject(CTolvekViewBase* view, CPoint topLeft, CSize size);
// The same in the font of a spec (the font spec's string form).
BOOL InsertTextObjectWithFont(CTolvekViewBase* view, CPoint topLeft, CSize size, const char* fontSpec);
// One text object per file, cascaded from the base point moved a third into the view's client area; a
// file that cannot be read is skipped (its message was shown). TRUE when at least one object was made.
BOOL InsertTextObjectsFromPaths(CTolvekViewBase* view, CPoint base, const CStringArray& paths);
// A dropped text, RTF or HTML file at the drop point.
BOOL InsertDroppedTextFile(CTolvekViewBase* view, CPoint point, const char* path);
// Pasted or dropped text data; at the view's scroll origin the object goes a third into the client area.
BOOL InsertTextObjectFromData(CTolvekViewBase* view, CPoint point, const CTextTransferData& data);
