#pragma once
// An Xvfb of the test's own, named in DISPLAY while it lives.
#include <sys/types.h>

#include <string>

namespace x11test {

class XServer {
  public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& Name() const { return m_name; }
    // Ends the server at once, as when the desktop session dies.
    void Kill();

  private:
    pid_t m_pid = -1;
    std::string m_name;
};

}  // namespace x11test
