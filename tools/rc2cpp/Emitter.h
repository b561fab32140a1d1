#pragma once
#include <string>

#include "tools/rc2cpp/Model.h"

namespace rc2cpp {

struct EmitOptions {
    std::string header;    // included first, declares the function, e.g. "res/ProgramResources.h"
    std::string function;  // qualified name, e.g. "vorlix::ProgramResources"
    std::string source;    // script name for the banner
};

// One C++ source that defines the tables of platform/kernel/Resources.h and the function that
// returns them.
std::string EmitSource(const ResourceModel& model, const EmitOptions& options);

// A C++ wide string literal for UTF-8 text.
std::string WideLiteral(const std::string& utf8);

}  // namespace rc2cpp
