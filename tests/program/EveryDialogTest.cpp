// Every dialog of the table, at every screen size and from every screen that opens it.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/shell/Shell.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "res/resource.h"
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

std::wstring ClassOf(HWND wnd) {
    return host::WindowClass(wnd);
}

bool IsGroupBox(HWND wnd) {
    return ClassOf(wnd) == L"BUTTON" &&
           (GetWindowLong(wnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The line at the top of a group box where its caption is written, in screen pixels.
RECT CaptionBand(HWND group) {
    RECT rc{};
    GetWindowRect(group, &rc);
    if (GetWindowTextLength(group) == 0) return RECT{rc.left, rc.top, rc.right, rc.top};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(group, WM_GETFONT, 0, 0)));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return RECT{rc.left, rc.top, rc.right, rc.top + tm.tmHeight};
}

// What is wrong with the dialog's place on the screen: each line a control (by id) or the
// dialog itself outside the room between the bars, a dialog made from a template that does not
// fill that room (the handheld's dialogs are full-screen; message boxes are not), two controls on
// top of each other, or a control over a group box's caption.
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
    const bool fullScreen = ClassOf(dialog) == L"#32770";
    if (fullScreen && (whole.left != room.left || whole.right != room.right ||
                       whole.top > room.top || whole.bottom != room.bottom))
        faults.push_back("full-screen dialog only at " + Describe(whole));
    std::vector<std::pair<int, RECT>> shown;
    std::vector<RECT> captions;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        RECT rc{};
        GetWindowRect(c, &rc);
        const int id = GetDlgCtrlID(c);
        if (outside(rc, 0))
            faults.push_back("control " + std::to_string(id) + " at " + Describe(rc));
        if (IsGroupBox(c)) {
            captions.push_back(CaptionBand(c));
        } else {
            shown.emplace_back(id, rc);
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        RECT both;
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (IntersectRect(&both, &shown[i].second, &shown[j].second))
                faults.push_back("controls " + std::to_string(shown[i].first) + " and " +
                                 std::to_string(shown[j].first) + " overlap at " + Describe(both));
        }
        for (const RECT& caption : captions) {
            if (IntersectRect(&both, &shown[i].second, &caption))
                faults.push_back("control " + std::to_string(shown[i].first) +
                                 " over a group box caption at " + Describe(both));
        }
    }
    return faults;
}

// The screen's pixels where a full-screen dialog's window lies but no control does: its right
// edge, which must be the dialog's own background (that of its left edge), not the screen behind.
std::vector<std::string> BackgroundFaults(DialogTableTest& t, HWND dialog) {
    const auto [fullScreen, whole] = t.Session().RunOnWindowThread([&] {
        RECT rc{};
        GetWindowRect(dialog, &rc);
        return std::pair(ClassOf(dialog) == L"#32770", rc);
    });
    std::vector<std::string> faults;
    if (!fullScreen) return faults;
    const gdi::Surface screen = t.Session().Capture();
    const int right = screen.Width() - 1;
    for (int y = shell::kBarHeight; y < whole.bottom && y < screen.Height(); ++y) {
        if (screen.At(right, y) != screen.At(0, y)) {
            faults.push_back("right edge at y " + std::to_string(y) + " is not the background");
            break;
        }
    }
    return faults;
}

// Every control's place in screen pixels, as text (a failure then shows which moved).
std::vector<std::string> ControlRects(HWND dialog) {
    std::vector<std::string> rects;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT rc{};
        GetWindowRect(c, &rc);
        rects.push_back(std::to_string(GetDlgCtrlID(c)) + " at " + Describe(rc));
    }
    return rects;
}

void CheckPlacement(DialogTableTest& t, HWND dialog) {
    for (const std::string& fault :
         t.Session().RunOnWindowThread([&] { return PlacementFaults(dialog); }))
        ADD_FAILURE() << fault;
    for (const std::string& fault : BackgroundFaults(t, dialog)) ADD_FAILURE() << fault;
}

// "240x320".
std::string SizeName(ScreenSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Starts the program afresh on a screen of `size` and opens the row's dialog on the first screen
// that offers it, as a user would; nullptr when it did not open.
HWND OpenAt(DialogTableTest& t, const DialogRow& row, ScreenSize size) {
    host::TestSession::Options options;
    options.screenWidth = size.width;
    options.screenHeight = size.height;
    t.Restart(options);
    if (row.prepare) row.prepare(t);
    t.GoTo(row.from.front());
    return row.open(t);
}

}  // namespace

TEST_F(DialogTableTest, EveryDialogAtEveryScreenSizeFitsAboveTheSoftKeyBar) {
    for (const ScreenSize size : kSizes) {
        for (const DialogRow& row : EveryDialog()) {
            SCOPED_TRACE(std::string(row.name) + " at " + SizeName(size));
            HWND dialog = OpenAt(*this, row, size);
            ASSERT_NE(dialog, nullptr);
            CheckPlacement(*this, dialog);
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

TEST_F(DialogTableTest, EveryDialogFollowsARotationWhileItIsOpen) {
    for (const ScreenSize start : {kSizes[0], kSizes[2]}) {
        for (const DialogRow& row : EveryDialog()) {
            SCOPED_TRACE(std::string(row.name) + " from " + SizeName(start));
            HWND dialog = OpenAt(*this, row, start);
            ASSERT_NE(dialog, nullptr);
            const auto before = Session().RunOnWindowThread([&] { return ControlRects(dialog); });
            for (const char* turned : {"turned", "turned back"}) {
                SCOPED_TRACE(turned);
                Session().Send({{host::InputEvent::Kind::Rotate}});
                Session().Advance(100);
                CheckPlacement(*this, dialog);
            }
            EXPECT_EQ(Session().RunOnWindowThread([&] { return ControlRects(dialog); }), before);
            row.close(*this, dialog);
            EXPECT_FALSE(Session().RunOnWindowThread([&] { return IsWindow(dialog) != FALSE; }));
        }
    }
}

namespace {

// What a user sees of a dropped combo-box list: where it lies, how many rows it shows and where
// its down arrow is when it scrolls.
struct DroppedList {
    HWND wnd = nullptr;
    RECT rc{};
    int count = 0, itemHeight = 0, top = 0;
    bool scrolls = false;
};

DroppedList FindDroppedList() {
    DroppedList found;
    for (HWND wnd : user::TopLevelWindows()) {
        if (!IsWindowVisible(wnd) || ClassOf(wnd) != L"LISTBOX") continue;
        found.wnd = wnd;
        GetWindowRect(wnd, &found.rc);
        found.count = static_cast<int>(SendMessage(wnd, LB_GETCOUNT, 0, 0));
        found.itemHeight = static_cast<int>(SendMessage(wnd, LB_GETITEMHEIGHT, 0, 0));
        found.top = static_cast<int>(SendMessage(wnd, LB_GETTOPINDEX, 0, 0));
        const int inside = found.rc.bottom - found.rc.top - 2;
        found.scrolls = found.itemHeight > 0 && found.count * found.itemHeight > inside;
    }
    return found;
}

std::vector<int> ShownComboBoxes(HWND dialog) {
    std::vector<int> ids;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (IsWindowVisible(c) && IsWindowEnabled(c) && ClassOf(c) == L"COMBOBOX")
            ids.push_back(GetDlgCtrlID(c));
    }
    return ids;
}

}  // namespace

TEST_F(DialogTableTest, EveryComboBoxDropsItsListBetweenTheBarsAndItsLastItemCanBeTapped) {
    for (const ScreenSize size : kSizes) {
        for (const DialogRow& row : EveryDialog()) {
            SCOPED_TRACE(std::string(row.name) + " at " + SizeName(size));
            // The clock settings' appointment boxes are enabled with "Show next" and one clock.
            WriteRegistry(
                "\"bClkShowNextAppt\"=hex(4):01\n\"bClkDigitalClock\"=hex(4):01\n"
                "\"bClkAnalogClock\"=hex(4):00\n");
            HWND dialog = OpenAt(*this, row, size);
            ASSERT_NE(dialog, nullptr);
            const RECT room{0, shell::kBarHeight, size.width, size.height - shell::kBarHeight};
            for (const int id :
                 Session().RunOnWindowThread([&] { return ShownComboBoxes(dialog); })) {
                SCOPED_TRACE("combo box " + std::to_string(id));
                TapIn(dialog, id);
                DroppedList list = Session().RunOnWindowThread(FindDroppedList);
                ASSERT_NE(list.wnd, nullptr);
                EXPECT_GE(list.rc.top, room.top) << Describe(list.rc);
                EXPECT_LE(list.rc.bottom, room.bottom) << Describe(list.rc);
                EXPECT_GE(list.rc.left, room.left) << Describe(list.rc);
                EXPECT_LE(list.rc.right, room.right) << Describe(list.rc);
                // The list scrolls with its down arrow until its last row shows, and a tap there
                // chooses the last item.
                const int arrow = Session().RunOnWindowThread(
                    [] { return std::max(8, GetSystemMetrics(SM_CXVSCROLL)); });
                for (int i = 0; list.scrolls && i < list.count; ++i) {
                    Session().Tap(list.rc.right - 1 - arrow / 2, list.rc.bottom - 1 - arrow / 2);
                    Session().Advance(100);
                    list = Session().RunOnWindowThread(FindDroppedList);
                }
                const int rowsShown = (list.rc.bottom - list.rc.top - 2) / list.itemHeight;
                const int last = list.count - 1;
                ASSERT_LT(last - list.top, rowsShown)
                    << "the last item cannot be brought into view";
                Session().Tap(
                    list.rc.left + 4,
                    list.rc.top + 1 + (last - list.top) * list.itemHeight + list.itemHeight / 2);
                Session().Advance(600);
                EXPECT_EQ(Session().RunOnWindowThread([&] {
                    return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0));
                }),
                          last);
                EXPECT_EQ(Session().RunOnWindowThread(FindDroppedList).wnd, nullptr);
            }
            row.close(*this, dialog);
        }
    }
}

namespace {

// The shown popups that a menu or a dropped combo box puts on the screen, as their rectangles.
std::vector<RECT> ShownPopups() {
    std::vector<RECT> popups;
    for (HWND wnd : user::TopLevelWindows()) {
        if (!IsWindowVisible(wnd) || (ClassOf(wnd) != L"#32768" && ClassOf(wnd) != L"LISTBOX"))
            continue;
        RECT rc{};
        GetWindowRect(wnd, &rc);
        popups.push_back(rc);
    }
    return popups;
}

}  // namespace

TEST_F(DialogTableTest, ARotationFoldsUpAnOpenMenuAndADroppedList) {
    WriteRegistry("\"bClkShowNextAppt\"=hex(4):01\n\"bClkAnalogClock\"=hex(4):00\n");
    Restart();
    // The File menu, placed above the soft-key bar of the portrait screen, would hang off the
    // bottom of the landscape one.
    TapSoftKey(0);
    ASSERT_FALSE(Session().RunOnWindowThread(ShownPopups).empty());
    Session().Send({{host::InputEvent::Kind::Rotate}});
    Session().Advance(100);
    EXPECT_TRUE(Session().RunOnWindowThread(ShownPopups).empty());
    // The menu opens again on the turned screen, whole, and works.
    TapSoftKey(0);
    const std::vector<RECT> menu = Session().RunOnWindowThread(ShownPopups);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_LE(menu[0].bottom, 240 - shell::kBarHeight) << Describe(menu[0]);
    ASSERT_TRUE(ChooseMenuItem(L"Settings"));
    ASSERT_TRUE(ChooseMenuItem(L"Clock"));
    Session().Advance(600);
    HWND dialog = Session().ForegroundWindow();

    TapIn(dialog, IDC_CS_REFRESH_TIME);
    ASSERT_FALSE(Session().RunOnWindowThread(ShownPopups).empty());
    Session().Send({{host::InputEvent::Kind::Rotate}});
    Session().Advance(100);
    EXPECT_TRUE(Session().RunOnWindowThread(ShownPopups).empty());
    EXPECT_EQ(ControlText(dialog, IDC_CS_REFRESH_TIME), L"3 min");
    TapDone();
}
