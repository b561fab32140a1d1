// The cost of one appointments refresh as the clock screen makes it (log on, the calendar
// folder's items with recurrences, find the first and up to 19 more, log off) over a calendar
// of 10 000 events, in one file or one file per event (a vdirsyncer folder), with nothing
// changed since the last refresh and with one file changed before each; and what the first
// calendar read adds by opening libical.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <link.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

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
