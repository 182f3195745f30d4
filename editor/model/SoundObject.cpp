/*
 * Holds the bytes of a sound file together with its path and the settings for playing it. LoadFile
 * fills it from disk and tells the user about failures, while Serialize stores the bytes inside
 * the page and reads older versions of the record. Clone passes through the same kind of archive
 * without a document.
 */
#include "SoundObject.h"

#include "ArchiveCopy.h"
#include "TolvekDoc.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <memory>
#include <new>

IMPLEMENT_SERIAL(CSoundObject, CObject, 0)

namespace {
constexpr UINT IDS_SOUND_CANNOT_OPEN = 167;
constexpr UINT IDS_SOUND_CANNOT_READ = 168;
constexpr UINT IDS_SOUND_NO_MEMORY = 169;

void ReportFileError(UINT stringId, const CException& e) {
    char text[256] = "";
    e.GetErrorMessage(text, sizeof text);
    AfxMessageBox(LoadStringById(stringId) + text, MB_OK);
}
} // namespace

CSoundObject::CSoundObject() {
    Reset();
}

CSoundObject::~CSoundObject() {
    Reset();
}

// The play mode, repeat count and automatic start are not touched. The shrink asks for the memory
// to be given back, which clear alone doesn't do.
void CSoundObject::Reset() {
    m_strFilePath.Empty();
    m_data.clear();
    m_data.shrink_to_fit();
    m_nClipNumber = -1;
    m_bShowStatusBar = TRUE;
    m_bShowAuthorInfo = FALSE;
    m_bShowControls = TRUE;
}

DWORD CSoundObject::GetDataSize() const {
    return static_cast<DWORD>(m_data.size());
}

// Either the whole file is taken and the path kept, or a message is shown, data and path are
// emptied and the answer is FALSE. A sound held before is lost on failure as well.
BOOL CSoundObject::LoadFile(const char* path) {
    CFile file;
    CFileException openError;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &openError)) {
        ReportFileError(IDS_SOUND_CANNOT_OPEN, openError);
        m_data.clear();
        m_strFilePath.Empty();
        return FALSE;
    }
    BOOL ok = FALSE;
    try {
        std::uint64_t length = file.GetLength();
        m_data.clear();
        // An empty file counts as a read error and reaches the user through the catch below.
        if (length == 0)
            AfxThrowFileException(CFileException::endOfFile, -1, path);
        // Longer files are refused before allocating; the limit also keeps the length within the
        // UINT that Read is given.
        if (length > 0x7FFFFFFF) {
            AfxMessageBox(IDS_SOUND_NO_MEMORY, MB_OK);
        } else {
            std::vector<BYTE> data;
            try {
                data.resize(static_cast<size_t>(length));
            } catch (const std::bad_alloc&) {
                AfxMessageBox(IDS_SOUND_NO_MEMORY, MB_OK);
                data.clear();
            }
            if (!data.empty()) {
                // A short read, as when the file shrinks meanwhile, is an error, so m_data gets
                // complete contents or none.
                if (file.Read(data.data(), static_cast<UINT>(length)) != length)
                    AfxThrowFileException(CFileException::endOfFile, -1, path);
                m_data = std::move(data);
                ok = TRUE;
            }
        }
    } catch (const CFileException& e) {
        ReportFileError(IDS_SOUND_CANNOT_READ, e);
    }
    if (ok) {
        m_strFilePath = path;
    } else {
        m_data.clear();
        m_strFilePath.Empty();
    }
    file.Close();
    return ok;
}

void CSoundObject::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strFilePath << static_cast<LONG>(m_nPlayMode) << static_cast<DWORD>(m_data.size());
        if (!m_data.empty())
            ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
        ar << m_strRepeatCount << static_cast<LONG>(m_bStartAutomatically)
           << static_cast<LONG>(m_bShowStatusBar) << static_cast<LONG>(m_bShowAuthorInfo)
           << static_cast<LONG>(m_bShowControls);
        return;
    }
    // Used when the archive has no page document, as for Clone; 53 passes both version tests
    // below, so all fields are read.
    DWORD version = 53;
    if (auto* page = DYNAMIC_DOWNCAST(CTolvekDoc, ar.m_pDocument))
        version = page->GetFileVersion();
    try {
        LONG playMode;
        ar >> m_strFilePath >> playMode;
        m_nPlayMode = playMode;
        m_data.clear();
        DWORD size;
        ar >> size;
        if (size) {
            // Comes before the resize, so a damaged size can't cause a huge allocation.
            ar.CheckAvailable(size);
            m_data.resize(size);
            ar.ReadExact(m_data.data(), size);
        }
        // Fields were added in steps: a version 45 record has the repeat count and start flag but
        // not the three display flags, which then keep their present values.
        if (version > 41) {
            LONG start;
            ar >> m_strRepeatCount >> start;
            m_bStartAutomatically = start;
        }
        if (version >= 46) {
            LONG statusBar, authorInfo, controls;
            ar >> statusBar >> authorInfo >> controls;
            m_bShowStatusBar = statusBar;
            m_bShowAuthorInfo = authorInfo;
            m_bShowControls = controls;
        }
    } catch (...) {
        // Drops bytes that may be only partly read, then passes the error on; fields read before
        // the failure keep their new values.
        m_data.clear();
        throw;
    }
}

CSoundObject* CSoundObject::Clone() const {
    auto copy = std::make_unique<CSoundObject>();
    // The cast is needed because one function serves both directions; storing changes no member of
    // this object.
    CopyThroughArchive(const_cast<CSoundObject&>(*this), *copy, nullptr);
    return copy.release();
}

// The dot is part of the match and case is ignored: ".WAV" is accepted, "wav" is not.
BOOL CSoundObject::IsSoundFileExtension(const char* extension) {
    static const char* const kExtensions[] = {".aif",  ".avi", ".aifc", ".aiff", ".m1a", ".mid",
                                              ".midi", ".mp2", ".mpa",  ".ra",   ".ram", ".rm",
                                              ".wav",  ".au",  ".mp3",  ".wma",  ".m3u"};
    CString ext = extension;
    ext.MakeLower();
    for (const char* known : kExtensions)
        if (ext == known)
            return TRUE;
    return FALSE;
}
