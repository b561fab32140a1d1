// Exit's sweep over the program's pending wake-ups: enumerate, inspect and clear each, as the
// timers screen does, over 1 000 entries. Arg 1 clears inside one NotificationClearBatch (one
// write of the database), arg 0 clears one by one (one flushed write per entry).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/Clock.h"
#include "platform/kernel/Notification.h"
#include "platform/kernel/NotificationStore.h"

namespace {

using kernel::notification::Database;
using kernel::notification::Entry;

constexpr int kEntries = 1000;
const char* const kApplication = "/opt/vorlix-bench/vorlix";

// Replaces whatever the database held with exactly kEntries entries, so repeated runs start from
// the same load. Handles are taken from nextHandle, which keeps them distinct, and the start lies
// a year ahead so the entries are still pending during the sweep.
void PlantEntries() {
    SYSTEMTIME later;
    GetLocalTime(&later);
    later.wYear = static_cast<WORD>(later.wYear + 1);
    kernel::notification::NotificationStore().Update([&](Database& database) {
        database.entries.clear();
        for (int i = 0; i < kEntries; ++i) {
            Entry e;
            e.handle = database.nextHandle++;
            e.application = kApplication;
            e.start = e.end = later;
            database.entries.push_back(e);
        }
        return true;
    });
}

// Both queries run twice: once without a buffer to learn the size, then again to fill one. The
// handles are copied out before the first clear, so removing entries does not disturb the loop.
void Sweep() {
    DWORD count = 0;
    CeGetUserNotificationHandles(nullptr, 0, &count);
    std::vector<HANDLE> handles(count);
    if (!CeGetUserNotificationHandles(handles.data(), count, &count)) return;
    for (HANDLE handle : handles) {
        DWORD size = 0;
        CeGetUserNotification(handle, 0, &size, nullptr);
        std::vector<BYTE> buffer(size, 0);
        // An entry that cannot be read is passed over, while a failed clear below ends the whole
        // sweep.
        if (size == 0 || !CeGetUserNotification(handle, size, &size, buffer.data())) continue;
        // info points into buffer and is valid only for this pass of the loop.
        const auto* info = reinterpret_cast<const CE_NOTIFICATION_INFO_HEADER*>(buffer.data());
        // Matches by substring; kApplication contains the word, so the planted entries qualify.
        if (!info->pcent || !std::wcsstr(info->pcent->lpszApplication, L"vorlix")) continue;
        if (!CeClearUserNotification(handle)) return;
    }
}

void BM_ExitSweep(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "vorlix-bench-exit-sweep";
    std::filesystem::create_directories(folder);
    setenv("XDG_STATE_HOME", folder.c_str(), 1);
    for (auto _ : state) {
        state.PauseTiming();
        PlantEntries();
        state.ResumeTiming();
        if (state.range(0)) {
            // The batch lives until the end of this branch, so the work of its destructor is timed
            // too.
            NotificationClearBatch batch;
            Sweep();
        } else {
            Sweep();
        }
    }
    // Sweep returns nothing, so an early exit would pass for a fast run; entries still present
    // turn it into an error.
    Database left;
    kernel::notification::NotificationStore().Read(&left);
    if (!left.entries.empty()) state.SkipWithError("entries left after the sweep");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExitSweep)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
