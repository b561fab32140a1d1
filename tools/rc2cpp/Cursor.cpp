/*
 * Gives the parsers a forward walk over the tokens with look-ahead, and turns a mismatch into an
 * error at the current token. The Is methods only look, the Accept methods move on a match, and
 * the Expect methods throw without one. The token list must not be empty, and its last token stays
 * current once reached.
 */
#include "tools/rc2cpp/Cursor.h"

#include <strings.h>

namespace rc2cpp {

std::string Describe(const Token& t) {
    switch (t.kind) {
        case Token::Kind::String:
            return "string \"" + t.text + "\"";
        case Token::Kind::End:
            return "end of file";
        default:
            return "'" + t.text + "'";
    }
}

const Token& Cursor::Peek(size_t ahead) const {
    size_t i = m_at + ahead;
    // Looking past the end yields the last token, so callers need no bounds check.
    return i < m_tokens.size() ? m_tokens[i] : m_tokens.back();
}

const Token& Cursor::Next() {
    const Token& t = Peek();
    // The position stops at the last token, so a loop over tokens must end or fail there itself.
    if (m_at < m_tokens.size() - 1) ++m_at;
    return t;
}

bool Cursor::IsKeyword(const char* word, size_t ahead) const {
    const Token& t = Peek(ahead);
    // A quoted "BEGIN" is a string token and does not count as the keyword.
    return t.kind == Token::Kind::Name && strcasecmp(t.text.c_str(), word) == 0;
}

bool Cursor::IsPunct(char c) const {
    const Token& t = Peek();
    return t.kind == Token::Kind::Punct && t.text[0] == c;
}

bool Cursor::Accept(char punct) {
    if (!IsPunct(punct)) return false;
    Next();
    return true;
}

bool Cursor::AcceptKeyword(const char* word) {
    if (!IsKeyword(word)) return false;
    Next();
    return true;
}

void Cursor::Expect(char punct, const char* context) {
    if (!Accept(punct)) {
        Fail(std::string("expected '") + punct + "' " + context + ", found " + Describe(Peek()));
    }
}

void Cursor::ExpectBegin(const char* context) {
    if (!IsBegin()) Fail(std::string("expected BEGIN ") + context + ", found " + Describe(Peek()));
    Next();
}

std::string Cursor::ExpectString(const char* what) {
    if (Peek().kind != Token::Kind::String) {
        Fail(std::string("expected ") + what + " in quotes, found " + Describe(Peek()));
    }
    return Next().text;
}

void Cursor::Fail(const std::string& message) const {
    throw CompileError(Peek().pos, message);
}

}  // namespace rc2cpp
