#pragma once
// Every dialog and message box the program opens, as a user opens and closes it: one row each.
// The tests "every dialog at every screen size" and "every dialog from every screen" walk this
// table, so a new dialog is covered by both once it has its row in DialogTable.cpp.
#include <functional>
#include <string>
#include <vector>

#include "tests/program/ProgramFixture.h"

enum class Screen { Timers, Stopwatches, Clock };

// The fixture the rows drive: the program's fixture with its helpers open to them.
class DialogTableTest : public ProgramTest {
  public:
    using ProgramTest::AnswerMessageBox;
    using ProgramTest::ChooseFromFileMenu;
    using ProgramTest::MainWindow;
    using ProgramTest::MessageBoxWindow;
    using ProgramTest::Session;
    using ProgramTest::TapControl;

    // Starts the program afresh (several times in one test).
    void Restart(host::TestSession::Options options = {});
    // Moves from the timers screen to `screen` with "Next Screen".
    void GoTo(Screen screen);
    HWND ScreenWindow(Screen screen);
    // Taps a control of a dialog, then lets the tap settle.
    void TapIn(HWND dialog, int id);
    // Taps the navigation bar's "ok" (the Done button of the dialog in front).
    void TapDone();
    // Puts a stand-in for the desktop's viewer first in PATH: a script with `body`.
    void FakeViewer(const std::string& body);
    // The window of the message box that shows up within a few real seconds (a viewer's
    // failure is seen by the program only when the viewer ends).
    HWND AwaitMessageBox();

  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    std::string m_path;
};

struct DialogRow {
    const char* name;
    std::vector<Screen> from;  // the screens on which a user can open it
    // Runs on the timers screen before the move to the screen it is opened from (may be empty).
    std::function<void(DialogTableTest&)> prepare;
    // Opens it on the screen in front; its window, or nullptr when it did not open.
    std::function<HWND(DialogTableTest&)> open;
    // Closes it as a user would.
    std::function<void(DialogTableTest&, HWND)> close;
};

const std::vector<DialogRow>& EveryDialog();
