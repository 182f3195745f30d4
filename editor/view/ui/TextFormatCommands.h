#pragma once
// The page view's text format commands that ask the user first: Font (the font dialog on the format of
// the text being edited), Text Color (the colour dialog) and Plain Text (bold, italic and underline off).
// Each change goes to the view's ApplyTextFormat, which makes it one undo step.

#include "platform/ui/CmdTarget.h"

class CTextFormatState;

class CTextFormatCommands : public CCmdTarget {
public:
    explicit CTextFormatCommands(class CTolvekView& view) : m_view(view) {}

    // The record Plain Text applies: bold, italic and underline off, nothing else.
    static CTextFormatState MakePlainTextChange();

private:
    void OnFont(wxCommandEvent& event);
    void OnTextColor(wxCommandEvent& event);
    void OnPlainText(wxCommandEvent& event);
    void OnUpdateFont(CCmdUI& update);
    void OnUpdateTextColor(CCmdUI& update);
    void OnUpdatePlainText(CCmdUI& update);

    CTolvekView& m_view;
    wxDECLARE_EVENT_TABLE();
};
