// The commands every screen shares: About, Help, and the ways the program ends.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/user/User.h"
#include "res/resource.h"
#include "tests/program/DialogTable.h"
#include "tests/program/ProgramFixture.h"

TEST_F(ProgramTest, AboutShowsTheVersionsOfTheProgramFile) {
    Start();
    ChooseFromFileMenu(L"About");
    HWND about = Session().ForegroundWindow();
    ASSERT_NE(about, MainWindow());
    const std::wstring text = ControlText(about, IDC_ABOUT_TEXT);
    // The project's version, which the program file's record holds: product and file version.
    const std::string product = VORLIX_PRODUCT_VERSION_TEXT, file = VORLIX_VERSION;
    const std::wstring first = L"Vorlix " + std::wstring(product.begin(), product.end());
    EXPECT_EQ(text.rfind(first + L" for Pocket PC\n\n", 0), 0u);
    const std::wstring last = L"\n\nFile Version: " + std::wstring(file.begin(), file.end());
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(ProgramTest, HelpOpensThePageAtItsContentsWithTheDesktopViewer) {
    // A stand-in for the desktop's viewer that notes what it was asked to open.
    const auto bin = m_home / "bin";
    std::filesystem::create_directories(bin);
    const auto opened = m_home / "opened.txt";
    {
        std::ofstream viewer(bin / "xdg-open");
        viewer << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << opened.string() << ".tmp'\nmv '"
               << opened.string() << ".tmp' '" << opened.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = bin.string() + ":" + std::getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    Start();
    ChooseFromFileMenu(L"Help");
    // The viewer runs on its own; give it a few real seconds.
    for (int i = 0; i < 100 && !std::filesystem::exists(opened); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(opened);
    std::string argument;
    std::getline(in, argument);
    EXPECT_EQ(argument.substr(0, 7), "file://");
    EXPECT_NE(argument.find("/vorlix.htm#Main_Contents"), std::string::npos) << argument;
    // Run from a build tree, the page is found by a way up out of it: the location names the
    // page itself.
    EXPECT_EQ(argument.find("/.."), std::string::npos) << argument;
    EXPECT_TRUE(Session().Running());
}

TEST_F(ProgramTest, ClosingTheWindowEndsTheProgram) {
    Start();
    Session().Close();
    EXPECT_FALSE(Session().Running());
}

TEST_F(ProgramTest, TheActionKeyOnTheTimersScreenEndsTheProgram) {
    Start();
    HWND main = MainWindow();
    Session().RunOnWindowThread([&] { PostMessage(main, WM_COMMAND, IDOK, 0); });
    EXPECT_FALSE(Session().Running());
}

TEST_F(DialogTableTest, HelpWithoutAWorkingViewerSaysWhereThePageIs) {
    const struct {
        const char* name;
        const char* viewer;  // nullptr: no xdg-open in PATH at all
    } cases[] = {{"missing", nullptr},
                 {"failing", "echo 'xdg-open: no method available' >&2; exit 3"},
                 {"killed", "kill -9 $$"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.viewer) {
            FakeViewer(c.viewer);
        } else {
            std::filesystem::create_directories(m_home / "empty");
            setenv("PATH", (m_home / "empty").c_str(), 1);
        }
        Restart();
        // The box tells of the failure; the viewer's own complaints stay off our terminal.
        testing::internal::CaptureStderr();
        ChooseFromFileMenu(L"Help");
        const bool shown = AwaitMessageBox() != nullptr;
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("xdg-open"), std::string::npos);
        ASSERT_TRUE(shown);
        const std::wstring text = MessageBoxText();
        EXPECT_NE(text.find(L"/vorlix.htm"), std::wstring::npos);
        EXPECT_TRUE(text.find(L"\n/") != std::wstring::npos) << "the page's full path";
        EXPECT_EQ(text.find(L"/.."), std::wstring::npos) << "a normal path";
        AnswerMessageBox(L"OK");
    }
}

TEST_F(DialogTableTest, AViewerThatOpensThePageBringsNoMessage) {
    FakeViewer("exit 0");
    Restart();
    ChooseFromFileMenu(L"Help");
    // Longer than the viewer needs to end, shorter than the watch.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Session().Advance(100);
    }
    EXPECT_EQ(MessageBoxWindow(), nullptr);
}

// The window's close button (and SIGTERM or SIGINT, which the desktop host turns into the same
// request) ends the program, whatever modal loop runs at the time.
TEST_F(ProgramTest, ACloseRequestEndsEveryModalLoop) {
    const struct {
        const char* loop;
        std::function<void()> open;
    } cases[] = {
        {"File menu", [this] { TapSoftKey(0); }},
        {"About dialog", [this] { ChooseFromFileMenu(L"About"); }},
        {"message box",
         [this] {
             TapControl(IDC_START2);
             ChooseFromFileMenu(L"Settings", L"Timers");
             ASSERT_NE(MessageBoxWindow(), nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        Start();
        c.open();
        ASSERT_TRUE(Session().Running());
        Session().Close();
        EXPECT_FALSE(Session().Running());
        TearDown();
        SetUp();
    }
}
