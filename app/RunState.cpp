#include "app/RunState.h"

#include <cstdio>
#include <string>

#include "app/Settings.h"
#include "platform/kernel/Registry.h"
#include "stopwatch/StopwatchState.h"

namespace {

constexpr const wchar_t* kKeyPath = L"Software\\Vorlix";

std::wstring Numbered(const wchar_t* name, int n) {
    return name + std::to_wstring(n);
}

// The settings key for one batch of run values. A failure is told once on standard error: the
// settings store tells the user about a key that cannot be written.
class RunKey {
  public:
    RunKey() {
        if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKeyPath, 0, nullptr, 0, 0, nullptr, &m_key,
                           nullptr) != ERROR_SUCCESS) {
            m_key = nullptr;
            Complain();
        }
    }
    ~RunKey() {
        if (m_key && RegCloseKey(m_key) != ERROR_SUCCESS) Complain();
    }
    RunKey(const RunKey&) = delete;
    RunKey& operator=(const RunKey&) = delete;

    void SetInteger(const std::wstring& name, int32_t value) {
        if (m_key)
            RegSetValueEx(m_key, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4);
    }
    void SetFlag(const std::wstring& name, bool value) {
        const BYTE byte = value ? 1 : 0;
        if (m_key) RegSetValueEx(m_key, name.c_str(), 0, REG_DWORD, &byte, 1);
    }
    void SetTime(const std::wstring& name, int64_t value) {
        if (m_key)
            RegSetValueEx(m_key, name.c_str(), 0, REG_QWORD, reinterpret_cast<BYTE*>(&value), 8);
    }
    // Values of another size or absent leave `fallback`.
    int32_t Integer(const std::wstring& name, int32_t fallback) const {
        int32_t value = 0;
        return Read(name, &value, 4) ? value : fallback;
    }
    bool Flag(const std::wstring& name) const {
        BYTE value = 0;
        return Read(name, &value, 1) && value != 0;
    }
    int64_t Time(const std::wstring& name) const {
        int64_t value = 0;
        return Read(name, &value, 8) ? value : 0;
    }

  private:
    bool Read(const std::wstring& name, void* out, DWORD size) const {
        if (!m_key) return false;
        DWORD bytes = size;
        return RegQueryValueEx(m_key, name.c_str(), nullptr, nullptr, static_cast<BYTE*>(out),
                               &bytes) == ERROR_SUCCESS &&
               bytes == size;
    }
    static void Complain() {
        static bool told = false;
        if (told) return;
        told = true;
        std::fprintf(stderr, "vorlix: running timers and stopwatches cannot be stored\n");
    }

    HKEY m_key = nullptr;
};

void WriteTimerRun(RunKey& key, int n, const TimerRun& run) {
    key.SetInteger(Numbered(L"nRunState_Timer", n), static_cast<int32_t>(run.phase));
    key.SetTime(Numbered(L"tZeroTime_Timer", n), run.zeroAt);
    key.SetInteger(Numbered(L"nHeldValue_Timer", n), static_cast<int32_t>(run.heldSeconds));
}

void WriteTimerRuns(RunKey& key, const StoredTimerRuns& runs) {
    for (int i = 0; i < kTimerCount; ++i) WriteTimerRun(key, i + 1, runs.runs[i]);
    key.SetInteger(L"nSeqPos", runs.seqPos);
    key.SetFlag(L"bNextTimerQuestion", runs.asking);
}

// What a stopped timer's two hour digits can show; counting up stops at 60 hours, or a little
// after when a long gap came in one tick.
bool PlausibleHeld(int32_t seconds) {
    return seconds >= 0 && seconds <= 99 * 3600 + 59 * 60 + 59;
}

void WriteStopwatchRun(RunKey& key, int n, const StopwatchRun& run) {
    key.SetFlag(Numbered(L"bRunning_Stopwatch", n), run.running);
    key.SetTime(Numbered(L"tStartTime_Stopwatch", n), run.startedAtMs);
}

}  // namespace

// Only a change is written: a dialog cancelled, or a Stop of a timer stored as idle, leaves the
// file as it was.
void StoreTimerRuns() {
    StoredTimerRuns now;
    for (int i = 0; i < kTimerCount; ++i)
        if (g_aTimers[i]) now.runs[i] = RunOf(*g_aTimers[i], bCountUp);
    now.seqPos = g_nSeqPos;
    now.asking = g_bNextTimerQuestion;
    if (now == LoadTimerRuns()) return;
    RunKey key;
    WriteTimerRuns(key, now);
}

StoredTimerRuns LoadTimerRuns() {
    RunKey key;
    StoredTimerRuns stored;
    for (int i = 0; i < kTimerCount; ++i) {
        const int32_t phase = key.Integer(Numbered(L"nRunState_Timer", i + 1), 0);
        if (phase != static_cast<int32_t>(RunPhase::Down) &&
            phase != static_cast<int32_t>(RunPhase::Up)) {
            const int32_t held = key.Integer(Numbered(L"nHeldValue_Timer", i + 1), -1);
            if (PlausibleHeld(held)) stored.runs[i].heldSeconds = held;
            continue;
        }
        stored.runs[i].phase = static_cast<RunPhase>(phase);
        stored.runs[i].zeroAt = key.Time(Numbered(L"tZeroTime_Timer", i + 1));
    }
    const int32_t seqPos = key.Integer(L"nSeqPos", 1);
    const bool plausible = seqPos >= 1 && seqPos <= kTimerCount;
    stored.seqPos = plausible ? seqPos : 1;
    // The sequence only ever waits with its question at a timer after the first.
    stored.asking = plausible && seqPos > 1 && key.Flag(L"bNextTimerQuestion");
    return stored;
}

void StoreStopwatchRun(int n, const StopwatchRun& run) {
    RunKey key;
    WriteStopwatchRun(key, n, run);
}

StopwatchRun LoadStopwatchRun(int n) {
    RunKey key;
    StopwatchRun run;
    run.running = key.Flag(Numbered(L"bRunning_Stopwatch", n));
    run.startedAtMs = key.Time(Numbered(L"tStartTime_Stopwatch", n));
    if (run.startedAtMs <= 0) run.running = false;
    return run;
}

// Only what is stored as running or held is written: an Exit after a run with nothing running
// rewrites no file.
void ClearRuns() {
    const bool anyTimer = !(LoadTimerRuns() == StoredTimerRuns{});
    RunKey key;
    if (anyTimer) WriteTimerRuns(key, {});
    for (int n = 1; n <= kStopwatchCount; ++n)
        if (key.Flag(Numbered(L"bRunning_Stopwatch", n))) WriteStopwatchRun(key, n, {});
}

bool AnyStopwatchRunStored() {
    for (int n = 1; n <= kStopwatchCount; ++n)
        if (LoadStopwatchRun(n).running) return true;
    return false;
}
