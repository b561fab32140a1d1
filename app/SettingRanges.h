#pragma once
// The meaning range of every stored number that has one. A value read from the settings file
// outside its range is not taken: the variable keeps its default, as for a value of the wrong
// size. One row per value name; values without a row take any number.
#include <span>

struct SettingRange {
    const wchar_t* name;
    int lowest;
    int highest;
};

// Null when the value has no range.
const SettingRange* FindSettingRange(const wchar_t* name);
bool InSettingRange(const wchar_t* name, int value);
