/*
 * Each test gets its own folder tree under the temp directory. SetUp points the environment, the
 * program folder and the process-wide settings store at it, then resets the preferences and the
 * program settings. TearDown undoes this in an order that matters: the shared state goes back
 * first and the tree is deleted last, when nothing is set to use it. A derived fixture calls this
 * SetUp before its own steps, which need the paths, and this TearDown after them.
 */
#pragma once
// A user and a program folder of their own for each test: HOME and the XDG folders in a temp folder, the
// settings files there, the program folder beside them with its machine settings, and the editor's
// profile and preferences started afresh.

#include "editor/shell/AppProfile.h"
#include "editor/shell/ProgramIni.h"
#include "editor/shell/UserPreferences.h"
#include "platform/store/Folders.h"
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps parallel runs apart and the counter keeps tests of one process
        // apart: process 4711 uses vantrel-shell-4711-0, then vantrel-shell-4711-1.
        m_root = fs::temp_directory_path() /
                 ("vantrel-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(m_root);
        m_home = m_root / "home";
        m_program = m_root / "program";
        fs::create_directories(m_home / "Documents");
        fs::create_directories(m_program);
        // The old values must be noted before the setenv calls below overwrite them.
        Remember("HOME");
        Remember("XDG_CONFIG_HOME");
        Remember("XDG_DATA_HOME");
        ::setenv("HOME", m_home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_home / ".config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_home / ".local/share").c_str(), 1);
        m_cwd = fs::current_path();
        SetProgramFolder(m_program.c_str());
        CSettingsStore& store = CSettingsStore::Get();
        store.SetHiveFile(HKEY_CURRENT_USER, UserReg().c_str());
        store.SetHiveFile(HKEY_LOCAL_MACHINE, MachineReg().c_str());
        // A user who may not change the machine settings, whatever the test runs as.
        store.SetReadOnly(HKEY_LOCAL_MACHINE, true);
        GetAppProfile().SetRegistryKey("Orlinsk");
        GetAppProfile().SetApplicationName("Vantrel 4.0");
        ResetUserPreferences();
        ResetProgramIni();
        CUserPreferences::SetScreenSize(CSize(1280, 1024));
    }

    void TearDown() override {
        ResetUserPreferences();
        ResetProgramIni();
        CSettingsStore& store = CSettingsStore::Get();
        store.SetReadOnly(HKEY_LOCAL_MACHINE, false);
        store.SetHiveFile(HKEY_CURRENT_USER, "");
        store.SetHiveFile(HKEY_LOCAL_MACHINE, "");
        SetProgramFolder(nullptr);
        for (auto& [name, value] : m_env) {
            // Remember stores an unset variable as an empty string, so empty here means unset it
            // again.
            if (value.empty())
                ::unsetenv(name.c_str());
            else
                ::setenv(name.c_str(), value.c_str(), 1);
        }
        // Leaves the tree before it is deleted, in case a test made a folder in it current.
        fs::current_path(m_cwd);
        // With an error code, a failed deletion does not throw out of TearDown.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    fs::path UserReg() const { return m_home / ".config/orlinsk/user.reg"; }
    fs::path MachineReg() const { return m_program / "machine.reg"; }
    void WriteFile(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string ReadFile(const fs::path& path) {
        // A missing file reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_root, m_home, m_program, m_cwd;

private:
    void Remember(const char* name) {
        const char* value = ::getenv(name);
        m_env.emplace_back(name, value ? value : "");
    }
    std::vector<std::pair<std::string, std::string>> m_env;
};
