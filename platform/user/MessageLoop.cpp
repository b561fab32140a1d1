#include "platform/host/Host.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/DescriptorWatch.h"
#include "platform/kernel/WaitHub.h"
#include "platform/user/MessageSources.h"
#include "platform/user/Screen.h"
#include "platform/user/ShellHooks.h"
#include "platform/user/Timers.h"
#include "platform/user/WakePlan.h"
#include "platform/user/WindowTable.h"

using namespace user::detail;

namespace {

DWORD g_lastMessagePos = 0;
// The screen's changes already waited once for a worker's post; the next turn presents them.
bool g_presentWaited = false;

// One turn over the sources in their order of precedence.
bool TakeNext(MSG* msg, const MessageFilter& filter, bool remove) {
    if (Posted().Take(msg, filter, remove)) return true;
    if (remove && filter.Any()) {
        while (InputPending()) {
            if (TakeInputMessage(msg)) return true;
            // A key the shell took may have posted its answer (a soft key's menu): it comes
            // before the rest of the input, as it would had the key been a message.
            if (Posted().Take(msg, filter, remove)) return true;
        }
    }
    if (FindPaintMessage(msg, filter)) return true;
    return TakeDueTimer(msg, filter, remove);
}

void RememberPosition(const MSG& msg) {
    // Messages 0x0200 to 0x0203 count. x goes in the low word and y in the high word, so the point
    // (5, 2) is kept as 0x00020005.
    if (msg.message >= WM_MOUSEMOVE && msg.message <= WM_LBUTTONDBLCLK) {
        g_lastMessagePos = MAKELONG(static_cast<WORD>(msg.pt.x), static_cast<WORD>(msg.pt.y));
    }
}

WakeFacts CurrentWakeFacts() {
    WakeFacts facts;
    facts.now = GetTickCount();
    if (const std::optional<TimerWindow> timers = NextTimerWindow()) {
        facts.timerDue = timers->due;
        facts.timerLatest = timers->latest;
        facts.workerForTimer = kernel::detail::TimedDeadlineWithin(timers->due, timers->latest);
    }
    facts.presentPending = user::ScreenHasChanges();
    facts.presentWaited = g_presentWaited;
    // A worker whose time-out has just passed is still listed until it waits again: its post
    // is on the way, and the present waits for it as for one due soon.
    if (facts.presentPending && !facts.presentWaited)
        facts.workerSoon = kernel::detail::TimedDeadlineWithin(facts.now - kPostWaitMs,
                                                               facts.now + kPresentWaitMs);
    return facts;
}

}  // namespace

BOOL GetMessage(MSG* msg, HWND wnd, UINT first, UINT last) {
    MessageFilter filter{wnd, first, last};
    while (!TakeNext(msg, filter, true)) {
        // A socket served on this thread (D-Bus) is read before the thread sleeps.
        if (kernel::detail::RunReadyWatches()) continue;
        host::Host* h = host::CurrentHost();
        if (!h) {
            user::FlushScreen();
            // Without a host nothing can ever arrive; end the loop rather than hang.
            *msg = MSG{nullptr, WM_QUIT, 0, 0, GetTickCount(), {}};
            return FALSE;
        }
        if (const auto& beforeWait = user::Hooks().beforeWait) {
            beforeWait();
            // What it did (an answer that queued a tap) is taken before the thread sleeps.
            if ((filter.Any() && InputPending()) || Posted().Take(msg, filter, false)) continue;
        }
        const WakePlan plan = PlanWake(CurrentWakeFacts());
        SetTimersWaitForWorker(plan.timerWaitsForWorker);
        if (plan.presentNow) {
            user::FlushScreen();
            g_presentWaited = false;
        } else {
            g_presentWaited = user::ScreenHasChanges();
        }
        QueueInput(h->Wait(plan.wakeAt));
    }
    RememberPosition(*msg);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND wnd, UINT first, UINT last, UINT remove) {
    MessageFilter filter{wnd, first, last};
    const bool take = (remove & PM_REMOVE) != 0;
    if (!TakeNext(msg, filter, take) &&
        !(kernel::detail::RunReadyWatches() && TakeNext(msg, filter, take))) {
        return FALSE;
    }
    RememberPosition(*msg);
    return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
    MSG msg;
    if (!(flags & QS_POSTMESSAGE) || !Posted().Take(&msg, MessageFilter{}, false)) return 0;
    return MAKELONG(QS_POSTMESSAGE, QS_POSTMESSAGE);
}

BOOL PostMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    return Posted().Post(MSG{wnd, msg, wp, lp, GetTickCount(), {}}) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
    Posted().PostQuit(exitCode);
}

// Runs the window procedure on the caller's stack and returns its answer, without touching the
// queue. An unknown window gives 0.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = Find(wnd);
    if (!w || !w->proc) return 0;
    return w->proc(wnd, msg, wp, lp);
}

LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    return proc ? proc(wnd, msg, wp, lp) : 0;
}

// The keys that have a character of their own; the host sends printable characters itself.
BOOL TranslateMessage(const MSG* msg) {
    static constexpr struct {
        UINT vk;
        wchar_t ch;
    } kKeyChars[] = {{VK_BACK, L'\b'}, {VK_TAB, L'\t'}, {VK_RETURN, L'\r'}, {VK_ESCAPE, 0x1B}};
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    for (const auto& k : kKeyChars) {
        if (k.vk == msg->wParam) {
            // Posted to the back of the queue, so the character is read after messages already
            // waiting there.
            Posted().Post(MSG{msg->hwnd, WM_CHAR, static_cast<WPARAM>(k.ch), msg->lParam, msg->time,
                              msg->pt});
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    // A timer with a callback in lParam calls it directly and bypasses the window procedure.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() {
    return g_lastMessagePos;
}
