// Writing a page as an HTML file: the document frame (DOCTYPE, head, styles, scripts, BODY tag and the
// page's own HTML in its five places) around the objects, which write themselves either as absolutely
// positioned layers or inside a layout table; the page's folder of pictures; the placeholders that only
// the whole page can resolve.

#include "editor/model/page/TolvekDoc.h"

#include "editor/model/bitmaps/DIBObject.h"
#include "editor/model/html/AudioClipTable.h"
#include "editor/model/html/HtmlWriter.h"
#include "editor/model/html/PreloadWriter.h"
#include "editor/model/html/SharedPicture.h"
#include "editor/model/html/TableGrid.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/model/paths/SiteProject.h"
#include "editor/res/StringIds.h"

#include "editor/text/base/TextBuffer.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/StringTable.h"
#include "platform/core/TextOutStream.h"
#include "platform/store/LastError.h"

#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {
// How often a long step shows how far it got and looks for a cancel.
constexpr size_t kObjectsBetweenProgress = 2048;
// Counted in groups of pictures, not single pictures. The step is smaller than the one for objects
// because each picture group may write a file.
constexpr size_t kPicturesBetweenProgress = 64;

// WriteHtmlFile puts this on a line of its own in the head, before the objects have been written.
// ResolvePlaceholdersIn swaps in the script text once the body is complete.
constexpr char kPreloadPlaceholder[] = "$preloadscript$";
// AddDummyTextObject gives its object this group name, and RemoveDummyTextObjects finds the object
// again by it. The name is therefore reserved for the export.
constexpr char kDummyTextGroup[] = "DummyTextObject";
constexpr UINT kErrorTextLength = 255;

// The cast is unchecked, so the lists passed through it must hold CTolvekObj objects. A null entry
// stays null, which is why the loops over m_objects test the result.
CTolvekObj* AsObject(CObject* ob) {
    return static_cast<CTolvekObj*>(ob);
}

// The cause of a file exception for a failure the file helpers left in the last error.
int FileCauseOfLastError(DWORD error) {
    // Only the broad cause is chosen here. WriteHtmlFile passes the system's error number along
    // with it, so a code that ends up as generic still keeps its exact value in the exception.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return CFileException::fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return CFileException::badPath;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NOT_OWNER:
        return CFileException::accessDenied;
    case ERROR_TOO_MANY_OPEN_FILES:
        return CFileException::tooManyOpenFiles;
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        return CFileException::sharingViolation;
    case ERROR_DISK_FULL:
        return CFileException::diskFull;
    default:
        return CFileException::generic;
    }
}

// Removes the dummy text object also when the export ends early.
struct DummyTextGuard {
    CTolvekDoc& page;
    // TRUE only while the dummy is in the page's list. WriteHtmlFile clears it after removing the
    // dummy itself, so the destructor does not remove it a second time.
    BOOL added = FALSE;
    ~DummyTextGuard() {
        if (added)
            page.RemoveDummyTextObjects();
    }
};

// "done / total", the progress of a long step.
CString CountText(size_t done, size_t total) {
    CString text;
    text.Format("%zu / %zu", done, total);
    return text;
}

CString ErrorTextOf(const CException& e) {
    // One byte longer than the text limit to leave room for the terminator. It starts out empty,
    // so a message that is never filled in gives an empty string.
    char text[kErrorTextLength + 1] = "";
    e.GetErrorMessage(text, sizeof text);
    return text;
}

// The page's own meta tags, one line each: any character below 32 ends a line (CR LF as one) and is
// never written.
void WriteMetaTagLines(CTextOutStream& out, const CString& tags) {
    // The end comes from the stored length and not from a terminator, so a zero byte inside the
    // text counts as a line end like the other control characters.
    const char* p = tags.c_str();
    const char* end = p + tags.GetLength();
    CString line;
    while (p < end) {
        // Without the unsigned cast, bytes of UTF-8 characters above 127 could be negative where
        // char is signed, and would be taken for line ends.
        const auto ch = static_cast<unsigned char>(*p);
        if (ch >= 32) {
            line += *p++;
            continue;
        }
        // "a", CR, LF, "b" gives two lines, because the pair is skipped in one step. Two line
        // feeds in a row give an empty line between the texts.
        p += ch == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
        WriteHtmlIndent(out);
        out << line;
        WriteNewLines(out, 1);
        line.Empty();
    }
    // Text after the last line end still has to be written. When the tags end with a line break,
    // the line is empty here and no extra line appears.
    if (!line.IsEmpty()) {
        WriteHtmlIndent(out);
        out << line;
        WriteNewLines(out, 1);
    }
}

// The names of the objects of a list, comma-separated.
CString NamesOf(const CObList& objects) {
    // The entries are used without a null test, so the list must hold objects only. An empty list
    // gives an empty string.
    CString names;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        if (!names.IsEmpty())
            names += ", ";
        names += AsObject(objects.GetNext(pos))->GetName();
    }
    return names;
}

// A placeholder may stand in text, in an attribute between either quote or in the page's own HTML: its
// value is escaped for all of them, so it shows as it is, starts no markup and forms no other placeholder.
CString PlaceholderValue(const CString& value) {
    // The general escape has to come first: it turns "&" into a reference, and would spoil the
    // references added by the replacements below. With this order "a$b" becomes "a&#36;b".
    CString text = EscapeHtmlText(value);
    text.Replace("\"", "&#34;");
    text.Replace("'", "&#39;");
    text.Replace("$", "&#36;");
    return text;
}

// The password in its marker comment, which the host reads: "%", the double quote, "<", ">" and control
// characters percent-encoded, so the text can neither end the quoted value nor close the comment.
CString PasswordMarker(const CString& password) {
    static const char kHex[] = "0123456789ABCDEF";
    CString marker = "<!-- __password__challenge__\"";
    for (char c : password.str()) {
        // The unsigned value keeps the shift below within 0 to 15, so it can index the digit
        // table. Bytes above 127 pass through unchanged.
        const auto ch = static_cast<unsigned char>(c);
        if (ch < ' ' || ch == 0x7F || ch == '%' || ch == '"' || ch == '<' || ch == '>') {
            marker += '%';
            // The high half goes first: ">" is 0x3E, which gives "3" and "E", so "a>b" is written
            // as "a%3Eb". Encoding "%" itself keeps the result reversible.
            marker += kHex[ch >> 4];
            marker += kHex[ch & 15];
        } else {
            marker += c;
        }
    }
    return marker + "\" -->";
}

// What two pictures that CGraphicObject::IsSameImage finds the same have in common: the same stored
// picture bytes, transparency and compression. Only plain pictures and the background have one; other
// kinds may judge sameness their own way. Pictures that are not DIBs are the same as nothing, so each
// gets a key of its own.
std::optional<size_t> SharingKey(CTolvekObj* object) {
    // The cast also accepts derived classes, so the exact type is compared as well. An object
    // without a key is not excluded from sharing: BuildSharedPictureTable then asks every group.
    auto* picture = dynamic_cast<CGraphicObject*>(object);
    if (!picture ||
        (typeid(*picture) != typeid(CGraphicObject) && typeid(*picture) != typeid(CBackgroundObject)))
        return std::nullopt;
    CDIBObject* holder = picture->GetDIBHolder();
    // The object's address serves as the key, so such a picture starts its own group unless one of
    // the groups without a key takes it.
    if (picture->GetImageKind() != CGraphicObject::dibImage || !holder)
        return std::hash<const void*>()(object);
    // The hash covers the stored bytes themselves, so equal pictures held by different objects
    // meet under one key. A chance match of two different pictures does no harm, as the group's
    // Add still decides.
    const DWORD size = holder->GetDIBSize();
    size_t key = std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(holder->GetHandle().data()), size));
    // The transparent colour counts only when transparency is on. Two opaque pictures that differ
    // just in that unused colour must get the same key, or they would never be compared.
    const int transparency = picture->GetTransparency();
    for (size_t part : {static_cast<size_t>(transparency), static_cast<size_t>(picture->GetCompression()),
                        static_cast<size_t>(transparency ? picture->GetTransparentColor() : 0)})
        key = key * 1000003 ^ part;
    return key;
}

// The text is written as it comes, without escaping, so it is meant for fixed markup.
void WriteIndentedLine(CTextOutStream& out, const char* text) {
    WriteHtmlIndent(out);
    out << text;
    WriteNewLines(out, 1);
}
} // namespace

// Returns 0 when the page was written and 1 when it was not. WriteHtmlFile does the work and
// reports most failures by exception; here they become a result and a text in m_strBuildError,
// which the caller can show.
int CTolvekDoc::WriteHtml(const char* outputFolder, BOOL previewSelected, BOOL forWeb) {
    m_strBuildError.Empty();
    delete m_pPreloadWriter;
    m_pPreloadWriter = new CPreloadScript;
    int result = 1;
    try {
        result = WriteHtmlFile(outputFolder ? outputFolder : "", previewSelected, forWeb);
    } catch (const CUserException&) {
        // The failing step set the text already; a cancel leaves it empty.
        result = 1;
    } catch (const CException& e) {
        // This handler must stay below the one for CUserException, which is itself a CException.
        // Otherwise the general text would replace the one the failing step had set.
        m_strBuildError = ErrorTextOf(e);
        result = 1;
    } catch (const std::bad_alloc&) {
        m_strBuildError = ErrorTextOf(CMemoryException());
        result = 1;
    }
    // The clean-up below runs after success and failure alike. Preload writer, drawing numbers,
    // layout marks and indentation belong to one export and must not carry over into the next
    // page.
    delete m_pPreloadWriter;
    m_pPreloadWriter = nullptr;
    m_drawingIndexes.clear();
    ClearLayoutMarks();
    ResetHtmlIndent();
    return result;
}

// Works in a fixed order: folder, merging, shared pictures, page text in memory, placeholders,
// file. Result 0 may still come with a text in m_strBuildError, which then names objects that were
// left out.
int CTolvekDoc::WriteHtmlFile(const CString& outputFolder, BOOL previewSelected, BOOL forWeb) {
    ISiteProject* site = m_pSiteDoc;
    // Two forms of the page name are kept. The web-safe one names the folder and its address,
    // while the title uses the name as typed, without its extension.
    CString webName = GetPageName();
    MakeWebSafeName(webName, site ? site->GetFileNamingRules() : 0);
    CString titleText = GetPageName();
    StripExtension(titleText);
    const CString pageFolder = JoinPath(outputFolder, webName);
    SetBuildProgress(nullptr, LoadStringById(IDS_CREATING_FOLDER) + webName, nullptr);

    // The page's folder is made anew; a name that would leave the output folder is refused.
    if (!RecreateChildFolder(outputFolder, webName)) {
        // Read at once, before any other call can change the thread's last error.
        DWORD error = GetLastError();
        AfxThrowFileException(FileCauseOfLastError(error), static_cast<LONG>(error), pageFolder);
    }
    CheckBuildCancel();
    // Set only once the folder exists. WriteBodyTag hands this member to the background in place
    // of its own folder parameter.
    m_strPageFolder = pageFolder;
    const CString siteAddress = site ? site->GetHomePageUrl() : CString();
    // The name is encoded for use in an address, whereas the folder on disk keeps it unencoded.
    // Without a home address the result is relative, just the name and a slash.
    const CString folderUrl = siteAddress + EncodeUrlName(webName) + "/";

    const BOOL tables = UsesTableLayout();
    if (tables) {
        SetBuildProgress(nullptr, LoadStringById(IDS_MERGING_OBJECTS), nullptr);
        // Has to run before BuildSharedPictureTable, which asks each object whether it was merged
        // away or has a merged picture.
        MergeOverlappingObjects();
    }
    SetBuildProgress(nullptr, LoadStringById(IDS_BUILDING_IMAGES), nullptr);
    BuildSharedPictureTable(pageFolder, folderUrl);
    SetBuildProgress(nullptr, LoadStringById(IDS_BUILDING_AUDIO), "");
    CheckBuildCancel();
    // One of the two layouts must be on, since the body below is written either as a grid or as
    // layers. This exit sets its own text and returns without an exception.
    if (!UsesHtml40() && !tables) {
        m_strBuildError = LoadStringById(IDS_NO_LAYOUT);
        return 1;
    }

    SetBuildProgress(nullptr, LoadStringById(IDS_GENERATING), "");
    // Classes left from an earlier export would otherwise end up in this page's style block.
    ClearCssClasses();
    const CString fileName = site->GetPageFileName(GetPageId(), 1);
    const CString pageFile = JoinPath(outputFolder, fileName);
    // The name must stay inside the output folder. The joined path above is built first only so
    // that the exception can name it; nothing has been written to it yet.
    if (!IsValidChildName(fileName))
        AfxThrowFileException(CFileException::badPath, -1, pageFile);
    // The page is made in memory and its placeholders resolved there; the file is written once, beside
    // the old page and put in its place when complete, so a failed build leaves the previous page whole.
    CMemFile memory(64 * 1024);
    CTextOutStream out(&memory);

    WriteObjectsBeforeAllTags(out, pageFolder, folderUrl);
    // Starts the page's own text at level 0, whatever the objects' output before it did to the
    // shared level.
    ResetHtmlIndent();
    WriteHtmlText(out, m_strBeforeTagsHtml);
    // Without the frame, the page consists of just the objects' leading HTML and the page's own
    // leading text. The null address makes SavePageFile leave placeholders as they are.
    if (m_bBuildWithTags != 1) {
        out.Close();
        SavePageFile(memory, pageFile, nullptr);
        return 0;
    }

    if (site->GetHostKind() == 0 && !m_strPassword.IsEmpty())
        WriteHtmlLine(out, PasswordMarker(m_strPassword));
    WriteObjectsBeforeDocType(out, pageFolder, folderUrl);
    if (GetWebFileExtension() == ".html" || GetPreviewFileExtension() == ".htm")
        WriteHtml401DocType(out);
    else
        WriteHtmlStart(out);

    SetBuildProgress(nullptr, nullptr, LoadStringById(IDS_BUILDING_HEADER));
    WriteHeadStart(out);
    WriteHead(out, pageFolder, folderUrl, titleText, previewSelected, forWeb);
    WriteScriptBlock(out);
    WriteHtmlLine(out, kPreloadPlaceholder);
    WriteLinkStyles(out, m_linkColor, m_visitedLinkColor, m_hoverLinkColor, m_bLinkUnderline,
                    m_bVisitedLinkUnderline, m_bHoverLinkUnderline);
    WriteHtmlIndent(out);
    // The style block cannot be written yet: the collected classes are read only when the page is
    // saved, after the body. The indentation written before the placeholder is meant to set the
    // block's level.
    out << LoadStringById(IDS_CSS_PLACEHOLDER);
    WriteNewLines(out, 2);
    WriteHtmlText(out, m_strHeadHtml);
    WriteObjectsHeadHtml(out, pageFolder, folderUrl);
    WriteHeadEnd(out);
    WriteHtmlText(out, m_strHeadBodyHtml);

    SetBuildProgress(nullptr, nullptr, LoadStringById(IDS_BUILDING_BODY));
    // One running number is shared by background and objects. WriteBodyTag takes 0 for the
    // background, so in the layered layout the first object gets 1.
    int number = 0;
    WriteBodyTag(out, pageFolder, folderUrl, number, siteAddress);
    WriteHtmlText(out, m_strBodyStartHtml);
    CheckBuildCancel();

    // Declared before the dummy is added, so an exception or a cancel while the objects are being
    // written still takes the dummy out of the user's page.
    DummyTextGuard dummy{*this};
    dummy.added = AddDummyTextObject();
    const bool hasObjects = !m_objects.IsEmpty();
    CString leftOut;
    if (hasObjects && tables) {
        // The preload writer is open exactly while objects are written, in both layouts. Its text
        // is fetched later, when the placeholders are resolved.
        m_pPreloadWriter->Open();
        // A page whose objects cover nothing has nothing to lay out.
        if (!GetObjectsBounds().IsRectEmpty()) {
            CTableGrid grid;
            if (grid.Build(this))
                AfxThrowMemoryException();
            // The grid's lists of covered and out-of-range objects are read after this call. They
            // do not fail the build; their names are gathered into a notice for the end.
            grid.Write(out, pageFolder, folderUrl, number, site->GetCenterPages(), siteAddress);
            if (!grid.GetCoveredObjects().IsEmpty())
                leftOut = LoadStringById(IDS_OBJECTS_LEFT_OUT) + NamesOf(grid.GetCoveredObjects());
            if (!grid.GetOutOfRangeObjects().IsEmpty()) {
                if (!leftOut.IsEmpty())
                    leftOut += "\n";
                leftOut += LoadStringById(IDS_OBJECTS_OUT_OF_RANGE) + NamesOf(grid.GetOutOfRangeObjects());
            }
        }
        m_pPreloadWriter->Close();
    } else if (hasObjects) {
        m_pPreloadWriter->Open();
        WriteCentringStart(out);
        // Every object writes its place in the drawing order.
        NumberDrawingOrder();
        const CString step = LoadStringById(IDS_BUILDING_BODY);
        const size_t objects = static_cast<size_t>(m_objects.GetCount());
        size_t written = 0;
        // The count of entries includes empty ones, as it only drives the progress display. The
        // object number below advances just for real objects, so it has no gaps.
        for (POSITION pos = m_objects.GetHeadPosition(); pos; ++written) {
            CTolvekObj* object = AsObject(m_objects.GetNext(pos));
            // With 5000 objects the count is shown at 0, 2048 and 4096. A page of 2048 objects or
            // fewer shows none.
            if (written % kObjectsBetweenProgress == 0 && objects > kObjectsBetweenProgress)
                SetBuildProgress(nullptr, nullptr, step + " " + CountText(written, objects));
            if (!object)
                continue;
            const int n = number++;
            object->WritePositionedWrapper(out, pageFolder, folderUrl, n, siteAddress, 0);
            WriteNewLines(out, 1);
        }
        m_pPreloadWriter->Close();
    }
    if (dummy.added) {
        // The dummy goes before the cancel check and the saving, so the page is back to the user's
        // own objects for the remaining steps.
        RemoveDummyTextObjects();
        dummy.added = FALSE;
    }
    CheckBuildCancel();
    if (hasObjects && !tables)
        WriteCentringEnd(out);

    DecHtmlIndent();
    WriteHtmlIndent(out);
    out << "</BODY>";
    WriteNewLines(out, 2);
    WriteHtmlEnd(out);
    // Closed before SavePageFile reads the memory, so that nothing of the page is still held by
    // the stream.
    out.Close();

    SetBuildProgress(nullptr, nullptr, LoadStringById(IDS_RESOLVING));
    SavePageFile(memory, pageFile, &folderUrl);
    CheckBuildCancel();
    if (!leftOut.IsEmpty())
        m_strBuildError = leftOut;
    return 0;
}

// Groups the objects that show the same picture, numbers the groups, then has each group export
// its picture into the page's folder. Objects find their group through the shared index. Failures
// set m_strBuildError and leave as a CUserException.
void CTolvekDoc::BuildSharedPictureTable(const CString& pageFolder, const CString& folderUrl) {
    ClearSharedPictures();
    // -1 stands for no group. Background and objects are all reset first, because those that take
    // no part below would otherwise keep an index from an earlier export.
    m_pBackground->SetSharedIndex(-1);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CTolvekObj* object = AsObject(m_objects.GetNext(pos)); object && object->CanShareImage())
            object->SetSharedIndex(-1);

    std::vector<std::unique_ptr<CSharedPictureGroup>> groups;
    // An object joins the first group that takes it. The groups are found by their first picture's
    // sharing key, so a page of many different pictures is grouped in linear time: a group whose key
    // differs cannot take the object, and groups without a key are asked always.
    std::unordered_map<size_t, std::vector<size_t>> keyedGroups;
    std::vector<size_t> unkeyedGroups;
    // The position is noted before the group is appended, so it equals the index the group is
    // about to get. Each index list therefore stays in ascending order.
    auto startGroup = [&](CTolvekObj* first, std::optional<size_t> key) {
        (key ? keyedGroups[*key] : unkeyedGroups).push_back(groups.size());
        groups.push_back(std::make_unique<CSharedPictureGroup>(first));
    };
    auto joinFirstOf = [&groups](CTolvekObj* object, const std::vector<size_t>* a,
                                 const std::vector<size_t>& b) {
        // The two lists in the groups' order, as one.
        size_t i = 0, j = 0;
        // Merges two ascending lists: with 0 and 4 in the first and 2 in the second, the groups
        // are asked as 0, 2, 4. An object thus joins the same group as it would when asking all in
        // order.
        while ((a && i < a->size()) || j < b.size()) {
            const bool fromA = a && i < a->size() && (j == b.size() || (*a)[i] < b[j]);
            if (groups[fromA ? (*a)[i++] : b[j++]]->Add(object))
                return true;
        }
        return false;
    };
    UINT failure = 0;
    try {
        // The background comes first, so when it can share its picture it always heads group 0,
        // and equal objects join it.
        if (m_pBackground->CanShareImage())
            startGroup(m_pBackground, SharingKey(m_pBackground));
        const BOOL html40 = UsesHtml40();
        const BOOL tables = UsesTableLayout();
        int count = 0;
        for (POSITION pos = m_objects.GetHeadPosition(); pos; ++count) {
            CTolvekObj* object = AsObject(m_objects.GetNext(pos));
            // Reached at entries 2047, 4095 and so on, before the skips below, so the step also
            // reacts on a page where few objects take part.
            if (count % kObjectsBetweenProgress == kObjectsBetweenProgress - 1)
                SetBuildProgress(nullptr, nullptr, nullptr);
            if (!object || !object->CanShareImage())
                continue;
            // In a layout table, objects merged into another's picture are written by that picture.
            const bool takesPart =
                html40 || (tables && !object->IsMergedAway() && !object->HasMergedPicture());
            if (!takesPart)
                continue;
            // With a key, only groups under the same key and groups without one need asking.
            // Without a key, the object may judge sameness in its own way, so every group is
            // tried.
            const std::optional<size_t> key = SharingKey(object);
            bool taken = false;
            if (key) {
                auto same = keyedGroups.find(*key);
                taken =
                    joinFirstOf(object, same == keyedGroups.end() ? nullptr : &same->second, unkeyedGroups);
            } else {
                for (auto& group : groups)
                    if ((taken = group->Add(object)))
                        break;
            }
            if (!taken)
                startGroup(object, key);
        }
        // Every group gets its number before the first picture is exported, so all members already
        // carry their final index by then.
        for (size_t i = 0; i < groups.size(); ++i)
            groups[i]->SetSharedIndex(static_cast<int>(i));
        const CString step = LoadStringById(IDS_BUILDING_IMAGES);
        for (size_t i = 0; i < groups.size(); ++i) {
            // Writing many pictures takes a while: the count shows how far it got, and Cancel stops it.
            if (i % kPicturesBetweenProgress == 0 && groups.size() > kPicturesBetweenProgress)
                SetBuildProgress(nullptr, step, CountText(i, groups.size()));
            // A group may return no record; then no layout row is added for it.
            if (CNamedRect* record = groups[i]->ExportLargest(pageFolder, folderUrl))
                GetLayoutRows().Add(record);
        }
    } catch (const CUserException&) {
        // Passed on untouched and caught ahead of the general handler, so a cancel is not reported
        // as a picture error.
        throw;
    } catch (const CMemoryException&) {
        failure = IDS_IMAGE_TABLE_MEMORY;
    } catch (const std::bad_alloc&) {
        failure = IDS_IMAGE_TABLE_MEMORY;
    } catch (const CFileException&) {
        failure = IDS_IMAGE_TABLE_FILES;
    } catch (const CException&) {
        failure = IDS_IMAGE_TABLE;
    }
    if (failure) {
        m_strBuildError = LoadStringById(failure);
        // WriteHtml keeps the text set above for this kind of exception. Any other kind would have
        // its own message put in its place.
        AfxThrowUserException();
    }
}

void CTolvekDoc::WriteHead(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                           const CString& titleText, BOOL previewSelected, BOOL /*forWeb*/) {
    // A title set on the page wins over the page name. Description and keywords follow the same
    // pattern below, falling back to the site's values when the page has none.
    WriteTitle(out, m_strPageTitle.IsEmpty() ? titleText : m_strPageTitle);
    WriteMeta(out, "generator", LoadStringById(IDS_GENERATOR));
    WriteMeta(out, "creation-date", FormatCreationDate());
    ISiteProject* site = m_pSiteDoc;
    if (site) {
        WriteMeta(out, "author", site->GetAuthor());
        WriteMeta(out, "description",
                  m_strDescription.IsEmpty() ? site->GetSearchDescription() : m_strDescription);
        WriteMeta(out, "keywords", m_strKeywords.IsEmpty() ? site->GetSearchKeywords() : m_strKeywords);
        WriteMetaTagLines(out, m_strMetaTags);
        WriteNewLines(out, 1);
        WriteIndentedLine(out, "<style type=\"text/css\"> ");
        WriteIndentedLine(out, "    p {margin-top:0}");
        WriteIndentedLine(out, "</style>");
    }
    if (site && !previewSelected && site->UsesFrames()) {
        // The test uses the page name without its extension, not the page title. A frame page
        // sends its links to the CENTER frame; every other page gets the script below.
        if (site->IsFramePage(titleText)) {
            WriteNewLines(out, 1);
            WriteIndentedLine(out, "<BASE TARGET=\"CENTER\">");
        } else {
            // A page opened outside its frame set loads the frame set instead.
            const int level = GetHtmlIndent();
            WriteNewLines(out, 1);
            WriteIndentedLine(out, "<script language=\"JavaScript\">");
            SetHtmlIndent(level + 1);
            // In a window without frames, parent is the window itself, so the two addresses are
            // equal and the frame set is loaded. Inside the frame set they differ and nothing
            // happens.
            WriteIndentedLine(out, "if (parent.location.href == self.location.href){");
            WriteHtmlIndent(out);
            // Affects the next line only, since the indentation of the current one is already
            // written. The level saved above is put back before the block ends.
            SetHtmlIndent(level + 2);
            out << "window.location.href = '" << site->GetFramesetFileName() << "'";
            WriteNewLines(out, 1);
            WriteHtmlIndent(out);
            SetHtmlIndent(level);
            out << "}</script>";
            WriteNewLines(out, 1);
        }
    }
    m_pBackground->WriteBackgroundSound(out, pageFolder, folderUrl);
}

void CTolvekDoc::WriteScriptBlock(CTextOutStream& out) {
    // The clip table is asked only when the page has clips, so the pointer is not touched
    // otherwise.
    const BOOL clips = HasAudioClips() && m_pAudioClips->HasObjectClips();
    const BOOL exactlyOneLayout = UsesHtml40() != UsesTableLayout();
    // With just one layout on, the block is written even without clips. With both on and no clips,
    // it is left out.
    if (!exactlyOneLayout && !clips)
        return;
    WriteScriptStart(out, "JavaScript");
    if (GetSuppressScriptErrors()) {
        WriteHtmlIndent(out);
        out << "window.onerror = null;";
        WriteNewLines(out, 2);
    }
    if (clips)
        m_pAudioClips->WriteClipScript(out);
    WriteScriptEnd(out);
}

void CTolvekDoc::WriteBodyTag(CTextOutStream& out, const CString&, const CString& folderUrl, int& number,
                              const CString& siteAddress) {
    WriteHtmlIndent(out);
    // Paired with the DecHtmlIndent in WriteHtmlFile just before the closing BODY tag.
    IncHtmlIndent();
    out << "<BODY";
    const int n = number++;
    // The tag is still open here: the background, the page's own attributes and the margins all
    // add to it, so the closing bracket has to come last.
    m_pBackground->WriteTableCellWrapper(out, m_strPageFolder, folderUrl, n, siteAddress);
    if (!m_strBodyTagHtml.IsEmpty())
        out << ' ' << m_strBodyTagHtml;
    if (UsesHtml40() && m_pSiteDoc && m_pSiteDoc->GetCenterPages())
        out << " leftmargin=\"0\" rightmargin=\"0\"";
    WriteTagClose(out, 2);
}

// This pass and the two after it give the objects their say at three places ahead of the body. All
// three run before AddDummyTextObject, so the dummy adds nothing there.
void CTolvekDoc::WriteObjectsBeforeAllTags(CTextOutStream& out, const CString& pageFolder,
                                           const CString& folderUrl) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CTolvekObj* object = AsObject(m_objects.GetNext(pos)))
            object->WriteBeforeAllTagsHtml(out, pageFolder, folderUrl);
}

void CTolvekDoc::WriteObjectsBeforeDocType(CTextOutStream& out, const CString& pageFolder,
                                           const CString& folderUrl) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CTolvekObj* object = AsObject(m_objects.GetNext(pos)))
            object->WriteBeforeDocTypeHtml(out, pageFolder, folderUrl);
}

void CTolvekDoc::WriteObjectsHeadHtml(CTextOutStream& out, const CString& pageFolder,
                                      const CString& folderUrl) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CTolvekObj* object = AsObject(m_objects.GetNext(pos)))
            object->WriteHeadHtml(out, pageFolder, folderUrl);
}

void CTolvekDoc::WriteCentringStart(CTextOutStream& out) {
    if (!m_pSiteDoc || !m_pSiteDoc->GetCenterPages())
        return;
    // The wider of the objects' bounds and the project's page counts: bounds of 700 on a page of
    // 800 give 800 - 21 = 779. Table and inner block both use this width.
    const int width = std::max<int>(GetObjectsBounds().Width(), GetProjectPageSize().cx) - 21;
    CString lines[4];
    lines[0].Format("<table width=\"%d\" border=\"0\" CELLPADDING=\"0\" CELLSPACING=\"0\" align=\"center\">",
                    width);
    lines[1] = "<tr>";
    lines[2] = "<td>";
    // The doubled percent sign is needed because the text goes through Format, which writes it as
    // one.
    lines[3].Format(
        "<div style=\"position:relative; padding: 0px; height:100%%; width: %dpx;margin-top=-10px\">", width);
    for (const CString& line : lines) {
        WriteHtmlIndent(out);
        out << line;
        IncHtmlIndent();
        WriteNewLines(out, 1);
    }
}

void CTolvekDoc::WriteCentringEnd(CTextOutStream& out) {
    if (!m_pSiteDoc || !m_pSiteDoc->GetCenterPages())
        return;
    for (const char* tag : {"</div>", "</td>", "</tr>"}) {
        WriteIndentedLine(out, tag);
        DecHtmlIndent();
    }
    WriteHtmlIndent(out);
    out << "</table>";
    DecHtmlIndent();
    DecHtmlIndent();
    WriteNewLines(out, 1);
}

// Adds a dummy only when the page has exactly one text object; none or several leave the list
// alone. TRUE obliges the caller to have it removed again.
BOOL CTolvekDoc::AddDummyTextObject() {
    int texts = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (CTolvekObj* object = AsObject(m_objects.GetNext(pos)); object && IsTextObject(object))
            ++texts;
    if (texts != 1)
        return FALSE;
    IDummyTextService* dummyTexts = GetDummyTextService();
    CTolvekObj* dummy = dummyTexts ? dummyTexts->CreateDummyTextObject() : nullptr;
    if (!dummy)
        return FALSE;
    // Set before insertion, so from the moment the object is in the list RemoveDummyTextObjects
    // can recognise it.
    dummy->SetGroupName(kDummyTextGroup);
    InsertObject(dummy, -1);
    return TRUE;
}

void CTolvekDoc::RemoveDummyTextObjects() {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the entry's own position is kept for the removal, and the loop
        // goes on from a position that is still valid.
        POSITION here = pos;
        CTolvekObj* object = AsObject(m_objects.GetNext(pos));
        if (object && IsTextObject(object) && object->GetGroupName() == kDummyTextGroup) {
            // The drawing numbers describe the list as it was with this object, so they are
            // dropped before the list changes.
            m_drawingIndexes.clear();
            m_objects.RemoveAt(here);
            delete object;
        }
    }
}

BOOL CTolvekDoc::ResolvePageLinks(const char* pageFile, const CString& folderUrl) {
    return ResolvePlaceholders(pageFile, folderUrl, false);
}

BOOL CTolvekDoc::ResolvePageLinksDhtml(const char* pageFile, const CString& folderUrl) {
    return ResolvePlaceholders(pageFile, folderUrl, true);
}

// Works on a page file already on disk, unlike the export, which resolves in memory. The file is
// saved only after every placeholder was handled, so a failure in resolving leaves it as it was.
BOOL CTolvekDoc::ResolvePlaceholders(const char* pageFile, const CString& folderUrl, bool dhtml) {
    CTextBuffer buffer;
    if (!buffer.LoadFile(pageFile)) {
        m_strBuildError = LoadStringById(IDS_CANNOT_LINK);
        return FALSE;
    }
    if (!ResolvePlaceholdersIn(buffer, folderUrl, dhtml))
        return FALSE;
    if (!buffer.Save()) {
        m_strBuildError = LoadStringById(IDS_CANNOT_LINK);
        return FALSE;
    }
    return TRUE;
}

// Shared by the export and the two functions for files on disk. Failing steps set m_strBuildError
// and throw, and the handlers below turn this into FALSE.
BOOL CTolvekDoc::ResolvePlaceholdersIn(CTextBuffer& buffer, const CString& folderUrl, bool dhtml) {
    ISiteProject* site = m_pSiteDoc;
    try {
        auto fail = [this](UINT textId) {
            m_strBuildError = LoadStringById(textId);
            AfxThrowUserException();
        };
        CString pageUrl;
        if (site)
            pageUrl = site->GetPageFileName(GetPageId(), dhtml ? 1 : 0);
        if (!buffer.ReplaceAll(
                LoadStringById(dhtml ? IDS_DHTML_PAGE_URL_PLACEHOLDER : IDS_PAGE_URL_PLACEHOLDER),
                PlaceholderValue(EncodeUrlName(pageUrl))))
            fail(IDS_CANNOT_LINK);
        if (!buffer.ReplaceAll(LoadStringById(IDS_FOLDER_URL_PLACEHOLDER), PlaceholderValue(folderUrl)))
            fail(IDS_CANNOT_LINK);
        CString siteName = site ? site->GetSiteTitle() : CString();
        MakeWebSafeName(siteName, site ? site->GetFileNamingRules() : 0);
        if (!buffer.ReplaceAll(LoadStringById(IDS_SITE_NAME_PLACEHOLDER), PlaceholderValue(siteName)))
            fail(IDS_CANNOT_LINK);
        // Inserted without escaping, as it is markup of the program's own. Outside an export there
        // is no preload writer, and the placeholder is replaced by nothing.
        CString script = m_pPreloadWriter ? m_pPreloadWriter->GetScriptText() : CString();
        if (!buffer.ReplaceAll(kPreloadPlaceholder, script))
            fail(IDS_CANNOT_LINK);
        // The DHTML form leaves this placeholder alone. A successful search leaves the match
        // selected, and WriteCssBlock relies on that selection to know what to replace.
        if (!dhtml && buffer.FindFirst(LoadStringById(IDS_CSS_PLACEHOLDER))) {
            CString line;
            if (!buffer.IsPositionInLine(buffer.GetSelectionStart()) || !buffer.GetSelection(line))
                fail(IDS_CANNOT_LINK);
            // Taken before trimming, so the difference holds even if TrimLeft changes the string
            // itself. A length of 9 that trims to 5 means 4 spaces, which is level 2 at two spaces
            // per level.
            const int length = line.GetLength();
            const int spaces = length - line.TrimLeft(' ').GetLength();
            if (WriteCssBlock(buffer, SpacesToIndentLevel(spaces)) != 0)
                fail(IDS_CANNOT_INSERT_CSS);
        }
    } catch (const CUserException&) {
        // The text was set by the step that threw, so it is left alone here.
        return FALSE;
    } catch (const CException&) {
        m_strBuildError = LoadStringById(IDS_CANNOT_LINK);
        return FALSE;
    }
    return TRUE;
}

// Turns the finished bytes into text, resolves placeholders when an address is given, and writes
// the file. Failures leave as exceptions, so a normal return means the page was saved.
void CTolvekDoc::SavePageFile(CMemFile& memory, const CString& pageFile, const CString* folderUrl) {
    const std::vector<BYTE>& bytes = memory.Data();
    CTextBuffer buffer;
    // The length is passed explicitly because the bytes in memory carry no terminator.
    if (!buffer.SetText(CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()))))
        AfxThrowMemoryException();
    if (folderUrl && !ResolvePlaceholdersIn(buffer, *folderUrl, false))
        AfxThrowUserException();
    // The system's reason when the page file cannot be made.
    if (!buffer.SaveAs(pageFile)) {
        // Set just before throwing a CUserException, because WriteHtml then shows this text
        // unchanged.
        m_strBuildError = buffer.GetLastError();
        AfxThrowUserException();
    }
}

// The placeholder must be selected in the buffer when this is called. Returns 0 on success and 1
// when the selection could not be replaced. Without classes the placeholder is simply removed.
int CTolvekDoc::WriteCssBlock(CTextBuffer& buffer, int level) {
    if (m_cssClasses.IsEmpty())
        return buffer.ReplaceSelection(CString()) ? 0 : 1;
    // Made in memory: a scratch file could meet a file of the user's.
    CMemFile memory;
    {
        CTextOutStream css(&memory);
        // Indentation is shared by all writers, so the block lines up with the placeholder's
        // place. The level is not put back here; WriteHtml resets it when the export ends.
        SetHtmlIndent(level);
        WriteStyleStart(css, "text/css");
        for (const auto& [name, style] : m_cssClasses) {
            WriteHtmlIndent(css);
            css << "." << name << " {" << style << "}";
            WriteNewLines(css, 1);
        }
        WriteStyleEnd(css);
        // The stream is finished before the bytes are read below, the same order as for the page
        // itself.
        css.Close();
    }
    const std::vector<BYTE>& bytes = memory.Data();
    const BOOL replaced =
        buffer.ReplaceSelection(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    // The classes are used up once the block is made, whether or not the replacement worked.
    ClearCssClasses();
    return replaced ? 0 : 1;
}
