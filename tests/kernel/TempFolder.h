/*
 * Gives tests a private directory, whole-file reads and writes, and temporary environment
 * variables. TempFolder and ScopedEnv make their change in the constructor and undo it in the
 * destructor, so a test's changes are undone in reverse order even when an assertion ends it
 * early.
 */
#pragma once
// A fresh folder per test, removed afterwards, with small file helpers.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorlix-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string.
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // Owner rights come back first, since a folder a test has locked could not be emptied.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

// Writes through a new file and a rename, as an editor does, so readers see a new file.
inline void WriteTextFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    {
        // The inner block closes the file, so the text is written out before the rename.
        std::ofstream out(path + ".new", std::ios::binary);
        out << text;
    }
    std::filesystem::rename(path + ".new", path);
}

inline std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ScopedEnv {
    std::string name, old;
    // Tells an unset variable from an empty one, so that it is unset again afterwards.
    bool had;
    ScopedEnv(const char* n, const std::string& value) : name(n), had(getenv(n) != nullptr) {
        if (had) old = getenv(n);
        setenv(n, value.c_str(), 1);
    }
    ~ScopedEnv() { had ? setenv(name.c_str(), old.c_str(), 1) : unsetenv(name.c_str()); }
};
