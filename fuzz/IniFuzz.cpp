// Feeds arbitrary ini files to the profile readers, and a section, key and value to the writer: every
// reader copes with the file, and a write that is accepted reads back as the reader rules say (names
// and value trimmed, matching quotes around the value dropped).
#include "platform/store/IniFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
std::string Trimmed(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return "";
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::string ExpectedValue(const std::string& value) {
    std::string v = Trimmed(value);
    if (v.size() > 1 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        return v.substr(1, v.size() - 2);
    return v;
}

const std::string& IniPath() {
    static const std::string path = [] {
        char folder[] = "/tmp/vantrel-ini-fuzz-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        return std::string(folder) + "/fuzz.ini";
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // Names and value stop at a NUL as the C interface reads them.
    std::string section = in.ConsumeRandomLengthString(40).c_str();
    std::string key = in.ConsumeRandomLengthString(40).c_str();
    std::string value = in.ConsumeRandomLengthString(40).c_str();
    std::string text = in.ConsumeRemainingBytesAsString();

    const std::string& path = IniPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);

    char buffer[256];
    for (const CString& name : GetPrivateProfileSectionNames(path.c_str())) {
        (void)GetPrivateProfileSection(name, path.c_str());
        DWORD n = GetPrivateProfileString(name, nullptr, "", buffer, sizeof buffer, path.c_str());
        for (const char* k = buffer; k < buffer + n && *k; k += std::strlen(k) + 1)
            (void)GetPrivateProfileInt(name, k, 7, path.c_str());
    }
    (void)GetPrivateProfileString(section.c_str(), key.c_str(), "d", buffer, 5, path.c_str());

    if (WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), path.c_str())) {
        CString read = GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", path.c_str());
        if (read != ExpectedValue(value).c_str()) {
            std::fprintf(stderr, "[%s] %s=%s read back as %s\n", section.c_str(), key.c_str(), value.c_str(),
                         read.c_str());
            std::abort();
        }
    }
    return 0;
}
