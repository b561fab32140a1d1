/*
 * Implements the edit field as one text string with an anchor and a caret per window, driven by
 * the messages EditProc receives. Typing, deleting and EM_REPLACESEL all go through
 * ReplaceSelection and then Changed, which passes the text on to the window, scrolls, repaints and
 * tells the parent. Caret moves skip the notification. Painting and hit testing share TextOffset,
 * so a tap lands on the character drawn there. Horizontal scrolling applies to single-line fields
 * only; a multi-line one is drawn word-wrapped from its top.
 */
#include <algorithm>
#include <string>

#include "platform/user/ControlMessages.h"
#include "platform/user/ControlPaint.h"
#include "platform/user/ControlState.h"
#include "platform/user/Edit.h"

namespace user::controls {
namespace {

constexpr int kMargin = 2;

// Both positions count wchar_t units and must stay within 0 to text.size(), since they index the
// text directly.
struct EditState {
    std::wstring text;
    size_t anchor = 0;  // the selection runs from anchor to caret, either way round
    size_t caret = 0;
    int scrollX = 0;  // pixels of text scrolled out at the left
    bool focused = false;
    size_t limit = 0;  // 0: no limit
    HFONT font = nullptr;
};

// Holds the state by window handle; EditProc drops the entry at WM_NCDESTROY.
ControlStateTable<EditState>& States() {
    static ControlStateTable<EditState> table;
    return table;
}

bool Has(HWND wnd, DWORD style) {
    return (StyleOf(wnd) & style) != 0;
}

// The margin applies at the sides only. A bordered client area of 100 by 20 gives x from 3 to 97
// and y from 1 to 19.
RECT TextArea(HWND wnd) {
    RECT rc{};
    GetClientRect(wnd, &rc);
    const int border = Has(wnd, WS_BORDER) ? 1 : 0;
    InflateRect(&rc, -(border + kMargin), -border);
    return rc;
}

size_t SelectionStart(const EditState& s) {
    return std::min(s.anchor, s.caret);
}
size_t SelectionEnd(const EditState& s) {
    return std::max(s.anchor, s.caret);
}

// Where the text starts, relative to the text area's left edge: aligned when it fits, scrolled
// otherwise.
int TextOffset(HWND wnd, HDC dc, const EditState& s) {
    const int width = TextArea(wnd).right - TextArea(wnd).left;
    const int total = TextWidth(dc, s.text, s.text.size());
    // Strictly less, so one pixel stays free for the caret. With width 94 and a right-aligned text
    // of 50, the text starts at 43 and a caret at its end takes pixel 93, the last one.
    if (total < width) {
        if (Has(wnd, ES_RIGHT)) return width - total - 1;
        if (Has(wnd, ES_CENTER)) return (width - total) / 2;
        return 0;
    }
    return -s.scrollX;
}

void ScrollCaretIntoView(HWND wnd, EditState& s) {
    if (Has(wnd, ES_MULTILINE)) return;
    WindowDc measure(wnd);
    HDC dc = measure.Dc();
    if (!dc) return;
    // The widths below are right only with the field's own font selected.
    Selected font(dc, FontOrDefault(s.font));
    const int width = std::max(1, static_cast<int>(TextArea(wnd).right - TextArea(wnd).left));
    const int total = TextWidth(dc, s.text, s.text.size());
    const int caretX = TextWidth(dc, s.text, s.caret);
    // The extra pixel is room for the caret behind the last character.
    const int maxScroll = std::max(0, total + 1 - width);
    if (caretX < s.scrollX) {
        // Going left also leaves a quarter of the width in view before the caret: with width 100
        // and scroll 60, a caret at 40 sets the scroll to 15.
        s.scrollX = std::max(0, caretX - width / 4);
    } else if (caretX >= s.scrollX + width) {
        // Jump a quarter of the width ahead so typing does not scroll on every character.
        s.scrollX = caretX - width + 1 + width / 4;
    }
    // Also pulls the text back after a deletion: once it fits, maxScroll is 0.
    s.scrollX = std::clamp(s.scrollX, 0, maxScroll);
}

void Changed(HWND wnd, EditState& s) {
    // Goes straight to DefWindowProc because sending WM_SETTEXT would come back to EditProc, reset
    // the caret and call this again.
    DefWindowProc(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str()));
    ScrollCaretIntoView(wnd, s);
    InvalidateRect(wnd, nullptr, TRUE);
    NotifyParent(wnd, EN_CHANGE);  // last: the parent may do anything, even destroy us
}

void MoveCaret(HWND wnd, EditState& s, size_t caret) {
    // Drops the selection. The clamp lets Right pass caret + 1 at the end of the text without a
    // check.
    s.caret = s.anchor = std::min(caret, s.text.size());
    ScrollCaretIntoView(wnd, s);
    InvalidateRect(wnd, nullptr, FALSE);
}

// Returns false and leaves the state alone when the result would pass the limit; on success the
// caret follows the inserted text.
bool ReplaceSelection(EditState& s, const std::wstring& with) {
    const size_t start = SelectionStart(s);
    const size_t removed = SelectionEnd(s) - start;
    // The selected part is deducted first: at limit 5, a full text with 2 characters selected
    // accepts 2 new ones (5 - 2 + 2) but refuses 3.
    if (s.limit && s.text.size() - removed + with.size() > s.limit) return false;
    s.text.replace(start, removed, with);
    s.caret = s.anchor = start + with.size();
    return true;
}

void Type(HWND wnd, EditState& s, wchar_t ch) {
    if (Has(wnd, ES_READONLY)) return;
    if (ch == VK_BACK) {
        // With nothing selected, the character before the caret becomes the selection, so one path
        // removes either.
        if (s.anchor == s.caret) {
            if (s.caret == 0) return;
            s.anchor = s.caret - 1;
        }
        ReplaceSelection(s, L"");
        Changed(wnd, s);
        return;
    }
    if (ch < L' ') return;  // Enter, Tab and Escape belong to the dialog
    if (Has(wnd, ES_NUMBER) && (ch < L'0' || ch > L'9')) return;
    if (ReplaceSelection(s, std::wstring(1, ch))) Changed(wnd, s);
}

// The forward twin of Backspace: with nothing selected it selects the character after the caret,
// and at the end of the text it does nothing, not even notify.
void DeleteForward(HWND wnd, EditState& s) {
    if (Has(wnd, ES_READONLY)) return;
    if (s.anchor == s.caret) {
        if (s.caret >= s.text.size()) return;
        s.anchor = s.caret + 1;
    }
    ReplaceSelection(s, L"");
    Changed(wnd, s);
}

void SetSelection(HWND wnd, EditState& s, intptr_t start, intptr_t end) {
    const auto length = static_cast<intptr_t>(s.text.size());
    // A negative start drops the selection and leaves the caret at the end of the text.
    if (start < 0) start = end = length;
    // On a text of 5, (0, -1) selects 0 to 5 and (3, 100) selects 3 to 5. A start beyond the end
    // is kept, leaving the caret on the left.
    if (end < 0 || end > length) end = length;
    if (start > length) start = length;
    s.anchor = static_cast<size_t>(start);
    s.caret = static_cast<size_t>(end);
    ScrollCaretIntoView(wnd, s);
    InvalidateRect(wnd, nullptr, FALSE);
}

// Finds the character boundary nearest to a client x. With edges at 10 and 20, a target of 13
// gives 1 and 17 gives 2; left of the text gives 0, right of it the text's length.
size_t CharAt(HWND wnd, EditState& s, int x) {
    WindowDc measure(wnd);
    HDC dc = measure.Dc();
    if (!dc) return s.text.size();
    Selected font(dc, FontOrDefault(s.font));
    const int target = x - TextArea(wnd).left - TextOffset(wnd, dc, s);
    int previous = 0;
    for (size_t i = 1; i <= s.text.size(); ++i) {
        const int edge = TextWidth(dc, s.text, i);
        if (edge >= target) return (target - previous < edge - target) ? i - 1 : i;
        previous = edge;
    }
    return s.text.size();
}

void PaintSingleLine(HWND wnd, HDC dc, const EditState& s, const RECT& area) {
    const int lineHeight = LineHeight(dc);
    // Centres the line vertically; when it is taller than the area it starts at the top and is
    // clipped below.
    const int top =
        area.top + std::max(0, static_cast<int>(area.bottom - area.top - lineHeight) / 2);
    const int x = area.left + TextOffset(wnd, dc, s);
    ExtTextOut(dc, x, top, 0, nullptr, s.text.c_str(), static_cast<UINT>(s.text.size()), nullptr);
    // Without the focus neither selection nor caret is drawn, though both are kept.
    if (!s.focused) return;
    if (s.anchor != s.caret) {
        const size_t from = SelectionStart(s);
        const size_t to = SelectionEnd(s);
        // Both edges are measured as prefixes from the start of the text, which keeps the
        // highlighted copy over the characters already drawn.
        RECT band{x + TextWidth(dc, s.text, from), top, x + TextWidth(dc, s.text, to),
                  top + lineHeight};
        FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        ExtTextOut(dc, band.left, top, 0, nullptr, s.text.c_str() + from,
                   static_cast<UINT>(to - from), nullptr);
        return;
    }
    const int caretX = x + TextWidth(dc, s.text, s.caret);
    RECT caret{caretX, top, caretX + 1, top + lineHeight};
    Owned<HBRUSH> ink(CreateSolidBrush(GetTextColor(dc)));
    FillRect(dc, &caret, ink.Get());
}

void Paint(HWND wnd, const EditState& s) {
    PaintScope paint(wnd);
    HDC dc = paint.Dc();
    if (!dc) return;
    RECT client{};
    GetClientRect(wnd, &client);
    Selected font(dc, FontOrDefault(s.font));
    const bool editable = !Has(wnd, ES_READONLY) && IsWindowEnabled(wnd);
    const UINT request = editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    FillBackground(dc, client, RequestColors(wnd, dc, {request, COLOR_WINDOWTEXT, COLOR_WINDOW}));
    // Comes after the parent's colour request, so a disabled field is grey whatever text colour
    // was chosen there.
    if (!IsWindowEnabled(wnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    if (Has(wnd, WS_BORDER))
        FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT area = TextArea(wnd);
    // The border is drawn before the clip narrows to the text area, and restoring the DC lifts the
    // clip again.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    if (Has(wnd, ES_MULTILINE)) {
        DrawText(dc, s.text.c_str(), static_cast<int>(s.text.size()), &area,
                 DT_LEFT | DT_WORDBREAK);
    } else {
        PaintSingleLine(wnd, dc, s, area);
    }
    RestoreDC(dc, saved);
}

void SetFocused(HWND wnd, EditState& s, bool focused) {
    s.focused = focused;
    InvalidateRect(wnd, nullptr, FALSE);
    NotifyParent(wnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

}  // namespace

LRESULT EditProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Handled ahead of the state lookup; once forgotten, the state must not be touched.
    if (msg == WM_NCDESTROY) {
        States().Forget(wnd);
        return DefWindowProc(wnd, msg, wp, lp);
    }
    EditState& s = States().Of(wnd);
    LRESULT common = 0;
    if (AnswerCommonMessage(wnd, s.font, msg, wp, lp, &common)) {
        // A new font changes every width, so the old scroll may no longer show the caret.
        if (msg == WM_SETFONT) ScrollCaretIntoView(wnd, s);
        return common;
    }
    switch (msg) {
        case WM_CREATE:
            s.text = TextOf(wnd);
            return DefWindowProc(wnd, msg, wp, lp);
        case WM_GETDLGCODE:
            // The arrows are claimed, but Tab, Enter and Escape are left to the dialog.
            // DLGC_HASSETSEL is what makes FocusDialogControl select the text.
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETTEXT:
            // Null counts as empty text. The limit is not applied here, only to replacements.
            s.text = lp ? reinterpret_cast<const wchar_t*>(lp) : L"";
            s.anchor = s.caret = 0;
            s.scrollX = 0;
            Changed(wnd, s);
            return TRUE;
        case WM_CHAR:
            Type(wnd, s, static_cast<wchar_t>(wp));
            return 0;
        case WM_KEYDOWN:
            switch (wp) {
                case VK_LEFT:
                    MoveCaret(wnd, s, s.caret > 0 ? s.caret - 1 : 0);
                    break;
                case VK_RIGHT:
                    MoveCaret(wnd, s, s.caret + 1);
                    break;
                case VK_HOME:
                    MoveCaret(wnd, s, 0);
                    break;
                case VK_END:
                    MoveCaret(wnd, s, s.text.size());
                    break;
                case VK_DELETE:
                    DeleteForward(wnd, s);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Focus first: whatever the parent does to the selection on EN_SETFOCUS, the tap
            // position has the last word.
            if (GetFocus() != wnd) SetFocus(wnd);
            MoveCaret(wnd, s, CharAt(wnd, s, GET_X_LPARAM(lp)));
            return 0;
        case WM_SETFOCUS:
            SetFocused(wnd, s, true);
            return 0;
        case WM_KILLFOCUS:
            SetFocused(wnd, s, false);
            return 0;
        case EM_GETSEL: {
            const auto start = static_cast<DWORD>(SelectionStart(s));
            const auto end = static_cast<DWORD>(SelectionEnd(s));
            if (wp) *reinterpret_cast<DWORD*>(wp) = start;
            if (lp) *reinterpret_cast<DWORD*>(lp) = end;
            // The packed answer caps each position at 65535; the pointers receive the values
            // uncapped.
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min<DWORD>(start, 0xFFFF)),
                                                 static_cast<WORD>(std::min<DWORD>(end, 0xFFFF))));
        }
        case EM_SETSEL:
            // The cast through int keeps -1 negative when it arrives as 0xFFFFFFFF.
            SetSelection(wnd, s, static_cast<intptr_t>(static_cast<int>(wp)),
                         static_cast<intptr_t>(static_cast<int>(lp)));
            return 0;
        case EM_REPLACESEL:
            // Unlike typing, this also changes a read-only field.
            if (ReplaceSelection(s, lp ? reinterpret_cast<const wchar_t*>(lp) : L""))
                Changed(wnd, s);
            return 0;
        case EM_LIMITTEXT:
            s.limit = static_cast<size_t>(wp);
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(s.limit);
        case EM_SETREADONLY: {
            // The window style is the only record of read-only; typing, deleting and painting read
            // it from there.
            const DWORD style = wp ? (StyleOf(wnd) | ES_READONLY)
                                   : (StyleOf(wnd) & ~static_cast<DWORD>(ES_READONLY));
            SetWindowLong(wnd, GWL_STYLE, static_cast<intptr_t>(style));
            InvalidateRect(wnd, nullptr, TRUE);
            return TRUE;
        }
        case WM_SIZE:
            ScrollCaretIntoView(wnd, s);
            return DefWindowProc(wnd, msg, wp, lp);
        case WM_PAINT:
            Paint(wnd, s);
            return 0;
        default:
            return DefWindowProc(wnd, msg, wp, lp);
    }
}

}  // namespace user::controls
