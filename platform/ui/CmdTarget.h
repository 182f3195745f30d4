#pragma once
// Commands travel as menu events, each paired with an update request (wxUpdateUIEvent) that enables,
// ticks or renames the item showing it. Event tables play the message maps. The routing itself (who is
// asked in which order) belongs to the frames; this file holds what every target shares.

#include "StandardIds.h"

#include <wx/event.h>

// The update request of one command, as the paired update handlers receive it.
using CCmdUI = wxUpdateUIEvent;

// Event-table entries by command id (the ids of the resources, translated for the toolkit).
#define ON_COMMAND(id, fn) EVT_MENU(CommandToWxId(id), fn)
#define ON_COMMAND_RANGE(first, last, fn) EVT_MENU_RANGE(CommandToWxId(first), CommandToWxId(last), fn)
#define ON_UPDATE_COMMAND_UI(id, fn) EVT_UPDATE_UI(CommandToWxId(id), fn)
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn)                                                          \
    EVT_UPDATE_UI_RANGE(CommandToWxId(first), CommandToWxId(last), fn)

// The command id of an event (the resources' number).
inline UINT GetCommandId(const wxEvent& event) {
    return WxIdToCommand(event.GetId());
}

// TRUE when the handler's event tables (its class and its bases) name a command handler for the toolkit
// id. Update handlers do not count: this is what lets a menu item without any handler be disabled.
bool HasCommandHandler(const wxEvtHandler* handler, int wxId);

// Offers a command or update request to this one target (and the handlers chained to it), never to
// its parent windows or to the application; TRUE when a handler took it.
bool OfferCommand(wxEvtHandler* target, wxEvent& event);

// TRUE for the two event kinds that take part in command routing.
bool IsCommandEvent(const wxEvent& event);

// A command target that is no window (the application object).
class CCmdTarget : public wxEvtHandler {
public:
    // Offers the event to this target's own tables; subclasses add their route after it.
    virtual bool OnCmdMsg(wxEvent& event) { return OfferCommand(this, event); }
    virtual bool HasHandlerFor(int id) const { return HasCommandHandler(this, id); }
};
