#pragma once
#include <string>
#include <vector>

#include "tools/rc2cpp/Token.h"

namespace rc2cpp {

// Splits one file into tokens. A '#' that starts a line yields a single Directive token with the
// rest of the line (continuations joined); the preprocessor interprets it.
std::vector<Token> Tokenize(const std::string& text, const std::string& fileName);

}  // namespace rc2cpp
