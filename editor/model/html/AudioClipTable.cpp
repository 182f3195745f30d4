/*
 * Clears the table by deleting the groups and records it owns; the destructor does the same, and
 * no script is written.
 */
#include "editor/model/html/AudioClipTable.h"

AudioClipTable::~AudioClipTable() {
    Clear();
}

void AudioClipTable::Clear() {
    for (CObject* group : m_groups)
        delete group;
    m_groups.RemoveAll();
    for (CObject* record : m_records)
        delete record;
    m_records.RemoveAll();
    m_bHasObjectClips = FALSE;
    m_bHasBackgroundClip = FALSE;
}

void AudioClipTable::WriteClipScript(CTextOutStream&) {}
