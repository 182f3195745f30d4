#pragma once
// A whole text file held in one memory block, with a selection (a span of byte positions), search,
// replace and line walking. Used to fill HTML templates: find a placeholder, replace it, walk the
// lines, save. Works on bytes; the only bytes it interprets are the line breaks CR and LF.

#include "platform/core/CString.h"
#include "platform/core/Object.h"

#include <cstddef>

class CException;

class CTextBuffer : public CObject {
    DECLARE_SERIAL(CTextBuffer)
public:
    CTextBuffer();
    ~CTextBuffer() override;
    CTextBuffer(const CTextBuffer&) = delete;
    CTextBuffer& operator=(const CTextBuffer&) = delete;

    int GetLength() const { return m_hText ? m_nLength : 0; }

    // Reads the whole file and remembers its path for Save; on failure the reason is in GetLastError.
    BOOL LoadFile(const char* path);
    BOOL Save();
    // Writes the text to the path through a new file renamed over it; the remembered path stays.
    BOOL SaveAs(const char* path);

    BOOL SetText(const CString& text);
    BOOL GetText(CString& out);
    // The bytes from the selection start through the selection end, both included.
    BOOL GetSelection(CString& out);
    int GetSelectionStart() const { return m_nSelStart; }
    int GetSelectionEnd() const { return m_nSelEnd; }
    // Taken only for 0 <= pos < GetLength; an end before the start then moves up to the start.
    void SetSelStart(int pos);
    void SetSelEnd(int pos);
    void Rewind();
    BOOL HasSelection() const { return m_nSelStart < m_nSelEnd; }
    int GetSelectionLength() const { return HasSelection() ? m_nSelEnd - m_nSelStart : 0; }

    // Selects the next exact occurrence at or after the selection end.
    BOOL FindNext(const char* text);
    BOOL FindFirst(const char* text);
    // Replaces the selection (which must not be empty) and puts the caret after the new bytes.
    BOOL ReplaceSelection(const char* data, int length);
    BOOL ReplaceSelection(const CString& text);
    BOOL ReplaceSelection(CTextBuffer& other);
    // Replaces every occurrence in one pass and rewinds the selection. An occurrence that a shorter
    // replacement forms with the bytes around it is replaced too (as if every search began again at the
    // start); the bytes of a replacement at least as long as the searched text are not searched again, so
    // a replacement that holds it ends. FALSE, with the text unchanged, when memory runs out.
    BOOL ReplaceAll(const char* find, const char* replacement);

    // Selects from the selection end through the next line break (CR LF and LF CR count as one).
    BOOL SelectNextLine();
    // The next line without its line break; FALSE at the end.
    BOOL GetNextLine(CString& out);
    // Selects the line holding the position (its line break included).
    BOOL IsPositionInLine(int pos);

    // The text bytes, or null when there is no block; every Lock is paired with an Unlock.
    char* Lock();
    void Unlock();

    const CString& GetLastError() const { return m_strLastError; }
    void ClearError() { m_strLastError.Empty(); }
    const CString& GetFileName() const { return m_strFileName; }

    void Serialize(CArchive& ar) override;
    // A copy made through an archive; the caller owns it.
    virtual CTextBuffer* Clone();

private:
    void FreeBlock();
    // A zero-filled block of the size, or null.
    static char* AllocBlock(size_t size);
    void SetErrorFrom(const CException& e);

    CString m_strLastError;
    CString m_strFileName;
    LONG m_nVersion = 1;
    LONG m_nSelEnd = 0;
    LONG m_nSelStart = 0;
    char* m_hText = nullptr;
    size_t m_nBlockSize = 0;
    LONG m_nLength = 0;
    LONG m_nLockCount = 0;
};
