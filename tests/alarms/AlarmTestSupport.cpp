/*
 * Gives the alarm tests real files, real scripts and real processes to work with, and ways to wait
 * for them. A temporary folder holds what a test writes; a marker script placed there leaves a
 * file behind when it runs, and the file wait picks that up. Both waits sleep in poll on a kernel
 * descriptor with a deadline, and close it before returning. The time helpers turn clock moments
 * into SYSTEMTIME fields and file times into nanoseconds, so the two can be compared.
 */
#include "tests/alarms/AlarmTestSupport.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace alarmtest {
namespace {

// Low byte first, as RIFF wants it: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00 in hex.
void PutLe(std::vector<uint8_t>* out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Byte by byte: GCC 12's optimiser reports a false -Wstringop-overflow for a range insert here.
void PutTag(std::vector<uint8_t>* out, const char* tag) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

TempFolder::TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/vorlix-alarms-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, hence the writable buffer that then
    // becomes the path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<uint8_t> SineWave(int rate, int channels, double seconds, double freq) {
    const auto frames = static_cast<uint32_t>(rate * seconds);
    // Half a second of stereo at 8000 Hz is 4000 frames and 4000 * 2 * 2 = 16000 bytes.
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::vector<uint8_t> out;
    PutTag(&out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // samples.
    PutLe(&out, 36 + dataBytes, 4);
    PutTag(&out, "WAVE");
    PutTag(&out, "fmt ");
    PutLe(&out, 16, 4);
    PutLe(&out, 1, 2);  // PCM
    PutLe(&out, static_cast<uint32_t>(channels), 2);
    PutLe(&out, static_cast<uint32_t>(rate), 4);
    PutLe(&out, static_cast<uint32_t>(rate * channels * 2), 4);
    PutLe(&out, static_cast<uint32_t>(channels * 2), 2);
    PutLe(&out, 16, 2);
    PutTag(&out, "data");
    PutLe(&out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        auto v = static_cast<int16_t>(20000 * std::sin(2 * M_PI * freq * i / rate));
        for (int c = 0; c < channels; ++c) PutLe(&out, static_cast<uint16_t>(v), 2);
    }
    return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

void WriteMarkerScript(const std::string& path, const std::string& marker) {
    {
        std::ofstream out(path, std::ios::trunc);
        // The script writes its argument count to a side file and renames it, so a marker that
        // exists is also complete.
        out << "#!/bin/sh\necho \"$#\" > '" << marker << ".tmp'\nmv '" << marker << ".tmp' '"
            << marker << "'\n";
    }
    ::chmod(path.c_str(), 0755);
}

bool WaitForFile(const std::string& folder, const std::string& name, int timeoutMs) {
    int fd = ::inotify_init1(IN_CLOEXEC);
    if (fd < 0) return false;
    ::inotify_add_watch(fd, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    const std::string path = folder + "/" + name;
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    bool found = false;
    for (;;) {
        // Looked at after the watch is in place: a file that appears between this check and the
        // poll has already queued an event. A timeout of 0 still gets this one look.
        if (::access(path.c_str(), F_OK) == 0) {
            found = true;
            break;
        }
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        long elapsed = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (elapsed >= timeoutMs) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeoutMs - elapsed)) > 0) {
            char events[4096];
            // The events are read just to empty the queue, or the next poll would return at once;
            // the check above decides.
            [[maybe_unused]] ssize_t n = ::read(fd, events, sizeof events);
        }
    }
    ::close(fd);
    return found;
}

bool WaitForExit(pid_t pid, int timeoutMs) {
    int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    // ESRCH means the process is already gone, which counts as ended; other failures count as not
    // ended.
    if (fd < 0) return errno == ESRCH;
    pollfd p{fd, POLLIN, 0};
    bool ended = ::poll(&p, 1, timeoutMs) > 0;
    ::close(fd);
    return ended;
}

bool ProcessAlive(pid_t pid) {
    // Signal 0 tests for existence without sending anything. Zero and negative ids would address
    // process groups, so they are ruled out first.
    return pid > 0 && ::kill(pid, 0) == 0;
}

SYSTEMTIME LocalTimeIn(int seconds) {
    return LocalTimeAt(std::time(nullptr) + seconds);
}

SYSTEMTIME LocalTimeAt(std::time_t t) {
    std::tm tm{};
    ::localtime_r(&t, &tm);
    SYSTEMTIME st;
    // tm counts years from 1900 and months from 0: 127 and 2 become 2027 and 3.
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    return st;
}

int64_t WrittenAtNs(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string BuiltWaiterPath() {
    char exe[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    // readlink adds no terminator, so the length comes from its result.
    std::string path(exe, n > 0 ? static_cast<size_t>(n) : 0);
    std::string folder = path.substr(0, path.rfind('/'));
    // The tests live in <build>/tests, the waiter in <build>.
    return folder + "/../vorlix-waiter";
}

}  // namespace alarmtest
