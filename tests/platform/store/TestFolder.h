/*
 * Gives a test its own disk space and environment, and puts both back when the objects leave
 * scope. TestFolder makes a unique folder under the system's temporary one, and its operator/
 * builds paths inside it that WriteText and ReadText can take. ScopedEnv holds a variable's former
 * state from construction to destruction, so nested scopes on one name unwind in reverse order.
 */
#pragma once
// A scratch folder for one test, removed with everything in it afterwards, and small file helpers.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

class TestFolder {
public:
    TestFolder() {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/vantrel-test-XXXXXX";
        // mkdtemp replaces the six X's in place, so m_path can only be taken after it succeeds.
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        m_path = tmpl;
    }
    ~TestFolder() {
        std::error_code ec;
        // Folders a test made read-only must become writable again before they can go.
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (!it->is_symlink())
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        // With ec, a removal that fails goes unreported instead of throwing out of the destructor.
        std::filesystem::remove_all(m_path, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = ::getenv(name)) {
            m_had = true;
            // Copied at once, because the pointer from getenv may not survive the setenv or
            // unsetenv below.
            m_old = old;
        }
        // A null value removes the variable, which is not the same as setting it to an empty
        // string.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};
