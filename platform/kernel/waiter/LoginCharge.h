#pragma once
// What the waiter started at the user's login serves: the user's own database and the program
// this waiter was built or installed with. A machine that was off (or a session that ended)
// lost the waiter that the program had started; this one takes its place, but only when an entry
// of the program is still on file.
#include <optional>
#include <string>

namespace waiter {

constexpr const char* kLoginOption = "--login";

struct Charge {
    std::string databasePath;
    std::string application;
};

// The program beside this waiter (a build tree), else ../../bin/vorlix from its libexec folder (an
// install moved to another prefix), else the installed one; canonical, as the program names
// itself in its entries. Empty when none is there.
std::string OwnProgram();

// The charge at login, or nothing when no entry of the program is on file. Finding nothing
// writes nothing: no folder, no lock file, no database.
std::optional<Charge> LoginCharge();

}  // namespace waiter
