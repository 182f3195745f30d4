/*
 * Turns the two text commands into text objects on the active page view. Both handlers look the
 * view up afresh on each call and do nothing when there is none. A new text goes straight to the
 * insertion helper, while text from files first passes through a chooser that fills a path list,
 * and the paths are then inserted from the view's scroll origin. The chooser is shared by all
 * instances.
 */
#include "editor/text/ui/TextObjectCommands.h"

#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/res/CommandIds.h"
#include "editor/text/NewTextObjects.h"
#include "editor/text/TextObject.h"
#include "editor/text/converters/TextConverters.h"
#include "editor/view/TolvekViewBase.h"

#include "platform/ui/Menu.h"

#include <wx/filedlg.h>
#include <wx/window.h>

IMPLEMENT_DYNCREATE(CTextObjectCommands, CObject)

wxBEGIN_EVENT_TABLE(CTextObjectCommands, CCmdTarget)
    ON_COMMAND(ID_NEW_TEXT_OBJECT, CTextObjectCommands::OnNewTextObject)
    ON_COMMAND(ID_TEXT_FROM_FILE, CTextObjectCommands::OnTextFromFile)
    ON_UPDATE_COMMAND_UI(ID_NEW_TEXT_OBJECT, CTextObjectCommands::OnUpdatePageCommand)
    ON_UPDATE_COMMAND_UI(ID_TEXT_FROM_FILE, CTextObjectCommands::OnUpdatePageCommand)
wxEND_EVENT_TABLE()

namespace {
CTextObjectCommands::FileChooser s_chooser;

BOOL ChooseWithDialog(wxWindow* parent, const CString& filter, CStringArray& paths) {
    // The toolkit's filter has no closing "||".
    CString wxFilter = filter;
    // Trailing bars would count as further fields of the name and pattern pairs: "Text|*.txt||"
    // becomes "Text|*.txt". The length test stops the loop on a filter of bars alone.
    while (wxFilter.GetLength() > 0 && wxFilter[wxFilter.GetLength() - 1] == '|')
        wxFilter = wxFilter.Left(wxFilter.GetLength() - 1);
    wxFileDialog dialog(parent, "Open", wxEmptyString, wxEmptyString, ToWx(wxFilter),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    if (dialog.ShowModal() != wxID_OK)
        return FALSE;
    wxArrayString chosen;
    dialog.GetPaths(chosen);
    for (const wxString& path : chosen)
        paths.Add(FromWx(path));
    return paths.GetSize() > 0;
}

wxWindow* WindowOf(CTolvekViewBase* view) {
    return view ? dynamic_cast<wxWindow*>(view->GetViewObject()) : nullptr;
}
} // namespace

void CTextObjectCommands::SetFileChooser(FileChooser chooser) {
    s_chooser = std::move(chooser);
}

BOOL CTextObjectCommands::InsertTextObjectsFromFiles(wxWindow* parent, CTolvekViewBase* view, BOOL several) {
    if (!view)
        return FALSE;
    CStringArray paths;
    const CString filter = BuildTextOpenFilter();
    const BOOL chosen =
        s_chooser ? s_chooser(parent, filter, paths) : ChooseWithDialog(parent, filter, paths);
    if (!chosen)
        return FALSE;
    // The dialog allows several files even when the caller wants one, so only the first path is
    // kept.
    if (!several && paths.GetSize() > 1)
        paths.SetSize(1);
    return InsertTextObjectsFromPaths(view, view->GetScrollOrigin(), paths);
}

void CTextObjectCommands::OnNewTextObject(wxCommandEvent&) {
    CTolvekViewBase* view = CTolvekViewBase::GetActivePageView();
    if (!view)
        return;
    // Each new text goes a step further down the cascade from the visible area's top-left corner, so
    // texts made one after another never hide each other.
    static int s_cascade = 0;
    // The count is shared by all page views and starts at 0; a command without a view returns
    // earlier and uses no step.
    const CPoint point = GetCascadeOffset(view->GetScrollOrigin(), s_cascade++);
    InsertNewTextObject(view, point, CSize(CTextObject::GetDefaultWidth(), CTextObject::GetDefaultHeight()));
}

void CTextObjectCommands::OnTextFromFile(wxCommandEvent&) {
    CTolvekViewBase* view = CTolvekViewBase::GetActivePageView();
    // A null view is fine here: the parent becomes null too, and the call returns before a dialog
    // opens.
    InsertTextObjectsFromFiles(WindowOf(view), view, TRUE);
}

void CTextObjectCommands::OnUpdatePageCommand(CCmdUI& update) {
    CTolvekViewBase* view = CTolvekViewBase::GetActivePageView();
    // A view that has no page document yet also leaves both commands disabled.
    update.Enable(view && view->GetPageDocument());
}
