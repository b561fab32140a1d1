// The cost of one appointments refresh as the clock screen makes it (log on, the calendar
// folder's items with recurrences, find the first and up to 19 more, log off) over a calendar
// of 10 000 events, in one file or one file per event (a vdirsyncer folder), with nothing
// changed since the last refresh and with one file changed before each; and what the first
// calendar read adds by opening libical. RefreshCalendar is the work of the reading thread;
// ScreenRefresh is the same refresh through the real clock screen on the headless host: its
// time is the refresh's total (from the ask to the filled box), and window_thread_ms the most
// CPU the window thread spent on one refresh, which bounds its longest stall (goal: one frame,
// 16 ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/AppGlobals.h"
#include "app/Startup.h"
#include "app/VorlixDlg.h"
#include "clock/clockDlg.h"
#include "platform/host/headless/TestSession.h"
#include "platform/kernel/Clock.h"
#include "platform/pim/IcalLibrary.h"
#include "platform/pim/PocketOutlook.h"

extern char** environ;

namespace {

// bench/make_calendar.sh with an argument vector.
void MakeCalendar(const std::string& out, const std::string& folder) {
    const std::string script = std::string(VORLIX_SOURCE_DIR) + "/bench/make_calendar.sh";
    std::string count = "10000";
    std::vector<char*> argv = {const_cast<char*>("bash"), const_cast<char*>(script.c_str()),
                               const_cast<char*>(out.c_str()), count.data()};
    if (!folder.empty()) argv.push_back(const_cast<char*>(folder.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "bash", nullptr, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

// A data folder with the calendar in the shape asked for, made once per shape.
std::string DataFolder(bool oneFilePerEvent) {
    const std::string data = (std::filesystem::temp_directory_path() /
                              (oneFilePerEvent ? "vorlix-bench-cal-vdir" : "vorlix-bench-cal-one"))
                                 .string();
    const std::string calendar = data + "/vorlix/calendar";
    if (!std::filesystem::exists(calendar)) {
        std::filesystem::create_directories(calendar);
        if (oneFilePerEvent) {
            MakeCalendar(calendar + "/unused.ics", calendar);
        } else {
            MakeCalendar(calendar + "/personal.ics", "");
        }
    }
    return data;
}

std::wstring TodaysRestriction() {
    SYSTEMTIME today;
    GetLocalTime(&today);
    return L"(( [AllDayEvent] = false and [Start] >= \"" + std::to_wstring(today.wMonth) + L"/" +
           std::to_wstring(today.wDay) + L"/" + std::to_wstring(today.wYear) + L"\"))";
}

// One refresh; returns the number of appointments read.
int Refresh(IPOutlookApp* app, BSTR restriction) {
    int read = 0;
    app->Logon(0);
    IFolder* folder = nullptr;
    IPOutlookItemCollection* items = nullptr;
    if (app->GetDefaultFolder(olFolderCalendar, &folder) == S_OK &&
        folder->get_Items(&items) == S_OK) {
        items->put_IncludeRecurrences(VARIANT_TRUE);
        IAppointment* item = nullptr;
        HRESULT hr = items->Find(restriction, &item);
        while (hr == S_OK && item) {
            DATE start;
            long minutes;
            BSTR subject = nullptr;
            item->get_Start(&start);
            item->get_Duration(&minutes);
            item->get_Subject(&subject);
            SysFreeString(subject);
            item->Release();
            item = nullptr;
            if (++read == 20) break;
            hr = items->FindNext(&item);
        }
        items->Release();
    }
    if (folder) folder->Release();
    app->Logoff();
    return read;
}

void RefreshCalendar(benchmark::State& state) {
    const bool vdir = state.range(0) != 0;
    const bool changed = state.range(1) != 0;
    const std::string data = DataFolder(vdir);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    const std::string touched =
        data + "/vorlix/calendar/" + (vdir ? "event-00042.ics" : "personal.ics");

    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    pim::InstallCalendarComponent();
    CLSID clsid;
    CLSIDFromProgID(L"PocketOutlook.Application", &clsid);
    IPOutlookApp* app = nullptr;
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                     reinterpret_cast<void**>(&app));
    BSTR restriction = SysAllocString(TodaysRestriction().c_str());
    Refresh(app, restriction);  // the first read of every file is not what is measured

    int64_t stamp = 1;
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            const timespec times[2] = {{0, UTIME_OMIT}, {1700000000 + stamp++, 0}};
            utimensat(AT_FDCWD, touched.c_str(), times, 0);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(Refresh(app, restriction));
    }
    SysFreeString(restriction);
    app->Release();
    CoUninitialize();
}

// Settings and state folders of the screen benchmark; the clock screen with the box, refreshed
// only when asked.
class ScreenHome {
  public:
    ScreenHome()
        : m_root(std::filesystem::temp_directory_path() /
                 ("vorlix-bench-appts-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_root);
        for (const char* sub : {"config/vorlix", "state", "run", "cache"})
            std::filesystem::create_directories(m_root / sub);
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_root / "state").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_root / "cache").c_str(), 1);
        std::ofstream(m_root / "config/vorlix/registry.reg")
            << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"
            << "\"bClkStartup\"=hex(4):01\n\"bClkShowNextAppt\"=hex(4):01\n"
            << "\"iRefreshTime\"=dword:00000000\n";
    }
    ~ScreenHome() { std::filesystem::remove_all(m_root); }
    ScreenHome(const ScreenHome&) = delete;
    ScreenHome& operator=(const ScreenHome&) = delete;

  private:
    std::filesystem::path m_root;
};

bool Pending(host::TestSession& session) {
    return session.RunOnWindowThread([] {
        return g_pMainDlg && g_pMainDlg->Clock() && g_pMainDlg->Clock()->AppointmentsPending();
    });
}

double CpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The window thread's CPU for one refresh, from the ask to the filled box, is what the refresh
// could have kept it from other work: the longest stall is at most that. The polls for the
// answer cost the window thread a little of its own, measured alone and taken off.
void ScreenRefresh(benchmark::State& state) {
    const bool vdir = state.range(0) != 0;
    const bool changed = state.range(1) != 0;
    const std::string data = DataFolder(vdir);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    const std::string touched =
        data + "/vorlix/calendar/" + (vdir ? "event-00042.ics" : "personal.ics");
    ScreenHome home;
    g_bFirstScreenSwitch = true;
    host::TestSession::Options options;
    options.utcMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    host::TestSession session([] { RunApplication(); }, options);
    const clockid_t windowCpu = session.RunOnWindowThread([] {
        clockid_t clock{};
        pthread_getcpuclockid(pthread_self(), &clock);
        return clock;
    });
    auto waitForAnswer = [&] {
        int polls = 0;
        while (Pending(session)) {
            ++polls;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return polls + 1;
    };
    // The first refresh, made at the start, reads every file.
    session.RunOnWindowThread([] { g_pMainDlg->Clock()->LoadAppointments(); });
    waitForAnswer();
    constexpr int kPolls = 200;
    const double pollStart = CpuMs(windowCpu);
    for (int i = 0; i < kPolls; ++i) Pending(session);
    const double perPoll = (CpuMs(windowCpu) - pollStart) / kPolls;

    int64_t stamp = 1;
    double windowMax = 0;
    for (auto _ : state) {
        if (changed) {
            const timespec times[2] = {{0, UTIME_OMIT}, {1700000000 + stamp++, 0}};
            utimensat(AT_FDCWD, touched.c_str(), times, 0);
        }
        const auto begin = std::chrono::steady_clock::now();
        const double cpuBefore = CpuMs(windowCpu);
        session.RunOnWindowThread([] { g_pMainDlg->Clock()->LoadAppointments(); });
        const int polls = waitForAnswer();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        windowMax = std::max(windowMax, CpuMs(windowCpu) - cpuBefore - polls * perPoll);
    }
    state.counters["window_thread_ms"] = windowMax;
    session.Stop();
}

bool IcalIsMapped() {
    return dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void*) {
                   return info->dlpi_name && std::strstr(info->dlpi_name, "libical") ? 1 : 0;
               },
               nullptr) != 0;
}

// Opening libical with the ICU libraries it links, as the first calendar read does: in a fresh
// child each time, since a process opens it once.
void OpenCalendarLibrary(benchmark::State& state) {
    if (IcalIsMapped()) {
        state.SkipWithError("libical is already in the process");
        return;
    }
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        const pid_t pid = fork();
        if (pid == 0) {
            const auto begin = std::chrono::steady_clock::now();
            const bool opened = pim::IcalLibrary::Process() != nullptr;
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            const ssize_t written = write(fds[1], &seconds, sizeof seconds);
            _exit(opened && written == sizeof seconds ? 0 : 1);
        }
        close(fds[1]);
        double seconds = 0;
        const bool read_all = read(fds[0], &seconds, sizeof seconds) == sizeof seconds;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!read_all || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("libical did not open");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

// First: it measures only while no calendar has been read in this process.
BENCHMARK(OpenCalendarLibrary)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshCalendar)
    ->ArgNames({"one_file_per_event", "changed"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenRefresh)
    ->ArgNames({"one_file_per_event", "changed"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
