#include "platform/kernel/waiter/LocalTimeAlarm.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace waiter {
namespace {

class TimerFd {
  public:
    TimerFd() {
        // Without CAP_WAKE_ALARM the alarm clock is refused (EPERM); the ordinary wall clock then
        // serves, and the start waits for the machine to wake by other means.
        m_fd = ::timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC);
        if (m_fd < 0) m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
    }
    ~TimerFd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    TimerFd(const TimerFd&) = delete;
    TimerFd& operator=(const TimerFd&) = delete;
    int get() const { return m_fd; }

  private:
    int m_fd = -1;
};

}  // namespace

int64_t LocalTimeToEpochSeconds(const SYSTEMTIME& local) {
    std::tm tm{};
    tm.tm_year = local.wYear - 1900;
    tm.tm_mon = local.wMonth - 1;
    tm.tm_mday = local.wDay;
    tm.tm_hour = local.wHour;
    tm.tm_min = local.wMinute;
    tm.tm_sec = local.wSecond;
    tm.tm_isdst = -1;
    ::tzset();
    std::time_t t = std::mktime(&tm);
    return t == static_cast<std::time_t>(-1) ? -1 : static_cast<int64_t>(t);
}

bool SleepUntilLocalTime(const SYSTEMTIME& local) {
    TimerFd timer;
    if (timer.get() < 0) return false;
    for (;;) {
        int64_t at = LocalTimeToEpochSeconds(local);
        if (at < 0) return false;
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(at);
        when.it_value.tv_nsec = static_cast<long>(local.wMilliseconds % 1000) * 1000000L;
        if (::timerfd_settime(timer.get(), TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when,
                              nullptr) != 0) {
            return false;
        }
        // A time already past expires at once.
        uint64_t expirations = 0;
        ssize_t n = ::read(timer.get(), &expirations, sizeof expirations);
        if (n == static_cast<ssize_t>(sizeof expirations)) return true;
        // ECANCELED: the wall clock was set; compute the instant again and re-arm.
        if (n < 0 && (errno == ECANCELED || errno == EINTR)) continue;
        return false;
    }
}

}  // namespace waiter
