#pragma once
// Every fault in a script stops the compiler with the place it was found, in the form editors
// and build logs recognise ("file:line: error: ...").
#include <stdexcept>
#include <string>

namespace rc2cpp {

struct SourcePos {
    std::string file;
    int line = 0;
};

class CompileError : public std::runtime_error {
  public:
    CompileError(const SourcePos& pos, const std::string& message)
        : std::runtime_error(pos.file + ":" + std::to_string(pos.line) + ": error: " + message),
          m_pos(pos),
          m_message(message) {}
    const SourcePos& Pos() const { return m_pos; }
    const std::string& Message() const { return m_message; }

  private:
    SourcePos m_pos;
    std::string m_message;
};

}  // namespace rc2cpp
