#pragma once
#include <cstdint>
#include <string>

#include "tools/rc2cpp/Diagnostic.h"

namespace rc2cpp {

struct Token {
    enum class Kind { Name, Number, String, Punct, Directive, End };
    Kind kind = Kind::End;
    std::string text;    // name, punctuation, directive line, or the string's UTF-8 value
    int64_t number = 0;  // Number only
    SourcePos pos;
};

}  // namespace rc2cpp
