#include <array>
#include <cwchar>
#include <optional>

#include "platform/user/ControlMessages.h"
#include "platform/user/ControlPaint.h"
#include "platform/user/ControlState.h"
#include "platform/user/Static.h"

namespace user::controls {
namespace {

struct StaticState {
    HFONT font = nullptr;
    HICON icon = nullptr;
    bool ownsIcon = false;  // loaded from the resource named by the window text
    // Where the shown text was last laid out, so that the next text measures only itself.
    struct Measured {
        std::wstring text;
        HFONT font = nullptr;
        RECT client{};
        RECT box{};
    };
    std::optional<Measured> measured;
};

ControlStateTable<StaticState>& States() {
    static ControlStateTable<StaticState> table;
    return table;
}

// The low five bits hold one type number, not separate flags, so compare it with ==. Masking lets
// SS_ICON | SS_CENTERIMAGE still count as SS_ICON.
DWORD TypeOf(HWND wnd) {
    return StyleOf(wnd) & 0x1F;
}

struct Alignment {
    DWORD type;
    UINT format;
};
constexpr std::array kAlignments{Alignment{SS_LEFT, DT_LEFT}, Alignment{SS_CENTER, DT_CENTER},
                                 Alignment{SS_RIGHT, DT_RIGHT}};

// An icon set by the program is only forgotten, never destroyed. Calling this again with no icon
// does nothing.
void ReleaseIcon(StaticState& state) {
    if (state.ownsIcon && state.icon) DestroyIcon(state.icon);
    state.icon = nullptr;
    state.ownsIcon = false;
}

// An icon control names its icon resource in its text: "123" or "#123".
void LoadIconFromText(HWND wnd, StaticState& state) {
    const std::wstring text = TextOf(wnd);
    const wchar_t* digits = text.c_str() + (text.starts_with(L"#") ? 1 : 0);
    wchar_t* end = nullptr;
    const long id = wcstol(digits, &end, 10);
    // The whole text must be a number: "#123" gives 123, while "12a" or an empty text leaves the
    // current icon in place.
    if (end == digits || *end != 0) return;
    // The old icon goes before the new one loads, so a valid number without a matching resource
    // leaves the control with no icon.
    ReleaseIcon(state);
    state.icon = LoadIcon(GetModuleHandle(nullptr), static_cast<int>(id));
    state.ownsIcon = state.icon != nullptr;
}

void Paint(HWND wnd, const StaticState& state) {
    PaintScope paint(wnd);
    HDC dc = paint.Dc();
    if (!dc) return;
    RECT client{};
    GetClientRect(wnd, &client);
    Selected font(dc, FontOrDefault(state.font));
    FillBackground(dc, client,
                   RequestColors(wnd, dc, {WM_CTLCOLORSTATIC, COLOR_STATICTEXT, COLOR_STATIC}));
    const DWORD type = TypeOf(wnd);
    if (type == SS_ICON) {
        // The background is already filled, so a control without an icon shows as an empty box.
        if (!state.icon) return;
        const int width = state.icon->Pixels().Width();
        const int height = state.icon->Pixels().Height();
        const bool centre = (StyleOf(wnd) & SS_CENTERIMAGE) != 0;
        // In a client area 40 wide a 32-pixel icon starts at x = 4. A larger icon gets a negative
        // offset and loses about as much on either side.
        DrawIcon(dc, centre ? (client.right - width) / 2 : 0,
                 centre ? (client.bottom - height) / 2 : 0, state.icon);
        return;
    }
    // Set after RequestColors, so that grey replaces the normal text colour on a disabled label.
    if (!IsWindowEnabled(wnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    // Types missing from kAlignments are drawn as left-aligned, wrapped text.
    UINT format = DT_LEFT;
    for (const auto& alignment : kAlignments) {
        if (alignment.type == type) format = alignment.format;
    }
    const std::wstring text = TextOf(wnd);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &client,
             format | DT_WORDBREAK | DT_EXPANDTABS);
}

// Glyphs may reach a little past their advance and the line.
constexpr int kGlyphOverhang = 2;

// Where a left-aligned label lays out `text` in its client area, and a little room around it.
// Measured in a memory DC: a window DC costs the window's clip, and measuring draws nothing.
RECT TextBox(HWND wnd, StaticState& state, const std::wstring& text) {
    RECT client{};
    GetClientRect(wnd, &client);
    const StaticState::Measured* last = state.measured ? &*state.measured : nullptr;
    if (last && last->font == state.font && EqualRect(&last->client, &client) && last->text == text)
        return last->box;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return client;
    RECT box = client;
    {
        Selected font(dc, FontOrDefault(state.font));
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &box,
                 DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT);
    }
    DeleteDC(dc);
    InflateRect(&box, kGlyphOverhang, kGlyphOverhang);
    RECT inside{};
    IntersectRect(&inside, &box, &client);
    state.measured = StaticState::Measured{text, state.font, client, inside};
    return inside;
}

// A new text repaints only where the old or the new one lies: a stopwatch's tenths digit is
// a twentieth of its field, and what is not repainted is neither composed nor sent.
void InvalidateText(HWND wnd, StaticState& state, const std::wstring& before) {
    RECT changed = TextBox(wnd, state, before);
    const RECT after = TextBox(wnd, state, TextOf(wnd));
    UnionRect(&changed, &changed, &after);
    InvalidateRect(wnd, &changed, TRUE);
}

// Without SS_NOTIFY a label lets taps through to whatever lies beneath it: its parent.
LRESULT PassToParent(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    HWND parent = GetParent(wnd);
    // GetParent returns the owner for a top-level window, and an owner must not receive these
    // taps, hence the WS_CHILD test.
    if (!parent || !(StyleOf(wnd) & WS_CHILD)) return 0;
    POINT pt = ToScreen(wnd, lp);
    ScreenToClient(parent, &pt);
    // The point is now in the parent's coordinates: a tap at (3, 4) in a label at (10, 20) arrives
    // as (13, 24). The WORD casts keep the low 16 bits, so negative positions survive packing.
    return SendMessage(parent, msg, wp,
                       MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

}  // namespace

LRESULT StaticProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCDESTROY) {
        if (StaticState* state = States().Find(wnd)) ReleaseIcon(*state);
        States().Forget(wnd);
        return DefWindowProc(wnd, msg, wp, lp);
    }
    StaticState& state = States().Of(wnd);
    // A font made again may come back at the same handle with another size.
    if (msg == WM_SETFONT) state.measured.reset();
    LRESULT common = 0;
    if (AnswerCommonMessage(wnd, state.font, msg, wp, lp, &common)) {
        return common;
    }
    switch (msg) {
        case WM_CREATE:
            if (TypeOf(wnd) == SS_ICON) LoadIconFromText(wnd, state);
            return DefWindowProc(wnd, msg, wp, lp);
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            if (!(StyleOf(wnd) & SS_NOTIFY)) return PassToParent(wnd, msg, wp, lp);
            if (msg == WM_LBUTTONDOWN) NotifyParent(wnd, STN_CLICKED);
            if (msg == WM_LBUTTONDBLCLK) NotifyParent(wnd, STN_DBLCLK);
            return 0;
        case STM_SETIMAGE: {
            if (wp != IMAGE_ICON) return 0;
            HICON old = state.ownsIcon ? nullptr : state.icon;
            ReleaseIcon(state);
            state.icon = reinterpret_cast<HICON>(lp);
            InvalidateRect(wnd, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(old);
        }
        case STM_GETIMAGE:
            return wp == IMAGE_ICON ? reinterpret_cast<LRESULT>(state.icon) : 0;
        case WM_SETTEXT: {
            const bool leftText = TypeOf(wnd) == SS_LEFT;
            const std::wstring before = leftText ? TextOf(wnd) : std::wstring();
            const LRESULT result = DefWindowProc(wnd, msg, wp, lp);
            if (TypeOf(wnd) == SS_ICON) LoadIconFromText(wnd, state);
            if (leftText)
                InvalidateText(wnd, state, before);
            else
                InvalidateRect(wnd, nullptr, TRUE);
            return result;
        }
        case WM_PAINT:
            Paint(wnd, state);
            return 0;
        default:
            return DefWindowProc(wnd, msg, wp, lp);
    }
}

}  // namespace user::controls
