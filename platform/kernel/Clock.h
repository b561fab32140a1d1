#pragma once
#include <cstdint>
#include <memory>

#include "platform/kernel/Types.h"

namespace kernel {

// Every time source of the program: the tick count for intervals and window timers, the wall
// clock for elapsed whole seconds and times of day. Tests install a FakeClock.
class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds of CLOCK_MONOTONIC, 32 bits, wrapping.
    virtual uint32_t TickCount() = 0;
    // Wall clock, milliseconds since 1970-01-01 UTC.
    virtual int64_t UtcMilliseconds() = 0;
    // Offset of local time from UTC at the given UTC instant, in seconds (east positive).
    virtual int64_t LocalOffsetSeconds(int64_t utcMs) = 0;
    // Blocks the calling thread (a fake clock just moves its time on).
    virtual void Sleep(uint32_t ms) = 0;
    // False for a clock that moves only when told to: waits with a time-out then block until
    // the clock is moved (kernel::NotifyClockMoved) instead of on the host's steady clock.
    virtual bool AdvancesByItself() const { return true; }
};

// The clock in use; the real one unless a test installed another.
Clock& CurrentClock();
// Installs a clock for the process (tests); nullptr restores the real clock. Not owned.
void InstallClock(Clock* clock);
// Wakes every kernel wait so it looks at the time again; a clock that moves only when told to
// calls it after each move.
void NotifyClockMoved();
// Called, on the thread that read it, when a reading of the local time (GetLocalTime) finds
// another offset from UTC than the reading before: the zone changed, or summer time began or
// ended. Whatever shows the time follows at the next reading of anyone. Null removes it.
void SetLocalOffsetListener(void (*listener)());

// A clock that moves only when told to. Tick count and wall clock move independently so that
// tests can set the wall clock back or forward (a device that slept, a clock change).
class FakeClock : public Clock {
  public:
    explicit FakeClock(int64_t utcMs = 1798761600000 /* 2027-01-01 00:00 UTC */,
                       uint32_t tick = 1000, int64_t localOffsetSeconds = 0);
    uint32_t TickCount() override;
    int64_t UtcMilliseconds() override;
    int64_t LocalOffsetSeconds(int64_t utcMs) override;
    void Sleep(uint32_t ms) override;
    bool AdvancesByItself() const override { return false; }

    // Moves tick count and wall clock together.
    void Advance(uint32_t ms);
    // Wall clock only (a clock change or a sleeping machine's gap).
    void SetUtcMilliseconds(int64_t utcMs);
    void AdvanceWallOnly(int64_t ms);
    void SetTick(uint32_t tick);
    void SetLocalOffset(int64_t seconds);

  private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace kernel

// The handheld's time calls, all through CurrentClock().
DWORD GetTickCount();
void Sleep(DWORD ms);
void GetLocalTime(SYSTEMTIME* st);
// Whole seconds since 1970 of the wall clock (64-bit).
int64_t WallSeconds();
// The same in milliseconds.
int64_t WallMilliseconds();
BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft);
BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st);
