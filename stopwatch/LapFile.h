#pragma once
// The lap times file: a header line and one comma-separated line per lap entry, in list order,
// single-byte text with CRLF line ends.
#include <array>
#include <optional>
#include <string>
#include <vector>

// Timer, lap number, hours, minutes, seconds and thousandths of a lap entry; nothing when the
// line is not a lap entry.
std::optional<std::array<int, 6>> ParseLapEntry(const std::wstring& entry);
// The whole file for `entries`, top of the list first; lines that are no lap entry are left out.
std::string LapFileText(const std::vector<std::wstring>& entries);
