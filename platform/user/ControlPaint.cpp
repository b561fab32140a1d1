/*
 * Gathers what control procedures need for painting, measuring text and answering their parent. In
 * a paint, RequestColors prepares the DC and yields a brush, which FillBackground applies unless
 * it is null or hollow. The measuring helpers work with whatever font is selected into the DC, so
 * the caller selects it first. AnswerCommonMessage keeps no state of its own: it reads and writes
 * the font handle the caller passes by reference.
 */
#include "platform/user/ControlPaint.h"

#include <cwchar>
#include <vector>

namespace user::controls {

HBRUSH RequestColors(HWND ctl, HDC dc, const ColorRequest& request) {
    // The defaults go in before the message is sent, so whatever the parent sets on the DC
    // overrides them.
    SetTextColor(dc, GetSysColor(request.defaultText));
    SetBkColor(dc, GetSysColor(request.defaultBack));
    SetBkMode(dc, TRANSPARENT);
    HWND parent = GetParent(ctl);
    LRESULT answer = parent ? SendMessage(parent, request.message, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(ctl))
                            : 0;
    if (answer != 0) return reinterpret_cast<HBRUSH>(answer);
    return GetSysColorBrush(request.defaultBack);
}

bool IsHollow(HBRUSH brush) {
    return brush == nullptr || brush == static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

void FillBackground(HDC dc, const RECT& rc, HBRUSH brush) {
    if (!IsHollow(brush)) FillRect(dc, &rc, brush);
}

HFONT FontOrDefault(HFONT font) {
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

HFONT ShellFont() {
    static const Owned<HFONT> font = [] {
        LOGFONT lf{};
        // Integer division gives 768 / 72 = 10, so the height is -10; the minus sign asks for
        // character height without internal leading.
        lf.lfHeight = -(96 * 8 / 72);
        lf.lfWeight = FW_NORMAL;
        // 31 characters at most, so the last element of the zeroed 32-character array stays the
        // terminator.
        wcsncpy(lf.lfFaceName, L"Tahoma", 31);
        return Owned<HFONT>(CreateFontIndirect(&lf));
    }();
    // The static keeps ownership; callers borrow the handle and must not delete it.
    return font.Get();
}

int LineHeight(HDC dc) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // The zeroed struct leaves the height at 0 if the metrics call fails, and 13 then keeps line
    // layout from collapsing.
    return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

int TextWidth(HDC dc, const std::wstring& text, size_t count) {
    if (count == 0) return 0;
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(count), &size);
    return size.cx;
}

std::wstring TextOf(HWND wnd) {
    const int length = GetWindowTextLength(wnd);
    if (length <= 0) return {};
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    const int got = GetWindowText(wnd, buffer.data(), length + 1);
    return std::wstring(buffer.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

void NotifyParent(HWND ctl, WORD code) {
    HWND parent = GetParent(ctl);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(ctl)), code),
                reinterpret_cast<LPARAM>(ctl));
}

DWORD StyleOf(HWND wnd) {
    return static_cast<DWORD>(GetWindowLong(wnd, GWL_STYLE));
}

bool IsInside(HWND wnd, LPARAM clientPoint) {
    RECT rc{};
    GetClientRect(wnd, &rc);
    // The coordinates are read as signed, since a captured mouse can report negative ones.
    // PtInRect excludes the right and bottom edges.
    return PtInRect(&rc, POINT{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)}) != FALSE;
}

POINT ToScreen(HWND wnd, LPARAM clientPoint) {
    POINT pt{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    ClientToScreen(wnd, &pt);
    return pt;
}

bool AnswerCommonMessage(HWND wnd, HFONT& font, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    *result = 0;
    switch (msg) {
        case WM_ENABLE:
            InvalidateRect(wnd, nullptr, TRUE);
            return true;
        case WM_SETFONT:
            font = reinterpret_cast<HFONT>(wp);
            if (lp) InvalidateRect(wnd, nullptr, TRUE);
            return true;
        case WM_GETFONT:
            *result = reinterpret_cast<LRESULT>(font);
            return true;
        case WM_ERASEBKGND:
            *result = 1;
            return true;
        default:
            return false;
    }
}

}  // namespace user::controls
