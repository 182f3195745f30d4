#pragma once
// The edit commands of the text being edited in place: while a text object is open in its editor, Cut,
// Copy, Paste, Clear, Edit HTML Source and Search/Replace go to its editor instead of the page's objects.
// Routed before the page view's other command families; with no text open it takes nothing.

#include "platform/ui/CmdTarget.h"

class CTolvekView;
class ITextObjectEditor;

class CTextEditCommands : public CCmdTarget {
public:
    explicit CTextEditCommands(CTolvekView& view) : m_view(view) {}

    bool OnCmdMsg(wxEvent& event) override;
    bool HasHandlerFor(int id) const override;

private:
    // The editor of the text open in this view, or null.
    ITextObjectEditor* GetEditor() const;
    void OnTextCommand(wxCommandEvent& event);
    void OnUpdateTextCommand(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
