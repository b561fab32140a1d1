#pragma once
// A window class that records every message it gets, for the window-system tests.
#include <vector>

#include "platform/host/headless/TestSession.h"
#include "platform/user/ShellHooks.h"
#include "platform/user/User.h"

namespace coretest {

struct Received {
    HWND wnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

// Written on the window thread only; tests read it through RunOnWindowThread.
inline std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

inline LRESULT RecordingProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    Log().push_back({wnd, msg, wp, lp});
    return DefWindowProc(wnd, msg, wp, lp);
}

inline constexpr const wchar_t* kRecorder = L"Recorder";

// Registers the class and clears the log; call on the window thread.
inline void Prepare() {
    RegisterClass(kRecorder, RecordingProc);
    Log().clear();
}

inline HWND MakeWindow(int x, int y, int w, int h, HWND parent = nullptr, DWORD style = 0,
                       int id = 0) {
    DWORD s = WS_VISIBLE | style | (parent && !(style & WS_POPUP) ? WS_CHILD : WS_POPUP);
    return CreateWindowEx(0, kRecorder, L"", s, x, y, w, h, parent, id, nullptr);
}

// Messages of one kind, in order, as (window, wParam, lParam).
inline std::vector<Received> Only(UINT msg) {
    std::vector<Received> out;
    for (const auto& r : Log()) {
        if (r.msg == msg) out.push_back(r);
    }
    return out;
}

}  // namespace coretest
