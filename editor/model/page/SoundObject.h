#pragma once
// A sound or media file carried inside the page: its bytes are read when the user picks the file and
// saved in the page file, so a page never depends on the file it came from. It previews itself (when the
// user's "PlaySounds" preference allows), and writes its file into "_RefFiles" beside a built page with
// the HTML that plays it.

#include "platform/core/CString.h"
#include "platform/core/Object.h"

#include <vector>

class CTextOutStream;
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
    // Reads the whole file into memory; TRUE on success. On failure tells the user why, keeps no data and
    // no path. (The writers below answer the other way: 0 for success.)
    virtual BOOL LoadFile(const char* path);
    // Previews the sound (nothing without data); Stop ends whatever the program plays.
    virtual void Play();
    virtual void Stop();
    // A copy made through an archive. Exceptions pass on.
    virtual CSoundObject* Clone() const;
    // Appends "/", the base name and the sound file's extension (lower case) to the path and writes the
    // file there through WriteSoundFile; the flag is cleared. WriteSoundFile's answer: 0 for success.
    virtual int ExportSound(CString& path, const CString& baseName, BOOL& written);
    // Writes nothing here and answers 0 (success); kinds that publish their clip files write them, 0 when
    // written.
    virtual int WriteSoundFile(const CString& path);
    virtual void SoundHook(int, int, int, int) {}
    // The HTML of an embedded sound (EMBED with a BGSOUND fallback) or video (the player object its
    // type needs), sized by the owning object; the file goes into "_RefFiles" beside the page path's
    // folder and is referred to as prefix + "_RefFiles/" + its name.
    virtual void WriteEmbedHtml(CTextOutStream& out, const CString& pagePath, const CString& unused,
                                CTolvekObj* owner, const CString& prefix);
    // Bytes held, 0 without data.
    virtual DWORD GetDataSize() const;
    // Plays the sound's own data (given by its address) when the "PlaySounds" preference is on; null
    // stops playing.
    virtual void PlayData(const BYTE* data);
    // File path empty, no data, no clip number, status bar and controls shown, author info hidden.
    virtual void Reset();

    // The HTML of a background sound: its file written into "_RefFiles" beside the page path's folder.
    void WriteBackgroundSoundHtml(CTextOutStream& out, const CString& pagePath);
    // Writes the data to folder/name, replacing a file of that name only with a complete new one; 0 when
    // written, 1 when there is no data or writing failed (the old file then stays as it was).
    int WriteReferencedFile(const CString& folder, const CString& name) const;
    // Writes the data into the folder under the file's own name, unless a different file of that name is
    // there already (another sound of the same name from another folder): then under the first free
    // "name-2.ext", "name-3.ext" ... A file with the same bytes is used as it is. The name used; empty
    // when nothing could be written.
    CString WriteReferencedFileUnique(const CString& folder) const;
    // "FALSE" for play once, the repeat count for repeated play, "TRUE" for continuous play.
    CString GetLoopText() const;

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
    // A sound file dropped on a page object is taken when the object accepts the drop kind and is an
    // embedded sound, has no link, or links to a sound file; the caller then attaches the sound.
    static BOOL AcceptsSoundDropOn(CTolvekObj* target, int dropKind);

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
