/*
 * Turns SIGTERM and SIGINT into a flag plus a write that wakes a poll, so the real work happens
 * outside the handler. The state is global because a handler receives no object; instances must
 * therefore not overlap.
 */
#include "platform/host/x11/X11QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace host {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
std::atomic<int> g_wakeFd{-1};
std::atomic<bool> g_quit{false};
struct sigaction g_previous[2];
bool g_installed[2] = {false, false};

void OnQuitSignal(int) {
    // Set before the write, so whoever the write wakes finds the flag already true.
    g_quit.store(true);
    const int fd = g_wakeFd.load();
    if (fd >= 0) {
        const uint64_t one = 1;
        // Nothing to do on failure: a full counter wakes the poll all the same.
        [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
    }
}

}  // namespace

X11QuitSignals::X11QuitSignals(int wakeFd) {
    g_wakeFd = wakeFd;
    for (int i = 0; i < 2; ++i) {
        struct sigaction current {};
        if (sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO)) {
            continue;
        }
        struct sigaction ours {};
        ours.sa_handler = OnQuitSignal;
        sigemptyset(&ours.sa_mask);
        ours.sa_flags = SA_RESTART;
        g_installed[i] = sigaction(kSignals[i], &ours, &g_previous[i]) == 0;
    }
}

X11QuitSignals::~X11QuitSignals() {
    for (int i = 0; i < 2; ++i) {
        // Only handlers replaced by the constructor are put back; a skipped signal has no saved
        // action.
        if (g_installed[i]) sigaction(kSignals[i], &g_previous[i], nullptr);
        g_installed[i] = false;
    }
    g_wakeFd = -1;
}

bool X11QuitSignals::TakeQuitRequest() {
    // Reads and clears in one step; several signals between two calls yield a single true.
    return g_quit.exchange(false);
}

}  // namespace host
