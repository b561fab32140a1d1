#include "app/HelpViewer.h"

#include <string>
#include <vector>

#include "app/Toolkit.h"
#include "platform/kernel/FileUri.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/Utf8.h"

namespace {

// xdg-open hands the page to a browser and ends; one that finds no browser ends with an error
// within a moment. A viewer still running after this long is taken as working.
constexpr unsigned kWatchMs = 5000;
constexpr UINT kPollMs = 100;

struct Watch {
    int watcher;
    std::string page;
};

struct HelpStarts {
    std::vector<Watch> watches;
    UINT_PTR timer = 0;
};

HelpStarts& Starts() {
    static HelpStarts starts;
    return starts;
}

void TellWhereThePageIs(const std::string& page) {
    CString text;
    text.Format(L"The help viewer could not be started. The help page is:\n\n%s",
                kernel::Utf8ToWide(page).c_str());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void PollViewers(HWND, UINT, UINT_PTR, DWORD) {
    HelpStarts& starts = Starts();
    std::vector<std::string> failed;
    std::erase_if(starts.watches, [&](const Watch& watch) {
        const std::optional<int> outcome = kernel::WatchedOutcome(watch.watcher);
        if (outcome && *outcome != 0) failed.push_back(watch.page);
        return outcome.has_value();
    });
    if (starts.watches.empty()) {
        KillTimer(nullptr, starts.timer);
        starts.timer = 0;
    }
    // The box runs a modal loop, in which this timer may fire again: the lists are settled first.
    for (const std::string& page : failed) TellWhereThePageIs(page);
}

}  // namespace

void OpenHelp() {
    const std::string page = kernel::HelpPagePath();
    const int watcher =
        kernel::StartWatched({"xdg-open", kernel::FileUri(page, "Main_Contents")}, kWatchMs);
    if (watcher < 0) {
        TellWhereThePageIs(page);
        return;
    }
    HelpStarts& starts = Starts();
    starts.watches.push_back({watcher, page});
    KillTimer(nullptr, starts.timer);
    starts.timer = SetTimer(nullptr, 0, kPollMs, PollViewers);
}
