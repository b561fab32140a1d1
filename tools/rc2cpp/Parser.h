#pragma once
#include <string>

#include "tools/rc2cpp/Model.h"
#include "tools/rc2cpp/Preprocessor.h"

namespace rc2cpp {

// Reads a preprocessed script into the model and checks what refers to what (bar strings and
// menus, duplicate ids). Image files are read with `load`, relative to `baseDir`.
ResourceModel Parse(const PreprocessedSource& source, const FileLoader& load,
                    const std::string& baseDir);

// Everything in one call: preprocess, parse, check.
ResourceModel CompileScript(const std::string& path, const FileLoader& load,
                            const std::vector<std::string>& includeDirs = {});

}  // namespace rc2cpp
