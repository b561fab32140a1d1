#pragma once
// A dbus-daemon of the test's own, listening in a fresh folder, ended with the fixture.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/kernel/TempFolder.h"

class PrivateBus {
  public:
    PrivateBus() {
        int out[2];
        if (pipe(out) != 0) return;
        const std::string listen = "--address=unix:dir=" + m_folder.Path();
        const std::string print = "--print-address=" + std::to_string(out[1]);
        const char* argv[] = {"dbus-daemon",  "--session",   "--nofork", "--nopidfile",
                              listen.c_str(), print.c_str(), nullptr};
        m_pid = fork();
        if (m_pid == 0) {
            // The bus ends with the test, even with a test killed at its time limit.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // Nothing of the test's own (its connections to other buses) stays open in the bus.
            const auto keep = static_cast<unsigned>(out[1]);
            if (keep > 3) close_range(3, keep - 1, 0);
            close_range(keep + 1, ~0U, 0);
            // Its complaints about limits it may not raise are no test's business.
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            dup2(null, STDOUT_FILENO);
            execvp(argv[0], const_cast<char**>(argv));
            _exit(127);
        }
        close(out[1]);
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') m_address += c;
        close(out[0]);
    }
    ~PrivateBus() { Stop(); }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& Address() const { return m_address; }
    void Stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

  private:
    TempFolder m_folder;
    pid_t m_pid = -1;
    std::string m_address;
};
