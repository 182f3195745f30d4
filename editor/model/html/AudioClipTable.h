#pragma once
// The page's table of audio clips for the clip script of its HTML. Nothing adds clips to it, so it stays
// empty, every sound keeps clip number -1 and the page's HTML carries no clip script.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"

class CTextOutStream;

class AudioClipTable : public CObject {
public:
    AudioClipTable() = default;
    ~AudioClipTable() override;
    AudioClipTable(const AudioClipTable&) = delete;
    AudioClipTable& operator=(const AudioClipTable&) = delete;

    // Deletes every group and record and clears both flags.
    void Clear();
    BOOL HasClipRecords() const { return !m_records.IsEmpty(); }
    BOOL HasObjectClips() const { return m_bHasObjectClips; }
    BOOL HasBackgroundClip() const { return m_bHasBackgroundClip; }
    int GetNextClipNumber() const { return m_nNextClipNumber; }
    const CString& GetErrorText() const { return m_strError; }
    // The clip script; with no clips there is nothing to write.
    void WriteClipScript(CTextOutStream& out);

private:
    CObArray m_groups;
    CObArray m_records;
    int m_nNextClipNumber = 1;
    BOOL m_bHasObjectClips = FALSE;
    BOOL m_bHasBackgroundClip = FALSE;
    CString m_strError;
};
