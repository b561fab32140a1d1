#pragma once
// The clock screen's appointments box on the real program: the user's calendar folder, the
// program started on the clock screen at a fixed time, and the box's lines.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/VorlixDlg.h"
#include "clock/clockDlg.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/User.h"
#include "res/resource.h"
#include "tests/program/ProgramFixture.h"

constexpr int64_t kMonday4Jan2027 = 1799020800000;  // 00:00 UTC
// 11:30:20 local, one hour east of UTC.
constexpr int64_t kNowUtc = kMonday4Jan2027 + (10 * 3600 + 30 * 60 + 20) * 1000LL;

inline std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class AppointmentsScreenTest : public ProgramTest {
  protected:
    std::filesystem::path CalendarFolder() const { return m_home / "data" / "vorlix" / "calendar"; }
    void WriteCalendar(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((CalendarFolder() / name).parent_path());
        std::ofstream(CalendarFolder() / name, std::ios::binary) << Crlf(text);
    }
    // Starts the program on the clock screen with the appointments box and waits for the
    // first lines, which come without a tick of the clock.
    void StartClock(const std::string& settings) {
        WriteRegistry("\"bClkStartup\"=hex(4):01\n\"bClkShowNextAppt\"=hex(4):01\n" + settings);
        host::TestSession::Options options;
        options.utcMs = kNowUtc;
        options.localOffsetSeconds = 3600;
        Start(options);
        ASSERT_NE(ClockWindow(), nullptr);
        WaitForAppointments();
        EXPECT_EQ(Session().Clock().UtcMilliseconds(), kNowUtc);
    }
    // Until the refresh asked last is answered: the reader's thread runs on the real clock,
    // so this waits in real time, for long enough that only a read that never ends fails.
    void WaitForAppointments() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Session().RunOnWindowThread([] {
            return g_pMainDlg && g_pMainDlg->Clock() && g_pMainDlg->Clock()->AppointmentsPending();
        })) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no answer from the calendar";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    HWND Box() { return Session().DialogItem(ClockWindow(), IDC_CLK_APPOINTMENTS); }
    std::vector<std::wstring> Lines() {
        HWND box = Box();
        return Session().RunOnWindowThread([box] {
            std::vector<std::wstring> lines;
            const int count = static_cast<int>(SendMessage(box, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                std::wstring text(static_cast<size_t>(SendMessage(box, CB_GETLBTEXTLEN, i, 0)),
                                  L'\0');
                SendMessage(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
                lines.push_back(text);
            }
            return lines;
        });
    }
    int Selection() {
        HWND box = Box();
        return Session().RunOnWindowThread(
            [box] { return static_cast<int>(SendMessage(box, CB_GETCURSEL, 0, 0)); });
    }
};
