/*
 * Turns timer times into the text of a sequence file and back. A timer at 0:05:00 followed by one
 * at 1:02:03 is written as "0 5 0 1 2 3 ", and parsing gives the same six numbers in that order.
 */
#include "dialogs/SequenceFile.h"

#include <cctype>

namespace {

constexpr size_t kMostNumbers = 9;
constexpr int kHighest = 59;

}  // namespace

std::string FormatSequence(const std::vector<SequenceTime>& times) {
    std::string text;
    for (const SequenceTime& t : times)
        text += std::to_string(t.hrs) + ' ' + std::to_string(t.min) + ' ' + std::to_string(t.secs) +
                ' ';
    return text;
}

// Numbers as a scanf "%d" reads them: white space, an optional sign, digits.
SequenceContent ParseSequence(const std::string& text) {
    SequenceContent content;
    size_t i = 0;
    while (content.numbers.size() < kMostNumbers) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t j = i;
        const bool negative = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        const size_t digits = j;
        long long value = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            // Long digit runs only need to be known as too large.
            if (value <= kHighest) value = value * 10 + (text[j] - '0');
            // The index moves on even when the digit is not taken in, so "12345" stops growing at
            // 123 and its rest is not read as another number.
            ++j;
        }
        // The end of the text, a letter or a lone sign stops here; the numbers before it are kept.
        if (j == digits) break;
        if (negative && value != 0) value = -value;
        // A number out of range is still added, so callers must check outOfRange before using the
        // numbers.
        if (value < 0 || value > kHighest) content.outOfRange = true;
        content.numbers.push_back(static_cast<int>(value));
        i = j;
    }
    return content;
}
