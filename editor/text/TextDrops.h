#pragma once
// Text dropped on a page: a file a text converter reads, and the plain text or HTML another program
// drags, each become a new text object at the drop point through the text object's own routines
// (NewTextObjects.h); a link dropped on an empty spot becomes a text holding it; a background texture
// dropped on a text, and a special effect, work on the picture of the text. Installed for the page's
// drop target when the program starts.

#include "editor/view/DropServices.h"

#include <string>
#include <vector>

class CTextDrops : public ITextDrops {
public:
    BOOL IsTextFileType(const CString& extension) override;
    BOOL InsertDroppedTextFile(CTolvekViewBase& view, CPoint point, const char* path) override;
    BOOL InsertTextObjectFromData(CTolvekViewBase& view, CPoint point, IDropData& data) override;
    BOOL DropLinkAsText(CTolvekViewBase& view, const CDropRecord& record, CPoint point) override;
    BOOL FillTextWithTexture(CTolvekViewBase& view, CTolvekObj* text, CTolvekObj* texture) override;
    CGraphicObject* CreatePictureObject(CTolvekObj* text) override;

    // Plain text as the stored HTML of a text: characters escaped, line ends as breaks. Text that is not
    // UTF-8 is read as Latin-1.
    static CString PlainTextToHtml(const std::string& text);
    // HTML another program dragged, kept as its text and line breaks only: scripts, styles and every
    // other tag go, so nothing it carries can run in the editor or on the published page. Character
    // references stay as they are.
    static CString HtmlToSafeText(const std::string& html);
    // What another program dragged as HTML or text, as UTF-8 (its UTF-16 form converted, zero bytes at
    // the end dropped).
    static std::string DraggedText(const std::vector<BYTE>& bytes);
};
