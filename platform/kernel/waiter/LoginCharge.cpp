/*
 * Finds the program's canonical path, asks the notification store where its database lies, and
 * scans that file for an entry of the program. A charge comes out only when both paths are known
 * and an entry matches. The match compares whole strings, so the path must be spelled exactly as
 * in the entries.
 */
#include "platform/kernel/waiter/LoginCharge.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>

#include "platform/kernel/Module.h"
#include "platform/kernel/NotificationStore.h"

namespace waiter {
namespace {

constexpr const char* kProgramName = "vorlix";

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "/usr/bin/x" gives "/usr/bin"; "/x" gives "/", as does a path with no slash.
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

std::string OwnFolder() {
    const std::string path = kernel::ProgramPath();
    return path.empty() ? std::string() : FolderOf(path);
}

std::string Canonical(const std::string& path) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) return {};
    struct stat st {};
    // A folder can pass the X_OK test too, so the file type is checked first.
    if (::stat(resolved, &st) != 0 || !S_ISREG(st.st_mode) || ::access(resolved, X_OK) != 0)
        return {};
    return resolved;
}

// Read without the database's lock, which would make its folder and lock file: every change
// replaces the file whole, so any read sees one version of it.
bool HasEntryOf(const std::string& databasePath, const std::string& application) {
    // A missing database leaves the stream failed: the loop never runs and the answer is false.
    std::ifstream in(databasePath);
    std::string line;
    kernel::notification::Entry entry;
    while (std::getline(in, line)) {
        if (kernel::notification::ParseEntry(line, &entry) && entry.application == application)
            return true;
    }
    return false;
}

}  // namespace

std::string OwnProgram() {
    const std::string folder = OwnFolder();
    // The first candidate that resolves wins. From /opt/v/libexec/vorlix the second one is
    // /opt/v/libexec/vorlix/../../bin/vorlix, which Canonical turns into /opt/v/bin/vorlix. With
    // no folder known, only the built-in path is tried.
    std::string candidates[] = {
        folder.empty() ? std::string() : folder + "/" + kProgramName,
        folder.empty() ? std::string() : folder + "/../../bin/" + kProgramName,
        std::string(VORLIX_BIN_DIR) + "/" + kProgramName,
    };
    for (const std::string& candidate : candidates) {
        if (candidate.empty()) continue;
        if (std::string found = Canonical(candidate); !found.empty()) return found;
    }
    return {};
}

std::optional<Charge> LoginCharge() {
    Charge charge;
    charge.application = OwnProgram();
    charge.databasePath = kernel::notification::NotificationStore().DatabasePath();
    if (charge.application.empty() || charge.databasePath.empty()) return std::nullopt;
    return HasEntryOf(charge.databasePath, charge.application) ? std::optional(charge)
                                                               : std::nullopt;
}

}  // namespace waiter
