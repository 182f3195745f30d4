#pragma once
// The spelling check of a page's text objects: each object's text reaches the spelling dialog through
// CTextObjectSpelling, and the page view's Check Spelling command reaches the dialog through the page
// spelling service installed here.

#include "editor/text/spelling/SpellingText.h"

class CTextObject;
class CTolvekViewBase;

class CTextObjectSpelling : public ISpellingText {
public:
    CTextObjectSpelling(CTextObject* object, CTolvekViewBase* view) : m_pObject(object), m_pView(view) {}

    // The stored text; a text being edited gives what its editor holds now.
    CString GetSpellingHtml() override;
    // The corrected text goes into the object (and its open editor); the page is marked changed and
    // the object repainted.
    void SetSpellingHtml(const CString& html) override;
    // A text being edited selects the word in its editor, which the page view scrolls to; any other
    // text is scrolled into sight.
    void SelectSpellingWord(size_t plainOffset, size_t plainLength, const CString& word,
                            int occurrence) override;
    void EndSpelling() override;

private:
    CTextObject* m_pObject;
    CTolvekViewBase* m_pView;
};
