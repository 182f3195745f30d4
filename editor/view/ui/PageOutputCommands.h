#pragma once
// The page view's commands that take the page out of the editor, check it or set what it is shown and
// published with: printing, the page picture and its source, the page as an HTML e-mail, saving the
// selected object, the spelling check, the page guides, the site's grid and host, taking an object apart
// and making objects of the object kinds' own (Flash movies, stacks, protected graphics). One target in the
// view's route, which offers each command to its families in turn.

#include "editor/view/ui/HtmlEmailCommands.h"
#include "editor/view/ui/ObjectKindCommands.h"
#include "editor/view/ui/PageGuideCommands.h"
#include "editor/view/ui/PagePrintCommands.h"
#include "editor/view/ui/SaveObjectCommands.h"
#include "editor/view/ui/SiteSettingCommands.h"
#include "editor/view/ui/SpellingCommands.h"
#include "editor/view/ui/TakeApartCommands.h"

#include "platform/ui/CmdTarget.h"

class CPageOutputCommands : public CCmdTarget {
public:
    explicit CPageOutputCommands(CTolvekView& view)
        : m_print(view), m_saveObject(view), m_spelling(view), m_guides(view), m_site(view),
          m_takeApart(view), m_email(view), m_objectKinds(view) {}

    bool OnCmdMsg(wxEvent& event) override {
        return m_print.OnCmdMsg(event) || m_saveObject.OnCmdMsg(event) || m_spelling.OnCmdMsg(event) ||
               m_guides.OnCmdMsg(event) || m_site.OnCmdMsg(event) || m_takeApart.OnCmdMsg(event) ||
               m_email.OnCmdMsg(event) || m_objectKinds.OnCmdMsg(event);
    }
    bool HasHandlerFor(int id) const override {
        return m_print.HasHandlerFor(id) || m_saveObject.HasHandlerFor(id) || m_spelling.HasHandlerFor(id) ||
               m_guides.HasHandlerFor(id) || m_site.HasHandlerFor(id) || m_takeApart.HasHandlerFor(id) ||
               m_email.HasHandlerFor(id) || m_objectKinds.HasHandlerFor(id);
    }

private:
    CPagePrintCommands m_print;
    CSaveObjectCommands m_saveObject;
    CSpellingCommands m_spelling;
    CPageGuideCommands m_guides;
    CSiteSettingCommands m_site;
    CTakeApartCommands m_takeApart;
    CHtmlEmailCommands m_email;
    CObjectKindCommands m_objectKinds;
};
