/*
 * Keeps the settings of the site's header, footer and nav frames, stores them in an archive and
 * writes the HTML frameset page that ties them to the centre page. Records hold page names but no
 * ids, so after loading CheckFramePages has to find the ids before RefreshPageNames can turn ids
 * back into current names. WriteFrameset runs both, builds the text with BuildFrameset and saves
 * it. Switching a frame off keeps its page and size, so code that uses a frame's page tests its
 * m_bAdd switch first.
 */
#include "FrameObject.h"

#include "WebSiteDoc.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/paths/Paths.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/TextOutStream.h"
#include "platform/core/UserPrompts.h"

#include <memory>

IMPLEMENT_DYNCREATE(CFrameObject, CObject)

namespace {
DWORD Stored(BOOL on) {
    return on ? 1 : 0;
}

const char* OneOrZero(BOOL on) {
    return on ? "1" : "0";
}

// "AUTO" leaves it to the browser to show bars when the page does not fit; "NO" forbids them.
const char* Scrolling(BOOL on) {
    return on ? "AUTO" : "NO";
}

// HTML frames can be resized unless told otherwise, so only the refusal needs an attribute.
const char* Resize(BOOL resizable) {
    return resizable ? " " : "NORESIZE";
}
} // namespace

CFrameObject::CFrameObject(CWebSiteDoc* project) : m_pProject(project) {
    Reset();
}

// Assigns a freshly defaulted object over this one and puts the project back. The temporary needs
// the private two-argument constructor: the public one calls Reset and would recurse without end.
void CFrameObject::Reset() {
    CWebSiteDoc* project = m_pProject;
    *this = CFrameObject(nullptr, 0);
    m_pProject = project;
}

// The members' defaults stand in the class; this constructor only sets them, without a reset.
CFrameObject::CFrameObject(CWebSiteDoc* project, int) : m_pProject(project) {}

// The assignment would also take over the other set's project, so this object's own pointer is
// saved and put back.
void CFrameObject::CopySettingsFrom(const CFrameObject& other) {
    CWebSiteDoc* project = m_pProject;
    *this = other;
    m_pProject = project;
}

void CFrameObject::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Only names go into the record, so they are first brought up to date from the ids;
        // otherwise a page renamed since would be stored under its old name.
        RefreshPageNames();
        // The order is the file format: four groups of footer, header, nav. The version is written
        // as 2 whatever version was loaded, because the title is always written too.
        ar << DWORD{2} << Stored(m_bFooterBorders) << Stored(m_bHeaderBorders) << Stored(m_bNavBorders)
           << Stored(m_bFooterResizable) << Stored(m_bHeaderResizable) << Stored(m_bNavResizable)
           << Stored(m_bFooterScrollbars) << Stored(m_bHeaderScrollbars) << Stored(m_bNavScrollbars)
           << Stored(m_bAddFooter) << Stored(m_bAddHeader) << Stored(m_bAddNav);
        ar << m_strNavWidth << m_strHeaderDepth << m_strFooterDepth << m_strFooterPage << m_strHeaderPage
           << m_strNavPage << m_strTitle;
        return;
    }
    DWORD version = 0;
    DWORD switches[12];
    ar >> version;
    for (DWORD& s : switches)
        ar >> s;
    // Strings are read into locals for the same reason as the switches: an exception from a short
    // archive leaves the object as it was. For a version 1 record the title stays empty and
    // replaces the one held before.
    CString navWidth, headerDepth, footerDepth, footerPage, headerPage, navPage, title;
    ar >> navWidth >> headerDepth >> footerDepth >> footerPage >> headerPage >> navPage;
    if (version >= 2)
        ar >> title;
    // Nothing changes before the whole record has been read.
    m_dwVersion = version;
    // Must list the members in the order they are stored, since the index alone links them:
    // switches[9] to switches[11] are the add switches for footer, header and nav.
    BOOL* targets[] = {&m_bFooterBorders,   &m_bHeaderBorders, &m_bNavBorders,       &m_bFooterResizable,
                       &m_bHeaderResizable, &m_bNavResizable,  &m_bFooterScrollbars, &m_bHeaderScrollbars,
                       &m_bNavScrollbars,   &m_bAddFooter,     &m_bAddHeader,        &m_bAddNav};
    for (int i = 0; i < 12; ++i)
        *targets[i] = switches[i] != 0;
    m_strNavWidth = navWidth;
    m_strHeaderDepth = headerDepth;
    m_strFooterDepth = footerDepth;
    m_strFooterPage = footerPage;
    m_strHeaderPage = headerPage;
    m_strNavPage = navPage;
    m_strTitle = title;
}

CFrameObject* CFrameObject::Clone(const CFrameObject& source) {
    // Storing refreshes the page names and so changes the object; working on a copy keeps the
    // source const. The clone has the same project but no page ids, as the record does not carry
    // them.
    CFrameObject stored(source);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        stored.Serialize(ar);
        ar.Close();
    }
    memory.SeekToBegin();
    // Held by the smart pointer until loading is done, so an exception on the way does not leak
    // the copy.
    auto copy = std::make_unique<CFrameObject>(source.m_pProject);
    CArchive ar(&memory, CArchive::load);
    copy->Serialize(ar);
    ar.Close();
    return copy.release();
}

// Compares with the names as last set or refreshed. The page of a frame that is switched off does
// not count.
BOOL CFrameObject::IsFramePage(const CString& pageName) const {
    return (m_bAddFooter && pageName == m_strFooterPage) || (m_bAddHeader && pageName == m_strHeaderPage) ||
           (m_bAddNav && pageName == m_strNavPage);
}

// Checks only that each added frame has a page name, not that the page exists, which is left to
// CheckFramePages. All gaps are gathered into one message, and success clears an earlier one.
BOOL CFrameObject::Validate() {
    CString lines;
    if (m_bAddHeader && m_strHeaderPage.IsEmpty())
        lines += "A header is selected, but you didn't choose a page for the header.\n";
    if (m_bAddNav && m_strNavPage.IsEmpty())
        lines += "A nav frame is selected, but you didn't choose a page for the nav.\n";
    if (m_bAddFooter && m_strFooterPage.IsEmpty())
        lines += "A footer is selected, but you didn't choose a page for the footer.\n";
    if (lines.IsEmpty()) {
        m_strValidationMessage.Empty();
        return TRUE;
    }
    m_strValidationMessage = "You have made some incomplete selections in the Frames dialog.\n\n" + lines +
                             "Please go back and correct this, or click Cancel to not use Frames.";
    return FALSE;
}

CString CFrameObject::PageIdOf(const CString& pageName) const {
    return m_pProject ? m_pProject->GetPageIDByName(pageName) : CString();
}

void CFrameObject::CheckFramePages() {
    // The references let the loop below write straight to the members of whichever frame it
    // handles.
    struct Frame {
        BOOL& added;
        const CString& page;
        CString& id;
        const char* line;
    } frames[] = {
        {m_bAddHeader, m_strHeaderPage, m_strHeaderPageId,
         "The page you designated as your Frame Header page cannot be found."},
        {m_bAddFooter, m_strFooterPage, m_strFooterPageId,
         "The page you designated as your Frame Footer page cannot be found."},
        {m_bAddNav, m_strNavPage, m_strNavPageId,
         "The page you designated as your Frame Nav page cannot be found."},
    };
    CString report;
    for (Frame& f : frames) {
        if (!f.added)
            continue;
        // The id is looked up anew from the name. If header and nav are added and only the nav
        // page is missing, the header gets its id, the nav is switched off, and one message
        // reports it. Without a project no id is found, so every added frame is switched off.
        f.id = PageIdOf(f.page);
        if (f.id.IsEmpty()) {
            f.added = FALSE;
            report += CString(f.line) + "\n\n";
        }
    }
    if (report.IsEmpty())
        return;
    report += "The affected frames have been turned off. Use the Frame Properties dialog to add new frames.";
    GetUserPrompts().ShowError(report);
}

// The ids of the added frames must be filled in by now, since each name is overwritten with the
// result of its lookup. Without a project the names stay as they are.
void CFrameObject::RefreshPageNames() {
    if (!m_pProject)
        return;
    if (m_bAddHeader)
        m_strHeaderPage = m_pProject->GetPageNameByID(m_strHeaderPageId);
    if (m_bAddFooter)
        m_strFooterPage = m_pProject->GetPageNameByID(m_strFooterPageId);
    if (m_bAddNav)
        m_strNavPage = m_pProject->GetPageNameByID(m_strNavPageId);
}

void CFrameObject::SetHeaderPage(const char* name) {
    m_strHeaderPage = name;
    m_strHeaderPageId = PageIdOf(m_strHeaderPage);
}

void CFrameObject::SetFooterPage(const char* name) {
    m_strFooterPage = name;
    m_strFooterPageId = PageIdOf(m_strFooterPage);
}

void CFrameObject::SetNavPage(const char* name) {
    m_strNavPage = name;
    m_strNavPageId = PageIdOf(m_strNavPage);
}

CString CFrameObject::PageFileName(const CString& pageName, BOOL forWeb) const {
    CString name = pageName;
    // A page that is not in the project gets the extensions of a default entry, file type 0 for
    // the web and 1 for preview.
    CDocListEntry defaults;
    const CDocListEntry* entry = &defaults;
    if (m_pProject) {
        MakeWebSafeName(name, m_pProject->GetFileNamingRules());
        // The lookup uses the page name as given, not the web-safe spelling, which serves only for
        // the file name.
        if (CDocListEntry* found = m_pProject->GetPageEntry(m_pProject->FindPage(pageName)))
            entry = found;
    }
    return name + (forWeb ? entry->GetWebExtension() : entry->GetPreviewExtension());
}

CString CFrameObject::GetHeaderFileName(BOOL forWeb) const {
    return m_bAddHeader ? PageFileName(m_strHeaderPage, forWeb) : CString();
}

CString CFrameObject::GetFooterFileName(BOOL forWeb) const {
    return m_bAddFooter ? PageFileName(m_strFooterPage, forWeb) : CString();
}

CString CFrameObject::GetNavFileName(BOOL forWeb) const {
    return m_bAddNav ? PageFileName(m_strNavPage, forWeb) : CString();
}

CString CFrameObject::BuildFrameset(const CString& center, BOOL forWeb) const {
    const BOOL headerBorders = m_bAddHeader && m_bHeaderBorders;
    CString text = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\">\n\n<HTML>\n\n  <HEAD>\n\n";
    CString line;
    line.Format("<TITLE>  %s </title>\n\n", m_strTitle.c_str());
    text += line;
    // The rows are always three, and a missing frame gets height 0: header "80" without a footer
    // gives "80,*,0". The HEAD frame is written even then, with an empty source, so that the
    // centre still lands in the second row.
    line.Format("<FRAMESET ROWS=\"%s,*,%s\" BORDER=\"%s\" FRAMEBORDER=\"%s\" FRAMESPACING=\"%s\">\n",
                m_bAddHeader ? m_strHeaderDepth.c_str() : "0", m_bAddFooter ? m_strFooterDepth.c_str() : "0",
                OneOrZero(headerBorders), OneOrZero(headerBorders), headerBorders ? "2" : "0");
    text += line;
    line.Format(
        "<FRAME NAME = \"HEAD\" SRC=\"%s\"  BORDER=\"%s\" FRAMEBORDER=\"%s\"   SCROLLING=\"%s\" %s >\n",
        GetHeaderFileName(forWeb).c_str(), OneOrZero(headerBorders), OneOrZero(headerBorders),
        Scrolling(m_bHeaderScrollbars), Resize(m_bAddHeader && m_bHeaderResizable));
    text += line;
    // The nav splits the middle row through a nested frameset holding NAV and CENTER, which has to
    // be closed before the footer frame follows.
    if (m_bAddNav) {
        line.Format("<FRAMESET COLS=\"%s,*\" BORDER=\"%s\" FRAMEBORDER=\"%s\" FRAMESPACING=\"%s\">\n",
                    m_strNavWidth.c_str(), OneOrZero(m_bNavBorders), OneOrZero(m_bNavBorders),
                    m_bNavBorders ? "2" : "0");
        text += line;
        line.Format("<FRAME NAME = \"NAV\" SRC=\"%s\" SCROLLING=\"%s\" %s >\n",
                    GetNavFileName(forWeb).c_str(), Scrolling(m_bNavScrollbars), Resize(m_bNavResizable));
        text += line;
    }
    line.Format("<FRAME NAME = \"CENTER\" SRC=\"%s\"  SCROLLING=\"AUTO\">", center.c_str());
    text += line;
    if (m_bAddNav)
        text += "\n</FRAMESET>\n";
    if (m_bAddFooter) {
        line.Format(
            "<FRAME NAME = \"FOOT\" SRC=\"%s\"  BORDER=\"%s\"  FRAMEBORDER=\"%s\" SCROLLING=\"%s\" %s >",
            GetFooterFileName(forWeb).c_str(), OneOrZero(m_bFooterBorders), OneOrZero(m_bFooterBorders),
            Scrolling(m_bFooterScrollbars), Resize(m_bFooterResizable));
        text += line;
    }
    text += "\n</FRAMESET>\n\n";
    text += "<noframes>This website uses Frames, and your browser doesn't support frames. Please return when "
            "you've updated your browser.</noframes>\n";
    text += "  </HEAD>\n\n\n\n</HTML>\n";
    return text;
}

int CFrameObject::WriteFrameset(const char* outputFolder, const char* centerPageFileName,
                                CWebSiteDoc* project, BOOL forWeb) {
    // Names are refreshed before the check: a renamed page would otherwise be looked up under its
    // old name and its frame switched off.
    RefreshPageNames();
    CheckFramePages();
    m_strErrorText.Empty();
    // The file takes the home page's base name, or "index" without a project, and always ends in
    // ".html".
    CString base = project ? project->GetHomePageBaseName() : CString("index");
    StripExtension(base);
    CString path = JoinPath(outputFolder, base + ".html");
    SetHtmlIndent(0);
    CTextOutStream out;
    try {
        CFileException error;
        // A frameset that cannot be written fails the build instead of leaving the site without one.
        if (!out.Open(path, CTextOutStream::replaceOnClose, &error))
            throw error;
        out << BuildFrameset(centerPageFileName ? centerPageFileName : "", forWeb);
        out.Close();
    } catch (const CUserException&) {
        // This catch must stand before the general one. It returns 1 but leaves the error text
        // empty, so callers cannot count on a reason being there.
        out.Abort();
        SetHtmlIndent(0);
        return 1;
    } catch (const CException& e) {
        out.Abort();
        m_strErrorText = e.GetErrorText().Left(255);
        SetHtmlIndent(0);
        return 1;
    }
    SetHtmlIndent(0);
    return 0;
}
