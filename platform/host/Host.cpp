#include "platform/host/Host.h"

#include <atomic>

namespace host {
namespace {
std::atomic<Host*> g_host{nullptr};
}

Host* CurrentHost() {
    return g_host.load();
}
void InstallHost(Host* host) {
    g_host.store(host);
}

}  // namespace host
