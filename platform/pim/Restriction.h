#pragma once
// The restriction text of a calendar search: terms joined by "and", in any parentheses, each a
// property in brackets, an operator and a value, for example
//   ([AllDayEvent] = false and [Start] >= "1/5/2007")
// Properties: [AllDayEvent] (= or <> true or false) and [Start] (=, <, <=, >, >= a local
// date "M/D/YYYY", optionally with a time "H:MM" and AM or PM). Names and words ignore case.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pim {

struct Restriction {
    std::optional<bool> allDay;
    // Local wall seconds: starts at or after `from` and before `until`.
    std::optional<int64_t> from;
    std::optional<int64_t> until;
};

// Nothing when the text does not follow the grammar above.
std::optional<Restriction> ParseRestriction(std::wstring_view text);

}  // namespace pim
