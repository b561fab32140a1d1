/*
 * Builds an empty folder tree for one process and points the XDG variables at it, so it must exist
 * before the program starts and outlive it.
 */
#pragma once
// The program keeps its settings under XDG folders; a scratch home keeps the user's untouched.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class ScratchHome {
  public:
    // Two live objects with the same name in one process would share a folder, and the first
    // destroyed would remove it for both.
    explicit ScratchHome(const std::string& name = "vorlix-bench")
        : m_root(std::filesystem::temp_directory_path() /
                 (name + "-" + std::to_string(::getpid()))) {
        // A killed run may have left this folder behind, and process ids are reused.
        std::filesystem::remove_all(m_root);
        for (const char* sub : {"config", "state", "run"}) {
            std::filesystem::create_directories(m_root / sub);
        }
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_root / "state").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
    }
    ~ScratchHome() { std::filesystem::remove_all(m_root); }
    // A copy's destructor would delete the folder while the original still needs it.
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

  private:
    std::filesystem::path m_root;
};
