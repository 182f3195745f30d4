#include "editor/model/page/SoundObject.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/SoundPlayer.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "platform/core/ArchiveCopy.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/SafeSaveFile.h"
#include "platform/core/StringTable.h"
#include "platform/core/TextOutStream.h"
#include "platform/core/UserPrompts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>

IMPLEMENT_SERIAL(CSoundObject, CObject, 0)

namespace {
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
    Stop();
    Reset();
}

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

BOOL CSoundObject::LoadFile(const char* path) {
    Stop();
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
        if (length == 0)
            AfxThrowFileException(CFileException::endOfFile, -1, path);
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
            ar.CheckAvailable(size);
            m_data.resize(size);
            ar.ReadExact(m_data.data(), size);
        }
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
        m_data.clear();
        throw;
    }
}

CSoundObject* CSoundObject::Clone() const {
    auto copy = std::make_unique<CSoundObject>();
    CopyThroughArchive(const_cast<CSoundObject&>(*this), *copy, nullptr);
    return copy.release();
}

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

// Playing ----------------------------------------------------------------------------------------------

void CSoundObject::Play() {
    if (!m_data.empty())
        PlayData(m_data.data());
}

void CSoundObject::Stop() {
    PlayData(nullptr);
}

void CSoundObject::PlayData(const BYTE* data) {
    if (!GetPlaySoundsPreference())
        return;
    if (!data) {
        GetSoundPlayer().Stop();
        return;
    }
    // Only this sound's own bytes are ever handed over.
    if (!m_data.empty() && data == m_data.data())
        GetSoundPlayer().PlayMemory(data, m_data.size());
}

// Files and HTML ---------------------------------------------------------------------------------------

namespace {
const char* const kRefFolder = "_RefFiles";

// The repeat count stands unquoted in the tags: only letters and digits of it are written.
CString UnquotedLoopValue(const CString& text) {
    CString value;
    for (char ch : text.str())
        if (std::isalnum(static_cast<unsigned char>(ch)))
            value += ch;
    return value;
}

bool IsVideoExtension(CString extension) {
    static const char* const kVideo[] = {".rm",  ".ram", ".asx", ".moov", ".mov", ".movie",
                                         ".mpe", ".avi", ".mpg", ".mpeg", ".qt",  ".wmv"};
    extension.MakeLower();
    for (const char* known : kVideo)
        if (extension == known)
            return true;
    return false;
}

// The file name of a stored path, whichever separator it uses; never a name that leaves the folder.
CString SafeFileName(const CString& path) {
    CString name = path;
    StripToFileName(name, '/');
    if (name.IsEmpty() || name == "." || name == "..")
        name = "sound";
    return name;
}

CString RefFolderBeside(const CString& pagePath) {
    CString folder = pagePath;
    StripToFolder(folder, '/');
    return folder + kRefFolder;
}

bool SameBytes(const std::filesystem::path& file, const std::vector<BYTE>& data) {
    std::error_code error;
    if (std::filesystem::file_size(file, error) != data.size() || error)
        return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes(data.size());
    if (!data.empty() && !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return false;
    return std::equal(bytes.begin(), bytes.end(), data.begin(),
                      [](char a, BYTE b) { return static_cast<BYTE>(a) == b; });
}

const char* TrueFalse(BOOL on, bool upper) {
    return on ? (upper ? "TRUE" : "true") : (upper ? "FALSE" : "false");
}
} // namespace

CString CSoundObject::GetLoopText() const {
    switch (m_nPlayMode) {
    case PlayOnce:
        return "FALSE";
    case PlayRepeat:
        return m_strRepeatCount;
    default:
        return "TRUE";
    }
}

int CSoundObject::ExportSound(CString& path, const CString& baseName, BOOL& written) {
    written = FALSE;
    CString extension = GetExtension(m_strFilePath);
    extension.MakeLower();
    path += "/" + baseName + extension;
    return WriteSoundFile(path);
}

int CSoundObject::WriteSoundFile(const CString&) {
    return 0;
}

int CSoundObject::WriteReferencedFile(const CString& folder, const CString& name) const {
    if (m_data.empty())
        return 1;
    // The file already there is replaced only by a complete new one, never deleted first.
    try {
        SaveBytesSafely(folder + "/" + name, m_data.data(), m_data.size());
    } catch (const CFileException&) {
        return 1;
    }
    return 0;
}

CString CSoundObject::WriteReferencedFileUnique(const CString& folder) const {
    namespace fs = std::filesystem;
    const CString name = SafeFileName(m_strFilePath);
    CString stem = name;
    StripExtension(stem);
    const CString extension = name.Mid(stem.GetLength());
    for (int n = 1; n < 1000; ++n) {
        CString candidate = name;
        if (n > 1)
            candidate.Format("%s-%d%s", stem.c_str(), n, extension.c_str());
        const fs::path target = fs::path(folder.str()) / candidate.str();
        std::error_code error;
        if (!fs::exists(target, error))
            return WriteReferencedFile(folder, candidate) == 0 ? candidate : CString();
        if (SameBytes(target, m_data))
            return candidate;
    }
    return {};
}

void CSoundObject::WriteBackgroundSoundHtml(CTextOutStream& out, const CString& pagePath) {
    const CString folder = RefFolderBeside(pagePath);
    std::error_code error;
    std::filesystem::create_directories(folder.str(), error);
    CString file = WriteReferencedFileUnique(folder);
    if (file.IsEmpty())
        file = SafeFileName(m_strFilePath);
    const CString source = EscapeHtmlAttribute(CString(kRefFolder) + "/" + EncodeUrlName(file));
    const CString loop = UnquotedLoopValue(GetLoopText());
    WriteHtmlLine(out, "<EMBED SRC=\"" + source + "\" autostart=true loop=" + loop + " hidden=true>");
    WriteHtmlLine(out, "<noembed>");
    WriteHtmlLine(out, "<BGSOUND SRC=\"" + source + "\"  loop=" + loop + ">");
    WriteHtmlLine(out, "</noembed>");
    WriteNewLines(out, 1);
}

void CSoundObject::WriteEmbedHtml(CTextOutStream& out, const CString& pagePath, const CString&,
                                  CTolvekObj* owner, const CString& prefix) {
    CRect r = owner ? owner->GetRect() : CRect();
    const int w = r.Width(), h = r.Height();
    const CString folder = RefFolderBeside(pagePath);
    std::error_code error;
    std::filesystem::create_directories(folder.str(), error);
    CString file = WriteReferencedFileUnique(folder);
    if (file.IsEmpty())
        file = SafeFileName(m_strFilePath);
    const CString source = EscapeHtmlAttribute(prefix + kRefFolder + "/" + EncodeUrlName(file));
    const CString loop = UnquotedLoopValue(GetLoopText());
    CString extension = GetExtension(file);
    extension.MakeLower();
    CString line;

    if (!IsVideoExtension(extension)) {
        line.Format("<EMBED SRC=\"%s\" width=200 height=45 autostart=%s loop=%s>", source.c_str(),
                    TrueFalse(m_bStartAutomatically, false), loop.c_str());
        WriteHtmlLine(out, line);
        WriteHtmlLine(out, "<noembed>");
        WriteHtmlLine(out, "<BGSOUND SRC=\"" + source + "\"  loop=" + loop + ">");
        WriteHtmlLine(out, "</noembed>");
        WriteNewLines(out, 1);
        return;
    }

    if (extension == ".rm" || extension == ".ram" || extension == ".rpm") {
        CString controls = "ImageWindow";
        if (m_bShowControls)
            controls += ",ControlPanel,PositionSlider";
        if (m_bShowStatusBar)
            controls += ",StatusBar";
        const char* start = TrueFalse(m_bStartAutomatically, true);
        line.Format("<object id=\"RealPlayer\" width=\"%d\" height=\"%d\"", w, h);
        WriteHtmlLine(out, line + " classid=\"clsid:CFCDAA03-8BE4-11CF-B84B-0020AFBBCCFA\">");
        WriteHtmlLine(out, "<param name=\"src\" value=\"" + source + "\" > ");
        WriteHtmlLine(out, CString("<param name=\"autostart\" value=\"") + start + "\" >");
        WriteHtmlLine(out, "<param name=\"controls\" value=\"" + controls + "\">");
        WriteHtmlLine(out, "<param name=\"console\" value=\"video\" >");
        WriteHtmlLine(out, "<param name=\"maintainaspect\" value=\"true\" >");
        line.Format("<embed src=\"%s\" width=\"%d\" height=\"%d\" ", source.c_str(), w, h);
        WriteHtmlLine(out, line + " type=audio/x-pn-realaudio-plugin autostart=" + start + " controls=\"" +
                               controls + "\" console=\"video\" maintainaspect=true\">");
        WriteHtmlLine(out, "</embed>");
        WriteHtmlLine(out, "</object>");
        return;
    }

    if (extension == ".moov" || extension == ".mov" || extension == ".movie" || extension == ".qt") {
        const char* start = TrueFalse(m_bStartAutomatically, false);
        const char* loops = GetLoopText() == "FALSE" ? "false" : "true";
        line.Format("<object id=\"QuickTime\" width=%d height=%d", w, h);
        WriteHtmlLine(out, line + " classid=\"clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B\"" +
                               " codebase=\"http://www.apple.com/qtactivex/qtplugin.cab\">");
        WriteHtmlLine(out, "<param name=\"src\" value=\"" + source + "\"> ");
        WriteHtmlLine(out, CString("<param name=\"autoplay\" value=\"") + start + "\">");
        WriteHtmlLine(out, CString("<param name=\"loop\" value=\"") + loops + "\"> ");
        WriteHtmlLine(out, "<param name=\"scale\" value=\"aspect\">");
        line.Format("<embed src=\"%s\" width=\"%d\" height=\"%d\"", source.c_str(), w, h);
        WriteHtmlLine(out, line + " pluginspage=\"http://www.apple.com/quicktime/download/\"" +
                               " scale=\"aspect\" autoplay=" + start + " loop=" + loops + ">");
        WriteHtmlLine(out, "</embed>");
        WriteHtmlLine(out, "</object>");
        return;
    }

    const char* start = m_bStartAutomatically ? "1" : "0";
    const char* controls = m_bShowControls ? "1" : "0";
    const char* status = m_bShowStatusBar ? "1" : "0";
    const char* display = m_bShowAuthorInfo ? "1" : "0";
    line.Format("<OBJECT ID=\"MMPlayer1\" WIDTH=%i HEIGHT=%i classid=\"CLSID:22d6f312-b0f6-11d0-94ab-"
                "0080c74c7e95\" CODEBASE=\"",
                w, h);
    WriteHtmlLine(out, line + "http://activex.microsoft.com/activex/controls/mplayer/en/nsmp2inf.cab"
                              "#Version=5,1,52,701\" standby=\"Loading Microsoft Windows Media Player "
                              "components...\" type=\"application/x-oleobject\">");
    WriteHtmlLine(out, "<PARAM NAME=\"FileName\" VALUE=\"" + source + "\"> ");
    WriteHtmlLine(out, CString("<PARAM NAME=\"ShowControls\" VALUE=\"") + controls + "\">");
    WriteHtmlLine(out, CString("<PARAM NAME=\"ShowStatusBar\" VALUE=\"") + status + "\">");
    WriteHtmlLine(out, CString("<PARAM NAME=\"ShowDisplay\" VALUE=\"") + display + "\">");
    WriteHtmlLine(out, "<PARAM NAME=\"DefaultFrame\" VALUE=\"Slide\">");
    WriteHtmlLine(out, CString("<PARAM NAME=\"Autostart\" VALUE=\"") + start + "\"> ");
    WriteHtmlLine(out, "<PARAM NAME=\"Loop\" VALUE=\"" + loop + "\"> ");
    line.Format("\" src=\"%s\" Name=MMPlayer1 Autostart=%s ShowControls=%s ShowDisplay=%s ShowStatusBar=%s "
                "Loop=%s DefaultFrame=\"Slide\" width=%i height=%i>",
                source.c_str(), start, controls, display, status, loop.c_str(), w, h);
    WriteHtmlLine(out, "<Embed type=\"application/x-mplayer2\" pluginspage=\""
                       "http://www.microsoft.com/Windows/MediaPlayer/" +
                           line);
    WriteHtmlLine(out, "</embed>");
    WriteHtmlLine(out, "</OBJECT>");
}

BOOL CSoundObject::AcceptsSoundDropOn(CTolvekObj* target, int dropKind) {
    if (!target || !target->AcceptsDropKind(dropKind))
        return FALSE;
    if (IsKindOfClassName(target, "CSoundEmbedObject") || !target->HasLink())
        return TRUE;
    return IsSoundFileExtension(GetExtension(target->GetLinkHref(2)));
}
