/*
 * Imports documents as HTML through loadable converter libraries and keeps the table of what those
 * libraries read and write. LoadTextConverters fills four parallel arrays, which the open filter,
 * the extension check and the format search then read by index. ConvertFileToHtml asks the
 * converters which of them knows the document and takes one of three ways: HTML and plain text are
 * handled here, some converters write HTML directly, and the rest go through RTF and the HTML
 * converter. Each successful way ends in FixConvertedHtml, which brings pictures into the image
 * folder. The callbacks share file-level state, so two conversions must not overlap.
 */
#include "editor/text/converters/TextConverters.h"

#include "editor/model/html/HtmlWriter.h"
#include "editor/model/paths/Paths.h"
#include "editor/text/converters/TextConverter.h"
#include "platform/store/Folders.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// One row of the table is the same index in all four arrays, so they are only grown and cleared
// together. Direction 0 marks a format the library reads, 1 one it writes.
CStringArray theConverterNames;
CStringArray theConverterFiles;
CStringArray theConverterExtensions;
CUIntArray theConverterDirections;

namespace {

constexpr const char* kHtmlConverter = "html32.cnv";
constexpr size_t kBuffer = CONVERTER_BUFFER_SIZE;
// The callbacks take no context, so the conversion in progress keeps its files and buffer here.
std::FILE* s_rtfSource = nullptr;
std::FILE* s_rtfOutput = nullptr;
// Points into a local buffer of ConvertFileToHtml, so it is set just for the converter call and is
// null again afterwards.
char* s_dataBuffer = nullptr;
int s_percentDone = 0;

// A private folder in the temporary folder for one import, removed with everything in it when the
// import ends, whatever happened.
class CImportFolder {
public:
    CImportFolder() {
        std::string tmpl = std::string(GetTempFolder().c_str()) + "vantrel-importXXXXXX";
        // mkdtemp fills in the X's in place and creates the folder for the current user only. On
        // failure m_path stays empty, and the caller reports errno.
        if (mkdtemp(tmpl.data()))
            m_path = tmpl;
    }
    ~CImportFolder() {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    bool IsValid() const { return !m_path.empty(); }
    std::string File(const char* name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Only the file name counts, so a folder that happens to contain "html32" or "txt" cannot
// influence how a converter is treated.
std::string LowerFileName(const CString& path) {
    std::string name = fs::path(path.str()).filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

bool ReadFile(const std::string& path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Flushing before the test brings out errors of data still buffered; a file that could not be
    // opened ends as false here too.
    return static_cast<bool>(out.flush());
}

// The search goes on behind the inserted text, so a replacement that contains the searched text
// does not loop. The searched text must not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

size_t FindNoCase(const std::string& text, std::string_view what, size_t from = 0) {
    auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                          what.begin(), what.end(), [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    return it == text.end() ? std::string::npos : static_cast<size_t>(it - text.begin());
}

// Plain text as paragraphs: a blank line parts paragraphs, a single line end breaks the line.
std::string TextToHtml(std::string text) {
    // Escaping comes before the tags are added, or the tags would be escaped as well. The text
    // "a\r\nb\r\n\r\nc" becomes "<P>a<BR>b</P><P>c</P>".
    ReplaceAll(text, "\r\n", "\n");
    text = "<P>" + EscapeMarkupChars(text) + "</P>";
    ReplaceAll(text, "\n", "<BR>");
    ReplaceAll(text, "<BR><BR>", "</P><P>");
    return text;
}

// Single paragraph marks of converted RTF become line breaks and double ones single paragraphs.
std::string RewriteParagraphMarks(std::string rtf) {
    // The marker parks the double marks, since the next step would otherwise turn both halves into
    // line breaks. Three marks in a row end as one paragraph followed by one line break.
    ReplaceAll(rtf, "\\par \r\n\\par \r\n", "@CRx2@");
    ReplaceAll(rtf, "\\par \r\n", "\\line ");
    ReplaceAll(rtf, "@CRx2@", "\\par \r\n");
    return rtf;
}

// The picture the reference names, when it lies inside the base folder (after resolving links);
// empty for addresses, absolute paths and anything that leaves the folder.
fs::path PictureInside(const fs::path& base, const std::string& value, fs::path& relative) {
    if (value.empty() || value.find("://") != std::string::npos || value.rfind("data:", 0) == 0 ||
        value[0] == '/' || value.find(':') != std::string::npos)
        return {};
    relative = fs::path(value).lexically_normal();
    // After normalising, a path that climbs out can only show it at the front: "a/../../b.png"
    // becomes "../b.png".
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
        return {};
    std::error_code ec;
    fs::path realBase = fs::canonical(base, ec);
    if (ec)
        return {};
    fs::path real = fs::canonical(base / relative, ec);
    if (ec || !fs::is_regular_file(real, ec))
        return {};
    // Compares whole path components, so "/tmp/ab" does not count as inside "/tmp/a". Because both
    // paths are canonical, a link in the folder that points elsewhere fails here.
    auto [end, _] = std::mismatch(realBase.begin(), realBase.end(), real.begin(), real.end());
    return end == realBase.end() ? real : fs::path();
}

bool SameContent(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Unequal sizes settle the matter without reading either file; a missing second file counts as
    // different.
    if (!fs::exists(b, ec) || fs::file_size(a, ec) != fs::file_size(b, ec))
        return false;
    std::string da, db;
    return ReadFile(a.string(), da) && ReadFile(b.string(), db) && da == db;
}

// Converted documents name their pictures generically ("media/image1.png"): a different picture of
// that name already in the image folder belongs to an earlier import and is kept, so the copy takes
// the first free name "image1-2.png", "image1-3.png", ...
fs::path UnusedDestination(const fs::path& wanted, const fs::path& picture) {
    fs::path candidate = wanted;
    std::error_code ec;
    // A file with the same bytes ends the loop as well, so importing a picture again reuses its
    // earlier copy instead of adding another number.
    for (int n = 2; fs::exists(candidate, ec) && !SameContent(picture, candidate); ++n)
        candidate = wanted.parent_path() /
                    (wanted.stem().string() + "-" + std::to_string(n) + wanted.extension().string());
    return candidate;
}

// Runs one conversion step of a loaded converter; the library is freed when the record goes.
std::unique_ptr<CTextConverter> LoadConverter(const CString& path) {
    auto converter = std::make_unique<CTextConverter>(path);
    if (!converter->IsLoaded())
        return nullptr;
    if (converter->m_InitConverter32)
        converter->m_InitConverter32(nullptr, "WORDCNV");
    // The returned block belongs to the caller and is not needed, so it is released at once; free
    // accepts null.
    if (converter->m_RegisterApp)
        std::free(converter->m_RegisterApp(8, nullptr));
    return converter;
}

// The converter's own words for a failed call, after a space; empty when it has none.
std::string ConverterReason(const CTextConverter& converter, short code) {
    // The converter is told one byte less than the zeroed buffer holds, so the text stays
    // terminated. The call goes into the library, so the reason must be fetched before the
    // converter is released.
    char text[256] = {};
    if (code == CONVERTER_OK || !converter.m_CchFetchLpszError ||
        converter.m_CchFetchLpszError(code, text, sizeof text - 1) <= 0)
        return {};
    return std::string(" ") + text;
}

bool IsNonEmptyFile(const std::string& path) {
    std::error_code ec;
    // file_size returns the largest possible number on failure, which would pass as non-empty
    // without the test of ec.
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

} // namespace

CString GetConvertersFolder() {
    return GetProgramFolder() + "/converters";
}

// Rebuilds the table from nothing. A missing converters folder is no error: the table is then
// empty and the result is still 1.
int LoadTextConverters() {
    theConverterNames.RemoveAll();
    theConverterFiles.RemoveAll();
    theConverterExtensions.RemoveAll();
    theConverterDirections.RemoveAll();
    std::string folder = GetConvertersFolder().str();
    std::vector<char> classes(kBuffer), descriptions(kBuffer), extensions(kBuffer);
    // This order gives ".wpc" libraries the lower rows, and FindImportConverter takes the first
    // row that recognises a file.
    for (const char* ext : {".wpc", ".cnv"}) {
        // Sorted, so the table (and which converter recognises a file first) does not depend on the
        // order the file system returns.
        std::vector<std::string> files;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ext && it->is_regular_file(ec))
                files.push_back(it->path().string());
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            std::unique_ptr<CTextConverter> converter = LoadConverter(file.c_str());
            if (!converter)
                continue;
            // One library can add rows for both directions; a missing names function just skips
            // that direction.
            for (UINT direction : {0u, 1u}) {
                PFN_GetNames get = direction == 0 ? converter->m_GetReadNames : converter->m_GetWriteNames;
                if (!get)
                    continue;
                // The buffers are shared by all libraries and both directions, so names of the
                // previous call must not remain behind a shorter list.
                std::fill(classes.begin(), classes.end(), 0);
                std::fill(descriptions.begin(), descriptions.end(), 0);
                std::fill(extensions.begin(), extensions.end(), 0);
                get(classes.data(), descriptions.data(), extensions.data());
                // A converter that overruns its lists still leaves them terminated here.
                descriptions[kBuffer - 2] = descriptions[kBuffer - 1] = 0;
                extensions[kBuffer - 2] = extensions[kBuffer - 1] = 0;
                RecordConverterNames(direction, file.c_str(), descriptions.data(), extensions.data());
            }
            converter->Unload();
            converter->Clear();
        }
    }
    return 1;
}

void RecordConverterNames(UINT direction, const char* converterPath, const char* descriptions,
                          const char* extensions) {
    // Walks both lists in step, each string ending in a zero and each list in an empty string; the
    // shorter list ends the walk. "A\0B\0\0" with "aa ab\0bc\0\0" gives two rows: A with "aa ab"
    // and B with "bc".
    while (descriptions && extensions && *descriptions && *extensions) {
        theConverterNames.Add(descriptions);
        theConverterFiles.Add(converterPath);
        theConverterExtensions.Add(extensions);
        theConverterDirections.Add(direction);
        descriptions += std::strlen(descriptions) + 1;
        extensions += std::strlen(extensions) + 1;
    }
}

// Builds pairs of description and patterns parted by bars, with the catch-all entry in front. A
// row "Notes" with "abc txt" adds "Notes (*.abc)|*.abc|", because "*.txt" is already in the
// filter.
CString BuildTextOpenFilter() {
    std::string filter = "Text (*.txt)|*.txt|Rich Text (*.rtf)|*.rtf|HTML (*.htm, *.html)|*.htm;*.html|";
    std::string all = "All Readable Files|*.txt;*.rtf;*.htm;*.html;";
    for (int i = 0; i < theConverterNames.GetSize(); ++i) {
        std::string description = theConverterNames[i].str() + " (";
        std::string patterns;
        std::string tokens = theConverterExtensions[i].str();
        size_t at = 0;
        while (at < tokens.size()) {
            size_t end = tokens.find(' ', at);
            if (end == std::string::npos)
                end = tokens.size();
            std::string token = tokens.substr(at, end - at);
            at = end + 1;
            if (token.empty())
                continue;
            std::string pattern = "*." + token;
            if (pattern == "*.*" || filter.find(pattern) != std::string::npos)
                continue;
            patterns += pattern + ";";
            description += pattern + ",";
            all += pattern + ";";
        }
        // A row that contributed no pattern is dropped here, and so is one with a single pattern
        // as short as "*.ab;", which then appears only in the catch-all entry.
        if (patterns.size() > 5) {
            patterns.back() = '|';
            description.back() = ')';
            filter += description + "|" + patterns;
        }
    }
    filter += "||";
    all.back() = '|';
    return CString(all + filter);
}

// Accepts the extension with or without its dot and consults the table as it stands, without
// loading the converters.
BOOL IsConverterFileType(const char* extension) {
    if (!extension)
        return FALSE;
    std::string ext = extension;
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!ext.empty() && ext[0] == '.')
        ext.erase(0, 1);
    for (int i = 0; i < theConverterExtensions.GetSize(); ++i) {
        // The spaces on both sides make the search match whole words, so "doc" is not found in
        // "docx".
        std::string tokens = " " + theConverterExtensions[i].str() + " ";
        if (!ext.empty() && tokens.find(" " + ext + " ") != std::string::npos)
            return TRUE;
    }
    return FALSE;
}

// Returns a table row, or -1 both for RTF, which needs no import converter, and for a document no
// converter recognises; ConvertFileToHtml tells the two apart by the file's first bytes.
int FindImportConverter(const char* path) {
    std::string head(5, '\0');
    {
        std::ifstream in(path, std::ios::binary);
        in.read(head.data(), 5);
        // A file of fewer than five bytes leaves a shorter string, which cannot equal the RTF
        // mark.
        head.resize(static_cast<size_t>(in.gcount()));
    }
    if (head == "{\\rtf")
        return -1;
    if (theConverterNames.GetSize() == 0)
        LoadTextConverters();
    std::vector<char> className(kBuffer);
    for (int i = 0; i < theConverterNames.GetSize(); ++i) {
        if (theConverterDirections[i] != 0)
            continue;
        // Loads the library anew for each row and releases it at the end of the round, so a
        // library with several readable formats is asked once per format.
        std::unique_ptr<CTextConverter> converter = LoadConverter(theConverterFiles[i]);
        short result = 0;
        if (converter && converter->m_IsFormatCorrect32)
            result = converter->m_IsFormatCorrect32(path, className.data());
        if (result == 1)
            return i;
    }
    return -1;
}

// Feeds the converter at most 512 bytes a call, half of what the buffer holds. A return of 0 tells
// it that the text has ended.
long ConverterReadCallback(long, int) {
    if (!s_rtfSource || !s_dataBuffer)
        return -1;
    size_t n = std::fread(s_dataBuffer, 1, 512, s_rtfSource);
    return std::ferror(s_rtfSource) ? -1 : static_cast<long>(n);
}

long ConverterWriteCallback(long count, int percentDone) {
    s_percentDone = percentDone;
    // A call without data only reports progress and goes on, even when no output is open.
    if (count == 0)
        return 1;
    // The count comes from the library, so it is checked against the buffer size before that many
    // bytes are read from it.
    if (!s_rtfOutput || !s_dataBuffer || count < 0 || static_cast<size_t>(count) > kBuffer)
        return -1;
    return std::fwrite(s_dataBuffer, 1, static_cast<size_t>(count), s_rtfOutput) == static_cast<size_t>(count)
               ? 1
               : -1;
}

// Returns 0, with the text emptied, only for a body without an end tag; HTML without any body tag
// goes straight to the pictures.
int FixConvertedHtml(CString& html, const char* baseFolder, const char* imageFolder) {
    std::string text = html.str();
    if (size_t body = FindNoCase(text, "<body"); body != std::string::npos) {
        text.erase(0, body);
        size_t end = FindNoCase(text, "</body>");
        if (end == std::string::npos) {
            html.Empty();
            return 0;
        }
        // Works from the back to the front so that the earlier offsets stay valid. Only the five
        // characters "<body" are replaced, so attributes survive: "<body bgcolor=x>hi</body>"
        // becomes "<DIV bgcolor=x>hi</DIV>".
        text.erase(end + 7);
        text.replace(end, 7, "</DIV>");
        text.replace(0, 5, "<DIV");
    }
    std::string images = imageFolder ? imageFolder : "";
    for (size_t at = FindNoCase(text, "<img"); at != std::string::npos; at = FindNoCase(text, "<img", at)) {
        size_t tagEnd = text.find('>', at);
        size_t src = FindNoCase(text, "src=", at);
        // A "src=" behind the closing bracket belongs to some later tag, so this one is passed
        // over.
        if (src == std::string::npos || (tagEnd != std::string::npos && src > tagEnd)) {
            at += 4;
            continue;
        }
        size_t start = src + 4;
        char quote = start < text.size() && (text[start] == '"' || text[start] == '\'') ? text[start++] : 0;
        // A quoted value runs to the same quote, an unquoted one to white space or the bracket.
        // When neither is found, the rest of the text stays as it is.
        size_t stop = quote ? text.find(quote, start) : text.find_first_of(" \t\r\n>", start);
        if (stop == std::string::npos)
            break;
        std::string value = text.substr(start, stop - start);
        // Moves on before the picture is examined, so a reference that is left alone is not found
        // again.
        at = stop;
        fs::path relative;
        fs::path picture =
            baseFolder && !images.empty() ? PictureInside(baseFolder, value, relative) : fs::path();
        if (picture.empty())
            continue;
        fs::path destination = UnusedDestination(fs::path(images) / relative, picture);
        std::error_code ec;
        fs::create_directories(destination.parent_path(), ec);
        // An equal file already in place needs no copy. When copying fails, the reference keeps
        // its old value.
        if (!SameContent(picture, destination) && (!fs::copy_file(picture, destination, ec) || ec))
            continue;
        std::string replacement = EscapeMarkupChars(destination.string());
        text.replace(start, stop - start, replacement);
        // The new path may be longer or shorter than the old one, so the position is computed
        // again from its start.
        at = start + replacement.size();
    }
    html = CString(std::move(text));
    return 1;
}

// Takes the image folder from the site, with a second request when the first gives none, and drops
// the failure text.
int ConvertFileToHtml(const char* source, CString& html) {
    CString failure;
    CString images = GetSiteImageFolder(FALSE);
    if (images.IsEmpty())
        images = GetSiteImageFolder(TRUE);
    return ConvertFileToHtml(source, html, failure, images);
}

// The source is a path or, when no such file exists, the document's own text; null counts as empty
// text and fails as an empty document. A result of 0 comes with the reason in failure.
int ConvertFileToHtml(const char* source, CString& html, CString& failure, const char* imageFolder) {
    failure.Empty();
    // Declared first and so destroyed last, after any converter still loaded has been released.
    CImportFolder work;
    if (!work.IsValid()) {
        failure.Format("No private temporary folder could be made for the import: %s.", std::strerror(errno));
        return 0;
    }
    std::string path = source ? source : "";
    std::error_code ec;
    // With ec, a text too long to be a path counts as no file instead of throwing.
    if (path.empty() || !fs::exists(path, ec)) {
        // Not a file: the text is the document itself.
        path = work.File("temp.src");
        if (!WriteFile(path, source ? source : "")) {
            failure = "The text could not be written to a temporary file.";
            return 0;
        }
    }
    {
        std::ifstream probe(path, std::ios::binary);
        if (!probe || fs::is_directory(path, ec)) {
            failure.Format("The document \"%s\" cannot be read.", path.c_str());
            return 0;
        }
        if (probe.peek() == std::char_traits<char>::eof()) {
            failure.Format("The document \"%s\" is empty.", path.c_str());
            return 0;
        }
    }

    int entry = FindImportConverter(path.c_str());
    std::string rtfPath = path;
    if (entry >= 0) {
        std::string converterName = LowerFileName(theConverterFiles[entry]);
        const CString& description = theConverterNames[entry];
        bool isHtml = converterName.find("html32") != std::string::npos;
        // For these two kinds the library serves only to recognise the format; the conversion
        // itself is done here.
        if (isHtml || converterName.find("txt") != std::string::npos) {
            std::string text;
            if (!ReadFile(path, text)) {
                failure.Format("The document \"%s\" cannot be read.", path.c_str());
                return 0;
            }
            if (size_t saved = text.find("<!-- saved from url="); isHtml && saved != std::string::npos) {
                // The comment names the local file instead of the web address it was saved from.
                size_t address = text.find("http://", saved);
                // Without an address or the comment's end, end is npos and the text stays
                // unchanged.
                size_t end = address == std::string::npos ? address : text.find(" -->", address);
                if (end != std::string::npos)
                    text.replace(address, end - address, fs::path(path).replace_extension().string());
            }
            html = CString(isHtml ? text : TextToHtml(text));
            // An HTML file's pictures are taken from its own folder and left where they are.
            if (!FixConvertedHtml(html, fs::path(path).parent_path().c_str(), imageFolder)) {
                failure = "The HTML document has a body without an end.";
                return 0;
            }
            return 1;
        }
        std::unique_ptr<CTextConverter> converter = LoadConverter(theConverterFiles[entry]);
        if (!converter) {
            failure.Format("The converter for \"%s\" could not be loaded.", description.c_str());
            return 0;
        }
        // Direct HTML is tried first because its pictures lie beside it. A failure here is final;
        // there is no second attempt through RTF.
        if (converter->m_ForeignToHtml32) {
            std::string out = work.File("converted.html");
            short rc = converter->m_ForeignToHtml32(path.c_str(), description.c_str(), out.c_str());
            std::string reason = ConverterReason(*converter, rc);
            converter.reset();
            std::string text;
            if (rc != CONVERTER_OK || !IsNonEmptyFile(out) || !ReadFile(out, text)) {
                failure.Format("The converter for \"%s\" could not convert the document to HTML.%s",
                               description.c_str(), reason.c_str());
                return 0;
            }
            html = CString(std::move(text));
            // The pictures still lie in the work folder, which vanishes on return, so they have to
            // be copied before that.
            if (!FixConvertedHtml(html, work.Path().c_str(), imageFolder)) {
                failure = "The converted HTML has a body without an end.";
                return 0;
            }
            return 1;
        }
        if (!converter->m_ForeignToRtf32) {
            failure.Format("The converter for \"%s\" cannot import documents.", description.c_str());
            return 0;
        }
        rtfPath = work.File("temp.mid");
        std::vector<char> buffer(kBuffer);
        // Preset so that a file that cannot be opened takes the same failure path as a failed
        // conversion.
        short rc = CONVERTER_ERR_WRITE;
        s_rtfOutput = std::fopen(rtfPath.c_str(), "wb");
        if (s_rtfOutput) {
            s_dataBuffer = buffer.data();
            rc = converter->m_ForeignToRtf32(path.c_str(), nullptr, buffer.data(), description.c_str(), "",
                                             ConverterWriteCallback);
            // Closing writes out the last buffered bytes, so a full disk may show only now.
            if (std::fclose(s_rtfOutput) != 0)
                rc = CONVERTER_ERR_WRITE;
        }
        s_rtfOutput = nullptr;
        s_dataBuffer = nullptr;
        std::string reason = ConverterReason(*converter, rc);
        converter.reset();
        if (rc != CONVERTER_OK || !IsNonEmptyFile(rtfPath)) {
            failure.Format("The converter for \"%s\" could not convert the document to rich text.%s",
                           description.c_str(), reason.c_str());
            return 0;
        }
    } else {
        // Row -1 has two meanings, so the file's start decides: RTF goes on below, anything else
        // is refused.
        std::string head(5, '\0');
        std::ifstream in(path, std::ios::binary);
        in.read(head.data(), 5);
        if (head != "{\\rtf") {
            failure = "No installed converter recognises the document's format.";
            return 0;
        }
    }

    // Rich text in hand: the rewritten copy is what the HTML converter reads; the user's file stays.
    std::string rtf;
    if (!ReadFile(rtfPath, rtf)) {
        failure = "The rich text could not be read.";
        return 0;
    }
    std::string rewritten = work.File("temp.rtf");
    std::string out = work.File("temp.dst");
    if (!WriteFile(rewritten, RewriteParagraphMarks(std::move(rtf)))) {
        failure = "The rich text could not be written to a temporary file.";
        return 0;
    }
    // Found by its fixed file name and not through the table, so this step does not depend on any
    // table row.
    std::unique_ptr<CTextConverter> htmlConverter =
        LoadConverter(GetConvertersFolder() + "/" + kHtmlConverter);
    if (!htmlConverter || !htmlConverter->m_RtfToForeign32) {
        failure = "The HTML converter is not installed.";
        return 0;
    }
    std::vector<char> buffer(kBuffer);
    short rc = CONVERTER_ERR_READ;
    s_rtfSource = std::fopen(rewritten.c_str(), "rb");
    if (s_rtfSource) {
        s_dataBuffer = buffer.data();
        // The converter pulls the RTF through ConverterReadCallback and writes its result to the
        // output path itself.
        rc = htmlConverter->m_RtfToForeign32(out.c_str(), nullptr, buffer.data(), "HTML",
                                             ConverterReadCallback);
        std::fclose(s_rtfSource);
    }
    s_rtfSource = nullptr;
    s_dataBuffer = nullptr;
    std::string reason = ConverterReason(*htmlConverter, rc);
    htmlConverter.reset();
    std::string text;
    // A success code alone is not enough: a missing or empty result also counts as failure.
    if (rc != CONVERTER_OK || !IsNonEmptyFile(out) || !ReadFile(out, text)) {
        failure.Format("The rich text could not be converted to HTML.%s", reason.c_str());
        return 0;
    }
    html = CString(std::move(text));
    if (!FixConvertedHtml(html, work.Path().c_str(), imageFolder)) {
        failure = "The converted HTML has a body without an end.";
        return 0;
    }
    return 1;
}
