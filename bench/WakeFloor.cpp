// The least CPU that the stopwatches' design costs on this machine: three timing threads, each
// waiting on its own stop event with time-outs of 97, 96, 97 and 97 ms counted from its own
// Start, posting one message per time-out to a window thread that waits in poll() on an eventfd
// and the X connection, and puts each update (a tenths field) into its window and flushes. No
// toolkit, no painting beyond filling the field: what is left is what any program built this way
// pays for its wake-ups and presents. Prints ms of CPU per 30 s, read from
// /proc/self/task/*/schedstat. With --aligned the three threads count their time-outs from one
// common origin instead, so that their posts come together: the floor of a design whose
// stopwatches share one grid.
//
// Usage: wake_floor [--seconds N] [--no-put] [--zoom Z] [--one-cpu] [--aligned]
//   --seconds N  the measured window (default 30), after one second of warming up
//   --no-put     wake the window thread but send nothing to the X server (the wake-ups alone)
//   --zoom Z     window pixels per screen pixel (default as the program chooses: 2 where the
//                display is high enough for twice the screen and a title bar, else 1)
//   --one-cpu    keep the whole process on the CPU it started on
//   --aligned    the three threads wait for the same points (one grid) instead of their own
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kStopwatches = 3;
constexpr std::array<int, 4> kCycleMs = {97, 96, 97, 97};
// The three Starts spread over one update interval: each post then wakes the window thread on
// its own, as stopwatches started at arbitrary moments mostly do.
constexpr int kStartSpacingMs = 32;
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
// A tenths field and where each stopwatch's sits, in screen pixels.
constexpr int kFieldWidth = 20;
constexpr int kFieldHeight = 24;
constexpr int kFieldX = 200;
constexpr int kFieldTop = 45;
constexpr int kRowHeight = 65;

struct Options {
    int seconds = 30;
    bool put = true;
    int zoom = 0;  // 0: chosen from the screen
    bool oneCpu = false;
    bool aligned = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seconds" && hasValue) {
            options.seconds = std::atoi(argv[++i]);
        } else if (arg == "--zoom" && hasValue) {
            options.zoom = std::atoi(argv[++i]);
        } else if (arg == "--no-put") {
            options.put = false;
        } else if (arg == "--one-cpu") {
            options.oneCpu = true;
        } else if (arg == "--aligned") {
            options.aligned = true;
        } else {
            return false;
        }
    }
    return options.seconds > 0 && options.zoom >= 0 && options.zoom <= 8;
}

// CPU (ns) and voluntary switches of one thread of this process, or of all of them.
struct Usage {
    long long cpuNs = 0;
    long long switches = 0;
};

Usage TaskUsage(const std::string& tid) {
    Usage usage;
    const std::string task = "/proc/self/task/" + tid;
    std::ifstream(task + "/schedstat") >> usage.cpuNs;
    std::ifstream status(task + "/status");
    for (std::string key; status >> key;) {
        if (key == "voluntary_ctxt_switches:") {
            status >> usage.switches;
            break;
        }
    }
    return usage;
}

Usage ProcessUsage() {
    Usage sum;
    const std::unique_ptr<DIR, int (*)(DIR*)> tasks(opendir("/proc/self/task"), closedir);
    if (!tasks) return sum;
    while (const dirent* entry = readdir(tasks.get())) {
        if (entry->d_name[0] == '.') continue;
        const Usage one = TaskUsage(entry->d_name);
        sum.cpuNs += one.cpuNs;
        sum.switches += one.switches;
    }
    return sum;
}

// The window thread's mailbox: one bit per stopwatch with an update waiting, and an eventfd
// that is written only when the first bit arrives, as a message queue wakes its reader once.
class Mailbox {
  public:
    Mailbox() : m_fd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~Mailbox() {
        if (m_fd >= 0) close(m_fd);
    }
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    int Fd() const { return m_fd; }
    void Post(int stopwatch) {
        m_posts.fetch_add(1, std::memory_order_relaxed);
        if (m_waiting.fetch_or(1u << stopwatch) != 0) return;
        const uint64_t one = 1;
        if (write(m_fd, &one, sizeof one) < 0) std::perror("wake_floor: eventfd");
    }
    // Emptied before the bits are taken: a post after the read writes again.
    unsigned Take() {
        uint64_t count = 0;
        if (read(m_fd, &count, sizeof count) < 0) count = 0;
        return m_waiting.exchange(0);
    }
    long long Posts() const { return m_posts.load(std::memory_order_relaxed); }

  private:
    int m_fd;
    std::atomic<unsigned> m_waiting{0};
    std::atomic<long long> m_posts{0};
};

struct StopEvent {
    std::mutex mutex;
    std::condition_variable signal;
    bool set = false;
};

void TimingThread(int stopwatch, Clock::time_point start, StopEvent& stop, Mailbox& mailbox,
                  std::atomic<pid_t>& tid) {
    tid = static_cast<pid_t>(syscall(SYS_gettid));
    std::unique_lock lock(stop.mutex);
    Clock::time_point due = start;
    for (size_t step = 0;; step = (step + 1) % kCycleMs.size()) {
        due += milliseconds(kCycleMs[step]);
        if (stop.signal.wait_until(lock, due, [&] { return stop.set; })) return;
        mailbox.Post(stopwatch);
    }
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// The window and a client-side picture of it, as the program's host keeps one.
class FloorWindow {
  public:
    bool Open(int zoom) {
        m_display.reset(XOpenDisplay(nullptr));
        if (!m_display) return false;
        Display* d = m_display.get();
        const int screen = DefaultScreen(d);
        m_zoom = zoom ? zoom : (DisplayHeight(d, screen) >= 2 * kScreenHeight + 64 ? 2 : 1);
        const int width = kScreenWidth * m_zoom;
        const int height = kScreenHeight * m_zoom;
        m_window = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, width, height, 0,
                                       BlackPixel(d, screen), WhitePixel(d, screen));
        XStoreName(d, m_window, "WakeFloor");
        XSelectInput(d, m_window, ExposureMask | StructureNotifyMask | ButtonPressMask);
        XMapWindow(d, m_window);
        for (XEvent event;;) {
            XNextEvent(d, &event);
            if (event.type == MapNotify) break;
        }
        m_gc = DefaultGC(d, screen);
        const int depth = DefaultDepth(d, screen);
        m_image.reset(XCreateImage(d, DefaultVisual(d, screen), depth, ZPixmap, 0, nullptr, width,
                                   height, 32, 0));
        if (!m_image || m_image->bits_per_pixel != 32) {
            std::fprintf(stderr, "wake_floor: needs a 32-bit ZPixmap visual\n");
            return false;
        }
        m_image->data = static_cast<char*>(
            std::calloc(static_cast<size_t>(m_image->bytes_per_line) * height, 1));
        return m_image->data != nullptr;
    }

    int Fd() const { return ConnectionNumber(m_display.get()); }
    int Zoom() const { return m_zoom; }

    // One stopwatch's tenths field drawn anew and sent with the request.
    void PutField(int stopwatch, uint32_t colour) {
        const int x = kFieldX * m_zoom;
        const int y = (kFieldTop + kRowHeight * stopwatch) * m_zoom;
        const int w = kFieldWidth * m_zoom;
        const int h = kFieldHeight * m_zoom;
        for (int row = y; row < y + h; ++row) {
            auto* line = reinterpret_cast<uint32_t*>(m_image->data + row * m_image->bytes_per_line);
            std::fill(line + x, line + x + w, colour);
        }
        XPutImage(m_display.get(), m_window, m_gc, m_image.get(), x, y, x, y, w, h);
    }
    void Flush() { XFlush(m_display.get()); }
    // Whatever the server sent (an expose, a click) is read and dropped.
    void Drain() {
        Display* d = m_display.get();
        for (XEvent event; XPending(d) > 0;) XNextEvent(d, &event);
    }

  private:
    std::unique_ptr<Display, DisplayCloser> m_display;
    std::unique_ptr<XImage, ImageDestroyer> m_image;
    Window m_window = 0;
    GC m_gc = nullptr;
    int m_zoom = 1;
};

struct Snapshot {
    Usage process;
    Usage window;
    Usage timing;
    long long posts = 0;
    long long wakes = 0;
};

Snapshot Take(const std::array<std::atomic<pid_t>, kStopwatches>& timingTids,
              const std::string& windowTid, const Mailbox& mailbox, long long wakes) {
    Snapshot s;
    s.process = ProcessUsage();
    s.window = TaskUsage(windowTid);
    for (const auto& tid : timingTids) {
        const Usage one = TaskUsage(std::to_string(tid.load()));
        s.timing.cpuNs += one.cpuNs;
        s.timing.switches += one.switches;
    }
    s.posts = mailbox.Posts();
    s.wakes = wakes;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: wake_floor [--seconds N] [--no-put] [--zoom Z] [--one-cpu] "
                     "[--aligned]\n");
        return 2;
    }
    if (options.oneCpu) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0) std::perror("wake_floor: affinity");
    }
    FloorWindow window;
    if (!window.Open(options.zoom)) {
        std::fprintf(stderr, "wake_floor: no X display\n");
        return 1;
    }
    Mailbox mailbox;
    std::array<StopEvent, kStopwatches> stops;
    std::array<std::atomic<pid_t>, kStopwatches> timingTids{};
    std::vector<std::thread> threads;
    const Clock::time_point first = Clock::now();
    const int spacingMs = options.aligned ? 0 : kStartSpacingMs;
    for (int n = 0; n < kStopwatches; ++n) {
        threads.emplace_back(TimingThread, n, first + milliseconds(spacingMs * n),
                             std::ref(stops[n]), std::ref(mailbox), std::ref(timingTids[n]));
    }

    const std::string windowTid = std::to_string(syscall(SYS_gettid));
    const Clock::time_point measureFrom = first + std::chrono::seconds(1);
    const Clock::time_point measureTo = measureFrom + std::chrono::seconds(options.seconds);
    Snapshot before;
    bool measuring = false;
    long long wakes = 0;
    uint32_t colour = 0;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (!measuring && now >= measureFrom) {
            before = Take(timingTids, windowTid, mailbox, wakes);
            measuring = true;
        }
        if (measuring && now >= measureTo) break;
        const auto until =
            std::chrono::ceil<milliseconds>((measuring ? measureTo : measureFrom) - now);
        pollfd fds[2] = {{window.Fd(), POLLIN, 0}, {mailbox.Fd(), POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(until.count())) <= 0) continue;
        ++wakes;
        if (fds[0].revents & POLLIN) window.Drain();
        if (!(fds[1].revents & POLLIN)) continue;
        const unsigned waiting = mailbox.Take();
        if (!options.put) continue;
        colour = (colour + 0x050505) & 0xFFFFFF;
        for (int n = 0; n < kStopwatches; ++n) {
            if (waiting & (1u << n)) window.PutField(n, colour);
        }
        if (waiting) window.Flush();
    }
    const Snapshot after = Take(timingTids, windowTid, mailbox, wakes);
    for (StopEvent& stop : stops) {
        std::lock_guard lock(stop.mutex);
        stop.set = true;
        stop.signal.notify_one();
    }
    for (std::thread& thread : threads) thread.join();

    const double per30 = 30.0 / options.seconds;
    const auto ms = [&](const Usage& a, const Usage& b) {
        return (b.cpuNs - a.cpuNs) / 1e6 * per30;
    };
    const auto perSecond = [&](long long a, long long b) {
        return static_cast<double>(b - a) / options.seconds;
    };
    std::printf("wake_floor: %d s, zoom %d, %s, %s\n", options.seconds, window.Zoom(),
                options.put ? "each update put and flushed" : "no X put",
                options.aligned ? "one grid" : "a grid per stopwatch");
    std::printf("process (ms per 30 s): %.1f\n", ms(before.process, after.process));
    std::printf("timing threads (ms per 30 s): %.1f\n", ms(before.timing, after.timing));
    std::printf("window thread (ms per 30 s): %.1f\n", ms(before.window, after.window));
    std::printf("posts per second: %.1f\n", perSecond(before.posts, after.posts));
    std::printf("window thread wakes per second: %.1f\n", perSecond(before.wakes, after.wakes));
    std::printf("wake-ups per second, all threads: %.1f\n",
                perSecond(before.process.switches, after.process.switches));
    return 0;
}
