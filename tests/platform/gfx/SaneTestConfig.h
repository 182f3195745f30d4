#pragma once
// SANE pointed at a configuration folder of the test's own: only the "test" backend is loaded, so a
// test never reaches a real scanner and sees the same two pretend scanners on every machine. The
// backend reads its settings (test picture, depth, frames, read errors) when SANE starts, and the
// scanner layer starts SANE for every call, so a test changes them between scans with Set.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace sanetest {

class CSaneTestConfig {
public:
    CSaneTestConfig() {
        // SANE takes the folder's name once a process, so every test of the process uses the same one.
        m_folder = std::filesystem::temp_directory_path() / ("vantrel-sane-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        LoadBackend(true);
        const char* previous = std::getenv("SANE_CONFIG_DIR");
        m_hadPrevious = previous != nullptr;
        if (previous)
            m_previous = previous;
        // Without a trailing colon SANE looks in this folder alone.
        ::setenv("SANE_CONFIG_DIR", m_folder.c_str(), 1);
        Write();
    }
    ~CSaneTestConfig() {
        if (m_hadPrevious)
            ::setenv("SANE_CONFIG_DIR", m_previous.c_str(), 1);
        else
            ::unsetenv("SANE_CONFIG_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    CSaneTestConfig(const CSaneTestConfig&) = delete;
    CSaneTestConfig& operator=(const CSaneTestConfig&) = delete;

    // A setting of the test backend as its configuration file spells it, e.g. Set("depth", "16") or
    // Set("test-picture", "\"Color pattern\"").
    void Set(const std::string& key, const std::string& value) {
        m_settings[key] = value;
        Write();
    }
    // false: SANE loads no backend at all and finds no scanner, as on a machine without scanner drivers.
    void LoadBackend(bool load) { std::ofstream(m_folder / "dll.conf") << (load ? "test\n" : ""); }
    void Reset() {
        m_settings = Defaults();
        Write();
    }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    static std::map<std::string, std::string> Defaults() {
        // An 80 x 100 mm page; the picture the test draws is chosen by each test.
        return {{"number_of_devices", "2"},
                {"mode", "Gray"},
                {"depth", "8"},
                {"test-picture", "\"Color pattern\""},
                {"resolution", "50"},
                {"tl_x", "0"},
                {"tl_y", "0"},
                {"br_x", "80"},
                {"br_y", "100"}};
    }
    void Write() {
        std::ofstream file(m_folder / "test.conf");
        for (const auto& [key, value] : m_settings)
            file << key << ' ' << value << '\n';
    }

    std::filesystem::path m_folder;
    std::map<std::string, std::string> m_settings = Defaults();
    std::string m_previous;
    bool m_hadPrevious = false;
};

} // namespace sanetest
