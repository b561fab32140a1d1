/*
 * Resolves a folder kind through kRules: an absolute path in the environment variable wins, then
 * the default below the home folder. Nothing is created here, and an empty string stands for no
 * folder at each level.
 */
#include "platform/kernel/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace kernel {
namespace {

struct Rule {
    XdgFolder kind;
    const char* variable;
    const char* underHome;  // nullptr: no default
};

constexpr Rule kRules[] = {
    {XdgFolder::Config, "XDG_CONFIG_HOME", "/.config"},
    {XdgFolder::State, "XDG_STATE_HOME", "/.local/state"},
    {XdgFolder::Cache, "XDG_CACHE_HOME", "/.cache"},
    {XdgFolder::Runtime, "XDG_RUNTIME_DIR", nullptr},
    {XdgFolder::Data, "XDG_DATA_HOME", "/.local/share"},
};

const char* AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::string HomeFolder() {
    if (const char* home = AbsoluteVariable("HOME")) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        return pw->pw_dir;
    }
    return {};
}

std::string BaseFolder(XdgFolder kind) {
    for (const Rule& rule : kRules) {
        if (rule.kind != kind) continue;
        if (const char* base = AbsoluteVariable(rule.variable)) return base;
        // Runtime is the kind without a default, so an unset variable ends here even when a home
        // exists.
        if (!rule.underHome) return {};
        const std::string home = HomeFolder();
        return home.empty() ? std::string() : home + rule.underHome;
    }
    return {};
}

std::string ProgramFolder(XdgFolder kind) {
    const std::string base = BaseFolder(kind);
    // An empty base is passed on as it is; appending to it would give "/vorlix" in the root
    // folder.
    return base.empty() ? base : base + "/vorlix";
}

}  // namespace kernel
