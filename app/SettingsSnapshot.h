#pragma once
// The values of some settings as they were when a dialog opened, put back when it is cancelled:
// a cancelled dialog leaves nothing changed behind it.
#include <initializer_list>
#include <utility>
#include <vector>

class SettingsSnapshot {
  public:
    SettingsSnapshot() = default;
    SettingsSnapshot(std::initializer_list<bool*> flags, std::initializer_list<int*> numbers) {
        for (bool* flag : flags) m_flags.emplace_back(flag, *flag);
        for (int* number : numbers) m_numbers.emplace_back(number, *number);
    }
    void Restore() const {
        for (const auto& [flag, value] : m_flags) *flag = value;
        for (const auto& [number, value] : m_numbers) *number = value;
    }

  private:
    std::vector<std::pair<bool*, bool>> m_flags;
    std::vector<std::pair<int*, int>> m_numbers;
};
