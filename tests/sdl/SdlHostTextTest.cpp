// The SDL host's typed text: what SDL's text input events carry (the compositor's key map on
// Wayland, the input method on X11) arrives as whole characters, one event each. SDL runs on an
// Xvfb of the test's own; the events are SDL's own, pushed into its queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/sdl/SdlHost.h"
#include "platform/kernel/Clock.h"
#include "tests/x11/XServer.h"

namespace {

using host::InputEvent;

TEST(SdlHostTextTest, TextEventsArriveAsWholeCharacters) {
    x11test::XServer server;
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    host::SdlHost shown;
    gdi::Surface screen(240, 320);
    shown.Present(screen, gdi::Region(RECT{0, 0, 240, 320}));
    ASSERT_NE(shown.Window(), nullptr);
    const host::SdlApi* sdl = host::Sdl();
    ASSERT_NE(sdl, nullptr);

    const struct {
        const char* what;
        const char* utf8;
        std::wstring text;
    } cases[] = {
        {"Cyrillic", "\xD0\x96\xD1\x83\xD0\xBA", L"\x416\x443\x43A"},
        {"emoji, outside the Basic Multilingual Plane", "\xF0\x9F\x98\x80\xF0\x9F\x8F\x83",
         std::wstring{wchar_t(0x1F600), wchar_t(0x1F3C3)}},
        {"a composed character and the euro sign", "\xC3\xA9\xE2\x82\xAC", L"\xE9\x20AC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, c.utf8, sizeof event.text.text - 1);
        ASSERT_EQ(sdl->SDL_PushEvent(&event), 1);
        std::wstring typed;
        for (int i = 0; i < 50 && typed.size() < c.text.size(); ++i) {
            for (const InputEvent& e : shown.Wait(GetTickCount() + 20)) {
                if (e.kind == InputEvent::Kind::Char) typed += e.ch;
            }
        }
        EXPECT_EQ(typed, c.text);
    }
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
