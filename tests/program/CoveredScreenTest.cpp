// A screen under another one cannot be seen: it is neither painted nor presented there, and it
// shows its present state the moment it is in front again.
#include "platform/user/User.h"
#include "res/resource.h"
#include "tests/program/ProgramFixture.h"

class CoveredScreenTest : public ProgramTest {};

TEST_F(CoveredScreenTest, RunningTimersUnderTheStopwatchesPaintNothingAndShowRightOnReturn) {
    WriteRegistry("\"nHrs1\"=dword:00000001\n\"nHrs2\"=dword:00000001\n");
    Start();
    const HWND timers = MainWindow();
    TapControl(IDC_START1);
    TapControl(IDC_START2);
    TapSoftKey(1);
    ASSERT_EQ(Session().ForegroundWindow(), StopwatchWindow());

    const std::wstring before = TimerText(0);
    const int presents = Session().Host().PresentCount();
    Session().Advance(3000);
    EXPECT_NE(TimerText(0), before);  // the timers ran on underneath
    EXPECT_EQ(Session().Host().PresentCount(), presents);
    // Their changed digits still wait to be painted.
    EXPECT_TRUE(Session().RunOnWindowThread([&] { return host::WindowAwaitsPaint(timers); }));

    // The clock screen, then the timers again.
    TapSoftKey(1);
    TapSoftKey(1);
    ASSERT_EQ(Session().ForegroundWindow(), timers);
    const gdi::Surface returned = Session().Capture();
    Session().RunOnWindowThread([&] {
        InvalidateRect(timers, nullptr, TRUE);
        UpdateWindow(timers);
    });
    EXPECT_TRUE(returned.Pixels() == Session().Capture().Pixels());
}
