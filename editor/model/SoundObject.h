#pragma once
// A sound or media file carried inside the page: its bytes are read when the user picks the file and
// saved in the page file, so a page never depends on the file it came from.

#include "platform/core/CString.h"
#include "platform/core/Object.h"

#include <vector>

class CTolvekObj;

class CSoundObject : public CObject {
    DECLARE_SERIAL(CSoundObject)
public:
    enum PlayMode { PlayOnce = 0, PlayRepeat = 1, PlayLoop = 2 };

    CSoundObject();
    ~CSoundObject() override;
    CSoundObject(const CSoundObject&) = delete;
    CSoundObject& operator=(const CSoundObject&) = delete;

    void Serialize(CArchive& ar) override;
    // Reads the whole file into memory; on failure tells the user why, keeps no data and no path.
    virtual BOOL LoadFile(const char* path);
    // A copy made through an archive. Exceptions pass on.
    virtual CSoundObject* Clone() const;
    // Bytes held, 0 without data.
    virtual DWORD GetDataSize() const;
    // File path empty, no data, no clip number, status bar and controls shown, author info hidden.
    virtual void Reset();

    BOOL HasData() const { return !m_data.empty(); }
    const std::vector<BYTE>& GetData() const { return m_data; }
    const CString& GetFilePath() const { return m_strFilePath; }
    int GetClipNumber() const { return m_nClipNumber; }
    void SetClipNumber(int number) { m_nClipNumber = number; }
    int GetPlayMode() const { return m_nPlayMode; }
    void SetPlayMode(int mode) { m_nPlayMode = mode; }
    const CString& GetRepeatCount() const { return m_strRepeatCount; }
    void SetRepeatCount(const char* count) { m_strRepeatCount = count; }
    BOOL GetStartAutomatically() const { return m_bStartAutomatically; }
    void SetStartAutomatically(BOOL on) { m_bStartAutomatically = on; }
    BOOL GetShowStatusBar() const { return m_bShowStatusBar; }
    void SetShowStatusBar(BOOL on) { m_bShowStatusBar = on; }
    BOOL GetShowAuthorInfo() const { return m_bShowAuthorInfo; }
    void SetShowAuthorInfo(BOOL on) { m_bShowAuthorInfo = on; }
    BOOL GetShowControls() const { return m_bShowControls; }
    void SetShowControls(BOOL on) { m_bShowControls = on; }
    // The page object the sound belongs to; not owned, not saved.
    CTolvekObj* GetOwner() const { return m_pOwner; }
    void SetOwner(CTolvekObj* owner) { m_pOwner = owner; }

    // One of the 17 extensions (".wav", ".mid", ".avi" ...) that count as sounds; compared without case.
    static BOOL IsSoundFileExtension(const char* extension);

private:
    int m_nClipNumber = -1;
    CString m_strFilePath;
    std::vector<BYTE> m_data;
    int m_nPlayMode = PlayOnce;
    CString m_strRepeatCount;
    BOOL m_bStartAutomatically = FALSE;
    BOOL m_bShowStatusBar = TRUE;
    BOOL m_bShowAuthorInfo = FALSE;
    BOOL m_bShowControls = TRUE;
    CTolvekObj* m_pOwner = nullptr;
};
