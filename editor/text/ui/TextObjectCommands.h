#pragma once
// The page window's commands that make text objects: New Text Object and Text from File. The page view
// lies below the text layer, so it makes this family by class name and offers it the commands it does
// not take itself; the family acts on the active page view.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/ui/CmdTarget.h"

#include <functional>

class CTolvekViewBase;
class wxWindow;

class CTextObjectCommands : public CObject, public CCmdTarget {
    DECLARE_DYNCREATE(CTextObjectCommands)
public:
    // The Text from File dialog (filter "name|pattern|...||", several files) gives the chosen paths; a
    // test installs its own. An empty function brings back the toolkit's dialog.
    using FileChooser = std::function<BOOL(wxWindow* parent, const CString& filter, CStringArray& paths)>;
    static void SetFileChooser(FileChooser chooser);

    // Text from File: one text object per chosen file, cascaded from the view's scroll position.
    static BOOL InsertTextObjectsFromFiles(wxWindow* parent, CTolvekViewBase* view, BOOL several);

private:
    void OnNewTextObject(wxCommandEvent& event);
    void OnTextFromFile(wxCommandEvent& event);
    void OnUpdatePageCommand(CCmdUI& update);
    wxDECLARE_EVENT_TABLE();
};
