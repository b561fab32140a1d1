#include "platform/host/Host.h"

#include <atomic>
#include <mutex>

#include "platform/kernel/DescriptorWatch.h"

namespace host {
namespace {
std::atomic<Host*> g_host{nullptr};
// Held while a thread wakes the host, so that the host is not taken away under it.
std::mutex g_wakeLock;
}  // namespace

Host* CurrentHost() {
    return g_host.load();
}
void InstallHost(Host* host) {
    std::lock_guard lock(g_wakeLock);
    g_host.store(host);
    kernel::InstallDisplayPowerDevice(host);
    kernel::detail::SetWindowThreadWake(host != nullptr ? &WakeCurrentHost : nullptr);
}

void WakeCurrentHost() {
    std::lock_guard lock(g_wakeLock);
    if (Host* host = g_host.load()) host->Wake();
}

}  // namespace host
