/*
 * Converts between the text of a registry export and keys in memory. Reading turns the bytes into
 * UTF-8, joins continued lines, classifies each logical line with ReadLine and hands the result to
 * a FileBuilder, which merges repeated keys and values without regard to case. A line that cannot
 * be understood is noted by its number and skipped, so the rest of the file still loads. Writing
 * uses the dword or quoted form where it keeps the exact bytes, and hex for the rest.
 */
#include "platform/kernel/RegistryText.h"

#include <charconv>
#include <optional>
#include <unordered_map>

#include "platform/kernel/CaseFold.h"
#include "platform/kernel/Utf16.h"
#include "platform/kernel/Utf8.h"

namespace kernel::registry {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
// Accepted when reading; files are written with kHeader.
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr DWORD kRegSz = 1;
constexpr DWORD kRegBinary = 3;
constexpr DWORD kRegDword = 4;
constexpr size_t kHexLineWidth = 76;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Dropping the carriage return lets files with CRLF line ends read like those with LF.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// --- reading ---------------------------------------------------------------------------------

// A quoted string with the export's two escapes, \\ and \". Advances `s` past it.
std::optional<std::wstring> ReadQuoted(std::string_view* s) {
    if (s->empty() || s->front() != '"') return std::nullopt;
    std::string raw;
    size_t i = 1;
    for (; i < s->size(); ++i) {
        const char c = (*s)[i];
        if (c == '"') break;
        if (c == '\\') {
            if (i + 1 >= s->size()) return std::nullopt;
            const char next = (*s)[++i];
            // An unknown escape makes the whole line bad, so its text is not altered by a guess.
            if (next != '\\' && next != '"') return std::nullopt;
            raw.push_back(next);
        } else {
            raw.push_back(c);
        }
    }
    // The text ran out before a closing quote.
    if (i >= s->size()) return std::nullopt;
    s->remove_prefix(i + 1);
    std::wstring text;
    // Decoding comes after unescaping. Quote and backslash are ASCII and do not occur inside a
    // longer UTF-8 sequence, so the loop above can go byte by byte.
    if (!DecodeUtf8Strict(raw, &text)) return std::nullopt;
    return text;
}

std::optional<std::vector<uint8_t>> ReadHexBytes(std::string_view s) {
    std::vector<uint8_t> bytes;
    s = Trim(s);
    // No bytes at all is a valid, empty value. A comma at the end is not: it leaves an empty
    // token, which from_chars refuses.
    if (s.empty()) return bytes;
    for (;;) {
        const size_t comma = s.find(',');
        const std::string_view token = Trim(s.substr(0, comma));
        unsigned value = 0;
        const auto [end, ec] =
            std::from_chars(token.data(), token.data() + token.size(), value, 16);
        // The token must be one or two hex digits and nothing else: "a" and "0a" both give 10,
        // while "00a" and "0g" are refused.
        if (ec != std::errc() || end != token.data() + token.size() || token.size() > 2) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<uint8_t>(value));
        if (comma == std::string_view::npos) return bytes;
        s.remove_prefix(comma + 1);
    }
}

std::optional<Value> ReadData(std::wstring name, std::string_view s) {
    Value value{std::move(name), 0, {}};
    if (!s.empty() && s.front() == '"') {
        std::optional<std::wstring> text = ReadQuoted(&s);
        // Only blanks may follow the closing quote.
        if (!text || !Trim(s).empty()) return std::nullopt;
        value.type = kRegSz;
        value.data = WideToUtf16Le(*text);
        // The quoted form leaves out the terminator that the stored data has: "ab" becomes the
        // bytes 61 00 62 00 00 00.
        value.data.push_back(0);
        value.data.push_back(0);
        return value;
    }
    if (s.starts_with("dword:")) {
        const std::string_view digits = Trim(s.substr(6));
        uint32_t number = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
        // The length is checked on its own, because from_chars would accept more than 8 digits if
        // the extra ones were leading zeros.
        if (digits.empty() || digits.size() > 8 || ec != std::errc() ||
            end != digits.data() + digits.size()) {
            return std::nullopt;
        }
        value.type = kRegDword;
        // Lowest byte first: dword:00000102 is stored as 02 01 00 00.
        for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<uint8_t>(number >> (8 * i)));
        return value;
    }
    if (s.starts_with("hex:")) {
        value.type = kRegBinary;
        s.remove_prefix(4);
    } else if (s.starts_with("hex(")) {
        const size_t close = s.find("):");
        if (close == std::string_view::npos) return std::nullopt;
        // In "hex(2):41,00" `close` is 5, so the type is the one digit "2", and removing 7
        // characters leaves "41,00".
        const std::string_view digits = s.substr(4, close - 4);
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value.type, 16);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            return std::nullopt;
        }
        s.remove_prefix(close + 2);
    } else {
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = ReadHexBytes(s);
    if (!bytes) return std::nullopt;
    value.data = std::move(*bytes);
    return value;
}

// What one logical line holds.
struct Line {
    enum Kind { Nothing, Section, Deletion, Entry, Removal, Bad } kind = Nothing;
    std::wstring text;  // Section: the key's path; Removal: the value's name ("name"=-)
    std::optional<Value> value;
};

Line ReadLine(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.front() == ';') return {};
    if (text.front() == '[') {
        // This also stops a lone "[", so the text has at least two characters when 2 is subtracted
        // below.
        if (text.back() != ']') return {Line::Bad};
        std::string_view inner = text.substr(1, text.size() - 2);
        const bool deletion = inner.starts_with('-');
        if (deletion) inner.remove_prefix(1);
        std::wstring path;
        if (inner.empty() || !DecodeUtf8Strict(inner, &path)) return {Line::Bad};
        return {deletion ? Line::Deletion : Line::Section, std::move(path)};
    }
    std::wstring name;
    // The sign @ stands for the default value, whose name stays empty.
    if (text.front() == '@') {
        text.remove_prefix(1);
    } else {
        std::optional<std::wstring> quoted = ReadQuoted(&text);
        if (!quoted) return {Line::Bad};
        name = std::move(*quoted);
    }
    text = Trim(text);
    if (text.empty() || text.front() != '=') return {Line::Bad};
    text = Trim(text.substr(1));
    // A bare minus removes the value; a minus in quotes is ordinary string data.
    if (text == "-") return {Line::Removal, std::move(name)};
    std::optional<Value> value = ReadData(std::move(name), text);
    if (!value) return {Line::Bad};
    return {Line::Entry, {}, std::move(value)};
}

// Accepts UTF-8 (with or without a byte-order mark) and the UTF-16LE of an export made
// elsewhere.
std::string ToUtf8Text(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) {
        bytes.remove_prefix(2);
        // Clearing the lowest bit of the size drops an odd last byte: 7 bytes are read as 6, which
        // is 3 UTF-16 units.
        return WideToUtf8(Utf16LeToWide(
            {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() & ~size_t{1}}));
    }
    return std::string(bytes);
}

std::wstring Folded(std::wstring_view name) {
    std::wstring folded(name);
    for (wchar_t& c : folded) c = FoldCase(c);
    return folded;
}

// The keys and values of a file as its lines come, with indexes by folded name, so that reading
// stays linear in the number of lines however many values a key holds.
class FileBuilder {
  public:
    // A path met before, in whatever case, gives its first index, so a key split over several
    // sections becomes one key under its first spelling.
    size_t Section(const std::wstring& path) {
        const auto [it, added] = m_keyIndex.try_emplace(Folded(path), m_keys.size());
        if (added) m_keys.push_back({path, {}, {}});
        return it->second;
    }

    void Put(size_t key, Value value) {
        Building& k = m_keys[key];
        const auto [it, added] = k.index.try_emplace(Folded(value.name), k.values.size());
        if (added) {
            k.values.emplace_back(std::move(value));
        } else {
            // The last line for a name wins, with its own spelling, but stays in the place of the
            // first.
            k.values[it->second] = std::move(value);
        }
    }

    void Erase(size_t key, const std::wstring& name) {
        Building& k = m_keys[key];
        const auto it = k.index.find(Folded(name));
        if (it == k.index.end()) return;
        // The slot is emptied and not erased, because erasing would shift the values behind it and
        // make their indexes wrong. With the name gone from the index, a later Put of it goes to
        // the end.
        k.values[it->second].reset();
        k.index.erase(it);
    }

    std::vector<Key> Finish() {
        std::vector<Key> keys;
        keys.reserve(m_keys.size());
        for (Building& k : m_keys) {
            // Paths and values are moved out, so Finish is the last call on a builder.
            Key& key = keys.emplace_back(Key{std::move(k.path), {}});
            // The index holds one entry for each value not removed, so its size is the exact
            // count.
            key.values.reserve(k.index.size());
            for (std::optional<Value>& value : k.values) {
                if (value) key.values.push_back(std::move(*value));
            }
        }
        return keys;
    }

  private:
    struct Building {
        std::wstring path;
        std::vector<std::optional<Value>> values;  // empty where a later line removed one
        std::unordered_map<std::wstring, size_t> index;
    };
    std::vector<Building> m_keys;
    std::unordered_map<std::wstring, size_t> m_keyIndex;
};

// --- writing ---------------------------------------------------------------------------------

void AppendQuoted(std::wstring_view text, std::string* out) {
    out->push_back('"');
    for (const char c : WideToUtf8(text)) {
        // The reverse of ReadQuoted: a"b\c is written as "a\"b\\c".
        if (c == '\\' || c == '"') out->push_back('\\');
        out->push_back(c);
    }
    out->push_back('"');
}

// The text of a REG_SZ when it reads back to the very same bytes: even size, one terminator
// at the end only, valid UTF-16, and no line break that would split the line.
std::optional<std::wstring> AsQuotable(const Value& value) {
    const std::vector<uint8_t>& d = value.data;
    if (value.type != kRegSz || d.size() < 2 || d.size() % 2 != 0 || d[d.size() - 1] != 0 ||
        d[d.size() - 2] != 0) {
        return std::nullopt;
    }
    std::wstring text;
    // The terminator is left off, since ReadData adds it again.
    if (!StrictUtf16LeToWide({d.data(), d.size() - 2}, &text)) return std::nullopt;
    for (const wchar_t c : text) {
        if (c == L'\0' || c == L'\r' || c == L'\n') return std::nullopt;
    }
    return text;
}

void AppendHex(const Value& value, size_t prefixLength, std::string* out) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string head = value.type == kRegBinary ? "hex:" : "hex(";
    if (value.type != kRegBinary) {
        char number[16];
        // The type is written in hex, as ReadData expects it: type 11 gives "hex(b):".
        const auto end = std::to_chars(number, number + sizeof number, value.type, 16).ptr;
        head.append(number, end).append("):");
    }
    out->append(head);
    size_t column = prefixLength + head.size();
    for (size_t i = 0; i < value.data.size(); ++i) {
        if (i > 0) {
            out->push_back(',');
            ++column;
            // Keeps two digits and their comma within the width: after a comma that ends at column
            // 73 the next byte still fits, at 74 it starts a new line. The new line begins with
            // two blanks, which the reader trims.
            if (column + 3 > kHexLineWidth) {
                out->append("\\\n  ");
                column = 2;
            }
        }
        out->push_back(kDigits[value.data[i] >> 4]);
        out->push_back(kDigits[value.data[i] & 0xF]);
        column += 2;
    }
}

void AppendValue(const Value& value, std::string* out) {
    const size_t lineStart = out->size();
    if (value.name.empty()) {
        out->push_back('@');
    } else {
        AppendQuoted(value.name, out);
    }
    out->push_back('=');
    // A REG_DWORD of another length does not fit this form and goes out as hex(4), which keeps its
    // bytes.
    if (value.type == kRegDword && value.data.size() == 4) {
        char digits[16];
        // The top byte is widened first, because shifting an int by 24 can reach the sign bit.
        // Bytes 02 01 00 00 give dword:00000102.
        const uint32_t number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                                (static_cast<uint32_t>(value.data[3]) << 24);
        snprintf(digits, sizeof digits, "dword:%08x", number);
        out->append(digits);
    } else if (std::optional<std::wstring> text = AsQuotable(value)) {
        AppendQuoted(*text, out);
    } else {
        // The name and equals sign already on the line count against the line width.
        AppendHex(value, out->size() - lineStart, out);
    }
    out->push_back('\n');
}

}  // namespace

ParsedFile ParseRegistryFile(std::string_view bytes) {
    const std::string text = ToUtf8Text(bytes);
    ParsedFile parsed;
    FileBuilder builder;
    bool sawHeader = false;
    constexpr size_t kNoKey = static_cast<size_t>(-1);
    size_t current = kNoKey;  // none before a section and inside a deletion section

    size_t pos = 0;
    int lineNumber = 0;
    while (pos < text.size()) {
        // A logical line: physical lines joined while one ends with a backslash.
        const int firstLine = lineNumber + 1;
        std::string logical;
        for (;;) {
            const size_t end = text.find('\n', pos);
            std::string_view physical = std::string_view(text).substr(
                pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end == std::string::npos ? text.size() : end + 1;
            ++lineNumber;
            physical = Trim(physical);
            // A comment that ends with a backslash does not continue, so it cannot swallow the
            // line after it.
            const bool continues = !physical.starts_with(';') && physical.ends_with('\\');
            if (continues) physical.remove_suffix(1);
            // Later parts lose their indent, so "hex:01,\" followed by "  02" becomes "hex:01,02".
            logical.append(logical.empty() ? physical : Trim(physical));
            // A backslash on the last line has nothing to join, so what was gathered is read as it
            // is.
            if (!continues || pos >= text.size()) break;
        }

        // Blank lines may come before the header. If the first other line is no known header, that
        // is recorded and the line is still read as content.
        if (!sawHeader) {
            const std::string_view first = Trim(logical);
            if (first.empty()) continue;
            sawHeader = true;
            if (first == kHeader || first == kOldHeader) continue;
            parsed.headerMissing = true;
        }

        Line line = ReadLine(logical);
        switch (line.kind) {
            case Line::Nothing:
                break;
            case Line::Section:
                current = builder.Section(line.text);
                break;
            case Line::Deletion:
                current = kNoKey;
                break;
            case Line::Entry:
            case Line::Removal:
                if (current == kNoKey) {
                    // Reports the first physical line of a joined one, which is where a reader
                    // would look for it.
                    parsed.badLines.push_back(firstLine);
                } else if (line.kind == Line::Entry) {
                    builder.Put(current, std::move(*line.value));
                } else {
                    builder.Erase(current, line.text);
                }
                break;
            case Line::Bad:
                parsed.badLines.push_back(firstLine);
                break;
        }
    }
    parsed.keys = builder.Finish();
    return parsed;
}

// Writes UTF-8 without a byte-order mark and with LF line ends. A key without values still gets
// its section line, so it exists again after the next reading.
std::string FormatRegistryFile(const std::vector<Key>& keys) {
    std::string out(kHeader);
    out.append("\n");
    for (const Key& key : keys) {
        out.append("\n[");
        out.append(WideToUtf8(key.path));
        out.append("]\n");
        for (const Value& value : key.values) AppendValue(value, &out);
    }
    return out;
}

}  // namespace kernel::registry
