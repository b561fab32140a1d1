/*
 * Runs CDialog through its modal and modeless life: the value DoModal returns, the data exchange
 * at start and on OK, and the path of a command that an owned dialog does not handle. The dialogs
 * are built from a small in-memory resource table that SetUp installs. DoModal blocks the test
 * thread, so most of the modal work is done by a callback that TimersDlg runs at the end of
 * OnInitDialog, and something in or posted from it must end the loop. Handlers append to g_log,
 * and tests compare the whole list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/Afx.h"
#include "tests/toolkit/WindowSystemFixture.h"

namespace {

constexpr int kModalDialog = 102;
constexpr int kOwnedDialog = 129;
constexpr int kStartButton = 1014;
constexpr int kAlarmCheck = 1017;
constexpr int kScreenCommand = 310;   // below the menu range
constexpr int kAboutCommand = 32775;  // a menu command
constexpr int kHelpCommand = 32795;

const res::DialogItem kItems[] = {
    {L"BUTTON", L"Start", kStartButton, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 5, 5,
     40, 14},
    {L"BUTTON", L"Alarm", kAlarmCheck, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 5,
     25, 40, 12},
};
// The second template has no controls and lacks WS_VISIBLE, so a test that needs it on screen
// calls ShowWindow itself.
const res::DialogTemplate kDialogs[] = {
    {kModalDialog, WS_POPUP | WS_VISIBLE, 0, 0, 0, 145, 162, L"Vorlix", L"Tahoma", 8, kItems},
    {kOwnedDialog, WS_POPUP, 0, 0, 0, 145, 162, L"Vorlix", L"Tahoma", 8, {}},
};
const res::ResourceTable kTable{kDialogs, {}, {}, {}, {}, {}};

// Shared by all handlers here, so SetUp empties it and tests clear it again before each step they
// compare.
std::vector<std::wstring> g_log;

class StartButton : public CButton {
  protected:
    // The DLGC_WANTARROWS bit is not part of a plain push button's reply, so it shows that the
    // message went through this class's map.
    afx_msg UINT OnGetDlgCode() { return DLGC_BUTTON | DLGC_WANTARROWS; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StartButton, CButton)
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

class TimersDlg : public CDialog {
  public:
    // atInit runs after the controls are bound and filled. An empty function is skipped.
    explicit TimersDlg(std::function<void(TimersDlg&)> atInit = nullptr)
        : CDialog(kModalDialog), m_atInit(std::move(atInit)) {}

    StartButton m_start;
    int m_alarm = 0;
    bool m_boundAtInit = false;
    int m_initCount = 0;
    // Starts at -1, neither FALSE nor TRUE, so a dialog that never exchanged data can be told from
    // one that did.
    BOOL m_lastExchangeSaved = -1;

  protected:
    // Works in both directions: with m_bSaveAndValidate FALSE, m_alarm is put into the check box;
    // with TRUE, the box is read back into m_alarm.
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, kStartButton, m_start);
        if (dx->m_bSaveAndValidate) {
            m_alarm = IsDlgButtonChecked(kAlarmCheck);
        } else {
            CheckDlgButton(kAlarmCheck, m_alarm);
        }
        m_lastExchangeSaved = dx->m_bSaveAndValidate;
    }
    BOOL OnInitDialog() override {
        // The base call performs the first exchange, which attaches m_start. The check below
        // depends on it.
        CDialog::OnInitDialog();
        ++m_initCount;
        // The handle must be set, must be that of the template's button, and a message sent to it
        // must arrive in StartButton's map. The last part fails if the handle is merely stored and
        // the window is not subclassed.
        m_boundAtInit = m_start.m_hWnd != nullptr &&
                        m_start.m_hWnd == ::GetDlgItem(m_hWnd, kStartButton) &&
                        m_start.SendMessage(WM_GETDLGCODE) == (DLGC_BUTTON | DLGC_WANTARROWS);
        if (m_atInit) m_atInit(*this);
        return TRUE;
    }
    afx_msg void OnAbout() { g_log.push_back(L"timers about"); }
    afx_msg void OnShowClock() { g_log.push_back(L"timers 310"); }

    DECLARE_MESSAGE_MAP()

  private:
    std::function<void(TimersDlg&)> m_atInit;
};

// kScreenCommand is mapped here and in StopwatchDlg, so a wrongly routed 310 would show up as
// "timers 310" in the log.
BEGIN_MESSAGE_MAP(TimersDlg, CDialog)
ON_COMMAND(kAboutCommand, OnAbout)
ON_COMMAND(kScreenCommand, OnShowClock)
END_MESSAGE_MAP()

class ModalDialogTest : public WindowSystemTest {
  protected:
    // The window system starts first, then the templates are installed for Create and DoModal to
    // find. The base TearDown removes the table again.
    void SetUp() override {
        WindowSystemTest::SetUp();
        res::Install(&kTable);
        g_log.clear();
    }
};

TEST_F(ModalDialogTest, EndDialogResultIsReturnedAndControlsAreBoundDuringInit) {
    // The modal loop runs until the message posted during initialisation ends it.
    class EndOnApp : public TimersDlg {
      public:
        // Posting leaves WM_APP in the queue until DoModal pumps messages, so EndDialog is called
        // from inside the running loop.
        EndOnApp() : TimersDlg([](TimersDlg& d) { d.PostMessage(WM_APP); }) {}
        LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
            // 42 is neither IDOK nor IDCANCEL, so it cannot be confused with the result of an
            // ordinary close.
            if (msg == WM_APP) EndDialog(42);
            return TimersDlg::WindowProc(msg, wp, lp);
        }
    } modal;
    modal.m_alarm = 1;
    EXPECT_EQ(42, modal.DoModal());
    EXPECT_EQ(1, modal.m_initCount);
    EXPECT_TRUE(modal.m_boundAtInit);
    EXPECT_EQ(FALSE, modal.m_lastExchangeSaved);  // initialisation moves members to controls
    // The window is gone and nothing refers to it any more.
    EXPECT_EQ(nullptr, modal.m_hWnd);
    EXPECT_EQ(nullptr, modal.m_start.m_hWnd);
}

TEST_F(ModalDialogTest, OkSavesControlsAndCancelDoesNot) {
    struct Case {
        int command;
        INT_PTR result;
        int alarmAfter;
    };
    // The check box starts ticked from m_alarm = 1; the dialog unticks it before the command.
    for (const Case c : {Case{IDOK, IDOK, 0}, Case{IDCANCEL, IDCANCEL, 1}}) {
        TimersDlg dlg([command = c.command](TimersDlg& d) {
            EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(kAlarmCheck));
            d.CheckDlgButton(kAlarmCheck, BST_UNCHECKED);
            // Only the id is set, so the notification code in the high word is 0, as for a button
            // click.
            d.PostMessage(WM_COMMAND, static_cast<WPARAM>(command));
        });
        dlg.m_alarm = 1;
        EXPECT_EQ(c.result, dlg.DoModal());
        // The box is unticked in both rows. IDOK runs the saving exchange, so m_alarm becomes 0;
        // IDCANCEL skips it, so m_alarm keeps its 1.
        EXPECT_EQ(c.alarmAfter, dlg.m_alarm) << c.command;
    }
}

// An owned modeless screen with one command of its own.
class StopwatchDlg : public CDialog {
  protected:
    afx_msg void OnShowClock() { g_log.push_back(L"stopwatch 310"); }
    afx_msg void OnHelp() { g_log.push_back(L"stopwatch help"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StopwatchDlg, CDialog)
ON_COMMAND(kScreenCommand, OnShowClock)
ON_COMMAND(kHelpCommand, OnHelp)
END_MESSAGE_MAP()

TEST_F(ModalDialogTest, UnhandledMenuCommandOfAnOwnedDialogGoesToTheOwner) {
    // The checks need a living owner window, so they run in its init callback, before its modal
    // loop starts.
    TimersDlg owner([](TimersDlg& timers) {
        StopwatchDlg stopwatch;
        ASSERT_TRUE(stopwatch.Create(kOwnedDialog, &timers));
        ASSERT_EQ(timers.m_hWnd, ::GetWindow(stopwatch.m_hWnd, GW_OWNER));
        struct Case {
            WPARAM command;
            const wchar_t* handledBy;  // nullptr: nobody
        };
        const Case cases[] = {
            {kAboutCommand, L"timers about"},    // routed to the owner
            {kHelpCommand, L"stopwatch help"},   // handled by the screen itself, not routed
            {kScreenCommand, L"stopwatch 310"},  // the screen's own, below the menu range
            {33000, nullptr},                    // nobody handles it
        };
        for (const auto& c : cases) {
            g_log.clear();
            stopwatch.SendMessage(WM_COMMAND, c.command);
            // A null handledBy leaves the list empty. Comparing whole lists also catches a command
            // that both the screen and its owner handled.
            std::vector<std::wstring> expected;
            if (c.handledBy) expected.push_back(c.handledBy);
            EXPECT_EQ(expected, g_log) << c.command;
        }
        // A non-menu command the screen does not handle stays with it.
        class Bare : public CDialog {
        } bare;
        ASSERT_TRUE(bare.Create(kOwnedDialog, &timers));
        g_log.clear();
        bare.SendMessage(WM_COMMAND, kScreenCommand);
        bare.SendMessage(WM_COMMAND, kAboutCommand);
        // One comparison covers both commands: 310 leaves no entry although the owner maps it, and
        // 32775 reaches the owner.
        EXPECT_EQ(std::vector<std::wstring>{L"timers about"}, g_log);
        // OK and Cancel keep a modeless dialog alive.
        bare.SendMessage(WM_COMMAND, IDOK);
        bare.SendMessage(WM_COMMAND, IDCANCEL);
        EXPECT_TRUE(::IsWindow(bare.m_hWnd));
        // Both modeless objects are locals of this callback, so their windows are destroyed before
        // the objects go out of scope.
        bare.DestroyWindow();
        stopwatch.DestroyWindow();
        // Waits in the queue until the owner's loop runs, then ends it and becomes the result of
        // DoModal.
        timers.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, owner.DoModal());
}

}  // namespace

namespace {

TEST_F(ModalDialogTest, ParentlessDialogBelongsToTheScreenInFront) {
    CWinApp app;
    TimersDlg timers;
    ASSERT_TRUE(timers.Create(kModalDialog));
    // An owner taken from m_pMainWnd would be timers. The test expects the active stopwatch window
    // instead.
    app.m_pMainWnd = &timers;
    StopwatchDlg stopwatch;
    ASSERT_TRUE(stopwatch.Create(kOwnedDialog, &timers));
    stopwatch.ShowWindow(SW_SHOW);
    stopwatch.SetActiveWindow();
    timers.EnableWindow(FALSE);  // covered by the stopwatch screen

    HWND ownerSeen = nullptr;
    TimersDlg about([&ownerSeen](TimersDlg& d) {
        // Read while the dialog exists, since its window is gone once DoModal returns.
        ownerSeen = ::GetWindow(d.m_hWnd, GW_OWNER);
        d.EndDialog(IDOK);
    });
    about.DoModal();
    EXPECT_EQ(stopwatch.m_hWnd, ownerSeen);
    // A modal dialog disables its owner and enables it again at the end. timers is not the owner
    // here, so its state must not change.
    EXPECT_FALSE(timers.IsWindowEnabled()) << "the covered main screen stays disabled";
    // The owned window goes first, because destroying an owner also destroys the windows it owns.
    stopwatch.DestroyWindow();
    timers.DestroyWindow();
}

}  // namespace
