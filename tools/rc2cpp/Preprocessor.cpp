/*
 * Flattens a script and its includes into one token list, running directives and replacing macros
 * on the way. Include calls ProcessFile again for a nested file, so macros, conditionals and
 * output are shared between files and a macro defined in a header holds in what follows. A token
 * goes to Directive, or to Expand when the current branch is kept, or is dropped. The End token of
 * each file is left out, and Run adds a single one at the end. A Preprocessor serves one Run,
 * since that moves the output away.
 */
#include "tools/rc2cpp/Preprocessor.h"

#include <fstream>
#include <set>
#include <sstream>

#include "tools/rc2cpp/Lexer.h"

namespace rc2cpp {

FileLoader DiskLoader() {
    return [](const std::string& path) -> std::optional<std::string> {
        // Binary mode keeps the bytes as they are, which image files read with a loader need.
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

namespace {

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class Preprocessor {
  public:
    Preprocessor(const FileLoader& load, const std::vector<std::string>& includeDirs)
        : m_load(load), m_includeDirs(includeDirs) {}

    PreprocessedSource Run(const std::string& path) {
        std::optional<std::string> text = m_load(path);
        if (!text) throw CompileError(SourcePos{path, 0}, "cannot read file");
        ProcessFile(path, *text);
        // m_lastLine belongs to the outermost file here, because its End token is the last one
        // seen.
        m_out.tokens.push_back(
            Token{Token::Kind::End, "end of file", 0, SourcePos{path, m_lastLine}});
        return std::move(m_out);
    }

  private:
    struct Conditional {
        bool active;    // this branch's tokens are kept
        bool parentOn;  // the enclosing branch is kept
        bool sawElse;
        SourcePos pos;
    };

    void ProcessFile(const std::string& path, const std::string& text) {
        // m_stack holds the files now open, not those already finished, so a header may be
        // included twice in a row but not from within itself. Paths are compared as text.
        if (m_stack.count(path)) throw CompileError(SourcePos{path, 1}, "file includes itself");
        m_stack.insert(path);
        m_out.filesRead.push_back(path);
        // An #if opened in this file must also be closed in it, so the depth has to be the same
        // again at the end.
        size_t depth = m_conditionals.size();
        for (const Token& t : Tokenize(text, path)) {
            if (t.kind == Token::Kind::End) {
                m_lastLine = t.pos.line;
                break;
            }
            if (t.kind == Token::Kind::Directive) {
                Directive(t, path);
            } else if (Active()) {
                Expand(t, {});
            }
        }
        if (m_conditionals.size() != depth) {
            throw CompileError(m_conditionals.back().pos, "#if without #endif");
        }
        m_stack.erase(path);
    }

    bool Active() const { return m_conditionals.empty() || m_conditionals.back().active; }

    // The set is copied for each call, so it holds the names on the way down to this token and not
    // those of its neighbours. With "#define A B" and "#define B A", A gives B, then A again,
    // which is kept as a plain name and ends the recursion.
    void Expand(const Token& t, std::set<std::string> expanding) {
        auto macro = t.kind == Token::Kind::Name ? m_macros.find(t.text) : m_macros.end();
        if (macro == m_macros.end() || expanding.count(t.text)) {
            m_out.tokens.push_back(t);
            return;
        }
        expanding.insert(t.text);
        for (Token body : macro->second) {
            body.pos = t.pos;  // faults in an expansion are reported where the name was used
            Expand(body, expanding);
        }
    }

    // The directive's text is tokenized a second time here. That pass counts lines from 1, so the
    // words and a lexer error get the position of the directive itself.
    void Directive(const Token& d, const std::string& path) {
        std::vector<Token> words;
        try {
            words = Tokenize(d.text, d.pos.file);
        } catch (const CompileError& e) {
            throw CompileError(d.pos, e.Message());
        }
        words.pop_back();  // End
        for (Token& w : words) w.pos = d.pos;
        if (words.empty()) return;  // a lone '#'
        std::string name = words[0].kind == Token::Kind::Name ? words[0].text : "";
        std::vector<Token> rest(words.begin() + 1, words.end());
        // Conditionals are handled even in a skipped branch, so that nested #if and #endif stay
        // paired. Directives tested after the Active check below have no effect there.
        if (name == "ifdef" || name == "ifndef") {
            bool defined = !rest.empty() && m_macros.count(rest[0].text);
            Push(d.pos, name == "ifdef" ? defined : !defined);
        } else if (name == "if") {
            Push(d.pos, IfCondition(d.pos, rest));
        } else if (name == "else") {
            if (m_conditionals.empty() || m_conditionals.back().sawElse) {
                throw CompileError(d.pos, "#else without #if");
            }
            Conditional& c = m_conditionals.back();
            // Inside a dropped outer branch parentOn is false, so neither half becomes active.
            c.active = c.parentOn && !c.active;
            c.sawElse = true;
        } else if (name == "endif") {
            if (m_conditionals.empty()) throw CompileError(d.pos, "#endif without #if");
            m_conditionals.pop_back();
        } else if (!Active()) {
            return;
        } else if (name == "define") {
            Define(d.pos, d.text, rest);
        } else if (name == "undef") {
            if (!rest.empty()) m_macros.erase(rest[0].text);
        } else if (name == "include") {
            Include(d.pos, path, rest);
        } else if (name != "pragma") {
            throw CompileError(d.pos, "unsupported directive #" + (name.empty() ? d.text : name));
        }
    }

    void Push(const SourcePos& pos, bool condition) {
        bool on = Active();
        m_conditionals.push_back(Conditional{on && condition, on, false, pos});
    }

    // Only "#if NUMBER", "#if NAME" and "#if defined(NAME)": enough for generated headers.
    bool IfCondition(const SourcePos& pos, const std::vector<Token>& rest) {
        if (rest.size() == 1 && rest[0].kind == Token::Kind::Number) return rest[0].number != 0;
        // A name counts as true only if its macro is one nonzero number. An undefined name is
        // false, and so is a macro whose body is another name, as that is not followed further.
        if (rest.size() == 1 && rest[0].kind == Token::Kind::Name) {
            auto m = m_macros.find(rest[0].text);
            return m != m_macros.end() && m->second.size() == 1 && m->second[0].number != 0;
        }
        if (rest.size() == 4 && rest[0].text == "defined" && rest[1].text == "(" &&
            rest[3].text == ")") {
            return m_macros.count(rest[2].text) != 0;
        }
        throw CompileError(pos, "#if supports only a number, a name or defined(NAME)");
    }

    void Define(const SourcePos& pos, const std::string& line, const std::vector<Token>& rest) {
        if (rest.empty() || rest[0].kind != Token::Kind::Name) {
            throw CompileError(pos, "#define needs a name");
        }
        // A '(' right after the name makes a function-like macro, which scripts do not need.
        size_t nameEnd = line.find(rest[0].text, line.find("define") + 6) + rest[0].text.size();
        // "#define A(x)" is refused, but "#define A (1)" is an ordinary macro because a blank
        // follows the name.
        if (nameEnd < line.size() && line[nameEnd] == '(') {
            throw CompileError(pos, "function-like macro '" + rest[0].text + "' is not supported");
        }
        // With no body the list is empty: the name counts as defined and expands to nothing. A
        // second definition replaces the first.
        m_macros[rest[0].text] = std::vector<Token>(rest.begin() + 1, rest.end());
    }

    void Include(const SourcePos& pos, const std::string& from, const std::vector<Token>& rest) {
        if (rest.size() != 1 || rest[0].kind != Token::Kind::String) {
            throw CompileError(pos,
                               "#include needs a quoted file name; system headers are not used");
        }
        // The including file's directory comes first, then includeDirs in their order, and the
        // first candidate that loads is used.
        std::vector<std::string> candidates{DirectoryOf(from) + rest[0].text};
        for (const std::string& dir : m_includeDirs) candidates.push_back(dir + "/" + rest[0].text);
        for (const std::string& candidate : candidates) {
            if (std::optional<std::string> text = m_load(candidate)) {
                ProcessFile(candidate, *text);
                return;
            }
        }
        throw CompileError(pos, "cannot find included file \"" + rest[0].text + "\"");
    }

    const FileLoader& m_load;
    const std::vector<std::string>& m_includeDirs;
    std::map<std::string, std::vector<Token>> m_macros;
    std::vector<Conditional> m_conditionals;
    std::set<std::string> m_stack;
    PreprocessedSource m_out;
    int m_lastLine = 1;
};

}  // namespace

PreprocessedSource Preprocess(const std::string& path, const FileLoader& load,
                              const std::vector<std::string>& includeDirs) {
    return Preprocessor(load, includeDirs).Run(path);
}

}  // namespace rc2cpp
