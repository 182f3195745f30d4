/*
 * Gives the converter libraries their low-level tools for bounded output buffers, guesses at a
 * file's type from its first bytes, checks on archives and running an outside program. A
 * conversion through a back end finds the program, makes a folder for it, runs it there and
 * removes the folder again. Failures come back as an empty string, false, -1 or a CONVERTER_ERR
 * code.
 */
#include "editor/text/converters/lib/ConverterSupport.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <zip.h>

namespace converter {

namespace {
// Limits for one back-end run and for what a document archive may unpack to.
constexpr rlim_t kCpuSeconds = 120;
// Applies to each file the program writes, not to their sum.
constexpr rlim_t kMaxFileBytes = 512ull << 20;
constexpr int kWallSeconds = 300;
constexpr zip_uint64_t kMaxUnpackedBytes = 256ull << 20;
constexpr zip_uint64_t kMaxEntries = 20000;
constexpr zip_uint64_t kMaxRatio = 200;
// Members up to this size skip the ratio test, because small repetitive files pack very tightly
// without being harmful. Above it, 10 MiB packed into 50,000 bytes gives 209 and is refused.
constexpr zip_uint64_t kRatioFloor = 1 << 20;
constexpr zip_uint64_t kMaxEntryContent = 4096;
} // namespace

void WriteNameList(char* buffer, const std::vector<std::string>& names) {
    size_t used = 0;
    for (const std::string& name : names) {
        // An empty name would read as the end of the list, so it stops the copying. The 2 covers
        // this name's zero and the one closing the list: "htm html" alone fills bytes 0 to 8 and
        // the closing zero goes to byte 9.
        if (name.empty() || used + name.size() + 2 > CONVERTER_BUFFER_SIZE)
            break;
        std::memcpy(buffer + used, name.c_str(), name.size() + 1);
        used += name.size() + 1;
    }
    buffer[used] = '\0';
}

void WriteString(char* buffer, const std::string& text) {
    size_t n = std::min(text.size(), static_cast<size_t>(CONVERTER_BUFFER_SIZE - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

std::string ReadHead(const char* path, size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string head(count, '\0');
    if (!in)
        return {};
    in.read(head.data(), static_cast<std::streamsize>(count));
    // A file shorter than count leaves zero bytes at the end, which LooksLikeText would take for
    // binary data.
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

bool ReadWholeFile(const char* path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// RTF is printable too, so it is ruled out by its signature. Bytes from 0x80 up pass, which admits
// UTF-8 and 8-bit code pages, while a zero byte rejects most UTF-16 text.
bool LooksLikeText(const std::string& head) {
    if (head.empty() || head.rfind("{\\rtf", 0) == 0)
        return false;
    for (unsigned char c : head)
        if (c == 0 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f'))
            return false;
    return true;
}

bool LooksLikeHtml(const std::string& head) {
    size_t i = head.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i])))
        ++i;
    std::string start = head.substr(i, 64);
    for (char& c : start)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The tag is matched against the lower-cased copy, but the text test runs over the whole head,
    // so binary data after a valid tag still rejects the file.
    for (const char* tag : {"<!doctype html", "<html", "<head", "<body", "<!--"})
        if (start.rfind(tag, 0) == 0)
            return LooksLikeText(head);
    return false;
}

std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With "/usr/bin:/bin" (13 characters) start goes 0, 9, 14 and the loop ends. A trailing colon
    // yields one empty folder, skipped below like any relative one.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        std::string folder = list.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/') {
            std::string candidate = folder + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

// Forks, sets the limits in the child only, and polls until it ends. args[0] must be a path, such
// as FindProgram returns, because execv does not search the PATH.
int RunProgram(const std::vector<std::string>& args, const std::string& workFolder) {
    if (args.empty())
        return -1;
    // Built before the fork because allocating memory in the child is not async-signal-safe. The
    // pointers refer to the strings in args, which outlive the call.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, 0);
            dup2(devNull, 1);
            dup2(devNull, 2);
        }
        rlimit cpu{kCpuSeconds, kCpuSeconds};
        setrlimit(RLIMIT_CPU, &cpu);
        rlimit size{kMaxFileBytes, kMaxFileBytes};
        setrlimit(RLIMIT_FSIZE, &size);
        if (chdir(workFolder.c_str()) != 0)
            _exit(126);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, and the parent sees 127 as an ordinary failure.
        _exit(127);
    }
    // The processor limit never stops a program that merely waits, so elapsed time is bounded too,
    // on a clock that changes to the system time do not move.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWallSeconds);
    int status = 0;
    for (;;) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            break;
        if (r < 0)
            return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, which would otherwise remain as a zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Death by a signal, as when a limit is exceeded, has no exit code and becomes -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Goes through the members' declared sizes without unpacking them, except for the requested entry.
// The walk continues after a match so that the limits cover the whole archive.
int CheckZip(const char* path, const char* entry, std::string* entryContent) {
    int error = 0;
    zip_t* zip = zip_open(path, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip)
        return CONVERTER_ERR_INVALID_FILE;
    int result = CONVERTER_OK;
    bool found = false;
    zip_int64_t count = zip_get_num_entries(zip, 0);
    zip_uint64_t total = 0;
    if (count < 0 || static_cast<zip_uint64_t>(count) > kMaxEntries)
        result = CONVERTER_ERR_TOO_LARGE;
    for (zip_int64_t i = 0; result == CONVERTER_OK && i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !(st.valid & ZIP_STAT_COMP_SIZE) || !(st.valid & ZIP_STAT_NAME)) {
            result = CONVERTER_ERR_INVALID_FILE;
            break;
        }
        total += st.size;
        // A member that unpacks far beyond its packed size is how a zip bomb works.
        if (total > kMaxUnpackedBytes ||
            (st.size > kRatioFloor && st.size / std::max<zip_uint64_t>(st.comp_size, 1) > kMaxRatio)) {
            result = CONVERTER_ERR_TOO_LARGE;
            break;
        }
        if (std::strcmp(st.name, entry) != 0)
            continue;
        found = true;
        if (!entryContent)
            continue;
        if (st.size > kMaxEntryContent) {
            result = CONVERTER_ERR_INVALID_FILE;
            break;
        }
        zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        // Sized beforehand because zip_fread writes straight into the string; a short read counts
        // as a damaged archive.
        entryContent->assign(st.size, '\0');
        if (!f || zip_fread(f, entryContent->data(), st.size) != static_cast<zip_int64_t>(st.size))
            result = CONVERTER_ERR_INVALID_FILE;
        if (f)
            zip_fclose(f);
    }
    zip_discard(zip);
    // A missing entry matters only when nothing failed earlier, so a too-large result is kept.
    return result == CONVERTER_OK && !found ? CONVERTER_ERR_INVALID_FILE : result;
}

std::string MakeScratchFolder(const std::string& besidePath) {
    std::string tmpl = FolderOf(besidePath) + "/scratchXXXXXX";
    // mkdtemp replaces the X characters in place, so tmpl then holds the real name. The caller
    // removes the folder with RemoveTree.
    if (!mkdtemp(tmpl.data()))
        return {};
    return tmpl;
}

std::string MakeTempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/vantrel-cnvXXXXXX";
    if (!mkdtemp(tmpl.data()))
        return {};
    return tmpl;
}

void RemoveTree(const std::string& folder) {
    std::error_code ec;
    // Lets callers pass on the empty result of a failed folder creation.
    if (!folder.empty())
        std::filesystem::remove_all(folder, ec);
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/a.doc" gives "/" rather than an empty string, and "a.doc" gives "." above.
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Paths passed to RunProgram need this form, because the child changes folder before the program
// starts. Dots are resolved in the text only, without following symbolic links.
std::string AbsolutePath(const char* path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? std::string(path) : p.lexically_normal().string();
}

} // namespace converter
