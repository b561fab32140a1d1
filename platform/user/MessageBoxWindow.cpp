/*
 * Shows a modal message box and returns the id of the button that answered it. MessageBox keeps
 * the state in a local Box, registers a pointer to it for the window, creates and places the
 * buttons, and runs a nested loop. The window procedure and the key filter answer by storing a
 * non-zero result in that Box, which ends the loop. MessageBox itself then enables the owner
 * again, destroys the window and restores activation and focus.
 */
#include <algorithm>
#include <span>
#include <string>

#include "platform/user/ControlMessages.h"
#include "platform/user/ControlPaint.h"
#include "platform/user/ControlState.h"
#include "platform/user/MenuModalLoop.h"
#include "platform/user/MessageBox.h"
#include "platform/user/MessageBoxIcon.h"
#include "platform/user/Screen.h"

namespace user::controls {
namespace {

constexpr int kMargin = 8;
constexpr int kIconGap = 8;
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 22;
constexpr int kButtonGap = 8;
constexpr int kButtonsTop = 10;  // space between the text and the buttons
constexpr int kMaxWidth = 240;
constexpr int kScreenMargin = 10;

struct BoxButton {
    int id;
    const wchar_t* label;
};

// The buttons stand in the order they are shown, which is also the order the default button is
// counted in.
struct BoxKind {
    UINT type;
    std::span<const BoxButton> buttons;
    int escape;  // what Escape (and closing) answers
};

constexpr BoxButton kOk[] = {{IDOK, L"OK"}};
constexpr BoxButton kOkCancel[] = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
constexpr BoxButton kYesNo[] = {{IDYES, L"Yes"}, {IDNO, L"No"}};
constexpr BoxButton kYesNoCancel[] = {{IDYES, L"Yes"}, {IDNO, L"No"}, {IDCANCEL, L"Cancel"}};
constexpr BoxButton kRetryCancel[] = {{IDRETRY, L"Retry"}, {IDCANCEL, L"Cancel"}};
constexpr BoxButton kAbortRetryIgnore[] = {
    {IDABORT, L"Abort"}, {IDRETRY, L"Retry"}, {IDIGNORE, L"Ignore"}};

constexpr BoxKind kKinds[] = {
    {MB_OK, kOk, IDOK},
    {MB_OKCANCEL, kOkCancel, IDCANCEL},
    {MB_YESNO, kYesNo, IDNO},
    {MB_YESNOCANCEL, kYesNoCancel, IDCANCEL},
    {MB_RETRYCANCEL, kRetryCancel, IDCANCEL},
    {MB_ABORTRETRYIGNORE, kAbortRetryIgnore, IDABORT},
};

// Compares only the MB_TYPEMASK bits, so icon and default-button flags don't matter. An unlisted
// type falls back to the first entry, a single OK.
const BoxKind& KindOf(UINT type) {
    for (const BoxKind& kind : kKinds) {
        if (kind.type == (type & MB_TYPEMASK)) return kind;
    }
    return kKinds[0];
}

// Lives on the stack of MessageBox, so the table must forget it before that call returns. A result
// of 0 means not answered yet.
struct Box {
    std::wstring text;
    UINT type = 0;
    RECT textRect{};
    int result = 0;
    int defaultId = IDOK;
    int escapeId = IDOK;
};

ControlStateTable<Box*>& Boxes() {
    static ControlStateTable<Box*> table;
    return table;
}

// Null while the window is being created and after it was forgotten, so callers must test it.
Box* BoxOf(HWND wnd) {
    Box** box = Boxes().Find(wnd);
    return box ? *box : nullptr;
}

// The box's size and where its text goes; the buttons sit in a centred row below.
SIZE Layout(Box& box) {
    // A screen 240 wide gives min(240, 240 - 20) = 220; from 260 up the box stays at 240.
    const int width = std::min(kMaxWidth, user::ScreenWidth() - 2 * kScreenMargin);
    const bool icon = HasMessageBoxIcon(box.type);
    // With an icon the text starts at 8 + 24 + 8 = 40, without one at 8.
    const int textLeft = kMargin + (icon ? kMessageBoxIconSize + kIconGap : 0);
    RECT text{textLeft, kMargin, width - kMargin, kMargin};
    {
        WindowDc screen(nullptr);
        Selected font(screen.Dc(), ShellFont());
        // DT_CALCRECT only measures. The font, width and other flags must match those in Paint, or
        // the text would wrap differently from the height reserved here.
        RECT measured{text.left, text.top, text.right, text.top + 1};
        const int height =
            DrawText(screen.Dc(), box.text.c_str(), static_cast<int>(box.text.size()), &measured,
                     DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT);
        text.bottom = text.top + std::max(height, static_cast<int>(measured.bottom - measured.top));
    }
    box.textRect = text;
    const int content = std::max<int>(text.bottom - text.top, icon ? kMessageBoxIconSize : 0);
    const int height = kMargin + content + kButtonsTop + kButtonHeight + kMargin;
    return SIZE{width, std::min(height, user::ScreenHeight())};
}

void CreateButtons(HWND wnd, const BoxKind& kind, int defaultIndex) {
    const int count = static_cast<int>(kind.buttons.size());
    for (int i = 0; i < count; ++i) {
        // The buttons start at (0, 0) and PlaceBox moves them. Only the first has WS_GROUP, so the
        // row forms one group.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0u) |
                            (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button = CreateWindowEx(0, kButtonClass, kind.buttons[static_cast<size_t>(i)].label,
                                     style, 0, 0, kButtonWidth, kButtonHeight, wnd,
                                     kind.buttons[static_cast<size_t>(i)].id, nullptr);
        if (button) SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(ShellFont()), FALSE);
    }
}

// Lays the box out for the screen as it is and centres it there, its buttons in a centred row
// at the bottom: at the start, and again when the screen turns under it.
void PlaceBox(HWND wnd, Box& box) {
    const SIZE size = Layout(box);
    SetWindowPos(wnd, nullptr, (user::ScreenWidth() - size.cx) / 2,
                 (user::ScreenHeight() - size.cy) / 2, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const BoxKind& kind = KindOf(box.type);
    const int count = static_cast<int>(kind.buttons.size());
    // Three buttons take 3 * 56 + 2 * 8 = 184, so in a box 240 wide the row starts at x = 28.
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    int x = (size.cx - rowWidth) / 2;
    // Counted from the bottom edge, so the buttons stay inside even when Layout cut the height to
    // that of the screen.
    const int y = size.cy - kMargin - kButtonHeight;
    for (const BoxButton& button : kind.buttons) {
        if (HWND wndButton = GetDlgItem(wnd, button.id)) {
            SetWindowPos(wndButton, nullptr, x, y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        x += kButtonWidth + kButtonGap;
    }
    // The text rectangle may have changed, so the whole box is drawn again.
    InvalidateRect(wnd, nullptr, TRUE);
}

void Paint(HWND wnd, const Box& box) {
    PaintScope paint(wnd);
    HDC dc = paint.Dc();
    if (!dc) return;
    RECT client{};
    GetClientRect(wnd, &client);
    // Paint covers the whole background itself, which is why WM_ERASEBKGND only answers 1.
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawMessageBoxIcon(dc, kMargin, kMargin, box.type);
    Selected font(dc, ShellFont());
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT text = box.textRect;
    DrawText(dc, box.text.c_str(), static_cast<int>(box.text.size()), &text,
             DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
}

// The owner passed in may be a control; the window to disable is the first one up the chain that
// isn't a child.
HWND TopLevelOf(HWND wnd) {
    while (wnd && (StyleOf(wnd) & WS_CHILD)) wnd = GetParent(wnd);
    return wnd;
}

// Enter answers the default button and Escape the box's cancel answer, wherever the focus is.
bool FilterKeys(HWND wnd, Box& box, const MSG& msg) {
    // Key-downs for windows outside the box pass through untouched.
    if (msg.message != WM_KEYDOWN || (msg.hwnd != wnd && !IsChild(wnd, msg.hwnd))) return false;
    if (msg.wParam == VK_RETURN) box.result = box.defaultId;
    if (msg.wParam == VK_ESCAPE) box.result = box.escapeId;
    // The two keys are swallowed, so Enter gives the default answer even when another button has
    // the focus.
    return msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE;
}

}  // namespace

LRESULT MessageBoxProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    Box* box = BoxOf(wnd);
    switch (msg) {
        case WM_NCDESTROY:
            Boxes().Forget(wnd);
            return DefWindowProc(wnd, msg, wp, lp);
        case WM_COMMAND:
            // The button's id becomes the answer. The window stays until MessageBox has left its
            // loop and destroys it.
            if (box && HIWORD(wp) == BN_CLICKED) box->result = LOWORD(wp);
            return 0;
        case WM_CLOSE:
            // Not passed on to DefWindowProc, which would destroy the window before MessageBox has
            // enabled the owner again.
            if (box) box->result = box->escapeId;
            return 0;
        case WM_SETTINGCHANGE:
            // The box is centred and its text wrapped for one screen size, so both are worked out
            // again.
            if (box && (wp & SETTINGCHANGE_RESET)) PlaceBox(wnd, *box);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            if (box) {
                Paint(wnd, *box);
            } else {
                PaintScope paint(wnd);
            }
            return 0;
        default:
            return DefWindowProc(wnd, msg, wp, lp);
    }
}

}  // namespace user::controls

namespace user::controls {

std::wstring MessageBoxText(HWND box) {
    const Box* state = BoxOf(box);
    return state ? state->text : std::wstring();
}

}  // namespace user::controls

int MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    using namespace user::controls;
    Box box;
    box.text = text ? text : L"";
    box.type = type;
    const BoxKind& kind = KindOf(type);
    // The flag bits hold the button's index: MB_DEFBUTTON2 is 0x100 and gives 1. It is limited to
    // the last button, so MB_DEFBUTTON3 on a Yes/No box gives min(2, 1) = 1, No.
    const int defaultIndex = std::min(static_cast<int>((type & MB_DEFMASK) >> 8),
                                      static_cast<int>(kind.buttons.size()) - 1);
    box.defaultId = kind.buttons[static_cast<size_t>(defaultIndex)].id;
    box.escapeId = kind.escape;
    HWND ownerWindow = TopLevelOf(owner);
    // Only an owner that was enabled is disabled and later enabled again. One already disabled,
    // perhaps by another modal window, is left as it was.
    const bool disableOwner = ownerWindow && IsWindowEnabled(ownerWindow);
    if (disableOwner) EnableWindow(ownerWindow, FALSE);
    HWND previousActive = GetActiveWindow();
    HWND previousFocus = GetFocus();

    HWND wnd = CreateWindowEx(WS_EX_TOPMOST, kMessageBoxClass, caption ? caption : L"", WS_POPUP, 0,
                              0, 0, 0, ownerWindow, 0, nullptr);
    if (!wnd) {
        if (disableOwner) EnableWindow(ownerWindow, TRUE);
        return 0;
    }
    // Must come before PlaceBox and ShowWindow, whose messages need the Box. The window has no
    // size until PlaceBox gives it one.
    Boxes().Of(wnd) = &box;
    CreateButtons(wnd, kind, defaultIndex);
    PlaceBox(wnd, box);
    ShowWindow(wnd, SW_SHOW);
    if (type & MB_SETFOREGROUND) {
        SetForegroundWindow(wnd);
    } else {
        SetActiveWindow(wnd);
    }
    if (HWND button = GetDlgItem(wnd, box.defaultId)) SetFocus(button);

    // Also ends when the window is destroyed by someone else, as no answer could come any more.
    RunModalLoop([&] { return box.result != 0 || !IsWindow(wnd); },
                 [&](const MSG& msg) { return FilterKeys(wnd, box, msg); });

    // The owner is enabled again before the box goes, so activation can return to it.
    if (disableOwner && IsWindow(ownerWindow)) EnableWindow(ownerWindow, TRUE);
    if (IsWindow(wnd)) {
        // Forgotten first, so no message sent during destruction reaches the Box.
        Boxes().Forget(wnd);
        DestroyWindow(wnd);
    }
    HWND reactivate = ownerWindow ? ownerWindow : previousActive;
    if (reactivate && IsWindow(reactivate)) SetActiveWindow(reactivate);
    // Comes after the activation, which can move the focus itself.
    if (previousFocus && IsWindow(previousFocus)) SetFocus(previousFocus);
    // A box that vanished without an answer counts as escaped: a Yes/No box returns IDNO.
    return box.result != 0 ? box.result : box.escapeId;
}
