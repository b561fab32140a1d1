#pragma once
// What the settings dialogs' tests share: taps that settle, check marks, the focus, the colour
// picker's popup, and a screen's background pixel.
#include <string>

#include "controls/CColourPicker.h"
#include "controls/ColourPopupLayout.h"
#include "platform/user/User.h"
#include "tests/program/ProgramFixture.h"

class SettingsDialogTest : public ProgramTest {
  protected:
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    void Tap(HWND dialog, int id) {
        ASSERT_TRUE(Session().TapControl(dialog, id)) << id;
        Session().Advance(600);
    }
    bool Checked(HWND dialog, int id) {
        return Session().RunOnWindowThread(
            [&] { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; });
    }
    int FocusId() {
        return Session().RunOnWindowThread([] { return GetDlgCtrlID(GetFocus()); });
    }
    CColourPicker* Picker(HWND dialog, int id) {
        return Session().RunOnWindowThread([&] {
            return static_cast<CColourPicker*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, id)));
        });
    }
    // Taps a cell of the picker's open popup (a colour index, or one of the boxes).
    void TapCell(CColourPicker* picker, int cell) {
        const POINT p = Session().RunOnWindowThread([&] {
            const colour_popup::Layout& layout = picker->Popup().GetLayout();
            RECT rc = cell == colour_popup::kAutoCell     ? layout.autoBox
                      : cell == colour_popup::kCancelCell ? layout.cancelBox
                                                          : layout.Cell(cell);
            return POINT{layout.window.left + (rc.left + rc.right) / 2,
                         layout.window.top + (rc.top + rc.bottom) / 2};
        });
        Session().Tap(p.x, p.y);
        Session().Advance(600);
    }
    // Opens the picker's popup with a tap and taps a cell of it.
    void PickColour(HWND dialog, int pickerId, int cell) {
        CColourPicker* picker = Picker(dialog, pickerId);
        Tap(dialog, pickerId);
        ASSERT_TRUE(Session().RunOnWindowThread([&] { return picker->IsPopupOpen(); }));
        TapCell(picker, cell);
    }
    // A pixel of a window on screen (client-less: from the window's top left), red in the low byte.
    COLORREF PixelOf(HWND wnd, int x, int y) {
        const RECT rc = Session().ScreenRectOf(wnd);
        const uint32_t px = Session().Capture().At(rc.left + x, rc.top + y);
        return RGB(static_cast<BYTE>(px >> 16), static_cast<BYTE>(px >> 8), static_cast<BYTE>(px));
    }
};
