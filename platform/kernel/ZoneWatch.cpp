/*
 * Arm opens one inotify descriptor and puts two watches on it, one on the folder and one on the
 * file that the link resolves to. Quiet empties the queue and tells whether any event concerned
 * either. Quiet never moves the second watch, so Arm has to run again after a change for it to
 * follow the link to another file.
 */
#include "platform/kernel/ZoneWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

namespace kernel {
namespace {

constexpr uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_CLOSE_WRITE | IN_ATTRIB;
constexpr uint32_t kFileEvents =
    IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;

}  // namespace

ZoneWatch::ZoneWatch(std::string folder, std::string name)
    : m_folder(std::move(folder)), m_name(std::move(name)) {}

ZoneWatch::~ZoneWatch() {
    if (m_fd >= 0) close(m_fd);
}

bool ZoneWatch::Arm() {
    if (m_fd < 0) {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0) return false;
        if (inotify_add_watch(m_fd, m_folder.c_str(), kFolderEvents) < 0) {
            close(m_fd);
            m_fd = -1;
            return false;
        }
    }
    if (m_target >= 0) inotify_rm_watch(m_fd, m_target);
    m_target = -1;
    // A link that resolves to nothing leaves m_target at -1 and Arm still succeeds: the folder's
    // watch reports when the link is replaced.
    if (char* target = realpath((m_folder + "/" + m_name).c_str(), nullptr)) {
        m_target = inotify_add_watch(m_fd, target, kFileEvents);
        std::free(target);
    }
    return true;
}

bool ZoneWatch::Quiet() {
    // Without a descriptor nothing vouches for the zone, so the answer is "changed".
    if (m_fd < 0) return false;
    bool quiet = true;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(m_fd, buffer, sizeof buffer);
        // The descriptor does not block, so an empty queue ends the loop with -1.
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const bool aboutLocaltime =
                event->wd != m_target && event->len > 0 && m_name == event->name;
            // An overflow means events were lost, perhaps one of ours, so it counts as a change.
            if (event->wd == m_target || aboutLocaltime || (event->mask & IN_Q_OVERFLOW))
                quiet = false;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return quiet;
}

}  // namespace kernel
