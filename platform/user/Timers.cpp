#include "platform/user/Timers.h"

#include <algorithm>
#include <vector>

#include "platform/kernel/Clock.h"
#include "platform/user/WindowTable.h"

namespace user::detail {
namespace {

std::optional<uint32_t> g_workerDeadline;

// The shortest interval; a zero interval would otherwise spin the loop.
constexpr UINT kMinimumInterval = 10;

struct Timer {
    HWND wnd;
    UINT_PTR id;
    UINT interval;
    uint32_t due;
    TIMERPROC proc;
};

std::vector<Timer>& Timers() {
    static std::vector<Timer> timers;
    return timers;
}

// Milliseconds from `now` until `due`; negative once due. Wrap-safe over the 32-bit tick count.
int32_t TimeUntil(uint32_t due, uint32_t now) {
    return static_cast<int32_t>(due - now);
}

// The first deadline of a new timer. Timers of one interval share a grid, so that several
// running together wake the program once per interval, not once each: the new timer's first
// deadline is the first point of another such timer's grid at least one interval away.
uint32_t FirstDeadline(HWND wnd, UINT_PTR id, UINT interval, uint32_t now) {
    for (const auto& t : Timers()) {
        if (t.interval != interval || (t.wnd == wnd && t.id == id)) continue;
        const int32_t ahead = TimeUntil(t.due, now);
        const int32_t wanted = static_cast<int32_t>(interval);
        const int32_t steps =
            ahead >= wanted ? -((ahead - wanted) / wanted) : (wanted - ahead + wanted - 1) / wanted;
        return t.due + static_cast<uint32_t>(steps * wanted);
    }
    return now + interval;
}

Timer* FindTimer(HWND wnd, UINT_PTR id) {
    for (auto& t : Timers()) {
        if (t.wnd == wnd && t.id == id) return &t;
    }
    return nullptr;
}

}  // namespace

bool TakeDueTimer(MSG* out, const MessageFilter& filter, bool remove) {
    uint32_t now = GetTickCount();
    Timer* best = nullptr;
    for (auto& t : Timers()) {
        if (TimeUntil(t.due, now) > 0) continue;
        MSG candidate{t.wnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, {}};
        if (!filter.Matches(candidate)) continue;
        if (!best || TimeUntil(t.due, now) < TimeUntil(best->due, now)) best = &t;
    }
    if (!best) return false;
    *out = MSG{best->wnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), now, {}};
    if (remove) {
        // Keep the timer on its own grid, so that timers that share a grid keep sharing their
        // wake-ups; a timer that fell behind fires once and starts again from now.
        best->due += best->interval;
        if (TimeUntil(best->due, now) <= 0) best->due = now + best->interval;
        if (g_workerDeadline) {
            const uint32_t early = std::min<uint32_t>(best->interval / 25, kTimerEarlyMs);
            best->due = *g_workerDeadline + best->interval - early;
            if (TimeUntil(best->due, now) <= 0) best->due = now + best->interval;
        }
    }
    return true;
}

std::optional<uint32_t> NextTimerDeadline() {
    uint32_t now = GetTickCount();
    std::optional<uint32_t> next;
    for (const auto& t : Timers()) {
        if (!next || TimeUntil(t.due, now) < TimeUntil(*next, now)) next = t.due;
    }
    if (next && TimeUntil(*next, now) < 0) next = now;
    return next;
}

std::optional<TimerWindow> NextTimerWindow() {
    const std::optional<uint32_t> due = NextTimerDeadline();
    if (!due) return std::nullopt;
    uint32_t latest = 0;
    bool found = false;
    for (const auto& t : Timers()) {
        const uint32_t slack = std::min<uint32_t>(t.interval / 4, kTimerSlackMs);
        const uint32_t last = TimeUntil(t.due, *due) < 0 ? *due : t.due + slack;
        if (!found || TimeUntil(last, latest) < 0) latest = last;
        found = true;
    }
    return TimerWindow{*due, latest};
}

void ResetTimers() {
    Timers().clear();
    g_workerDeadline.reset();
}

void SetTimersWaitForWorker(std::optional<uint32_t> workerDeadline) {
    g_workerDeadline = workerDeadline;
}

void ForgetTimersOf(HWND wnd) {
    std::erase_if(Timers(), [wnd](const Timer& t) { return t.wnd == wnd; });
}

}  // namespace user::detail

using namespace user::detail;

UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT ms, TIMERPROC proc) {
    if (wnd && !user::detail::Find(wnd)) return 0;
    if (!wnd) {
        static UINT_PTR nextThreadTimer = 0x7FFF0000;
        id = ++nextThreadTimer;
    }
    UINT interval = std::max(ms, kMinimumInterval);
    uint32_t due = FirstDeadline(wnd, id, interval, GetTickCount());
    if (Timer* t = FindTimer(wnd, id)) {
        *t = Timer{wnd, id, interval, due, proc};
    } else {
        Timers().push_back(Timer{wnd, id, interval, due, proc});
    }
    return wnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND wnd, UINT_PTR id) {
    return std::erase_if(Timers(), [&](const Timer& t) { return t.wnd == wnd && t.id == id; }) > 0
               ? TRUE
               : FALSE;
}
