#pragma once
// The window system on the test's own thread, with the headless host and a fake clock. Tests
// send messages directly; modal loops are ended by messages posted before they start.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Resources.h"
#include "platform/toolkit/CRect.h"
#include "platform/toolkit/TemporaryObjects.h"
#include "platform/user/Screen.h"

class WindowSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kernel::InstallClock(&m_clock);
        host::InstallHost(&m_host);
        user::InitWindowSystem();
    }
    void TearDown() override {
        user::ShutdownWindowSystem();
        toolkit::ReleaseTemporaryObjects();
        res::Install(nullptr);
        host::InstallHost(nullptr);
        kernel::InstallClock(nullptr);
    }

    kernel::FakeClock m_clock;
    host::HeadlessHost m_host;
};

inline void PrintTo(const CRect& rc, std::ostream* os) {
    *os << "(" << rc.left << "," << rc.top << ")-(" << rc.right << "," << rc.bottom << ")";
}
