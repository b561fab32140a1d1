#pragma once
// The timer sequence file: each shown timer's hours, minutes and seconds as "%d %d %d ", no
// header and no line end.
#include <string>
#include <vector>

struct SequenceTime {
    int hrs = 0, min = 0, secs = 0;
};

std::string FormatSequence(const std::vector<SequenceTime>& times);

// What a sequence file's first bytes hold: the numbers up to the first item that is not one (at
// most nine), or a refusal when a number lies outside 0..59, the range of the timers' digits.
struct SequenceContent {
    std::vector<int> numbers;
    bool outOfRange = false;
};
SequenceContent ParseSequence(const std::string& text);
constexpr size_t kSequenceReadBytes = 100;
