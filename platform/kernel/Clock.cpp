#include "platform/kernel/Clock.h"

#include <time.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/kernel/CivilTime.h"
#include "platform/kernel/WaitHook.h"
#include "platform/kernel/ZoneWatch.h"

namespace kernel {
namespace {

int64_t ReadMilliseconds(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

class RealClock final : public Clock {
  public:
    uint32_t TickCount() override {
        return static_cast<uint32_t>(ReadMilliseconds(CLOCK_MONOTONIC));
    }
    int64_t UtcMilliseconds() override { return ReadMilliseconds(CLOCK_REALTIME); }
    int64_t LocalOffsetSeconds(int64_t utcMs) override {
        RefreshZone();
        const time_t seconds = static_cast<time_t>(FloorDiv(utcMs, 1000));
        tm local{};
        if (!localtime_r(&seconds, &local)) return 0;
        return local.tm_gmtoff;
    }
    void Sleep(uint32_t ms) override {
        timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        while (nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
    }

  private:
    // localtime_r keeps the zone that tzset last read, and tzset looks at the zone file again
    // each time (a stat of /etc/localtime without TZ), so it is not run for every question: a
    // changed TZ is read at once, and the zone file at most five times a second. The questions
    // of one update of the clock screen share one look; each once-a-second update still sees a
    // new zone. Without TZ an inotify watch tells when /etc/localtime or its file changed, so
    // a look costs a read that finds nothing instead of a walk of the path.
    void RefreshZone() {
        const char* tz = std::getenv("TZ");
        const int64_t now = ReadMilliseconds(CLOCK_MONOTONIC);
        std::lock_guard lock(m_zoneMutex);
        const bool sameTz = tz ? (m_tzSet && m_tz == tz) : !m_tzSet;
        if (m_zoneRead && sameTz) {
            const bool watched = !tz && m_zoneWatch.Armed();
            if (watched ? m_zoneWatch.Quiet() : now - m_zoneReadAt < kZoneRereadMs) return;
        }
        if (!tz) m_zoneWatch.Arm();
        tzset();
        m_tzSet = tz != nullptr;
        m_tz = tz ? tz : "";
        m_zoneReadAt = now;
        m_zoneRead = true;
    }

    static constexpr int64_t kZoneRereadMs = 200;
    std::mutex m_zoneMutex;
    bool m_zoneRead = false;
    int64_t m_zoneReadAt = 0;
    bool m_tzSet = false;
    std::string m_tz;
    ZoneWatch m_zoneWatch;
};

// Never destroyed: threads that outlive the program's end (a calendar read) may still ask it.
RealClock& TheRealClock() {
    static RealClock* const clock = new RealClock;
    return *clock;
}

std::atomic<Clock*> g_installed{nullptr};
std::atomic<void (*)()> g_offsetListener{nullptr};
constexpr int64_t kNoOffsetSeen = INT64_MIN;
std::atomic<int64_t> g_lastOffset{kNoOffsetSeen};

}  // namespace

Clock& CurrentClock() {
    Clock* installed = g_installed.load(std::memory_order_acquire);
    // The caller gets a plain reference, so an installed clock must outlive every call still using
    // it, even after another is installed.
    return installed ? *installed : TheRealClock();
}

void SetLocalOffsetListener(void (*listener)()) {
    g_offsetListener.store(listener);
}

namespace {

void NoteLocalOffset(int64_t offsetSeconds) {
    const int64_t before = g_lastOffset.exchange(offsetSeconds);
    if (before == offsetSeconds || before == kNoOffsetSeen) return;
    if (void (*listener)() = g_offsetListener.load()) listener();
}

}  // namespace

void InstallClock(Clock* clock) {
    // The release store pairs with the acquire load in CurrentClock: a thread that sees the new
    // pointer also sees the clock fully constructed.
    g_installed.store(clock, std::memory_order_release);
    NotifyClockMoved();
}

struct FakeClock::State {
    std::mutex mutex;
    int64_t utcMs;
    uint32_t tick;
    int64_t offsetSeconds;
};

FakeClock::FakeClock(int64_t utcMs, uint32_t tick, int64_t localOffsetSeconds)
    : m_state(std::make_shared<State>()) {
    m_state->utcMs = utcMs;
    m_state->tick = tick;
    m_state->offsetSeconds = localOffsetSeconds;
}

uint32_t FakeClock::TickCount() {
    std::lock_guard lock(m_state->mutex);
    return m_state->tick;
}

int64_t FakeClock::UtcMilliseconds() {
    std::lock_guard lock(m_state->mutex);
    return m_state->utcMs;
}

// The offset is the same for every instant, so a fake clock has no daylight saving change unless
// SetLocalOffset makes one.
int64_t FakeClock::LocalOffsetSeconds(int64_t) {
    std::lock_guard lock(m_state->mutex);
    return m_state->offsetSeconds;
}

void FakeClock::Sleep(uint32_t ms) {
    // Returns without blocking; to the caller the full time has passed.
    Advance(ms);
}

// Each setter changes the state under the clock's own lock, then wakes the kernel waits
// outside it, so a wait that reads this clock never deadlocks against a move.
void FakeClock::Advance(uint32_t ms) {
    {
        std::lock_guard lock(m_state->mutex);
        // The tick wraps at 32 bits as the real one does, while the wall clock goes on in 64 bits.
        m_state->tick += ms;
        m_state->utcMs += ms;
    }
    NotifyClockMoved();
}

void FakeClock::SetUtcMilliseconds(int64_t utcMs) {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->utcMs = utcMs;
    }
    NotifyClockMoved();
}

void FakeClock::AdvanceWallOnly(int64_t ms) {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->utcMs += ms;
    }
    NotifyClockMoved();
}

void FakeClock::SetTick(uint32_t tick) {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->tick = tick;
    }
    NotifyClockMoved();
}

void FakeClock::SetLocalOffset(int64_t seconds) {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->offsetSeconds = seconds;
    }
    NotifyClockMoved();
}

}  // namespace kernel

namespace {

// 1601-01-01 to 1970-01-01 in milliseconds.
constexpr int64_t kFileTimeEpochMs = 11644473600000LL;
// FILETIME counts units of 100 ns.
constexpr int64_t kFileTicksPerMs = 10000;

}  // namespace

DWORD GetTickCount() {
    return kernel::CurrentClock().TickCount();
}

void Sleep(DWORD ms) {
    // The hook runs before the thread blocks; a zero sleep does not wait, so it skips the hook.
    if (ms > 0) kernel::BeforeWindowThreadWaits();
    kernel::CurrentClock().Sleep(ms);
}

void GetLocalTime(SYSTEMTIME* st) {
    if (!st) return;
    kernel::Clock& clock = kernel::CurrentClock();
    const int64_t utcMs = clock.UtcMilliseconds();
    const int64_t offset = clock.LocalOffsetSeconds(utcMs);
    kernel::NoteLocalOffset(offset);
    kernel::MillisecondsToSystemTime(utcMs + offset * 1000, st);
}

int64_t WallSeconds() {
    const int64_t ms = kernel::CurrentClock().UtcMilliseconds();
    // Rounds down before 1970 as well: -1 ms gives 0 - 1 = -1, while -1000 ms has no remainder and
    // stays -1.
    return ms / 1000 - (ms % 1000 < 0);
}

int64_t WallMilliseconds() {
    return kernel::CurrentClock().UtcMilliseconds();
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft) {
    int64_t ms = 0;
    // The year limit keeps the sum below from going negative before it is cast to unsigned;
    // 1601-01-01 00:00 gives exactly 0 ticks.
    if (!st || !ft || st->wYear < 1601 || !kernel::SystemTimeToMilliseconds(*st, &ms)) {
        return FALSE;
    }
    const uint64_t ticks = static_cast<uint64_t>(ms + kFileTimeEpochMs) * kFileTicksPerMs;
    ft->dwLowDateTime = static_cast<DWORD>(ticks);
    ft->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st) {
    if (!ft || !st) return FALSE;
    const uint64_t ticks = (static_cast<uint64_t>(ft->dwHighDateTime) << 32) | ft->dwLowDateTime;
    if (ticks >= 0x8000000000000000ULL) return FALSE;
    // The division drops anything finer than a millisecond, so a round trip through SYSTEMTIME can
    // lose up to 9999 ticks.
    const int64_t ms = static_cast<int64_t>(ticks / kFileTicksPerMs) - kFileTimeEpochMs;
    return kernel::MillisecondsToSystemTime(ms, st) ? TRUE : FALSE;
}
