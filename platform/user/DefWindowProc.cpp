// Default handling of window messages.
#include <algorithm>
#include <cwchar>

#include "platform/user/WindowTable.h"

using namespace user::detail;

namespace {

LRESULT CopyText(const std::wstring& text, WPARAM chars, LPARAM buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    // Rejecting a zero size here also keeps the subtraction below from wrapping round to a huge
    // count.
    if (!out || chars == 0) return 0;
    // The size counts the terminator: "hello" with room for 4 copies "hel", ends it with a zero
    // and returns 3.
    size_t n = std::min(text.size(), static_cast<size_t>(chars) - 1);
    std::wmemcpy(out, text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT ControlColor(WPARAM dc) {
    auto hdc = reinterpret_cast<HDC>(dc);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

}  // namespace

LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = Find(wnd);
    if (!w) return 0;
    switch (msg) {
        case WM_SETTEXT:
            // A null pointer clears the text.
            w->text = lp ? reinterpret_cast<const wchar_t*>(lp) : L"";
            if (!w->IsChild()) NotifyTopLevelChanged(wnd);
            return TRUE;
        case WM_GETTEXT:
            return CopyText(w->text, wp, lp);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_SETFONT:
            w->font = reinterpret_cast<HFONT>(wp);
            if (lp) InvalidateRect(wnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(w->font);
        // The empty BeginPaint/EndPaint pair validates the update region; without it the window
        // would go on receiving WM_PAINT.
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(wnd, &ps);
            EndPaint(wnd, &ps);
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(wnd);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wp) != WA_INACTIVE) {
                HWND focus = GetFocus();
                // Focus already on this window or a descendant is left alone, so activation does
                // not pull it away from a child control.
                if (!focus || !IsSelfOrDescendant(wnd, focus)) SetFocus(wnd);
            }
            return 0;
        case WM_CANCELMODE:
            // Capture held by another window is not touched.
            if (GetCapture() == wnd) ReleaseCapture();
            return 0;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            // The message's WPARAM is the DC: it gets the default colours, and the returned system
            // brush is what RequestColors receives when a parent passes the request on to here.
            return ControlColor(wp);
        default:
            return 0;
    }
}
