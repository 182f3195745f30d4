/*
 * Answers what command routing asks of a target: whether its static event tables name a menu
 * handler for an id, and whether it takes an event offered to it directly.
 */
#include "CmdTarget.h"

namespace {
// The event table is protected in wxEvtHandler; a derived class may name it for any handler.
struct TableAccess : wxEvtHandler {
    static const wxEventTable* TableOf(const wxEvtHandler* handler) {
        return (handler->*(&TableAccess::GetEventTable))();
    }
};

bool EntryMatches(const wxEventTableEntry& entry, int id) {
    if (entry.m_id == wxID_ANY)
        return true;
    // A single-id entry has wxID_ANY as its last id. A range includes both ends: 10 to 12 matches
    // 12 but not 13.
    if (entry.m_lastId == wxID_ANY)
        return entry.m_id == id;
    return id >= entry.m_id && id <= entry.m_lastId;
}
} // namespace

bool HasCommandHandler(const wxEvtHandler* handler, int id) {
    if (!handler)
        return false;
    // The walk goes from the class's own table through its bases; handlers attached with Bind are
    // not in these tables.
    for (const wxEventTable* table = TableAccess::TableOf(handler); table; table = table->baseTable) {
        for (const wxEventTableEntry* entry = table->entries; entry && entry->m_fn; ++entry) {
            if (entry->m_eventType == wxEVT_MENU && EntryMatches(*entry, id))
                return true;
        }
    }
    return false;
}

bool OfferCommand(wxEvtHandler* target, wxEvent& event) {
    if (!target || !target->GetEvtHandlerEnabled())
        return false;
    return target->ProcessEventLocally(event);
}

bool IsCommandEvent(const wxEvent& event) {
    return event.GetEventType() == wxEVT_MENU || event.GetEventType() == wxEVT_UPDATE_UI;
}
