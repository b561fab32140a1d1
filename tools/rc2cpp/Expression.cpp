/*
 * Evaluates constant expressions while reading them, with no tree in between. The private levels
 * call each other from loosest to tightest binding: Or, And, Sum, Unary, and an opening
 * parenthesis leads back to Or. Each level returns a pair of 32-bit masks, and arithmetic turns
 * the pair into a signed number and back. ParseStyle hands out both masks, while ParseNumber and
 * ParseShort accept plain values only. On success the cursor stands on the first token after the
 * expression.
 */
#include "tools/rc2cpp/Expression.h"

#include "tools/rc2cpp/Constants.h"

namespace rc2cpp {
namespace {

// Every operand carries set and clear bits; plain arithmetic works on `set` and refuses
// operands that contain NOT.
class ExpressionParser {
  public:
    ExpressionParser(Cursor& cursor, const char* what) : m_cursor(cursor), m_what(what) {}

    StyleBits Or() {
        StyleBits v = And();
        while (m_cursor.Accept('|')) {
            StyleBits r = And();
            // The right operand wins for the bits it names, and no bit ends up in both masks. For
            // "3 | NOT 1" set goes from 3 to 2 and clear becomes 1.
            v.set = (v.set & ~r.clear) | r.set;
            v.clear = (v.clear & ~r.set) | r.clear;
        }
        return v;
    }

  private:
    StyleBits And() {
        StyleBits v = Sum();
        while (m_cursor.Accept('&')) v = Plain(Number(v) & Number(Sum()));
        return v;
    }

    StyleBits Sum() {
        StyleBits v = Unary();
        while (m_cursor.IsPunct('+') || m_cursor.IsPunct('-')) {
            bool plus = m_cursor.Next().text == "+";
            int64_t r = Number(Unary());
            v = Plain(plus ? Number(v) + r : Number(v) - r);
        }
        return v;
    }

    StyleBits Unary() {
        if (m_cursor.AcceptKeyword("NOT")) {
            // NOT takes one unary operand, so "NOT 1 | 2" clears 1 and sets 2, while "NOT (1 | 2)"
            // clears both.
            StyleBits operand = Unary();
            return StyleBits{0, static_cast<uint32_t>(Number(operand))};
        }
        if (m_cursor.Accept('-')) return Plain(-Number(Unary()));
        if (m_cursor.Accept('~')) return Plain(~Number(Unary()));
        if (m_cursor.Accept('(')) {
            StyleBits v = Or();
            m_cursor.Expect(')', "to close the expression");
            return v;
        }
        const Token& t = m_cursor.Peek();
        if (t.kind == Token::Kind::Number) {
            m_cursor.Next();
            return Plain(t.number);
        }
        if (t.kind == Token::Kind::Name) {
            std::optional<int64_t> value = FindConstant(t.text);
            if (!value) m_cursor.Fail("unknown name '" + t.text + "' in " + m_what);
            m_cursor.Next();
            return Plain(*value);
        }
        m_cursor.Fail(std::string("expected ") + m_what + ", found " + Describe(t));
    }

    static StyleBits Plain(int64_t v) { return StyleBits{static_cast<uint32_t>(v), 0}; }

    int64_t Number(const StyleBits& v) {
        if (v.clear != 0)
            m_cursor.Fail(std::string("NOT is allowed only in a style, not in ") + m_what);
        // Keeps negative values (I_IMAGENONE, IDC_STATIC) negative through the 32-bit form.
        return static_cast<int32_t>(v.set);
    }

    Cursor& m_cursor;
    const char* m_what;
};

}  // namespace

StyleBits ParseStyle(Cursor& cursor) {
    return ExpressionParser(cursor, "a style").Or();
}

int64_t ParseNumber(Cursor& cursor, const char* what) {
    // Taken first because the cursor has already passed the expression when the check below fails.
    SourcePos pos = cursor.Peek().pos;
    StyleBits v = ExpressionParser(cursor, what).Or();
    if (v.clear != 0) {
        throw CompileError(pos, std::string("NOT is allowed only in a style, not in ") + what);
    }
    return static_cast<int32_t>(v.set);
}

int ParseShort(Cursor& cursor, const char* what) {
    SourcePos pos = cursor.Peek().pos;
    int64_t v = ParseNumber(cursor, what);
    // A value out of range is refused, not cut to 16 bits: 65535 is an error, not -1.
    if (v < -32768 || v > 32767) {
        throw CompileError(pos, std::string(what) + " " + std::to_string(v) + " is out of range");
    }
    return static_cast<int>(v);
}

}  // namespace rc2cpp
