#pragma once
// A reading of digits as a screen reader should say it: "00:01:00" is "1 minute 0 seconds",
// "0:05:13.2" is "0 hours 5 minutes 13.2 seconds". A countdown's zero hours are left unsaid; a
// stopwatch's reading (it has tenths) always says its hours.
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Nullopt when `shown` is not hours:minutes:seconds (optionally with tenths), or minutes:seconds.
std::optional<std::wstring> SpokenTime(std::wstring_view shown);

}  // namespace shell
