/*
 * Turns the lines of a lap list into a lap file by parsing each back into six numbers and printing
 * them as a row below the header.
 */
#include "stopwatch/LapFile.h"

#include <cstdio>
#include <cwchar>

namespace {

constexpr const char* kHeader = "Timer #, Lap #, Hours, Mins, Secs, Thousandths\r\n";

}  // namespace

std::optional<std::array<int, 6>> ParseLapEntry(const std::wstring& entry) {
    std::array<int, 6> f{};
    // "(T1) Lap 2 - 0:01:05.050" gives 1, 2, 0, 1, 5, 50; leading zeros are not kept in the file.
    if (std::swscanf(entry.c_str(), L"(T%d) Lap %d - %d:%d:%d.%d", &f[0], &f[1], &f[2], &f[3],
                     &f[4], &f[5]) != 6)
        return std::nullopt;
    return f;
}

std::string LapFileText(const std::vector<std::wstring>& entries) {
    std::string text = kHeader;
    for (const std::wstring& entry : entries) {
        const auto f = ParseLapEntry(entry);
        if (!f) continue;
        char line[128];
        std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%d\r\n", (*f)[0], (*f)[1], (*f)[2],
                      (*f)[3], (*f)[4], (*f)[5]);
        text += line;
    }
    return text;
}
