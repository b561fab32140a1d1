#pragma once
// The desktop's own notices (org.freedesktop.Notifications on the session bus): how an alarm
// reaches a user who does not see the program's window. libdbus is loaded, and the session bus
// connected, at the first notice; without a session bus or a notification server, one line on
// standard error, once, and nothing else. Window thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/kernel/Types.h"

namespace shell {

struct DesktopNotice {
    uint32_t tag = 0;  // the program's number for it: a notice with the same tag replaces it
    std::wstring summary;
    std::wstring body;
    std::wstring dismissLabel;  // its one button; a click on the notice itself opens the program
    HICON icon = nullptr;       // its transparent colour is magenta
};

enum class NoticeAnswer { Dismiss, Open };
// Runs on the window thread when the user answers a notice.
using NoticeAnswerHandler = std::function<void(uint32_t tag, NoticeAnswer answer)>;
void SetDesktopNoticeHandler(NoticeAnswerHandler handler);

// A notice the waiter posted for the same summary while the program was not running is taken
// over.
void PostDesktopNotice(const DesktopNotice& notice);
void WithdrawDesktopNotice(uint32_t tag);
// Also those the waiter posted.
void WithdrawAllDesktopNotices();
// Closes the connection (the program ends); the notices stay on the desktop.
void EndDesktopNotices();

}  // namespace shell
