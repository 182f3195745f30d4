/*
 * Refuses new and open requests with an error prompt and FALSE, changing nothing in the object,
 * and supplies its title and error text.
 */
#include "editor/model/paths/EmptySiteProject.h"

#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

CString CEmptySiteProject::GetSiteTitle() const {
    return LoadStringById(IDS_UNTITLED);
}

BOOL CEmptySiteProject::OnOpenDocument(const char* path) {
    CString text;
    // A null path becomes empty text, because %s needs a valid string pointer.
    text.Format("Vantrel cannot open the project %s: this edition has no site projects.", path ? path : "");
    GetUserPrompts().ShowError(text);
    return FALSE;
}

BOOL CEmptySiteProject::OnNewDocument() {
    GetUserPrompts().ShowError(GetErrorText());
    return FALSE;
}

CString CEmptySiteProject::GetErrorText() const {
    return "Vantrel cannot make or build web site projects: this edition has no site projects.";
}
