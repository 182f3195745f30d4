/*
 * Builds the preload script line by line in a scratch file and hands it back as one text. The
 * calls run in the order Open, AddImage for each picture, Close, GetScriptText. One failure flag
 * joins them: after a failed write further pictures are refused and the text comes back empty, yet
 * the shared HTML indentation still moves as if the script had been written.
 */
#include "editor/model/html/PreloadWriter.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/paths/Paths.h"
#include "editor/text/base/TextBuffer.h"
#include "platform/core/Exceptions.h"

#include <unistd.h>

namespace {
constexpr int kScriptLevel = 2;
// The level Open leaves: the script start raises it by two, the "if" block by one more.
constexpr int kLevelAfterOpen = kScriptLevel + 3;
} // namespace

CPreloadScript::CPreloadScript() = default;

CPreloadScript::CPreloadScript(const CString& folder) : m_strFolder(folder), m_bFolderGiven(true) {}

CPreloadScript::~CPreloadScript() {
    m_stream.Abort();
    // The path is filled only once OpenUnique has succeeded, so an empty one means there is no
    // file to remove.
    if (!m_strPath.IsEmpty())
        ::unlink(m_strPath);
}

void CPreloadScript::Fail() noexcept {
    m_bFailed = true;
    m_stream.Abort();
}

int CPreloadScript::Open() {
    if (m_bOpen || m_bStarted)
        return 0;
    m_bStarted = true;
    try {
        CString folder = m_bFolderGiven ? m_strFolder : GetPath(PATH_UPLOAD);
        CFileException error;
        if (folder.IsEmpty() || !m_stream.OpenUnique(folder, "PRELOAD-", ".HTM", &error))
            throw error;
        // Kept before the first write, so the destructor removes the file even when a write below
        // fails.
        m_strPath = m_stream.GetFilePath();
        SetHtmlIndent(kScriptLevel);
        WriteScriptStart(m_stream, "JavaScript");
        IncHtmlIndent();
        WriteHtmlLine(m_stream, "if (document.images) {");
        m_stream.Flush();
        m_bOpen = TRUE;
        return 0;
    } catch (const CException&) {
        Fail();
        SetHtmlIndent(kLevelAfterOpen);
        return 1;
    }
}

int CPreloadScript::AddImage(const char* url) {
    if (!m_bOpen || m_bEnded || m_bFailed)
        return 1;
    try {
        CString line;
        // Numbering starts at 0: for a.gif the first line reads Image0 = new Image(); Image0.src
        // ="a.gif".
        line.Format("Image%i = new Image(); Image%i.src =\"%s\"", m_nImageCount, m_nImageCount,
                    EscapeScriptString(url).c_str());
        ++m_nImageCount;
        WriteHtmlLine(m_stream, line);
        m_stream.Flush();
        return 0;
    } catch (const CException&) {
        Fail();
        return 1;
    }
}

int CPreloadScript::Close() {
    if (!m_bStarted || m_bEnded)
        return 0;
    // Set before anything is written, so a second call cannot lower the indentation again.
    m_bEnded = true;
    if (!m_bOpen || m_bFailed) {
        // Keeps the page's indentation as it is when the script is written.
        DecHtmlIndent();
        DecHtmlIndent();
        return 0;
    }
    try {
        WriteHtmlLine(m_stream, "}");
        WriteHtmlLine(m_stream, "-->");
        WriteHtmlLine(m_stream, "</SCRIPT>");
    } catch (const CException&) {
        Fail();
    }
    // Stands outside the try blocks, so the level drops by two even when an end line could not be
    // written.
    DecHtmlIndent();
    DecHtmlIndent();
    if (!m_bFailed) {
        try {
            m_stream.Flush();
            m_stream.Close();
        } catch (const CException&) {
            Fail();
        }
    }
    return 0;
}

CString CPreloadScript::GetScriptText() {
    // The text is read back from the file, so Close must have flushed the stream first.
    if (m_nImageCount <= 0 || !m_bEnded || m_bFailed || m_strPath.IsEmpty())
        return {};
    try {
        CTextBuffer buffer;
        CString text;
        if (!buffer.LoadFile(m_strPath) || !buffer.GetText(text))
            return {};
        return text;
    } catch (const CException&) {
        m_stream.Abort();
        return {};
    }
}
