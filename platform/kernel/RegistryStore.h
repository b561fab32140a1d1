#pragma once
// The keys of one registry file in memory, read from and written to that file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/RegistryFileSystem.h"
#include "platform/kernel/RegistryText.h"

namespace kernel::registry {

// $XDG_CONFIG_HOME/vorlix/registry.reg, default ~/.config/vorlix/registry.reg; empty when the
// user has no home folder.
std::string DefaultStorePath();

// Forgets the store in memory, as a new start of the program would (tests); open keys stay
// bound to the store they opened.
void ForgetStore();

// What last went wrong with the settings file: the file or folder and the system's error number
// (0 when the last open and save went well). For messages that say which file failed and why.
struct StoreProblem {
    std::string path;
    int error = 0;
};
StoreProblem LastStoreProblem();

class Store {
  public:
    explicit Store(std::string filePath);

    const std::string& FilePath() const { return m_path; }
    const std::string& Folder() const { return m_folder; }
    // Creates the folder; an error when it cannot be created. A folder that cannot be written
    // still serves reading: the error then shows at the first save.
    int PrepareFolder();
    // Reads the file again when it changed on disk since it was last read or written (unsaved
    // changes of this run win). A malformed file is copied aside first and read as far as it
    // goes. Returns 0 or an errno value.
    int Refresh();
    // Writes every key. Returns 0 or an errno value; on an error the old file stays.
    int Save();

    Key* Find(std::wstring_view path);
    // A key created here holds nothing until a value is set, and needs no save of its own: it
    // stays in memory, through new readings of the file, until a save writes it.
    Key& FindOrCreate(std::wstring_view path, bool* created);
    void MarkChanged() { m_unsaved = true; }

  private:
    int KeepBadCopy(const std::string& content);
    int MoveOversizedFileAside();
    void KeepCreatedKeys();

    std::string m_path;
    std::string m_folder;
    std::vector<Key> m_keys;
    std::vector<std::wstring> m_createdKeys;     // created since the last save
    std::optional<FileIdentity> m_readIdentity;  // the file as last read or written
    bool m_read = false;
    bool m_unsaved = false;
    std::optional<std::string> m_uncopiedBadContent;  // a bad file whose copy failed
};

}  // namespace kernel::registry
