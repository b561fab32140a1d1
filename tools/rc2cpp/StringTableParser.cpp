// STRINGTABLE: pairs of id and text, the comma between them optional.
#include "tools/rc2cpp/Expression.h"
#include "tools/rc2cpp/ParseContext.h"

namespace rc2cpp {

void ParseStringTable(ParseContext& ctx) {
    Cursor& cursor = ctx.cursor;
    SkipMemoryOptions(cursor);
    cursor.ExpectBegin("of the string table");
    while (!cursor.IsEnd()) {
        SourcePos pos = cursor.Peek().pos;
        int id = static_cast<int>(ParseNumber(cursor, "a string id"));
        cursor.Accept(',');
        std::string text = cursor.ExpectString("the string's text");
        ctx.model.strings.push_back(StringModel{id, std::move(text), pos});
    }
    cursor.Next();
}

}  // namespace rc2cpp
