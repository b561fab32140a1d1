/*
 * Keeps a list of the variables the process set for itself and builds a child's environment
 * without them. One mutex guards that list.
 */
#include "platform/kernel/ChildEnvironment.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

extern char** environ;

namespace kernel {
namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& OwnNames() {
    static std::vector<std::string> names;
    return names;
}

// The '=' test stops a recorded name AB from also hiding ABC=1.
bool IsOwn(const char* entry) {
    for (const std::string& name : OwnNames())
        if (std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=')
            return true;
    return false;
}

}  // namespace

void SetForThisProcessOnly(const char* name, const char* value) {
    std::lock_guard guard(Lock());
    // A variable already present is not recorded, so children still get it.
    if (std::getenv(name)) return;
    setenv(name, value, 0);
    OwnNames().emplace_back(name);
}

std::vector<char*> ChildEnvironment() {
    std::lock_guard guard(Lock());
    std::vector<char*> env;
    for (char** entry = environ; entry && *entry; ++entry)
        if (!IsOwn(*entry)) env.push_back(*entry);
    // The null ends the list, as in environ.
    env.push_back(nullptr);
    return env;
}

}  // namespace kernel
