#pragma once
#include <string>
#include <vector>

#include "tools/rc2cpp/Token.h"

namespace rc2cpp {

// Walks the preprocessed tokens. Keywords of resource scripts are matched without regard to
// case; "{" and "}" stand for BEGIN and END.
class Cursor {
  public:
    explicit Cursor(const std::vector<Token>& tokens) : m_tokens(tokens) {}

    const Token& Peek(size_t ahead = 0) const;
    const Token& Next();
    bool AtEnd() const { return Peek().kind == Token::Kind::End; }

    bool IsKeyword(const char* word, size_t ahead = 0) const;
    bool IsPunct(char c) const;
    bool IsBegin() const { return IsKeyword("BEGIN") || IsPunct('{'); }
    bool IsEnd() const { return IsKeyword("END") || IsPunct('}'); }

    bool Accept(char punct);  // consumes it when present
    bool AcceptKeyword(const char* word);
    void Expect(char punct, const char* context);
    void ExpectBegin(const char* context);
    std::string ExpectString(const char* what);

    [[noreturn]] void Fail(const std::string& message) const;

  private:
    const std::vector<Token>& m_tokens;
    size_t m_at = 0;
};

std::string Describe(const Token& t);

}  // namespace rc2cpp
