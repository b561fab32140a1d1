#include "tests/x11/XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace x11test {

XServer::XServer() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    m_pid = fork();
    if (m_pid == 0) {
        // The server writes the display number it took into this pipe once it is ready, and
        // ends with the test however the test ends. No reset when its last client leaves: a test's
        // next connection would wait for the reset, or fail on a loaded machine.
        fcntl(fds[1], F_SETFD, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x800x24", "-noreset",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char ch = 0;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n') number.push_back(ch);
    close(fds[0]);
    if (m_pid < 0 || number.empty()) throw std::runtime_error("Xvfb did not start");
    m_name = ":" + number;
    setenv("DISPLAY", m_name.c_str(), 1);
}

XServer::~XServer() {
    Kill();
}

void XServer::Kill() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

}  // namespace x11test
