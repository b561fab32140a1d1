/*
 * Turns the token list of a script into a ResourceModel, one statement at a time. For most
 * statements ParseStatement reads the id, finds the keyword in kKinds and passes control to that
 * kind's parser, which appends to the model through the shared ParseContext. The cursor is the
 * only record of progress, so each parser must stop right after its own block. References are
 * checked once everything has been read, so a script may use an id before declaring it.
 */
#include "tools/rc2cpp/Parser.h"

#include "tools/rc2cpp/Expression.h"
#include "tools/rc2cpp/ParseContext.h"

namespace rc2cpp {

void SkipMemoryOptions(Cursor& cursor) {
    static const char* const kOptions[] = {"DISCARDABLE", "MOVEABLE", "FIXED",     "PURE",
                                           "IMPURE",      "PRELOAD",  "LOADONCALL"};
    for (bool skipped = true; skipped;) {
        skipped = false;
        // The || stops at the first match, so one pass takes one option and the outer loop runs
        // again until a pass takes none; order and repeats do not matter.
        for (const char* option : kOptions) skipped = skipped || cursor.AcceptKeyword(option);
    }
}

namespace {

using ResourceParser = void (*)(ParseContext&, int, const SourcePos&);

struct ResourceKind {
    const char* keyword;
    ResourceParser parse;
};

constexpr ResourceKind kKinds[] = {
    {"DIALOG", ParseDialog},     {"DIALOGEX", ParseDialog}, {"DLGINIT", ParseDialogInit},
    {"MENU", ParseMenu},
    {"SHMENUBAR", ParseMenuBar}, {"BITMAP", ParseBitmap},   {"ICON", ParseIcon},
};

void ParseStatement(ParseContext& ctx) {
    Cursor& cursor = ctx.cursor;
    // STRINGTABLE and LANGUAGE have no id in front, so they must be tried before one is parsed.
    if (cursor.AcceptKeyword("STRINGTABLE")) {
        ParseStringTable(ctx);
        return;
    }
    if (cursor.AcceptKeyword("LANGUAGE")) {
        ParseNumber(cursor, "a language");
        cursor.Expect(',', "between language and sublanguage");
        ParseNumber(cursor, "a sublanguage");
        return;
    }
    SourcePos pos = cursor.Peek().pos;
    if (cursor.Peek().kind == Token::Kind::Name && cursor.Peek(1).kind == Token::Kind::Name) {
        // "NAME DIALOG" where NAME was never defined: the tables know numeric ids only.
        bool isKind = false;
        for (const ResourceKind& kind : kKinds)
            isKind = isKind || cursor.IsKeyword(kind.keyword, 1);
        if (isKind) cursor.Fail("resource id '" + cursor.Peek().text + "' is not a defined number");
    }
    int id = static_cast<int>(ParseNumber(cursor, "a resource id"));
    for (const ResourceKind& kind : kKinds) {
        if (cursor.AcceptKeyword(kind.keyword)) {
            SkipMemoryOptions(cursor);
            kind.parse(ctx, id, pos);
            return;
        }
    }
    cursor.Fail("unsupported resource type " + Describe(cursor.Peek()));
}

}  // namespace

ResourceModel Parse(const PreprocessedSource& source, const FileLoader& load,
                    const std::string& baseDir) {
    ResourceModel model;
    // Must be set before parsing, because the image parsers append their own paths to this list.
    model.filesRead = source.filesRead;
    Cursor cursor(source.tokens);
    ParseContext ctx{cursor, model, load, baseDir};
    while (!cursor.AtEnd()) ParseStatement(ctx);
    CheckReferences(model);
    return model;
}

ResourceModel CompileScript(const std::string& path, const FileLoader& load,
                            const std::vector<std::string>& includeDirs) {
    size_t slash = path.rfind('/');
    // The slash is kept since names are appended directly: "a/b.rc" gives "a/".
    std::string baseDir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return Parse(Preprocess(path, load, includeDirs), load, baseDir);
}

}  // namespace rc2cpp
