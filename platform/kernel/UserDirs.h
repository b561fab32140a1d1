#pragma once
// The user's own folders as the desktop names them.
#include <string>

namespace kernel {

// XDG_DOCUMENTS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs) when it
// names a folder that exists, else the home folder (HomeFolder, XdgFolders.h), else "/". No
// trailing "/" except for the root.
std::string DocumentsFolder();

}  // namespace kernel
