#pragma once
// Where the user's calendars are: every .ics file under $XDG_DATA_HOME/vorlix/calendar/ (a
// vdirsyncer or khal folder or an exported calendar may be linked there) and the desktop's local
// personal calendar, $XDG_DATA_HOME/evolution/calendar/system/calendar.ics.
#include <string>
#include <vector>

namespace pim {

// The two places above; $XDG_DATA_HOME defaults to ~/.local/share.
std::vector<std::string> DefaultCalendarSources();

// The calendar files of `sources`, each a folder (searched recursively, links followed, each
// folder once so that a link loop ends) or a file. Only regular files count, each once however
// many links lead to it; folders are taken in name order.
std::vector<std::string> FindCalendarFiles(const std::vector<std::string>& sources);

}  // namespace pim
