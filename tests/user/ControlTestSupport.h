#pragma once
// A session with one full-screen parent window that records what its controls tell it and
// answers their colour requests, for the tests of the standard controls, menus and message boxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Color.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/host/headless/TestSession.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/User.h"

namespace controls_test {

struct Notice {
    int id;
    WORD code;
    HWND from;
    bool operator==(const Notice&) const = default;
};

// Everything the parent saw; touched only on the window thread.
struct ParentLog {
    std::vector<Notice> notices;
    std::vector<DRAWITEMSTRUCT> drawItems;
    std::vector<UINT> colorRequests;
    std::vector<UINT> stylus;  // stylus messages that reached the parent itself
    HBRUSH answer = nullptr;   // returned to every WM_CTLCOLOR... request when set
    COLORREF background = RGB(0, 0, 255);
    std::function<void()> onApp;  // run for WM_APP, which is how a test starts a modal loop
};

inline ParentLog& Log() {
    static ParentLog log;
    return log;
}

inline LRESULT ParentProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    ParentLog& log = Log();
    switch (msg) {
        case WM_COMMAND:
            log.notices.push_back({LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)});
            return 0;
        case WM_DRAWITEM:
            log.drawItems.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
            return TRUE;
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            log.colorRequests.push_back(msg);
            return reinterpret_cast<LRESULT>(log.answer);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            log.stylus.push_back(msg);
            return 0;
        case WM_APP:
            if (log.onApp) log.onApp();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(wnd, &ps);
            HBRUSH brush = CreateSolidBrush(log.background);
            RECT rc;
            GetClientRect(wnd, &rc);
            FillRect(dc, &rc, brush);
            DeleteObject(brush);
            EndPaint(wnd, &ps);
            return 0;
        }
        default:
            return DefWindowProc(wnd, msg, wp, lp);
    }
}

class ControlTest : public ::testing::Test {
  protected:
    template <typename Fn>
    auto Ui(Fn fn) -> std::invoke_result_t<Fn> {
        return m_session.RunOnWindowThread(fn);
    }

    void SetUp() override {
        m_parent = Ui([] {
            Log() = ParentLog{};
            RegisterClass(L"ControlTestParent", ParentProc);
            return CreateWindowEx(0, L"ControlTestParent", L"Parent", WS_POPUP | WS_VISIBLE, 0, 0,
                                  240, 320, nullptr, 0, nullptr);
        });
        ASSERT_NE(m_parent, nullptr);
    }

    void TearDown() override {
        Ui([] {
            if (Log().answer) DeleteObject(Log().answer);
            Log() = ParentLog{};
        });
    }

    HWND Create(const wchar_t* cls, const wchar_t* text, DWORD style, RECT rc, int id) {
        HWND parent = m_parent;
        return Ui([=] {
            return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                                  rc.right - rc.left, rc.bottom - rc.top, parent, id, nullptr);
        });
    }

    LRESULT Send(HWND wnd, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
        return Ui([=] { return SendMessage(wnd, msg, wp, lp); });
    }

    // A single tap: the clock moves on first so that taps never pair into a double tap.
    void Tap(int x, int y) {
        m_session.Advance(1000);
        m_session.Tap(x, y);
    }
    void Tap(POINT pt) { Tap(pt.x, pt.y); }

    std::vector<Notice> Notices() {
        return Ui([] { return Log().notices; });
    }
    void ClearLog() {
        Ui([] {
            Log().notices.clear();
            Log().drawItems.clear();
            Log().colorRequests.clear();
            Log().stylus.clear();
        });
    }

    // Runs `fn` from WM_APP of the parent, so that a modal loop it starts runs while the test
    // goes on tapping.
    void StartModal(std::function<void()> fn) {
        HWND parent = m_parent;
        Ui([=] {
            Log().onApp = fn;
            PostMessage(parent, WM_APP, 0, 0);
        });
        m_session.WaitIdle();
    }

    uint32_t PixelAt(int x, int y) { return m_session.Capture().At(x, y); }
    static uint32_t Pixel(COLORREF c) { return gdi::ToPixel(c); }

    host::TestSession m_session;
    HWND m_parent = nullptr;
};

}  // namespace controls_test
