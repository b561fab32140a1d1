// Every dialog of the table, at every screen size and from every screen that opens it.
#include <string>
#include <vector>

#include "platform/shell/Shell.h"
#include "platform/user/User.h"
#include "tests/program/DialogTable.h"

namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kSizes[] = {{240, 320}, {240, 240}, {320, 240}};

std::string Describe(const RECT& rc) {
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ")-(" +
           std::to_string(rc.right) + "," + std::to_string(rc.bottom) + ")";
}

bool IsGroupBox(HWND wnd) {
    wchar_t cls[32] = {};
    GetClassName(wnd, cls, 32);
    return std::wstring(cls) == L"BUTTON" &&
           (GetWindowLong(wnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// What is wrong with the dialog's place on the screen: each line a control (by id) or the
// dialog itself outside the room between the bars, or two controls on top of each other.
std::vector<std::string> PlacementFaults(HWND dialog) {
    std::vector<std::string> faults;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const RECT room{0, shell::kBarHeight, width, height - shell::kBarHeight};
    auto outside = [&](const RECT& rc, int slackTop) {
        return rc.left < room.left || rc.right > room.right || rc.top < room.top - slackTop ||
               rc.bottom > room.bottom;
    };
    RECT whole{};
    GetWindowRect(dialog, &whole);
    // Screens and dialogs start at y 25, under the navigation bar's last line.
    if (outside(whole, 1)) faults.push_back("dialog at " + Describe(whole));
    std::vector<std::pair<int, RECT>> shown;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        RECT rc{};
        GetWindowRect(c, &rc);
        const int id = GetDlgCtrlID(c);
        if (outside(rc, 0))
            faults.push_back("control " + std::to_string(id) + " at " + Describe(rc));
        if (!IsGroupBox(c)) shown.emplace_back(id, rc);
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            RECT both;
            if (IntersectRect(&both, &shown[i].second, &shown[j].second))
                faults.push_back("controls " + std::to_string(shown[i].first) + " and " +
                                 std::to_string(shown[j].first) + " overlap at " + Describe(both));
        }
    return faults;
}

}  // namespace

TEST_F(DialogTableTest, EveryDialogAtEveryScreenSizeFitsAboveTheSoftKeyBar) {
    for (const ScreenSize size : kSizes) {
        for (const DialogRow& row : EveryDialog()) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            host::TestSession::Options options;
            options.screenWidth = size.width;
            options.screenHeight = size.height;
            Restart(options);
            if (row.prepare) row.prepare(*this);
            GoTo(row.from.front());
            HWND dialog = row.open(*this);
            ASSERT_NE(dialog, nullptr);
            const auto faults =
                Session().RunOnWindowThread([&] { return PlacementFaults(dialog); });
            for (const std::string& fault : faults) ADD_FAILURE() << fault;
            row.close(*this, dialog);
            EXPECT_FALSE(Session().RunOnWindowThread([&] { return IsWindow(dialog) != FALSE; }));
        }
    }
}

TEST_F(DialogTableTest, EveryDialogFromEveryScreenBelongsToItAndGivesItBackTheKeyboard) {
    static const char* const kNames[] = {"timers", "stopwatches", "clock"};
    for (const DialogRow& row : EveryDialog()) {
        for (const Screen screen : row.from) {
            SCOPED_TRACE(std::string(row.name) + " from the " + kNames[static_cast<int>(screen)] +
                         " screen");
            Restart();
            if (row.prepare) row.prepare(*this);
            GoTo(screen);
            HWND front = ScreenWindow(screen);
            HWND main = MainWindow();
            HWND dialog = row.open(*this);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(Session().RunOnWindowThread([&] { return GetWindow(dialog, GW_OWNER); }),
                      front);
            row.close(*this, dialog);
            struct After {
                bool dialogGone, frontEnabled, mainEnabled, focusInFront;
                HWND active;
            };
            const After after = Session().RunOnWindowThread([&] {
                HWND focus = GetFocus();
                return After{!IsWindow(dialog), IsWindowEnabled(front) != FALSE,
                             IsWindowEnabled(main) != FALSE,
                             focus && (focus == front || IsChild(front, focus)), GetActiveWindow()};
            });
            EXPECT_TRUE(after.dialogGone);
            EXPECT_EQ(after.active, front);
            EXPECT_EQ(Session().ForegroundWindow(), front);
            EXPECT_TRUE(after.frontEnabled);
            EXPECT_TRUE(after.focusInFront);
            // The timers screen stays disabled under another screen.
            EXPECT_EQ(after.mainEnabled, screen == Screen::Timers);
        }
    }
}
