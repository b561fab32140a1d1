#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/rc2cpp/Token.h"

namespace rc2cpp {

// Reads a file's text, or nullopt when it cannot be read. Tests supply files from memory.
using FileLoader = std::function<std::optional<std::string>(const std::string& path)>;
FileLoader DiskLoader();

struct PreprocessedSource {
    std::vector<Token> tokens;           // macros expanded, directives applied, End last
    std::vector<std::string> filesRead;  // the script and every header it included
};

// The part of the C preprocessor that resource scripts use: #include "file", object-like
// #define/#undef, #ifdef/#ifndef/#if/#else/#endif, and #pragma (ignored).
PreprocessedSource Preprocess(const std::string& path, const FileLoader& load,
                              const std::vector<std::string>& includeDirs = {});

}  // namespace rc2cpp
