// DLGINIT: raw data, as numbers (16-bit words, little-endian) and strings (their bytes), that
// holds records of control id, message, length and text, ended by a zero word.
#include <cstdint>

#include "platform/user/Messages.h"
#include "tools/rc2cpp/Expression.h"
#include "tools/rc2cpp/ParseContext.h"

namespace rc2cpp {
namespace {

// The message numbers of the 16-bit system that scripts carry, and ours.
constexpr unsigned kOldListAdd = 0x0401;
constexpr unsigned kOldComboAdd = 0x0403;

// Brings the old and the current number of each message to the current one. 0 means neither kind,
// which the caller reports as an error.
unsigned AddStringMessage(unsigned stored) {
    if (stored == kOldListAdd || stored == LB_ADDSTRING) return LB_ADDSTRING;
    if (stored == kOldComboAdd || stored == CB_ADDSTRING) return CB_ADDSTRING;
    return 0;
}

// Reads the collected bytes from front to back. The reading methods do not check the bounds
// themselves, so Left must be asked before each of them.
class Bytes {
  public:
    explicit Bytes(std::vector<uint8_t> data) : m_data(std::move(data)) {}
    bool Left(size_t n) const { return m_at + n <= m_data.size(); }
    uint32_t Word() { return Take(2); }
    uint32_t DoubleWord() { return Take(4); }
    std::string Text(size_t n) {
        std::string text(m_data.begin() + static_cast<long>(m_at),
                         m_data.begin() + static_cast<long>(m_at + n));
        m_at += n;
        // The text ends at its first zero byte, but the position has already moved by the full
        // length, so the next record is still found. A length of 4 over A, B, C and zero gives
        // "ABC" and moves 4 bytes.
        if (size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
        return text;
    }

  private:
    uint32_t Take(int n) {
        uint32_t v = 0;
        // The lowest byte comes first: 0x03 followed by 0x04 gives 0x0403.
        for (int i = 0; i < n; ++i) v |= uint32_t{m_data[m_at++]} << (8 * i);
        return v;
    }
    std::vector<uint8_t> m_data;
    size_t m_at = 0;
};

}  // namespace

// Works in two steps, first flattening all numbers and strings into bytes, then cutting those into
// records. A field need not line up with one item of the script, so records cannot be read from
// the tokens directly. The result joins the model only after the closing zero was found.
void ParseDialogInit(ParseContext& ctx, int id, const SourcePos& pos) {
    Cursor& cursor = ctx.cursor;
    cursor.ExpectBegin("of the dialog's initial data");
    std::vector<uint8_t> raw;
    while (!cursor.IsEnd()) {
        if (cursor.Peek().kind == Token::Kind::String) {
            // Just the bytes of the text go in; no terminating zero is added.
            for (char c : cursor.Next().text) raw.push_back(static_cast<uint8_t>(c));
        } else {
            // Each number contributes its low 16 bits only, so a 4-byte length of 4 is written as
            // two numbers, 4 and 0.
            const auto word = static_cast<uint32_t>(ParseNumber(cursor, "a data word"));
            raw.push_back(static_cast<uint8_t>(word & 0xFF));
            raw.push_back(static_cast<uint8_t>((word >> 8) & 0xFF));
        }
        cursor.Accept(',');
    }
    cursor.Next();

    DialogInitModel init{id, {}, pos};
    Bytes bytes(std::move(raw));
    const std::string where = "initial data of dialog " + std::to_string(id);
    for (;;) {
        if (!bytes.Left(2)) throw CompileError(pos, where + ": the closing zero is missing");
        const uint32_t control = bytes.Word();
        // Anything after the closing zero is left unread.
        if (control == 0) break;
        // Six bytes are the message (2) and the length (4) that follow the control id.
        if (!bytes.Left(6)) throw CompileError(pos, where + ": a record is cut short");
        const uint32_t message = bytes.Word();
        const uint32_t length = bytes.DoubleWord();
        if (!bytes.Left(length)) throw CompileError(pos, where + ": a text is cut short");
        const unsigned add = AddStringMessage(message);
        if (!add) {
            throw CompileError(pos, where + ": message " + std::to_string(message) +
                                        " is not a list or combo box's add-string");
        }
        init.items.push_back(
            DialogInitItemModel{static_cast<int>(control), add, bytes.Text(length)});
    }
    ctx.model.dialogInits.push_back(std::move(init));
}

}  // namespace rc2cpp
