/*
 * Finds the documents folder by scanning user-dirs.dirs line by line. DocumentsValue turns a
 * matching line into an absolute path, or an empty string if it is unusable. A missing file simply
 * yields no lines, which leads to the home folder.
 */
#include "platform/kernel/UserDirs.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/kernel/XdgFolders.h"

namespace kernel {
namespace {

bool IsFolder(const std::string& path) {
    // stat follows symbolic links, so a link to a folder counts as one.
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The value of a line XDG_DOCUMENTS_DIR="$HOME/Documents": quoted, either absolute or starting
// with $HOME; backslash escapes the next character.
std::string DocumentsValue(const std::string& line, const std::string& home) {
    const std::string key = "XDG_DOCUMENTS_DIR=";
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line.compare(i, key.size(), key) != 0) return {};
    i += key.size();
    if (i >= line.size() || line[i] != '"') return {};
    std::string value;
    for (++i; i < line.size() && line[i] != '"'; ++i) {
        // Skipping the backslash here keeps an escaped quote from ending the value.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        value += line[i];
    }
    if (i >= line.size()) return {};  // no closing quote
    // $HOME must be a whole path component: with home /home/u, $HOME/Docs becomes /home/u/Docs,
    // while $HOMEX/Docs is rejected below as not absolute.
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
        return home + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
    return {};
}

}  // namespace

std::string DocumentsFolder() {
    std::string home = WithoutTrailingSlash(HomeFolder());
    if (home.empty()) home = "/";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = config && *config == '/' ? config : home + "/.config";
    std::ifstream in(folder + "/user-dirs.dirs");
    std::string line, documents;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The last usable line wins; a later malformed one does not erase it.
        if (std::string value = DocumentsValue(line, home); !value.empty()) documents = value;
    }
    documents = WithoutTrailingSlash(documents);
    return IsFolder(documents) ? documents : home;
}

}  // namespace kernel
