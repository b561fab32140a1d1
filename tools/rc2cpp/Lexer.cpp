/*
 * Scans a text once from front to back and turns it into tokens that end with one End token. Run
 * skips blanks and comments and picks the reader for what comes next by its first character. The
 * readers share the position m_at and the line counter m_line, so code that steps over a newline
 * must also count it or later error positions drift. Macros and keywords are not known here: a
 * word becomes a Name token whatever it means. Malformed input ends the scan with a CompileError.
 */
#include "tools/rc2cpp/Lexer.h"

#include <cctype>

namespace rc2cpp {
namespace {

// The cast matters because the ctype functions are undefined for negative values, which bytes of
// UTF-8 text give where char is signed.
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

class Lexer {
  public:
    Lexer(const std::string& text, const std::string& file) : m_text(text), m_file(file) {}

    std::vector<Token> Run() {
        std::vector<Token> tokens;
        // Stays true across blanks and comments, so an indented '#' still opens a directive; after
        // another token on the line a '#' is an unexpected character.
        bool lineStart = true;
        while (m_at < m_text.size()) {
            char c = m_text[m_at];
            if (c == '\n') {
                ++m_line;
                ++m_at;
                lineStart = true;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++m_at;
                continue;
            }
            if (SkipComment()) continue;
            if (c == '#' && lineStart) {
                tokens.push_back(Directive());
                continue;
            }
            lineStart = false;
            tokens.push_back(Next());
        }
        tokens.push_back(Token{Token::Kind::End, "end of file", 0, Pos()});
        return tokens;
    }

  private:
    SourcePos Pos() const { return SourcePos{m_file, m_line}; }
    // Reads past the end give a zero byte, so lookahead needs no bounds check of its own.
    char At(size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }

    bool SkipComment() {
        if (At(m_at) != '/') return false;
        // A line comment stops before its newline, which Run or Directive then handles.
        if (At(m_at + 1) == '/') {
            while (m_at < m_text.size() && m_text[m_at] != '\n') ++m_at;
            return true;
        }
        if (At(m_at + 1) != '*') return false;
        // Kept so that an unterminated block comment is reported where it opens, not at the end of
        // the file.
        SourcePos start = Pos();
        m_at += 2;
        while (m_at < m_text.size() && !(m_text[m_at] == '*' && At(m_at + 1) == '/')) {
            if (m_text[m_at] == '\n') ++m_line;
            ++m_at;
        }
        if (m_at >= m_text.size()) throw CompileError(start, "unterminated comment");
        m_at += 2;
        return true;
    }

    Token Directive() {
        Token t{Token::Kind::Directive, "", 0, Pos()};
        ++m_at;  // '#'
        while (m_at < m_text.size() && m_text[m_at] != '\n') {
            // A joined line becomes a blank, so words on both sides stay apart, and the line still
            // counts.
            if (m_text[m_at] == '\\' && At(m_at + 1) == '\n') {
                m_at += 2;
                ++m_line;
                t.text += ' ';
                continue;
            }
            if (m_text[m_at] == '/' && (At(m_at + 1) == '/' || At(m_at + 1) == '*')) {
                SkipComment();
                t.text += ' ';
                continue;
            }
            t.text += m_text[m_at++];
        }
        return t;
    }

    Token Next() {
        char c = m_text[m_at];
        // An L before a quote is dropped, and any other L starts a name.
        if (c == 'L' && At(m_at + 1) == '"') {
            ++m_at;
            return String();
        }
        if (c == '"') return String();
        if (IsNameStart(c)) {
            Token t{Token::Kind::Name, "", 0, Pos()};
            while (IsNameChar(At(m_at))) t.text += m_text[m_at++];
            return t;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) return Number();
        static const std::string kPunct = ",|()+-~&{}";
        if (kPunct.find(c) == std::string::npos) {
            throw CompileError(Pos(), std::string("unexpected character '") + c + "'");
        }
        ++m_at;
        return Token{Token::Kind::Punct, std::string(1, c), 0, Pos()};
    }

    // Reads decimal or 0x digits; a leading zero does not mean octal, so 010 is 10. A sign is a
    // separate Punct token.
    Token Number() {
        Token t{Token::Kind::Number, "", 0, Pos()};
        int base = 10;
        if (m_text[m_at] == '0' && (At(m_at + 1) == 'x' || At(m_at + 1) == 'X')) {
            base = 16;
            m_at += 2;
        }
        size_t digits = 0;
        while (true) {
            char d = At(m_at);
            int v = std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                    : (base == 16 && std::isxdigit(static_cast<unsigned char>(d)))
                        ? std::tolower(d) - 'a' + 10
                        : -1;
            if (v < 0) break;
            t.number = t.number * base + v;
            // Checked after each digit, so the 64-bit number cannot overflow; 0xFFFFFFFF is the
            // largest value.
            if (t.number > 0xFFFFFFFFLL) throw CompileError(Pos(), "number too large");
            ++digits;
            ++m_at;
        }
        if (digits == 0) throw CompileError(Pos(), "malformed number");
        while (At(m_at) == 'L' || At(m_at) == 'l' || At(m_at) == 'U' || At(m_at) == 'u') ++m_at;
        // Refuses "12ab" instead of splitting it into a number and a name.
        if (IsNameChar(At(m_at))) throw CompileError(Pos(), "malformed number");
        // The text is the decimal form, so 0x10 reads "16" in messages.
        t.text = std::to_string(t.number);
        return t;
    }

    // Escapes as in C, plus "" for a quote inside the string as resource scripts allow.
    Token String() {
        Token t{Token::Kind::String, "", 0, Pos()};
        ++m_at;  // opening quote
        while (true) {
            if (m_at >= m_text.size() || m_text[m_at] == '\n') {
                throw CompileError(t.pos, "unterminated string");
            }
            char c = m_text[m_at++];
            if (c == '"') {
                // "a""b" gives a"b, so two literals with nothing between them are one string.
                if (At(m_at) == '"') {
                    t.text += '"';
                    ++m_at;
                    continue;
                }
                return t;
            }
            if (c != '\\') {
                t.text += c;
                continue;
            }
            char e = At(m_at++);
            switch (e) {
                case 'n':
                    t.text += '\n';
                    break;
                case 't':
                    t.text += '\t';
                    break;
                case 'r':
                    t.text += '\r';
                    break;
                case 'a':
                    t.text += '\a';
                    break;
                case '0':
                case '1':
                case '2':
                case '3':
                case '4':
                case '5':
                case '6':
                case '7': {
                    // Octal, up to three digits: "\000" is one zero byte.
                    int value = e - '0';
                    // "\101" gives 1, then 8, then 65, which is 'A'; a fourth digit would be an
                    // ordinary character.
                    for (int k = 0; k < 2 && At(m_at) >= '0' && At(m_at) <= '7'; ++k)
                        value = value * 8 + (m_text[m_at++] - '0');
                    t.text += static_cast<char>(value);
                    break;
                }
                case '\\':
                    t.text += '\\';
                    break;
                case '"':
                    t.text += '"';
                    break;
                default:
                    throw CompileError(Pos(),
                                       std::string("unknown escape '\\") + e + "' in string");
            }
        }
    }

    const std::string& m_text;
    std::string m_file;
    size_t m_at = 0;
    int m_line = 1;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& text, const std::string& fileName) {
    return Lexer(text, fileName).Run();
}

}  // namespace rc2cpp
