#pragma once
// A reading of digits as a screen reader should say it: "00:01:00" is "1 minute 0 seconds",
// "0:05:13.2" is "0 hours 5 minutes 13.2 seconds". A countdown's zero hours are left unsaid; a
// stopwatch's reading (it has tenths) always says its hours. Two fields are the clock's time of
// day ("12:38"), which a screen reader already says well as it is shown.
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Nullopt when `shown` is not hours:minutes:seconds (optionally with tenths).
std::optional<std::wstring> SpokenTime(std::wstring_view shown);

}  // namespace shell
