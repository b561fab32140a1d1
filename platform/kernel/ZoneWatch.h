#pragma once
// Whether the system's zone may have changed since the last look: inotify on /etc (for
// /etc/localtime replaced, as a zone change does) and on the zone file it names (for a tzdata
// update), read without blocking. Looking costs one read that finds nothing, where a stat of
// /etc/localtime walks the path every time.
#include <string>

namespace kernel {

class ZoneWatch {
  public:
    // The system's zone; tests name another folder and link.
    explicit ZoneWatch(std::string folder = "/etc", std::string name = "localtime");
    ~ZoneWatch();
    ZoneWatch(const ZoneWatch&) = delete;
    ZoneWatch& operator=(const ZoneWatch&) = delete;

    // Watches the link and the file it names now; false when inotify is not there.
    bool Arm();
    bool Armed() const { return m_fd >= 0; }
    // True when nothing that could change the zone happened since Arm or the last call.
    bool Quiet();

  private:
    std::string m_folder;
    std::string m_name;
    int m_fd = -1;
    int m_target = -1;  // the watch on the zone file itself
};

}  // namespace kernel
