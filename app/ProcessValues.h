#pragma once
// The program's process-wide values start every run of the application as they started the
// process. Each file that defines such values registers them, with the state they hold then,
// and the application's start puts every one back: a second run in the same process (the tests
// run many) starts as the first did.
//
//   int g_nRows = 3;
//   bool g_bFirstScreenSwitch = true;
//   static const bool kKept = process_values::Keep(g_nRows, g_bFirstScreenSwitch);
//
// Register after the definitions, in the same file, so the initial state is what is kept.
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace process_values {

void Register(std::function<void()> restore);
// Every registered value back to the state it was registered with.
void RestoreAll();

template <class T>
void KeepOne(T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values can be put back");
    std::vector<unsigned char> initial(sizeof(T));
    std::memcpy(initial.data(), &value, sizeof(T));
    Register([&value, initial] { std::memcpy(&value, initial.data(), sizeof(T)); });
}

template <class... T>
bool Keep(T&... values) {
    (KeepOne(values), ...);
    return true;
}

}  // namespace process_values
