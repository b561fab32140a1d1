#include <gtest/gtest.h>

#include "platform/toolkit/Afx.h"
#include "platform/user/ShellHooks.h"
#include "tests/toolkit/WindowSystemFixture.h"

namespace {

constexpr int kScreenDialog = 129;
const res::DialogItem kItems[] = {
    {L"BUTTON", L"OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 5, 40,
     14},
};
const res::DialogTemplate kDialogs[] = {
    {kScreenDialog, WS_POPUP | WS_VISIBLE, 0, 0, 0, 145, 162, L"Vorlix", L"Tahoma", 8, kItems},
};
const res::ResourceTable kTable{kDialogs, {}, {}, {}, {}, {}};

// A modeless screen that ends the program when its OK command arrives.
class ScreenDlg : public CDialog {
  public:
    bool okSeen = false;

  protected:
    void OnOK() override {
        okSeen = true;
        PostQuitMessage(3);
    }
    // Only reached when the loop did not offer the key to the dialog manager.
    afx_msg void OnKeyDown(UINT, UINT, UINT) { PostQuitMessage(99); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScreenDlg, CDialog)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class ScreenApp : public CWinApp {
  public:
    BOOL initResult = TRUE;
    ScreenDlg screen;

    BOOL InitInstance() override {
        if (!initResult) return FALSE;
        if (!screen.Create(kScreenDialog)) return FALSE;
        m_pMainWnd = &screen;
        // The action key on the screen: the loop hands it to the dialog manager, which turns
        // it into the default button's command.
        ::PostMessage(screen.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
        return TRUE;
    }
    int ExitInstance() override { return CWinApp::ExitInstance() + 10; }
};

class ApplicationTest : public WindowSystemTest {
  protected:
    void SetUp() override {
        WindowSystemTest::SetUp();
        res::Install(&kTable);
    }
};

TEST_F(ApplicationTest, MainRunsTheLoopOnlyWhenInitialisationSucceeds) {
    {
        ScreenApp app;
        EXPECT_EQ(&app, AfxGetApp());
        EXPECT_EQ(13, AfxWinMain());  // quit code 3, passed through ExitInstance
        EXPECT_TRUE(app.screen.okSeen);
        EXPECT_EQ(&app.screen, AfxGetMainWnd());
        app.screen.DestroyWindow();
    }
    EXPECT_EQ(nullptr, AfxGetApp());
    ScreenApp refused;
    refused.initResult = FALSE;
    EXPECT_EQ(10, AfxWinMain());
    EXPECT_FALSE(refused.screen.okSeen);
}

TEST_F(ApplicationTest, WaitCursorNestsAndEndsWithTheLastHolder) {
    CWinApp app;
    app.BeginWaitCursor();
    EXPECT_TRUE(user::WaitCursorShown());
    app.BeginWaitCursor();
    app.EndWaitCursor();
    EXPECT_TRUE(user::WaitCursorShown()) << "the outer holder still waits";
    app.EndWaitCursor();
    EXPECT_FALSE(user::WaitCursorShown());
    app.EndWaitCursor();  // unbalanced: ignored
    EXPECT_FALSE(user::WaitCursorShown());
}

}  // namespace
