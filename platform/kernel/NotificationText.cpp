/*
 * Makes a field free of raw tabs and line breaks and restores it, so a record can be cut at its
 * tabs first and each piece unescaped afterwards.
 */
#include "platform/kernel/NotificationText.h"

namespace kernel::notification {

std::string EscapeField(const std::string& field) {
    std::string out;
    for (char c : field) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string UnescapeField(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        char next = field[++i];
        // Any other escaped character stands for itself, which also turns a doubled backslash into
        // one.
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::vector<std::string> SplitFields(const std::string& line) {
    // Starting with one field makes n tabs give n + 1 fields, so an empty line yields a single
    // empty field.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    for (auto& f : fields) f = UnescapeField(f);
    return fields;
}

}  // namespace kernel::notification
