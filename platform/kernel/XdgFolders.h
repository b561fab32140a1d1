#pragma once
// The one place that says where the program keeps its files, after the XDG base directories:
//
//   settings      $XDG_CONFIG_HOME/vorlix   default ~/.config/vorlix
//   state         $XDG_STATE_HOME/vorlix    default ~/.local/state/vorlix (notifications)
//   cache         $XDG_CACHE_HOME/vorlix    default ~/.cache/vorlix (font matches)
//   runtime       $XDG_RUNTIME_DIR/vorlix   no default (the instance lock and socket)
//   data          $XDG_DATA_HOME/vorlix     default ~/.local/share/vorlix (the calendar folder)
//
// A variable counts only when it holds an absolute path. The home folder is $HOME, else the
// password file's entry of this user; never a shared folder such as /tmp, where another user
// could have made the folder first. Callers create and check a folder with PrepareOwnFolder.
#include <string>

namespace kernel {

enum class XdgFolder { Config, State, Cache, Runtime, Data };

// The program's folder of that kind; empty when it has none (no runtime folder set, or no home).
std::string ProgramFolder(XdgFolder kind);
// The base folder itself, shared with other programs (the desktop's calendar lives under data).
std::string BaseFolder(XdgFolder kind);

// The user's home folder; empty when neither $HOME nor the password file names one.
std::string HomeFolder();

}  // namespace kernel
