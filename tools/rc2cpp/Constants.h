#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace rc2cpp {

// The style, state and id names a script may use without defining them.
std::optional<int64_t> FindConstant(const std::string& name);

// Soft-key bar button style bit that makes a button drop down a menu.
constexpr uint32_t kDropDownButtonStyle = 0x80;

}  // namespace rc2cpp
