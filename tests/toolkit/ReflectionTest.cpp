/*
 * Checks message reflection: a colour request, click or draw request meant for a parent window is
 * offered first to the control it concerns. SelfColouredButton and ParentWnd write to the same
 * g_log, so the order of entries shows who was asked and who answered. SetUp creates the parent,
 * and each test then calls CreateButton with the style it needs, because the style decides which
 * requests the button makes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/Afx.h"
#include "tests/toolkit/WindowSystemFixture.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::vector<std::wstring> g_log;

constexpr int kButtonId = 1005;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A control that answers its own colour requests, clicks and drawing.
class SelfColouredButton : public CButton {
  public:
    // When false, CtlColor returns null, which counts as no answer and leaves the request to the
    // parent.
    bool answerColour = true;
    CBrush brush{kRed};
    DRAWITEMSTRUCT lastDraw{};

    // Keeps a copy, so that the test can look at the structure after the message is done.
    void DrawItem(DRAWITEMSTRUCT* dis) override {
        lastDraw = *dis;
        g_log.push_back(L"control draws");
    }

  protected:
    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor) {
        g_log.push_back(ctlColor == CTLCOLOR_BTN ? L"control colour btn" : L"control colour other");
        if (!answerColour) return nullptr;
        // The brush fills the surface, but text is drawn over the DC's background colour. Both are
        // red, so the caption does not stand on a patch of another colour.
        dc->SetBkColor(kRed);
        return brush;
    }
    afx_msg void OnClicked() { g_log.push_back(L"control click"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfColouredButton, CButton)
ON_WM_CTLCOLOR_REFLECT()
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class ParentWnd : public CWnd {
  public:
    CBrush brush{kBlue};

  protected:
    // The "btn" text needs the right request type and the right control id, so an error in either
    // is logged as "other".
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd* wnd, UINT ctlColor) {
        g_log.push_back(ctlColor == CTLCOLOR_BTN && wnd && wnd->GetDlgCtrlID() == kButtonId
                            ? L"parent colour btn"
                            : L"parent colour other");
        return brush;
    }
    afx_msg void OnButton() { g_log.push_back(L"parent click"); }
    // The owner-draw test expects no entry from here: the control's DrawItem takes the request.
    afx_msg void OnDrawItem(int, DRAWITEMSTRUCT*) { g_log.push_back(L"parent draws"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ParentWnd, CWnd)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(kButtonId, OnButton)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class ReflectionTest : public WindowSystemTest {
  protected:
    void SetUp() override {
        WindowSystemTest::SetUp();
        g_log.clear();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 240, 100,
                                    nullptr, 0));
    }
    void CreateButton(DWORD type) {
        // The CWnd:: is needed because CButton has a Create of its own, with other parameters,
        // that hides this one.
        ASSERT_TRUE(button.CWnd::Create(L"BUTTON", L"Alarm", WS_CHILD | WS_VISIBLE | type,
                                        CRect(10, 10, 110, 40), &parent, kButtonId));
        ASSERT_EQ(&button, CWnd::FromHandlePermanent(button.m_hWnd));
        // A visible button may already ask for colours or drawing while it is created, so the log
        // is emptied last.
        g_log.clear();
    }
    // Sends the request as a push button would, with the DC in WPARAM and the control's handle in
    // LPARAM. The result is the brush handle.
    LRESULT AskParentForButtonColour() {
        CClientDC dc(&parent);
        return parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.m_hDC),
                                  reinterpret_cast<LPARAM>(button.m_hWnd));
    }

    ParentWnd parent;
    SelfColouredButton button;
};

TEST_F(ReflectionTest, ColourRequestIsAnsweredByTheControl) {
    CreateButton(BS_PUSHBUTTON);
    EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(button.brush)),
              AskParentForButtonColour());
    EXPECT_EQ(std::vector<std::wstring>{L"control colour btn"}, g_log);

    // Without an answer from the control the parent's handler decides.
    g_log.clear();
    button.answerColour = false;
    EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(parent.brush)),
              AskParentForButtonColour());
    EXPECT_EQ((std::vector<std::wstring>{L"control colour btn", L"parent colour btn"}), g_log);
}

TEST_F(ReflectionTest, ControlsOwnColourPaintsItsBackground) {
    CreateButton(BS_AUTOCHECKBOX);
    button.Invalidate();
    button.UpdateWindow();
    // The number of requests per repaint is left open, and the next check compares the log with
    // that many copies. An empty log would pass it, so it is ruled out here.
    EXPECT_FALSE(g_log.empty());
    EXPECT_EQ(std::vector<std::wstring>(g_log.size(), L"control colour other"), g_log)
        << "check boxes ask with WM_CTLCOLORSTATIC";
    CClientDC dc(&button);
    // The button is 100 by 30 pixels, so 97,3 is close to its top right corner.
    EXPECT_EQ(kRed, dc.GetPixel(97, 3));  // far from the box and the caption
}

TEST_F(ReflectionTest, ClickReachesTheControlAndThenTheParent) {
    CreateButton(BS_PUSHBUTTON);
    button.SendMessage(BM_CLICK);
    // The control's handler does not use up the click: the parent's handler still runs, and
    // second.
    EXPECT_EQ((std::vector<std::wstring>{L"control click", L"parent click"}), g_log);
}

TEST_F(ReflectionTest, OwnerDrawnButtonDrawsItself) {
    CreateButton(BS_OWNERDRAW);
    button.Invalidate();
    button.UpdateWindow();
    EXPECT_EQ(std::vector<std::wstring>{L"control draws"}, g_log);
    EXPECT_EQ(static_cast<UINT>(ODT_BUTTON), button.lastDraw.CtlType);
    EXPECT_EQ(static_cast<UINT>(kButtonId), button.lastDraw.CtlID);
    EXPECT_EQ(button.m_hWnd, button.lastDraw.hwndItem);
    // The rectangle is relative to the button: 10,10,110,40 in the parent becomes 0,0,100,30.
    EXPECT_TRUE(SameRect(RECT{0, 0, 100, 30}, button.lastDraw.rcItem));
}

}  // namespace
