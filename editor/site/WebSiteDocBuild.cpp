// The site build: the pages written as HTML into one folder, with the spacer picture, the attached
// files, the frame set and the home page recorded for preview and publishing.
#include "WebSiteDoc.h"

#include "ProjectHost.h"
#include "SoundsOff.h"

#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "editor/shell/PreviewUrl.h"

#include "platform/core/SafeSaveFile.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"
#include "platform/store/Folders.h"

#include <cerrno>
#include <cstdio>

namespace {

// The home page of the last build, for the whole process.
CString g_homePagePath;

// A transparent picture of one pixel: the stand-in when the program's resource copy is missing.
const BYTE kSpacerGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                           0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04,
                           0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                           0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

CString ReasonOf(int err, const char* path) {
    return CFileException(CFileException::OsErrorToException(err), err, path).GetErrorText();
}

// Reads the whole file; FALSE with the system's reason.
BOOL ReadWholeFile(const CString& path, std::vector<BYTE>& bytes, CString& reason) {
    FILE* in = std::fopen(path, "rb");
    if (!in) {
        reason = ReasonOf(errno, path);
        return FALSE;
    }
    BYTE buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    const bool failed = std::ferror(in) != 0;
    const int err = errno;
    std::fclose(in);
    if (failed) {
        reason = ReasonOf(err, path);
        return FALSE;
    }
    return TRUE;
}

// Writes through a temporary beside the target, so that a failed copy never leaves a partial file under
// the final name; the copy is writable whatever the source was.
BOOL WriteWholeFile(const CString& target, const BYTE* data, size_t size, CString& reason) {
    try {
        CSafeSaveFile out;
        CFileException error;
        if (!out.Create(target, &error))
            throw error;
        out.SetFileMode(0644);
        out.Write(data, static_cast<UINT>(size));
        out.Commit();
    } catch (const CException& e) {
        reason = e.GetErrorText();
        return FALSE;
    }
    ClearReadOnly(target);
    return TRUE;
}

BOOL CopyWholeFile(const CString& source, const CString& target, CString& reason) {
    std::vector<BYTE> bytes;
    return ReadWholeFile(source, bytes, reason) && WriteWholeFile(target, bytes.data(), bytes.size(), reason);
}

// Clearing a folder is allowed only strictly inside the program's Upload or Preview folder: a build into a
// folder the user chose never deletes what the user keeps there.
BOOL MayClearFolder(const CString& folder) {
    for (UINT kind : {PATH_UPLOAD, PATH_PREVIEW}) {
        CString base = GetPath(kind);
        if (base.IsEmpty())
            continue;
        if (base.Right(1) != "/")
            base += "/";
        CString path = JoinPath(folder);
        if (path.GetLength() <= base.GetLength() || path.Left(base.GetLength()) != base)
            continue;
        CString name = path;
        if (name.Right(1) == "/")
            name = name.Left(name.GetLength() - 1);
        StripToFileName(name);
        // The tree deletion refuses a path with an empty, "." or ".." part anywhere in it.
        if (IsValidChildName(name))
            return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL CWebSiteDoc::ListContains(const CStringArray* pageIds, const char* pageId) {
    if (!pageIds || !pageId)
        return FALSE;
    for (const CString& id : *pageIds)
        if (id == pageId)
            return TRUE;
    return FALSE;
}

CString CWebSiteDoc::GetHomePagePath() {
    return g_homePagePath;
}

CString CWebSiteDoc::GetHomePageFileName() {
    CString name = g_homePagePath;
    StripToFileName(name);
    return name;
}

void CWebSiteDoc::CreateBuildProgress(int steps) {
    DestroyBuildProgress();
    GetProjectHost().CreateBuildProgress(steps);
    GetProjectHost().SetBuildProgressText("", "", "");
    m_bBuildProgress = TRUE;
}

void CWebSiteDoc::SetBuildProgressText(const char* line1, const char* line2, const char* line3) {
    if (m_bBuildProgress)
        GetProjectHost().SetBuildProgressText(line1, line2, line3);
}

void CWebSiteDoc::StepBuildProgress() {
    if (m_bBuildProgress)
        GetProjectHost().StepBuildProgress();
}

BOOL CWebSiteDoc::PollBuildCancel() {
    if (m_bBuildProgress && !m_bBuildCancelled && GetProjectHost().PollBuildCancel()) {
        SetBuildProgressText(LoadStringById(IDS_CANCELING_BUILD), "", "");
        m_bBuildCancelled = TRUE;
    }
    return m_bBuildCancelled;
}

void CWebSiteDoc::DestroyBuildProgress() {
    if (m_bBuildProgress)
        GetProjectHost().DestroyBuildProgress();
    m_bBuildProgress = FALSE;
}

int CWebSiteDoc::BuildSite(BOOL upload, const char* folder, const CStringArray* pageIds) {
    return BuildSite(upload, folder, pageIds, pageIds == nullptr);
}

int CWebSiteDoc::BuildSite(BOOL forWeb, const char* folder, const CStringArray* pageIds, BOOL clear) {
    forWeb = (forWeb & 0xFF) != 0;
    const CString outFolder =
        folder && *folder ? CString(folder) : GetSiteOutputFolder(forWeb, m_strSiteTitle, m_nFileNamingRules);
    m_strPreviewFileName.Empty();
    m_bStackWritten = FALSE;
    m_bBuildingForWeb = forWeb;
    m_bBuildCancelled = FALSE;
    m_strErrorText.Empty();
    m_strBuildFolder.Empty();
    IProjectHost& host = GetProjectHost();
    host.LockMainWindow(TRUE);
    // Whatever way the build ends, the program comes back as it was.
    struct Restore {
        CWebSiteDoc& doc;
        IProjectHost& host;
        ~Restore() {
            doc.m_bBuildingForWeb = FALSE;
            doc.DestroyBuildProgress();
            host.LockMainWindow(FALSE);
        }
    } restore{*this, host};
    CSoundsOff sounds;

    const int perPage = m_bUseHTML40 != m_bUseTables ? 6 : 9;
    const int pages = pageIds ? pageIds->GetSize() : GetPageCount();
    CreateBuildProgress(perPage * pages + 2);

    BuildEnd end = BuildEnd::Failed;
    try {
        end = RunBuild(forWeb, outFolder, pageIds, clear);
    } catch (const CException& e) {
        m_strErrorText = e.GetErrorText();
    } catch (const std::bad_alloc&) {
        m_strErrorText = CMemoryException().GetErrorText();
    }
    if (m_bBuildCancelled)
        end = BuildEnd::Cancelled;
    switch (end) {
    case BuildEnd::Done:
        return 0;
    case BuildEnd::Cancelled:
        m_strErrorText = LoadStringById(IDS_BUILD_CANCELLED);
        return 1;
    case BuildEnd::Failed:
        break;
    }
    m_strErrorText = LoadStringById(IDS_BUILD_FAILED) + m_strErrorText;
    return 1;
}

CWebSiteDoc::BuildEnd CWebSiteDoc::RunBuild(BOOL forWeb, const CString& folder, const CStringArray* pageIds,
                                            BOOL clear) {
    SetBuildProgressText(LoadStringById(IDS_CREATING_FOLDER) + folder, "", "");
    m_bIgnoreMissingFiles = FALSE;
    if (clear && MayClearFolder(folder))
        DeleteFolderTree(folder);
    if (!CreateFolders(folder)) {
        m_strErrorText = ReasonOf(errno, folder);
        return BuildEnd::Failed;
    }
    StepBuildProgress();
    if (PollBuildCancel())
        return BuildEnd::Cancelled;

    const bool single = pageIds && pageIds->GetSize() == 1;
    const BOOL singlePreview = pageIds && !forWeb;
    const BOOL frames = UsesFrames();
    // A project without a home page takes its first page as the home page.
    const CString homeId = !m_strHomePageId.IsEmpty() ? m_strHomePageId : GetPageIdAt(0);
    CString home0, home1, single0, frameContent;
    for (int i = 0; i < GetPageCount(); ++i) {
        const CString id = GetPageIdAt(i);
        if (pageIds && !ListContains(pageIds, id))
            continue;
        if ((!frames && id == m_strHomePageId) || (m_strHomePageId.IsEmpty() && i == 0)) {
            home0 = GetPageFileName(id, 0);
            home1 = GetPageFileName(id, 1);
            m_strPreviewFileName = home1;
        } else if (single && !forWeb) {
            single0 = GetPageFileName(id, 0);
            m_strPreviewFileName = GetPageFileName(id, 1);
        } else if (frames && id == homeId) {
            home0 = home1 = GetHomePageBaseName() + ".html";
            m_strPreviewFileName = GetPageFileName(homeId, 1);
        }
        if (frames)
            frameContent = GetPageFileName(homeId, 1);
        BuildEnd end = BuildPage(i, forWeb, folder, singlePreview);
        if (end != BuildEnd::Done)
            return end;
    }

    SetBuildProgressText(LoadStringById(IDS_COPYING_SUPPORT_FILES), "", "");
    CString reason;
    const CString spacerTarget = JoinPath(folder, CPathPart::FromId(IDS_SPACER_GIF));
    const CString spacerSource = JoinPath(GetProgramFolder(), CPathPart::FromId(IDS_RESOURCE_FOLDER),
                                          CPathPart::FromId(IDS_SPACER_GIF));
    const BOOL spacerCopied = FileExists(spacerSource)
                                  ? CopyWholeFile(spacerSource, spacerTarget, reason)
                                  : WriteWholeFile(spacerTarget, kSpacerGif, sizeof kSpacerGif, reason);
    if (!spacerCopied) {
        m_strErrorText = LoadStringById(IDS_SPACER_COPY_FAILED) + "\n\n" + reason;
        return BuildEnd::Failed;
    }
    if (!CopySupportFiles(folder))
        return m_bBuildCancelled ? BuildEnd::Cancelled : BuildEnd::Failed;
    if (PollBuildCancel())
        return BuildEnd::Cancelled;
    StepBuildProgress();

    CString homeFile = m_bUseHTML40 && !m_bUseTables ? home1 : home0;
    // A site laid out both ways writes its home page under its own name only.
    if (!homeFile.IsEmpty() && !FileExists(JoinPath(folder, homeFile)))
        homeFile = home1;
    if (frames && m_frameSet.WriteFrameset(folder, frameContent, this, forWeb) != 0) {
        m_strErrorText = m_frameSet.GetErrorText();
        return BuildEnd::Failed;
    }
    if (PollBuildCancel())
        return BuildEnd::Cancelled;
    CString homePath;
    if (!homeFile.IsEmpty() || (single && !forWeb)) {
        homePath = JoinPath(folder, homeFile + single0);
        // Success means the page the preview and the upload start from is there.
        if (!FileExists(homePath)) {
            m_strErrorText = LoadStringById(IDS_BUILD_FILE_MISSING) + homePath;
            return BuildEnd::Failed;
        }
    }
    g_homePagePath = homePath;
    if (!forWeb && !homePath.IsEmpty())
        SetPreviewUrl(homePath);
    m_strBuildFolder = folder;
    return BuildEnd::Done;
}

CWebSiteDoc::BuildEnd CWebSiteDoc::BuildPage(int index, BOOL forWeb, const CString& folder,
                                             BOOL singlePreview) {
    const CString name = GetPageName(index);
    const BOOL wasOpen = IsPageLoaded(index);
    CTolvekDoc* page = GetPageDocument(index, TRUE);
    CString failure;
    failure.Format(LoadStringById(IDS_BUILD_PAGE_FAILED), name.c_str());
    if (!page) {
        m_strErrorText = failure;
        return BuildEnd::Failed;
    }
    SetBuildProgressText(LoadStringById(IDS_BUILDING_PAGE) + name, "", "");
    BuildEnd end = BuildEnd::Done;
    if (page->WriteHtml(folder, singlePreview, forWeb) != 0) {
        // A writer that stopped for a cancel leaves no reason of its own.
        if (m_bBuildCancelled || PollBuildCancel()) {
            end = BuildEnd::Cancelled;
        } else {
            m_strErrorText = failure + page->GetBuildErrorText();
            end = BuildEnd::Failed;
        }
    } else if (PollBuildCancel()) {
        end = BuildEnd::Cancelled;
    }
    if (!wasOpen) {
        // Closing writes the page back when the writer changed it; that alone does not change the project.
        const BOOL modified = m_bModified;
        GetProjectHost().ClosePage(page);
        SetModifiedFlag(modified);
    }
    return end;
}

CString CWebSiteDoc::PublishedName(const CString& source) {
    CString name = source;
    StripToFileName(name);
    CString title = name, extension = GetExtension(name);
    StripExtension(title);
    CString candidate = name;
    for (int number = 2;; ++number) {
        CString key = candidate;
        key.MakeLower();
        bool taken = false;
        for (const auto& [used, from] : m_published) {
            if (used != key)
                continue;
            // The same file listed twice is published once, under its first name.
            if (from == source)
                return candidate;
            taken = true;
        }
        if (!taken) {
            m_published.emplace_back(key, source);
            return candidate;
        }
        candidate.Format("%s_%d%s", title.c_str(), number, extension.c_str());
    }
}

BOOL CWebSiteDoc::CopySupportFiles(const char* folder) {
    m_published.clear();
    // Only a file that cannot be read counts as missing; one that cannot be written stops the build.
    enum { Copied, Missing, WriteFailed };
    auto publish = [&](const CString& source) {
        std::vector<BYTE> bytes;
        CString reason;
        if (!ReadWholeFile(source, bytes, reason))
            return Missing;
        if (WriteWholeFile(JoinPath(folder, PublishedName(source)), bytes.data(), bytes.size(), reason))
            return Copied;
        m_strErrorText = reason;
        return WriteFailed;
    };
    for (int i = 0; i < m_attachedFiles.GetSize(); ++i) {
        CString source = m_attachedFiles[i];
        ExpandRuntimeRelative(source);
        int copied = publish(source);
        if (copied == WriteFailed)
            return FALSE;
        if (copied == Copied)
            continue;
        CString located = source;
        IMissingFileService* service = GetMissingFileService();
        switch (service ? service->LocateMissingFile(nullptr, located) : IDCANCEL) {
        case 27: // Ignore
            continue;
        case 28: // Ignore All: the page writers skip missing files from now on
            m_bIgnoreMissingFiles = TRUE;
            continue;
        case IDOK:
            // The file found goes into this build too, and is the one the project lists from now on.
            m_attachedFiles[i] = located;
            SetModifiedFlag(TRUE);
            ExpandRuntimeRelative(located);
            if (publish(located) == Copied)
                continue;
            if (m_strErrorText.IsEmpty())
                m_strErrorText = ReasonOf(ENOENT, located);
            return FALSE;
        default:
            m_bBuildCancelled = TRUE;
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CWebSiteDoc::AskBuildFolder(CString& folder, BOOL& openHomePage) {
    openHomePage = FALSE;
    return GetProjectHost().AskBuildFolder(folder, openHomePage);
}

int CWebSiteDoc::OnSaveWebSiteToHardDrive() {
    CString folder;
    BOOL testAfterSaving = FALSE;
    if (!AskBuildFolder(folder, testAfterSaving) || folder.IsEmpty())
        return 0;
    // The user's own folder keeps what it holds; only files of the same names are replaced.
    const int result = BuildSite(TRUE, folder, nullptr, FALSE);
    if (testAfterSaving) {
        // The page the build recorded as the home page; after a failed build, the folder's home page from
        // an earlier save when there is one.
        CString home = result == 0 ? GetHomePagePath() : JoinPath(folder, GetFramesetFileName());
        if (!home.IsEmpty() && FileExists(home))
            GetProjectHost().OpenInBrowser(home);
    }
    return result;
}
