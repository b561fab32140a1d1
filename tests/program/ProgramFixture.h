#pragma once
// Runs the real program on the headless host, in a settings folder of its own, and drives it
// with taps at screen pixels and a fake clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/headless/TestSession.h"
#include "platform/kernel/Types.h"

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file as a user would write it: the export header, the key, then `values`.
    void WriteRegistry(const std::string& values);
    std::string ReadRegistry() const;
    std::filesystem::path RegistryPath() const;
    // Path of a copy of one of our own sounds (data/) in the test's folder.
    std::string Sound(const std::string& name) const;

    void Start(host::TestSession::Options options = {});
    host::TestSession& Session() { return *m_session; }

    HWND MainWindow();
    HWND StopwatchWindow();
    HWND ClockWindow();
    // Taps a point given in the timers screen's client pixels.
    void TapTimers(int x, int y);
    void TapControl(int id) { ASSERT_TRUE(m_session->TapControl(MainWindow(), id)) << id; }
    // Taps a soft key of the front screen's bar: 0 is "File", 1 is "Next Screen".
    void TapSoftKey(int index);
    // Chooses an item of the open menu (and its submenus) by its text.
    bool ChooseMenuItem(const std::wstring& text);
    // Opens the front screen's File menu and chooses the item, or an item of a submenu of it.
    void ChooseFromFileMenu(const std::wstring& path_first, const std::wstring& second = L"");

    // Opens File > Settings > `item` on the front screen and returns the dialog.
    HWND OpenSettings(const std::wstring& item);
    // Taps the navigation bar's "ok" of the front dialog.
    void TapDone();

    std::wstring TimerText(int index);
    std::wstring ControlText(HWND dialog, int id);
    bool ControlEnabled(HWND dialog, int id);
    bool ControlVisible(HWND dialog, int id);
    // The open message box: its window (nullptr when none) and its text.
    HWND MessageBoxWindow();
    std::wstring MessageBoxText();
    void AnswerMessageBox(const std::wstring& button);
    // A list box's items, first to last.
    std::vector<std::wstring> ListItems(HWND dialog, int listId);
    // Drops a combo box's list with a tap and taps the item with exactly `text`.
    bool ChooseComboItem(HWND dialog, int comboId, const std::wstring& text);
    // Scrolls the item with exactly `text` into view and taps it; false when there is none.
    bool TapListItem(HWND dialog, int listId, const std::wstring& text);

    std::filesystem::path m_home;
    std::unique_ptr<host::TestSession> m_session;
};
