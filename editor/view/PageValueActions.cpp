/*
 * Builds the page's undo actions from pairs of page getters and setters, which the template's Do
 * and Undo call. The mode action stores the opposite of the page's flag: value 1 calls
 * SetBuiltWithTags(FALSE).
 */
#include "editor/view/PageValueActions.h"

#include "editor/model/page/TolvekDoc.h"

template <class Value> CRect CPageValueAction<Value>::PageRect(const CTolvekDoc* page) {
    return page->GetPageRect();
}

// Emits the template code, PageRect included, for both value types. An action with another value
// type needs its own line here, or it fails to link.
template class CPageValueAction<CString>;
template class CPageValueAction<int>;

// The lambdas capture nothing, so they convert to the plain function pointers of the template. The
// empty CString holds the place of the old value until Do reads it.
#define VANTREL_PAGE_TEXT_ACTION(Name, Get, Set)                                                             \
    Name::Name(const char* description, CString value)                                                       \
        : CPageValueAction<CString>(                                                                         \
              description, 26, std::move(value), CString(),                                                  \
              [](const CTolvekDoc& p) { return CString(p.Get()); },                                          \
              [](CTolvekDoc& p, const CString& v) { p.Set(v); }) {}

VANTREL_PAGE_TEXT_ACTION(CSetPageHtmlInHeaderAction, GetHeadHTML, SetHeadHTML)
VANTREL_PAGE_TEXT_ACTION(CSetPageHtmlBodyStartAction, GetBodyStartHTML, SetBodyStartHTML)
VANTREL_PAGE_TEXT_ACTION(CSetPageHtmlInBodyTagAction, GetBodyTagHTML, SetBodyTagHTML)
VANTREL_PAGE_TEXT_ACTION(CSetPageHtmlBeforeAllTagsAction, GetBeforeTagsHTML, SetBeforeTagsHTML)
VANTREL_PAGE_TEXT_ACTION(CSetPageHtmlBeforeBodyAction, GetHeadBodyHTML, SetHeadBodyHTML)

#undef VANTREL_PAGE_TEXT_ACTION

CSetPageHtmlModeAction::CSetPageHtmlModeAction(const char* description, int withoutTags)
    : CPageValueAction<int>(
          description, 27, withoutTags, 0, [](const CTolvekDoc& p) { return p.IsBuiltWithTags() ? 0 : 1; },
          [](CTolvekDoc& p, const int& v) { p.SetBuiltWithTags(v ? FALSE : TRUE); }) {}
