/*
 * Turns the messages of a list box window into changes of its per-window state, then invalidates
 * so that WM_PAINT draws the result. ListBoxProc fetches the state, offers the message to the
 * common handler, and passes what is left to the item, geometry, stylus, wheel or key handlers.
 * The layout is not stored: it is worked out afresh from the state whenever a handler needs it.
 * User input selects through UserSelect, which notifies the parent, while LB_SETCURSEL selects
 * directly and does not.
 */
#include <algorithm>
#include <string>

#include "platform/user/ControlMessages.h"
#include "platform/user/ControlPaint.h"
#include "platform/user/ControlState.h"
#include "platform/user/ListBox.h"

namespace user::controls {
namespace {

constexpr LRESULT kError = LB_ERR;

constexpr UINT_PTR kRepeatTimer = 0x4C42;
// In milliseconds. The first tick comes after this longer wait, and WM_TIMER then re-arms the same
// timer with the short interval, so a brief tap moves a single step.
constexpr UINT kRepeatDelay = 400;
constexpr UINT kRepeatInterval = 50;

// What the stylus is doing since it went down on the list box.
enum class Drag { None, Rows, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ListBoxState {
    ListBoxItems items;
    int top = 0;
    int itemHeight = 0;  // 0: from the font, measured on first use
    HFONT font = nullptr;
    Drag drag = Drag::None;
    POINT stylus{};
    int thumbGrab = 0;  // stylus offset from the thumb's top edge while dragging it
    bool focused = false;
};

ControlStateTable<ListBoxState>& States() {
    static ControlStateTable<ListBoxState> table;
    return table;
}

// A height set by LB_SETITEMHEIGHT or measured earlier is returned as it is. Without a device
// context the fallback is not stored, so the next call tries to measure again.
int ItemHeight(HWND wnd, ListBoxState& s) {
    if (s.itemHeight > 0) return s.itemHeight;
    WindowDc measure(wnd);
    if (!measure.Dc()) return 13;
    Selected font(measure.Dc(), FontOrDefault(s.font));
    s.itemHeight = LineHeight(measure.Dc()) + 1;
    return s.itemHeight;
}

ListBoxLayout Layout(HWND wnd, ListBoxState& s) {
    return LayoutListBox(wnd, s.items.Count(), s.top, ItemHeight(wnd, s));
}

// Callers may pass values out of range: with 20 items and 8 full rows maxTop is 12, so 15 becomes
// 12 and -1 becomes 0. Passing the current top pulls it back into range after the count or the
// window size has changed.
void SetTop(HWND wnd, ListBoxState& s, int top) {
    top = std::clamp(top, 0, Layout(wnd, s).maxTop);
    if (top == s.top) return;
    s.top = top;
    InvalidateRect(wnd, nullptr, TRUE);
}

// Scrolls by the least that brings the selected row wholly into view. With 5 full rows and top 0,
// selecting item 7 gives top 3, which shows items 3 to 7; a selection above the top becomes the
// top row.
void ShowSelection(HWND wnd, ListBoxState& s) {
    const int sel = s.items.Selection();
    if (sel < 0) return;
    const ListBoxLayout layout = Layout(wnd, s);
    if (sel < s.top) SetTop(wnd, s, sel);
    if (sel >= s.top + layout.fullRows) SetTop(wnd, s, sel - layout.fullRows + 1);
}

// Changes the selection on the user's behalf: the parent hears of it only when it changed.
void UserSelect(HWND wnd, ListBoxState& s, int index) {
    // The clamp needs at least one item, or its upper bound would fall below the lower. Key
    // returns early on an empty list, and the other callers pass the index of an item they found.
    index = std::clamp(index, 0, s.items.Count() - 1);
    if (index == s.items.Selection()) return;
    s.items.Select(index);
    ShowSelection(wnd, s);
    InvalidateRect(wnd, nullptr, TRUE);
    if (StyleOf(wnd) & LBS_NOTIFY) NotifyParent(wnd, LBN_SELCHANGE);
}

// The row under a client point; kNone below the last item.
int RowAt(const ListBoxState& s, const ListBoxLayout& layout, POINT pt) {
    // The point must lie inside layout.items, which callers check first. With top 4 and 14-pixel
    // rows, a point 30 pixels down gives 4 + 30 / 14 = 6; a row cut off at the bottom counts too.
    const int row = s.top + (pt.y - layout.items.top) / layout.itemHeight;
    return row < s.items.Count() ? row : ListBoxItems::kNone;
}

Drag PartAt(const ListBoxLayout& layout, POINT pt) {
    if (PtInRect(&layout.items, pt)) return Drag::Rows;
    if (!layout.hasBar) return Drag::None;
    if (PtInRect(&layout.upArrow, pt)) return Drag::LineUp;
    if (PtInRect(&layout.downArrow, pt)) return Drag::LineDown;
    if (PtInRect(&layout.thumb, pt)) return Drag::Thumb;
    if (PtInRect(&layout.track, pt)) return pt.y < layout.thumb.top ? Drag::PageUp : Drag::PageDown;
    return Drag::None;
}

// One step of an arrow or page press; repeated by the timer while the stylus stays on the part.
void Step(HWND wnd, ListBoxState& s) {
    const ListBoxLayout layout = Layout(wnd, s);
    // The thumb moves with each page step, so paging pauses once it reaches the stylus and PartAt
    // answers Thumb. The timer runs on, and stepping resumes if the stylus is over the pressed
    // part again.
    if (PartAt(layout, s.stylus) != s.drag) return;
    switch (s.drag) {
        case Drag::LineUp:
            SetTop(wnd, s, s.top - 1);
            break;
        case Drag::LineDown:
            SetTop(wnd, s, s.top + 1);
            break;
        case Drag::PageUp:
            SetTop(wnd, s, s.top - layout.fullRows);
            break;
        case Drag::PageDown:
            SetTop(wnd, s, s.top + layout.fullRows);
            break;
        default:
            break;
    }
}

POINT PointOf(LPARAM lp) {
    return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

void StylusDown(HWND wnd, ListBoxState& s, LPARAM lp, bool doubleTap) {
    if (GetFocus() != wnd && (StyleOf(wnd) & WS_CHILD)) SetFocus(wnd);
    s.stylus = PointOf(lp);
    const ListBoxLayout layout = Layout(wnd, s);
    const Drag part = PartAt(layout, s.stylus);
    if (part == Drag::None) return;
    if (GetCapture() != wnd) SetCapture(wnd);
    s.drag = part;
    switch (s.drag) {
        case Drag::Rows: {
            const int row = RowAt(s, layout, s.stylus);
            // A press below the last item selects nothing but stays a Rows drag, so sliding up
            // onto an item selects it.
            if (row == ListBoxItems::kNone) return;
            UserSelect(wnd, s, row);
            if (doubleTap && (StyleOf(wnd) & LBS_NOTIFY)) NotifyParent(wnd, LBN_DBLCLK);
            return;
        }
        case Drag::Thumb:
            // With the thumb's top at 42 and the stylus at 50 the grab is 8, so moving to 60 asks
            // for a thumb top of 52 and the thumb does not jump under the stylus.
            s.thumbGrab = s.stylus.y - layout.thumb.top;
            return;
        default:
            Step(wnd, s);
            SetTimer(wnd, kRepeatTimer, kRepeatDelay, nullptr);
            return;
    }
}

void StylusMove(HWND wnd, ListBoxState& s, LPARAM lp) {
    s.stylus = PointOf(lp);
    const ListBoxLayout layout = Layout(wnd, s);
    if (s.drag == Drag::Thumb) {
        SetTop(wnd, s, TopForThumb(layout, s.stylus.y - s.thumbGrab));
    } else if (s.drag == Drag::Rows && PtInRect(&layout.items, s.stylus)) {
        const int row = RowAt(s, layout, s.stylus);
        if (row != ListBoxItems::kNone) UserSelect(wnd, s, row);
    }
}

void EndDrag(HWND wnd, ListBoxState& s) {
    if (s.drag == Drag::None) return;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED,
    // which calls EndDrag again; that inner call then returns at once.
    s.drag = Drag::None;
    KillTimer(wnd, kRepeatTimer);
    if (GetCapture() == wnd) ReleaseCapture();
}

// Three rows a notch, as desktop lists scroll; the selection stays where it is.
constexpr int kRowsPerNotch = 3;

void Wheel(HWND wnd, ListBoxState& s, WPARAM wp) {
    // The delta is signed: -120 is one notch towards the user and adds 3 to top. A delta smaller
    // than a whole notch divides to 0 and does nothing.
    const int notches = static_cast<int16_t>(HIWORD(wp)) / WHEEL_DELTA;
    SetTop(wnd, s, s.top - notches * kRowsPerNotch);
}

void Key(HWND wnd, ListBoxState& s, WPARAM key) {
    if (s.items.Count() == 0) return;
    // No selection is -1, so Down picks item 0 and Page Down with 5 full rows picks item 4.
    // Overshoot at either end is clamped by UserSelect.
    const int sel = s.items.Selection();
    const int page = Layout(wnd, s).fullRows;
    switch (key) {
        case VK_UP:
            UserSelect(wnd, s, sel < 0 ? 0 : sel - 1);
            break;
        case VK_DOWN:
            UserSelect(wnd, s, sel + 1);
            break;
        case VK_PRIOR:
            UserSelect(wnd, s, sel - page);
            break;
        case VK_NEXT:
            UserSelect(wnd, s, sel + page);
            break;
        case VK_HOME:
            UserSelect(wnd, s, 0);
            break;
        case VK_END:
            UserSelect(wnd, s, s.items.Count() - 1);
            break;
        default:
            break;
    }
}

// A typed character selects the next item that starts with it, wrapping round, as desktop lists
// do: with keys alone that is the way to an item in the middle of a list whose selection acts.
void TypedChar(HWND wnd, ListBoxState& s, WPARAM ch) {
    // WM_CHAR also carries control characters such as Backspace, Enter and Escape, which must not
    // start a search.
    if (ch < L' ' || ch == 0x7f) return;
    // The search begins after the selection, so repeating a letter walks through its matches.
    const int found =
        s.items.FindPrefix(s.items.Selection(), std::wstring(1, static_cast<wchar_t>(ch)));
    if (found != ListBoxItems::kNone) UserSelect(wnd, s, found);
}

constexpr ListBoxItems::QueryMessage kQueries[] = {
    {LB_GETCOUNT, ListBoxItems::Query::Count},
    {LB_GETCURSEL, ListBoxItems::Query::Selection},
    {LB_GETTEXT, ListBoxItems::Query::Text},
    {LB_GETTEXTLEN, ListBoxItems::Query::TextLength},
    {LB_FINDSTRINGEXACT, ListBoxItems::Query::FindExact},
    {LB_FINDSTRING, ListBoxItems::Query::FindPrefix},
    {LB_GETITEMDATA, ListBoxItems::Query::Data},
    {LB_SETITEMDATA, ListBoxItems::Query::SetData},
};

LRESULT ItemMessage(HWND wnd, ListBoxState& s, UINT msg, WPARAM wp, LPARAM lp) {
    const int index = static_cast<int>(wp);
    if (auto answer = s.items.AnswerMessage(kQueries, msg, index, lp, kError))
        return static_cast<LRESULT>(*answer);
    switch (msg) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            const int at = msg == LB_ADDSTRING ? s.items.Add(ListBoxItems::TextParam(lp),
                                                             (StyleOf(wnd) & LBS_SORT) != 0)
                                               : s.items.Insert(index, ListBoxItems::TextParam(lp));
            if (at != ListBoxItems::kNone) InvalidateRect(wnd, nullptr, TRUE);
            return at == ListBoxItems::kNone ? kError : at;
        }
        case LB_DELETESTRING: {
            const int left = s.items.Remove(index);
            if (left == ListBoxItems::kNone) return kError;
            SetTop(wnd, s, s.top);
            InvalidateRect(wnd, nullptr, TRUE);
            return left;
        }
        case LB_RESETCONTENT:
            s.items.Clear();
            s.top = 0;
            InvalidateRect(wnd, nullptr, TRUE);
            return 0;
        case LB_SETCURSEL: {
            const bool ok = s.items.Select(index);
            ShowSelection(wnd, s);
            InvalidateRect(wnd, nullptr, TRUE);
            // Clearing with -1 succeeds, yet it reports LB_ERR, as does an index past the end.
            return ok && index != ListBoxItems::kNone ? index : kError;
        }
        default:
            return kError;
    }
}

LRESULT GeometryMessage(HWND wnd, ListBoxState& s, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case LB_GETTOPINDEX:
            return s.top;
        case LB_SETTOPINDEX:
            // The max lets index 0 through on an empty list. An index of a real item beyond maxTop
            // is accepted and clamped by SetTop.
            if (static_cast<int>(wp) < 0 || static_cast<int>(wp) >= std::max(1, s.items.Count()))
                return kError;
            SetTop(wnd, s, static_cast<int>(wp));
            return 0;
        case LB_GETITEMHEIGHT:
            return ItemHeight(wnd, s);
        case LB_SETITEMHEIGHT:
            if (LOWORD(static_cast<uintptr_t>(lp)) == 0) return kError;
            s.itemHeight = LOWORD(static_cast<uintptr_t>(lp));
            InvalidateRect(wnd, nullptr, TRUE);
            return 0;
        case LB_GETITEMRECT: {
            const int index = static_cast<int>(wp);
            if (!s.items.Valid(index) || !lp) return kError;
            const ListBoxLayout layout = Layout(wnd, s);
            const int y = layout.items.top + (index - s.top) * layout.itemHeight;
            *reinterpret_cast<RECT*>(lp) =
                RECT{layout.items.left, y, layout.items.right, y + layout.itemHeight};
            return 0;
        }
        case LB_ITEMFROMPOINT: {
            // Low word: the nearest item; high word 1 when the point is not on an item.
            const ListBoxLayout layout = Layout(wnd, s);
            const POINT pt = PointOf(lp);
            const int row =
                PtInRect(&layout.items, pt) ? RowAt(s, layout, pt) : ListBoxItems::kNone;
            if (row != ListBoxItems::kNone) return MAKELONG(static_cast<WORD>(row), 0);
            // The last whole row shown or the last item, whichever comes first: top 5 with 8 full
            // rows gives 12 in a long list, a list of 3 items gives 2 and an empty one 0.
            const int nearest =
                std::max(0, std::min(s.items.Count() - 1, s.top + layout.fullRows - 1));
            return MAKELONG(static_cast<WORD>(nearest), 1);
        }
        default:
            return kError;
    }
}

}  // namespace

LRESULT ListBoxProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCDESTROY) {
        States().Forget(wnd);
        return DefWindowProc(wnd, msg, wp, lp);
    }
    ListBoxState& s = States().Of(wnd);
    LRESULT common = 0;
    if (AnswerCommonMessage(wnd, s.font, msg, wp, lp, &common)) {
        // The cached height belongs to the old font; this also discards one set by
        // LB_SETITEMHEIGHT.
        if (msg == WM_SETFONT) s.itemHeight = 0;
        return common;
    }
    // LB_ITEMFROMPOINT is numbered above this range and is caught in the second switch. Messages
    // in the range that neither handler knows get LB_ERR.
    if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) {
        switch (msg) {
            case LB_GETTOPINDEX:
            case LB_SETTOPINDEX:
            case LB_GETITEMHEIGHT:
            case LB_SETITEMHEIGHT:
            case LB_GETITEMRECT:
                return GeometryMessage(wnd, s, msg, wp, lp);
            default:
                return ItemMessage(wnd, s, msg, wp, lp);
        }
    }
    switch (msg) {
        case LB_ITEMFROMPOINT:
            return GeometryMessage(wnd, s, msg, wp, lp);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            StylusDown(wnd, s, lp, msg == WM_LBUTTONDBLCLK);
            return 0;
        case WM_MOUSEMOVE:
            StylusMove(wnd, s, lp);
            return 0;
        case WM_LBUTTONUP:
            EndDrag(wnd, s);
            return 0;
        case WM_CAPTURECHANGED:
            // Another window has taken the capture, so no button-up can be relied on to stop the
            // repeat timer.
            if (reinterpret_cast<HWND>(lp) != wnd) EndDrag(wnd, s);
            return 0;
        case WM_TIMER:
            if (wp != kRepeatTimer) return DefWindowProc(wnd, msg, wp, lp);
            SetTimer(wnd, kRepeatTimer, kRepeatInterval, nullptr);
            Step(wnd, s);
            return 0;
        case WM_KEYDOWN:
            Key(wnd, s, wp);
            return 0;
        case WM_CHAR:
            TypedChar(wnd, s, wp);
            return 0;
        case WM_MOUSEWHEEL:
            Wheel(wnd, s, wp);
            return 0;
        case WM_SIZE:
            SetTop(wnd, s, s.top);
            return DefWindowProc(wnd, msg, wp, lp);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            s.focused = msg == WM_SETFOCUS;
            InvalidateRect(wnd, nullptr, FALSE);
            if (StyleOf(wnd) & LBS_NOTIFY)
                NotifyParent(wnd, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
            return 0;
        case WM_PAINT: {
            PaintScope paint(wnd);
            if (paint.Dc()) PaintListBox(wnd, paint.Dc(), s.items, s.top, Layout(wnd, s), s.font, s.focused);
            return 0;
        }
        default:
            return DefWindowProc(wnd, msg, wp, lp);
    }
}

}  // namespace user::controls
