/*
 * Turns pointer, wheel and chord reports into InputEvents appended to the caller's `out`, adding
 * nothing for a report that is dropped. A press sets m_stylusDown, motion depends on it and a
 * release clears it, so reports must arrive in the order they happened. Wheel and chord reports
 * neither read nor change that state.
 */
#include "platform/host/InputTracker.h"

#include "platform/host/WindowFit.h"

namespace host {

void InputTracker::OnPointer(Pointer what, bool stylusButton, int windowX, int windowY, int zoom,
                             std::vector<InputEvent>& out) {
    InputEvent input;
    switch (what) {
        case Pointer::Press:
            if (!stylusButton) return;
            m_stylusDown = true;
            input.kind = InputEvent::Kind::StylusDown;
            break;
        case Pointer::Motion:
            if (!m_stylusDown) return;
            input.kind = InputEvent::Kind::StylusMove;
            break;
        case Pointer::Release:
            // Another button let go during a drag must not end it, so that release returns before
            // m_stylusDown is cleared.
            if (!stylusButton || !m_stylusDown) return;
            m_stylusDown = false;
            input.kind = InputEvent::Kind::StylusUp;
            break;
    }
    input.x = WindowToScreen(windowX, zoom);
    input.y = WindowToScreen(windowY, zoom);
    out.push_back(input);
}

void InputTracker::OnWheel(int notches, int windowX, int windowY, int zoom,
                           std::vector<InputEvent>& out) {
    if (notches == 0) return;
    InputEvent input;
    input.kind = InputEvent::Kind::Wheel;
    input.x = WindowToScreen(windowX, zoom);
    input.y = WindowToScreen(windowY, zoom);
    input.wheel = notches;
    out.push_back(input);
}

void InputTracker::OnRotateChord(bool down, bool repeat, std::vector<InputEvent>& out) {
    if (down && !repeat) out.push_back({InputEvent::Kind::Rotate});
}

}  // namespace host
