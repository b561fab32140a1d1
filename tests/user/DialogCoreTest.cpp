// The dialog manager: templates, the modal loop, default buttons and keyboard navigation.
#include <gtest/gtest.h>

#include "platform/gdi/DeviceContext.h"
#include "tests/user/CoreTestSupport.h"

using namespace coretest;

namespace {

// A push button that answers the dialog manager as a real one does; its default state lives in
// GWL_USERDATA.
LRESULT FakeButtonProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CREATE: {
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
            // The mask drops the window style bits, so that WS_TABSTOP and the like do not spoil
            // the comparison. The stored value is 1 for the default button and 0 otherwise.
            SetWindowLong(wnd, GWL_USERDATA, (cs->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            return 0;
        }
        case WM_GETDLGCODE:
            return GetWindowLong(wnd, GWL_USERDATA) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
        case BM_SETSTYLE:
            // This procedure does not go through RecordingProc, so the one message a test looks
            // for is logged by hand.
            Log().push_back({wnd, msg, wp, lp});
            SetWindowLong(wnd, GWL_USERDATA, (wp & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            return 0;
    }
    return DefWindowProc(wnd, msg, wp, lp);
}

constexpr DWORD kItem = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// No test registers the class "Gadget", which is how the layout test finds out that an unknown
// class still gets a window. The button has no default style, so this dialog has no default push
// button.
constexpr res::DialogItem kPlainItems[] = {
    {L"Gadget", L"", 10, kItem, 0, 10, 20, 50, 14},
    {L"FakeButton", L"Go", 20, kItem, 0, 10, 40, 50, 14},
};
// The default is the second button, not the first, so that following the default and following the
// first tab stop give different ids. The third is disabled for the Tab test.
constexpr res::DialogItem kDefaultItems[] = {
    {L"FakeButton", L"A", 41, kItem | BS_PUSHBUTTON, 0, 10, 20, 50, 14},
    {L"FakeButton", L"B", 42, kItem | BS_DEFPUSHBUTTON, 0, 10, 40, 50, 14},
    {L"FakeButton", L"C", 43, kItem | WS_DISABLED, 0, 10, 60, 50, 14},
};
constexpr res::DialogTemplate kPlain{
    1, WS_POPUP | WS_VISIBLE, 0, 0, 0, 145, 162, L"Plain", L"Tahoma", 8, kPlainItems};
constexpr res::DialogTemplate kWithDefault{
    2, WS_POPUP | WS_VISIBLE, 0, 0, 0, 145, 162, L"Def", L"Tahoma", 8, kDefaultItems};

// Ends the dialog with the command id as its result, so a test reads from the result which button
// or key was taken. TRUE for WM_INITDIALOG leaves the choice of the first focus to the dialog
// manager.
INT_PTR EndOnCommand(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_COMMAND) return FALSE;
    EndDialog(dialog, LOWORD(wp));
    return TRUE;
}

// Shared by OwnerProc and the tests: StartModal sets `tmpl` before posting, and `result` means
// something only once `ran` is true.
struct ModalRun {
    const res::DialogTemplate* tmpl = nullptr;
    INT_PTR result = 0;
    bool ran = false;
};
ModalRun g_modal;

// The owner runs the modal dialog from a posted message, as a program's handler would.
LRESULT OwnerProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP) {
        // This call returns only after the dialog has ended, so `ran` stays false for as long as
        // the modal loop runs inside this handler.
        g_modal.result = DialogBoxIndirectParam(nullptr, g_modal.tmpl, wnd, EndOnCommand, 0);
        g_modal.ran = true;
        return 0;
    }
    return RecordingProc(wnd, msg, wp, lp);
}

class DialogCore : public ::testing::Test {
  protected:
    void SetUp() override {
        owner = session.RunOnWindowThread([] {
            Prepare();
            // The classes must exist before a template or CreateWindowEx names them. `g_modal` is
            // a global and would otherwise carry the last test's result into this one.
            RegisterClass(L"FakeButton", FakeButtonProc);
            RegisterClass(L"Owner", OwnerProc);
            g_modal = ModalRun{};
            return CreateWindowEx(0, L"Owner", L"Main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320,
                                  nullptr, 0, nullptr);
        });
    }
    // Posts WM_APP instead of sending it. A sent message would run the whole modal loop inside the
    // lambda, and RunOnWindowThread would not come back until the dialog ended.
    void StartModal(const res::DialogTemplate* tmpl) {
        session.RunOnWindowThread([&] {
            g_modal.tmpl = tmpl;
            PostMessage(owner, WM_APP, 0, 0);
        });
    }
    host::TestSession session;
    HWND owner = nullptr;
};

TEST_F(DialogCore, TemplateInDialogUnitsFillsTheScreenBelowTheBars) {
    struct Layout {
        RECT dialog, gadget;
        LONG fontHeight;
        bool unknownClassMade;
    };
    Layout got = session.RunOnWindowThread([] {
        HWND dialog = CreateDialogIndirectParam(nullptr, &kPlain, nullptr, EndOnCommand, 0);
        Layout l{};
        GetWindowRect(dialog, &l.dialog);
        HWND gadget = GetDlgItem(dialog, 10);
        l.unknownClassMade = gadget != nullptr;
        GetWindowRect(gadget, &l.gadget);
        LOGFONT lf{};
        GetObject(reinterpret_cast<HGDIOBJ>(SendMessage(gadget, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        l.fontHeight = lf.lfHeight;
        return l;
    });
    // At about 1.655 pixels to the unit, 145 by 162 units come to 240 by 268 pixels.
    EXPECT_EQ(got.dialog.right - got.dialog.left, 240);
    EXPECT_EQ(got.dialog.bottom - got.dialog.top, 268);
    EXPECT_TRUE(got.unknownClassMade);
    // 10,20 50x14 du, edges converted: left 16.6 -> 17, top 33.1 -> 33, right 60 du 99.3 -> 99,
    // bottom 34 du 56.2 -> 56.
    EXPECT_EQ(got.gadget.left, 17);
    EXPECT_EQ(got.gadget.top, 33);
    EXPECT_EQ(got.gadget.right, 99);
    EXPECT_EQ(got.gadget.bottom, 56);
    // 8 * 96 / 72 is 10.67, cut to 10; the minus sign asks for a character height, not a cell
    // height.
    EXPECT_EQ(got.fontHeight, -10);  // 8 points at 96 dpi, truncated
}

TEST_F(DialogCore, ModalLoopDisablesTheOwnerAndKeepsOtherWindowsTimersRunning) {
    // The timer belongs to the owner, not to the dialog. At 100 ms it fires five times in the 500
    // ms below, provided the modal loop also dispatches messages for windows outside the dialog.
    session.RunOnWindowThread([&] { SetTimer(owner, 5, 100, nullptr); });
    StartModal(&kPlain);
    EXPECT_FALSE(session.RunOnWindowThread([&] { return IsWindowEnabled(owner) != FALSE; }));
    EXPECT_EQ(session.ForegroundWindow(), session.FindWindowByTitle(L"Plain"));
    session.Advance(500);
    EXPECT_EQ(session.RunOnWindowThread([] { return Only(WM_TIMER).size(); }), 5u);
    EXPECT_FALSE(g_modal.ran);

    // Escape becomes a WM_COMMAND with IDCANCEL, which EndOnCommand turns into the dialog's
    // result.
    session.Key(VK_ESCAPE);
    EXPECT_TRUE(session.RunOnWindowThread([] { return g_modal.ran; }));
    EXPECT_EQ(g_modal.result, IDCANCEL);
    EXPECT_TRUE(session.RunOnWindowThread([&] { return IsWindowEnabled(owner) != FALSE; }));
    EXPECT_EQ(session.ForegroundWindow(), owner);
    EXPECT_EQ(session.FindWindowByTitle(L"Plain"), nullptr);
}

TEST_F(DialogCore, EnterAndEscapeSendTheDefaultButtonIdOkOrCancel) {
    struct Case {
        const res::DialogTemplate* tmpl;
        unsigned key;
        INT_PTR command;
    } cases[] = {
        {&kPlain, VK_RETURN, IDOK},      // no default push button
        {&kWithDefault, VK_RETURN, 42},  // the one answering DLGC_DEFPUSHBUTTON
        {&kWithDefault, VK_ESCAPE, IDCANCEL},
    };
    for (const auto& c : cases) {
        // `ran` is still true from the case before and would hide a dialog that does not end.
        session.RunOnWindowThread([] { g_modal.ran = false; });
        StartModal(c.tmpl);
        // Focus on a control that is not a push button, so the default button decides.
        session.RunOnWindowThread([] { SetFocus(nullptr); });
        session.Key(c.key);
        EXPECT_TRUE(session.RunOnWindowThread([] { return g_modal.ran; }));
        EXPECT_EQ(g_modal.result, c.command) << c.tmpl->caption << " key " << c.key;
    }
}

TEST_F(DialogCore, SetDefIdRestylesBothButtonsAndEnterFollowsIt) {
    StartModal(&kWithDefault);
    HWND dialog = session.FindWindowByTitle(L"Def");
    auto styles = session.RunOnWindowThread([&] {
        // Creating the dialog may already have logged style changes, so the log starts empty for
        // the two that matter here.
        Log().clear();
        SendMessage(dialog, DM_SETDEFID, 41, 0);
        // Button 41 has had the focus since the dialog opened. Without clearing it, Enter would
        // give 41 even if DM_SETDEFID had done nothing.
        SetFocus(nullptr);
        return Only(BM_SETSTYLE);
    });
    // The old default, 42, is made plain before 41 becomes the default, so there are never two
    // default buttons at once.
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[0].wnd, session.DialogItem(dialog, 42));
    EXPECT_EQ(styles[0].wp, static_cast<WPARAM>(BS_PUSHBUTTON));
    EXPECT_EQ(styles[1].wnd, session.DialogItem(dialog, 41));
    EXPECT_EQ(styles[1].wp, static_cast<WPARAM>(BS_DEFPUSHBUTTON));
    session.Key(VK_RETURN);
    EXPECT_EQ(session.RunOnWindowThread([] { return g_modal.result; }), 41);
}

TEST_F(DialogCore, InitDialogFocusesTheFirstTabStopAndTabSkipsDisabledControls) {
    StartModal(&kWithDefault);
    HWND dialog = session.FindWindowByTitle(L"Def");
    // GetFocus answers for the calling thread, so it has to be asked on the window thread.
    auto focusedId = [&] {
        return session.RunOnWindowThread([] { return GetDlgCtrlID(GetFocus()); });
    };
    EXPECT_EQ(focusedId(), 41);
    session.Key(VK_TAB);
    EXPECT_EQ(focusedId(), 42);
    session.Key(VK_TAB);  // 43 is disabled
    EXPECT_EQ(focusedId(), 41);
    // Enter on a focused push button presses that button.
    session.Key(VK_RETURN);
    // The template's default is 42, so a result of 41 comes from the focused button.
    EXPECT_EQ(session.RunOnWindowThread([] { return g_modal.result; }), 41);
    EXPECT_FALSE(session.RunOnWindowThread([&] { return IsWindow(dialog) != FALSE; }));
}

// The dialog's loop runs inside the owner's WM_APP handler, itself called from the session's loop.
// Stopping has to unwind both, with no key or command to end the dialog first.
TEST_F(DialogCore, QuitEndsNestedModalLoopsAndTheSessionStops) {
    StartModal(&kPlain);
    session.Stop();
    EXPECT_FALSE(session.Running());
}

}  // namespace
