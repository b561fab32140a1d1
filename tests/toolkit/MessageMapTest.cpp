/*
 * Exercises the message maps of CWnd by sending raw messages to real windows. The first tests
 * compare the text that RecordingWnd's handlers store in calls, which shows how WPARAM and LPARAM
 * are unpacked, how commands are matched, and that a derived map is searched before its base. The
 * later ones cover messages without an entry and the link between handles and objects: a permanent
 * entry ends with its window, while a temporary wrapper lasts until the outermost handler returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/Afx.h"
#include "tests/toolkit/WindowSystemFixture.h"

namespace {

// Records every handler call as text, so a table can say which handler ran with what.
class RecordingWnd : public CWnd {
  public:
    // Kept in call order. Create empties it once the window exists, so that a test sees just the
    // messages it sent.
    std::vector<std::wstring> calls;
    HBRUSH ctlColorBrush = nullptr;

    void Record(const CString& call) { calls.push_back(call.GetString()); }

  protected:
    afx_msg int OnCreateProbe(WPARAM, LPARAM) { return 0; }
    afx_msg void OnTimer(UINT_PTR id) { Record(Fmt(L"timer %d", static_cast<int>(id))); }
    afx_msg void OnLButtonDown(UINT flags, CPoint pt) {
        Record(Fmt(L"down %d %d,%d", flags, pt.x, pt.y));
    }
    afx_msg void OnMouseMove(UINT flags, CPoint pt) {
        Record(Fmt(L"move %d %d,%d", flags, pt.x, pt.y));
    }
    afx_msg void OnSize(UINT type, int cx, int cy) { Record(Fmt(L"size %d %dx%d", type, cx, cy)); }
    // The low word of WPARAM is the state and the high word the minimised flag, so
    // MAKEWPARAM(WA_CLICKACTIVE, 1) is logged as 2 and 1. Without another window the text has -1
    // in place of its id.
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized) {
        Record(Fmt(L"activate %d %d %d", state, other ? other->GetDlgCtrlID() : -1, minimized));
    }
    // A null section is written as "-", so the %s always gets a string.
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section) {
        Record(Fmt(L"setting %x %s", flags, section ? section : L"-"));
    }
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags) {
        Record(Fmt(L"key %x %d %x", key, repeat, flags));
    }
    afx_msg void OnEnable(BOOL enable) { Record(Fmt(L"enable %d", enable)); }
    afx_msg UINT OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_BUTTON; }
    // The 77 has to come back from SendMessage, which shows that the handler's result is passed
    // on.
    afx_msg LRESULT OnScreenMessage(WPARAM code, LPARAM arg) {
        Record(Fmt(L"screen %d %d", static_cast<int>(code), static_cast<int>(arg)));
        return 77;
    }
    afx_msg void OnFile() { Record(L"command file"); }
    // One handler serves ids 4000 to 4009, so it is given the id to tell them apart.
    afx_msg void OnPreset(UINT id) { Record(Fmt(L"preset %d", id)); }
    afx_msg void OnEditChange() { Record(L"edit change"); }
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd* wnd, UINT ctlColor) {
        Record(Fmt(L"ctlcolor %d %d", ctlColor, wnd ? wnd->GetDlgCtrlID() : -1));
        return ctlColorBrush;
    }

    DECLARE_MESSAGE_MAP()

  private:
    // The arguments go to Format unchecked, so each must fit its specifier. This is why callers
    // cast UINT_PTR, WPARAM and LPARAM values to int for %d.
    template <class... A>
    static CString Fmt(const wchar_t* format, A... args) {
        CString s;
        s.Format(format, args...);
        return s;
    }
};

constexpr UINT kScreenMessage = WM_USER + 100;

// The entries without arguments bind to fixed handler names, such as OnTimer for ON_WM_TIMER, so
// renaming a handler breaks its entry.
BEGIN_MESSAGE_MAP(RecordingWnd, CWnd)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_SIZE()
ON_WM_ACTIVATE()
ON_WM_SETTINGCHANGE()
ON_WM_KEYDOWN()
ON_WM_ENABLE()
ON_WM_GETDLGCODE()
ON_WM_CTLCOLOR()
ON_MESSAGE(kScreenMessage, OnScreenMessage)
ON_COMMAND(32778, OnFile)
ON_COMMAND_RANGE(4000, 4009, OnPreset)
ON_EN_CHANGE(1005, OnEditChange)
END_MESSAGE_MAP()

// A derived class with a map of its own: it overrides one handler and adds one message.
class DerivedWnd : public RecordingWnd {
  protected:
    // Not virtual: it hides the base handler by name, and it runs only because DerivedWnd's own
    // map has a timer entry too.
    afx_msg void OnTimer(UINT_PTR id) { Record(id == 9 ? L"derived timer 9" : L"derived timer ?"); }
    afx_msg void OnClose() { Record(L"close"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, RecordingWnd)
ON_WM_TIMER()
ON_WM_CLOSE()
END_MESSAGE_MAP()

class MessageMapTest : public WindowSystemTest {
  protected:
    // Works for any window class with a calls member. Without a parent it makes a popup, because a
    // WS_CHILD window needs one.
    template <class W>
    void Create(W& wnd, int id = 0, CWnd* parent = nullptr) {
        DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"probe", style, CRect(0, 0, 100, 100), parent, id));
        wnd.calls.clear();  // creation's own size and activation messages
    }
};

TEST_F(MessageMapTest, HandlersReceiveUnpackedParameters) {
    RecordingWnd other;
    Create(other, 0);
    SetWindowLong(other.m_hWnd, GWL_ID, 321);  // so that the handler can name it
    RecordingWnd wnd;
    Create(wnd);

    struct Case {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        const wchar_t* call;
    };
    // Mouse coordinates are signed 16-bit halves of LPARAM, so -3 and -4 must not arrive as 65533
    // and 65532. The key message splits into repeat count 1 from the low word and flags 1c from
    // the high word. Setting flags, key codes and key flags are logged in hexadecimal.
    const Case cases[] = {
        {WM_TIMER, 17, 0, L"timer 17"},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34), L"down 1 12,34"},
        {WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-3), static_cast<WORD>(-4)),
         L"move 0 -3,-4"},
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(240, 320), L"size 0 240x320"},
        {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), reinterpret_cast<LPARAM>(other.m_hWnd),
         L"activate 2 321 1"},
        {WM_ACTIVATE, WA_INACTIVE, 0, L"activate 0 -1 0"},
        {WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0, L"setting 3002 -"},
        {WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), L"setting 0 intl"},
        {WM_KEYDOWN, VK_APP1, MAKELPARAM(1, 0x1C), L"key c1 1 1c"},
        {kScreenMessage, 101, 5, L"screen 101 5"},
        {WM_COMMAND, 32778, 0, L"command file"},
        {WM_COMMAND, 4000, 0, L"preset 4000"},
        {WM_COMMAND, 4009, 0, L"preset 4009"},
        {WM_COMMAND, MAKEWPARAM(1005, EN_CHANGE), 0, L"edit change"},
    };
    for (const auto& c : cases) {
        wnd.calls.clear();
        SendMessage(wnd.m_hWnd, c.msg, c.wp, c.lp);
        // No call means that no entry matched, two that the message ran more than one handler.
        // Stopping here also keeps the calls[0] below valid.
        ASSERT_EQ(1u, wnd.calls.size()) << c.call;
        EXPECT_EQ(c.call, wnd.calls[0]);
    }
    EXPECT_EQ(77, SendMessage(wnd.m_hWnd, kScreenMessage, 1, 0));
    EXPECT_EQ(DLGC_WANTARROWS | DLGC_BUTTON, SendMessage(wnd.m_hWnd, WM_GETDLGCODE, 0, 0));
}

TEST_F(MessageMapTest, CommandsMatchIdRangeAndNotificationCode) {
    RecordingWnd wnd;
    Create(wnd);
    // The id is in the low word and the notification code in the high word, and both must match.
    // 4005 lies in the mapped range, but with EN_CHANGE it is not a plain command.
    const WPARAM unhandled[] = {
        3999,
        4010,                          // just outside the range
        MAKEWPARAM(4005, EN_CHANGE),   // in range, other code
        MAKEWPARAM(1005, BN_CLICKED),  // the edit id with the click code
        MAKEWPARAM(32778, EN_CHANGE),
    };
    for (WPARAM wp : unhandled) SendMessage(wnd.m_hWnd, WM_COMMAND, wp, 0);
    EXPECT_TRUE(wnd.calls.empty());
    // Called directly to see the return value: TRUE when a handler ran, FALSE when none matched.
    // Id 1005 is mapped for EN_CHANGE, not for a click.
    EXPECT_TRUE(wnd.OnCmdMsg(4003, 0));
    EXPECT_FALSE(wnd.OnCmdMsg(1005, BN_CLICKED));
    EXPECT_EQ(std::vector<std::wstring>{L"preset 4003"}, wnd.calls);
}

TEST_F(MessageMapTest, DerivedMapHidesAndInheritsEntries) {
    DerivedWnd wnd;
    Create(wnd);
    SendMessage(wnd.m_hWnd, WM_TIMER, 9, 0);       // derived entry wins
    SendMessage(wnd.m_hWnd, WM_CLOSE, 0, 0);       // derived only
    SendMessage(wnd.m_hWnd, WM_COMMAND, 4001, 0);  // found in the base class's map
    // The single timer entry shows that the base OnTimer did not run after the derived one.
    EXPECT_EQ((std::vector<std::wstring>{L"derived timer 9", L"close", L"preset 4001"}), wnd.calls);
    // WM_CLOSE was handled, so the default (destroying the window) did not run.
    EXPECT_TRUE(IsWindow(wnd.m_hWnd));
}

TEST_F(MessageMapTest, UnhandledMessagesReachThePreviousProcedure) {
    RecordingWnd wnd;
    Create(wnd);
    // The map has no WM_SETTEXT entry, so the text can be read back only if the default procedure
    // received the message.
    SendMessage(wnd.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"stored by default"));
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(CString(L"stored by default"), text);

    // Saved because DestroyWindow clears m_hWnd, and the last lookup needs the old handle.
    HWND hwnd = wnd.m_hWnd;
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(hwnd));
    wnd.DestroyWindow();
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
}

// A window object that sees its own creation and deletes itself after its last message.
class SelfDeletingWnd : public CWnd {
  public:
    // Static, because the counts are read after the object has deleted itself.
    static inline int created = 0;
    static inline int deleted = 0;
    ~SelfDeletingWnd() override { ++deleted; }

  protected:
    // WM_CREATE arrives while CreateEx is still running, so the object must already be attached to
    // its handle by then. Returning 0 lets creation go on; -1 would cancel it.
    afx_msg LRESULT OnCreate(WPARAM, LPARAM) {
        ++created;
        return 0;
    }
    // This is the last call the object gets for its window. It requires an object made with new,
    // and no member may be used afterwards.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfDeletingWnd, CWnd)
ON_MESSAGE(WM_CREATE, OnCreate)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, CreationAndDestructionHooks) {
    // The object frees itself in PostNcDestroy, so the test must not delete it.
    auto* wnd = new SelfDeletingWnd;
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    EXPECT_EQ(1, SelfDeletingWnd::created);
    HWND hwnd = wnd->m_hWnd;
    // Destroyed through the saved handle; wnd must not be used after this line.
    DestroyWindow(hwnd);
    EXPECT_EQ(1, SelfDeletingWnd::deleted);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
}

TEST_F(MessageMapTest, TemporaryWrappersAreReleasedAfterTheOutermostHandler) {
    // Made with the plain API, so no CWnd object belongs to it and FromHandle has to supply a
    // temporary one. The 7 is the id read back at the end.
    HWND plain = CreateWindowEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, 7, nullptr);
    CWnd* temporary = CWnd::FromHandle(plain);
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(plain, temporary->m_hWnd);
    EXPECT_EQ(temporary, CWnd::FromHandle(plain));  // one wrapper per handle
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plain));
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));

    // A handler asks for the wrapper of the same handle; it must stay valid while the handler
    // runs, and all wrappers go once the handler returns.
    class Asker : public CWnd {
      public:
        HWND target = nullptr;
        bool stayedValid = false;
        LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
            // Creation messages and the nested WM_NULL take the normal path; only WM_USER runs the
            // check.
            if (msg != WM_USER) return CWnd::WindowProc(msg, wp, lp);
            CWnd* first = FromHandle(target);
            SendMessage(WM_NULL);  // a nested message must not release it
            // The pointers are compared first, so first is read only when the second lookup still
            // returned the same wrapper.
            stayedValid = first == FromHandle(target) && first->m_hWnd == target;
            return 0;
        }
    } asker;
    asker.target = plain;
    ASSERT_TRUE(asker.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    asker.SendMessage(WM_USER);
    EXPECT_TRUE(asker.stayedValid);
    // Looks the handle up afresh, since the earlier temporary pointer went with the wrappers when
    // the outermost handler returned. The window itself is still there.
    EXPECT_EQ(7, CWnd::FromHandle(plain)->GetDlgCtrlID());
}

}  // namespace
