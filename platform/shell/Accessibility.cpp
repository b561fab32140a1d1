/*
 * Turns the accessibility bridge on and off. StartAccessibility first undoes any earlier start,
 * then reads the environment to stay off, start at once, or watch the session's switch and start
 * when its callback comes. StartBridge finds the bus, connects, has the dialogs painted again and
 * hooks the bridge into the message loop's wait. A non-null Bridge() is what counts as running.
 */
#include "platform/shell/Accessibility.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/kernel/DBusAddress.h"
#include "platform/kernel/DBusConnection.h"
#include "platform/shell/AccessibilityProbe.h"
#include "platform/shell/AtspiBridge.h"
#include "platform/shell/PaintedText.h"
#include "platform/user/ShellHooks.h"
#include "platform/user/WindowTable.h"

namespace shell {
namespace {

constexpr int kAddressTimeoutMs = 2000;

std::unique_ptr<a11y::AtspiBridge>& Bridge() {
    static std::unique_ptr<a11y::AtspiBridge> bridge;
    return bridge;
}

std::unique_ptr<AccessibilitySwitchWatch>& SwitchWatch() {
    static std::unique_ptr<AccessibilitySwitchWatch> watch;
    return watch;
}

// An unset variable reads as empty, so callers treat unset and empty alike.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The accessibility bus: named in the environment (as for every toolkit), else by the session
// bus's launcher.
std::string AccessibilityBusAddress(std::string* error) {
    if (std::string named = Environment("AT_SPI_BUS_ADDRESS"); !named.empty()) return named;
    std::unique_ptr<kernel::dbus::Connection> session =
        kernel::dbus::Connection::Open(kernel::dbus::Bus::Session, error);
    if (!session) return {};
    const kernel::dbus::Message reply =
        session->Call(kernel::dbus::Message::MethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                        "org.a11y.Bus", "GetAddress"),
                      kAddressTimeoutMs, error);
    std::string address;
    kernel::dbus::Reader(reply).String(&address);
    return address;
}

// Clears the hooks before destroying what they use. With nothing running it does no more than
// reset empty state, so StartAccessibility can call it unconditionally.
void Stop() {
    user::ShellHooks& hooks = user::Hooks();
    hooks.beforeWait = nullptr;
    hooks.windowSystemEnding = nullptr;
    SwitchWatch().reset();
    Bridge().reset();
    KeepPaintedText(false);
}

// Walks the whole window tree, since a dialog may sit below a window that is not one. A handle no
// longer in the table is skipped.
void RepaintDialogs(HWND wnd) {
    const user::detail::Window* w = user::detail::Find(wnd);
    if (w == nullptr) return;
    if (w->dialog != nullptr) InvalidateRect(wnd, nullptr, FALSE);
    for (HWND child : w->children) RepaintDialogs(child);
}

void StartBridge() {
    std::string error;
    const std::string address = AccessibilityBusAddress(&error);
    if (!address.empty()) Bridge() = a11y::AtspiBridge::Connect(address, &error);
    // Reached both when no address was found and when connecting failed.
    if (!Bridge()) {
        std::fprintf(stderr, "vorlix: no accessibility bus (%s)\n", error.c_str());
        return;
    }
    // Must come before the repaint below, or the text painted by it would not be kept.
    KeepPaintedText(true);
    // What the screens painted before is painted again, to be read.
    for (HWND top : user::detail::Table().topLevels) RepaintDialogs(top);
    user::ShellHooks& hooks = user::Hooks();
    hooks.beforeWait = [] {
        if (Bridge()) Bridge()->Settle();
    };
}

}  // namespace

void StartAccessibility() {
    Stop();
    // Set after Stop(), which clears this hook.
    user::Hooks().windowSystemEnding = Stop;
    const std::string wanted = Environment("VORLIX_ACCESSIBILITY");
    if (wanted == "0") return;
    if (wanted == "1") {
        StartBridge();
        return;
    }
    // Unset, or any value but 0 and 1, leaves the choice to the session's switch; without a
    // session bus the bridge stays off.
    const std::string session = kernel::dbus::BusAddress(kernel::dbus::Bus::Session);
    if (session.empty()) return;
    // The answer comes through the message loop: the start does not wait for it.
    SwitchWatch() = AccessibilitySwitchWatch::Start(session, [] {
        if (Bridge()) return;
        SwitchWatch().reset();
        StartBridge();
    });
}

bool AccessibilityRunning() {
    return Bridge() != nullptr;
}

}  // namespace shell
