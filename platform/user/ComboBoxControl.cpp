/*
 * Runs a drop-down list window from its messages. ComboBoxProc finds the window's ComboState, lets
 * the shared helper answer the common messages, hands item messages to ItemMessage and deals with
 * input, focus and painting itself. A tap or CB_SHOWDROPDOWN leads to Drop, which copies the items
 * into a temporary popup list, waits in TrackList's modal loop and carries the choice back.
 * SelectionChanged and FieldEdited keep items, field and window text in step, one for each
 * direction of change. Parent notifications and the modal loop can destroy the box, so Drop looks
 * its state up again after them.
 */
#include <algorithm>

#include "platform/user/ComboBox.h"
#include "platform/user/ComboField.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlPaint.h"
#include "platform/user/ControlState.h"
#include "platform/user/ListBoxItems.h"
#include "platform/user/MenuModalLoop.h"
#include "platform/user/Screen.h"

namespace user::controls {
namespace {

constexpr LRESULT kError = CB_ERR;

// Pixels a closed box adds to one row. Frame and gap take two above and two below, so a 14-pixel
// row gives a box of 20 with a field of 16.
constexpr int kFieldPadding = 6;

// The strings and the selection live here for the life of the window; the popup list holds only a
// copy, made afresh for each drop.
struct ComboState {
    ListBoxItems items;
    ComboField field;  // CBS_DROPDOWN: what the field shows and the user types
    // Read from the window style once, in WM_CREATE.
    bool editable = false;
    HFONT font = nullptr;
    // Least width of the dropped list, from CB_SETDROPPEDWIDTH; 0 makes it as wide as the box.
    int droppedWidth = 0;
    int dropHeight = 0;  // the height the box was created with: closed box plus its list
    // While true, Drop returns at once, and painting leaves out the focus highlight and the caret.
    bool dropped = false;
    bool focused = false;
};

// One table for all combo boxes, built on first use. Of adds a missing entry, while Find returns
// null for it, which is how Drop notices a destroyed box.
ControlStateTable<ComboState>& States() {
    static ControlStateTable<ComboState> table;
    return table;
}

// One line of the box's font plus a pixel, or 13 when there is no device context to measure with.
// The font guard is declared after the context, so the old font is put back before the context is
// released.
int ItemHeight(HWND wnd, const ComboState& s) {
    WindowDc measure(wnd);
    if (!measure.Dc()) return 13;
    Selected font(measure.Dc(), FontOrDefault(s.font));
    return LineHeight(measure.Dc()) + 1;
}

int ClosedHeight(HWND wnd, const ComboState& s) {
    return ItemHeight(wnd, s) + kFieldPadding;
}

// Changes the height only, and only when it differs, so a box that already fits gets no
// SetWindowPos. WM_CREATE must save the original height before calling this.
void FitClosedHeight(HWND wnd, const ComboState& s) {
    RECT rc{};
    GetClientRect(wnd, &rc);
    const int height = ClosedHeight(wnd, s);
    if (rc.bottom != height) {
        SetWindowPos(wnd, nullptr, 0, 0, rc.right, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The window text mirrors the selection, so GetWindowText reads what the box shows.
void SelectionChanged(HWND wnd, ComboState& s) {
    const int sel = s.items.Selection();
    const std::wstring text = sel >= 0 ? s.items.Text(sel) : L"";
    // Goes straight to DefWindowProc, so the WM_SETTEXT case of ComboBoxProc does not run for it.
    // No notification is sent from here: callers send CBN_SELCHANGE when the user made the choice.
    DefWindowProc(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (s.editable) {
        s.field.Set(text);
        // With the whole text selected, the next typed character replaces the chosen item's text.
        if (s.focused) s.field.SelectAll();
    }
    InvalidateRect(wnd, nullptr, TRUE);
}

// Typing in the field: the item with that text becomes the selection (none when no item has it).
void FieldEdited(HWND wnd, ComboState& s) {
    const std::wstring& text = s.field.Text();
    DefWindowProc(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    InvalidateRect(wnd, nullptr, TRUE);
    // Empty text means no selection and is not searched for. With an item "Red", typing its last
    // letter selects it and typing one more clears the selection again.
    const int match = text.empty() ? ListBoxItems::kNone : s.items.FindExact(-1, text);
    // Worked out before the selection is overwritten, and kept in a local for use after the first
    // notification.
    const bool changed = match != s.items.Selection();
    s.items.Select(match);
    NotifyParent(wnd, CBN_EDITCHANGE);
    // The parent may destroy the box while handling CBN_EDITCHANGE, hence the IsWindow test.
    // Losing a match sends CBN_EDITCHANGE alone.
    if (changed && match != ListBoxItems::kNone && IsWindow(wnd)) NotifyParent(wnd, CBN_SELCHANGE);
}

// The item the list opens on: the field's text, else the selection.
int ListStart(const ComboState& s) {
    // An exact match beats an earlier prefix match: with "Tea bag" before "Tea", the text "Tea"
    // opens the list on "Tea".
    if (!s.editable || s.field.Text().empty()) return s.items.Selection();
    const int exact = s.items.FindExact(-1, s.field.Text());
    if (exact != ListBoxItems::kNone) return exact;
    const int prefix = s.items.FindPrefix(-1, s.field.Text());
    return prefix != ListBoxItems::kNone ? prefix : s.items.Selection();
}

// Below the box when the list fits there between the shell's bars, else above it when it fits
// there; when it fits on neither side it takes the roomier one, shortened to whole rows, and
// scrolls.
RECT ListPlacement(HWND wnd, const ComboState& s) {
    RECT box{};
    GetWindowRect(wnd, &box);
    const RECT area = user::WorkArea();
    const int width = std::max(s.droppedWidth, static_cast<int>(box.right - box.left));
    const int itemHeight = ItemHeight(wnd, s);
    // An empty list still gets the height of one row.
    const int rows = std::max(1, s.items.Count());
    // A box created no taller than its field still drops a few rows.
    const int room = std::max(itemHeight * std::min(rows, 3),
                              s.dropHeight - static_cast<int>(box.bottom - box.top) - 2);
    // The 2 is the popup's top and bottom border. With 10 rows of 14 pixels, a created height of
    // 100 and a closed box of 20, room is 78; cut to whole rows that is 70, so wanted is 72.
    const int wanted = std::min(rows * itemHeight, room - room % itemHeight) + 2;
    const int below = static_cast<int>(area.bottom - box.bottom);
    const int above = static_cast<int>(box.top - area.top);
    const bool up = wanted > below && (wanted <= above || above > below);
    const int space = up ? above : below;
    // Continuing with 72 wanted, 50 pixels below and 60 above: the list goes up, and (60 - 2) / 14
    // leaves four rows, a height of 58. At least one row is kept however small the space.
    const int height =
        wanted <= space ? wanted : std::max(1, (space - 2) / itemHeight) * itemHeight + 2;
    const int y = up ? box.top - height : box.bottom;
    // Moves the list left when it would pass the right edge; if it is wider than the area, its
    // left edge stays in view.
    const int x = std::max<int>(area.left, std::min<int>(box.left, area.right - width));
    return RECT{x, y, x + width, y + height};
}

// Runs while the list is down; returns the item chosen, or kNone.
int TrackList(HWND list) {
    // Stays kNone unless Enter or a tap on a row ends the loop, so Escape, a tap elsewhere or a
    // turned screen leaves the box as it was.
    int chosen = ListBoxItems::kNone;
    bool done = false;
    bool downOnItem = false;
    bool swallowUp = false;  // the rest of a tap that folded the list up
    // True means the message is used up here; false leaves it to the loop to dispatch.
    const auto filter = [&](const MSG& msg) {
        if (IsKeyMessage(msg.message)) {
            // Other key messages are swallowed, so the field behind the list receives no typing
            // while it is down.
            if (msg.message != WM_KEYDOWN) return true;
            if (msg.wParam == VK_ESCAPE) done = true;
            if (msg.wParam == VK_RETURN) {
                chosen = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
                done = true;
            }
            // Moves only the popup's own selection. The box's items are untouched until Drop
            // applies the result, so there is nothing to undo on Escape.
            if (msg.wParam == VK_UP || msg.wParam == VK_DOWN)
                SendMessage(list, WM_KEYDOWN, msg.wParam, 0);
            return true;
        }
        // The wheel turns the dropped list wherever the pointer is.
        if (msg.message == WM_MOUSEWHEEL) {
            SendMessage(list, WM_MOUSEWHEEL, msg.wParam, msg.lParam);
            return true;
        }
        if (!IsStylusMessage(msg.message)) return false;
        // Stylus messages are eaten up to and including the release; otherwise the window under
        // the pen would get a release without its press.
        if (swallowUp) {
            swallowUp = msg.message != WM_LBUTTONUP;
            return true;
        }
        if (msg.hwnd != list) {
            // A tap anywhere but the list (the box itself included) folds it up unchanged, and
            // no window sees that tap.
            if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
                // Hidden at once, although the loop goes on until the pen lifts; Drop destroys the
                // window afterwards.
                ShowWindow(list, SW_HIDE);
                done = swallowUp = true;
            }
            return true;
        }
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
            // The high word of the answer is 0 when the point lies on an item, so a press on empty
            // space below the last row does not choose anything on release.
            downOnItem = HIWORD(static_cast<uintptr_t>(
                             SendMessage(list, LB_ITEMFROMPOINT, 0, msg.lParam))) == 0;
            return false;
        }
        if (msg.message == WM_LBUTTONUP) {
            // Dispatched here and not by the loop, so that the list has finished with the release
            // before its selection is read.
            DispatchMessage(&msg);
            if (downOnItem) {
                chosen = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
                done = true;
            }
            return true;
        }
        return false;
    };
    // A turned screen ends the loop, since the list was placed for the old work area.
    const ScreenTurnWatch screen;
    // The wait for swallowUp applies to every way of ending, so the loop does not return in the
    // middle of a tap that folded the list up.
    RunModalLoop([&] { return (done || !IsWindow(list) || screen.Turned()) && !swallowUp; },
                 filter);
    return chosen;
}

void Drop(HWND wnd) {
    ComboState* s = States().Find(wnd);
    if (!s || s->dropped) return;
    // The parent may fill the box or destroy it in this call. The state is therefore fetched
    // again, and the list is measured only afterwards, so items added now count towards its
    // height.
    NotifyParent(wnd, CBN_DROPDOWN);
    if (!(s = States().Find(wnd))) return;
    const RECT rc = ListPlacement(wnd, *s);
    // The box owns the popup, so the list's colour request arrives at ComboBoxProc, which passes
    // it on to the dialog.
    HWND list = CreateWindowEx(kPopupExStyle, kListBoxClass, L"", WS_POPUP | WS_BORDER, rc.left,
                               rc.top, rc.right - rc.left, rc.bottom - rc.top, wnd, 0, nullptr);
    if (!list) return;
    SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    // Index -1 appends without sorting, so row numbers in the popup equal indexes in items and the
    // chosen row can be used directly.
    for (int i = 0; i < s->items.Count(); ++i) {
        SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                    reinterpret_cast<LPARAM>(s->items.Text(i).c_str()));
    }
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(ListStart(*s)), 0);
    s->dropped = true;
    InvalidateRect(wnd, nullptr, FALSE);
    // Shown without activation, so the focus stays where it was.
    ShowWindow(list, SW_SHOWNA);

    const int chosen = TrackList(list);

    // Destroying the box also destroys the popup it owns, so the list may already be gone.
    if (IsWindow(list)) DestroyWindow(list);
    if (!(s = States().Find(wnd))) return;  // the box went away while its list was down
    s->dropped = false;
    InvalidateRect(wnd, nullptr, FALSE);
    // Compared before Select overwrites the old selection.
    const bool changed = chosen != ListBoxItems::kNone && chosen != s->items.Selection();
    // An editable box also accepts the item already selected, because WM_SETTEXT may have changed
    // the field without touching the selection. The field is then refilled, but no CBN_SELCHANGE
    // follows.
    if (changed || (chosen != ListBoxItems::kNone && s->editable)) {
        s->items.Select(chosen);
        SelectionChanged(wnd, *s);
    }
    NotifyParent(wnd, CBN_CLOSEUP);
    // The box may have been destroyed during CBN_CLOSEUP; only the local flag and the handle are
    // used from here on.
    if (changed && IsWindow(wnd)) NotifyParent(wnd, CBN_SELCHANGE);
}

void EditKey(HWND wnd, ComboState& s, UINT key) {
    struct KeyMove {
        UINT key;
        ComboField::Move move;
    };
    static constexpr KeyMove kMoves[] = {{VK_LEFT, ComboField::Move::Left},
                                         {VK_RIGHT, ComboField::Move::Right},
                                         {VK_HOME, ComboField::Move::Home},
                                         {VK_END, ComboField::Move::End}};
    for (const KeyMove& m : kMoves) {
        if (m.key != key) continue;
        s.field.MoveCaret(m.move);
        InvalidateRect(wnd, nullptr, FALSE);
    }
    // Delete comes as a key message without a character, so it is handled here, while backspace
    // arrives as WM_CHAR and goes through Type.
    if (key == VK_DELETE && s.field.DeleteForward()) FieldEdited(wnd, s);
}

void StepSelection(HWND wnd, ComboState& s, int step) {
    // Clamping to Count() - 1 needs at least one item, or the upper bound would lie below the
    // lower one.
    if (s.items.Count() == 0) return;
    // The ends do not wrap: with five items, Down on index 4 stays there and sends nothing.
    const int next = std::clamp(s.items.Selection() + step, 0, s.items.Count() - 1);
    if (next == s.items.Selection()) return;
    s.items.Select(next);
    SelectionChanged(wnd, s);
    NotifyParent(wnd, CBN_SELCHANGE);
}

// The edit field: its text, selected whole after the focus came, else the caret while focused.
void PaintField(HDC dc, const RECT& field, const ComboState& s) {
    const std::wstring& line = s.field.Text();
    RECT text = field;
    text.left += 1;
    SIZE extent{};
    GetTextExtentPoint32(dc, line.c_str(), static_cast<int>(line.size()), &extent);
    if (s.focused && !s.dropped && s.field.AllSelected()) {
        RECT marked{text.left, field.top, std::min<LONG>(text.left + extent.cx, field.right),
                    field.bottom};
        FillRect(dc, &marked, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    // A transparent background keeps the text from painting over the highlight.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawText(dc, line.c_str(), static_cast<int>(line.size()), &text,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
    if (s.focused && !s.dropped && !s.field.AllSelected()) {
        SIZE before{};
        GetTextExtentPoint32(dc, line.c_str(), static_cast<int>(s.field.Caret()), &before);
        // The caret stands after the width of the text before it, held to the field's last pixel
        // column when the text is longer than the field.
        const LONG x = std::min<LONG>(text.left + before.cx, field.right - 1);
        RECT caret{x, field.top + 1, x + 1, field.bottom - 1};
        FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
}

void Paint(HWND wnd, const ComboState& s) {
    PaintScope paint(wnd);
    HDC dc = paint.Dc();
    if (!dc) return;
    RECT client{};
    GetClientRect(wnd, &client);
    Selected font(dc, FontOrDefault(s.font));
    // The low two style bits give the kind of combo box; one with an edit field asks for edit
    // colours, the others for list colours.
    const UINT request =
        (StyleOf(wnd) & 0x3) == CBS_DROPDOWN ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX;
    // Sets the text colour on the device context, so it has to come before the grey and highlight
    // colours that override it.
    FillBackground(dc, client, RequestColors(wnd, dc, {request, COLOR_WINDOWTEXT, COLOR_WINDOW}));
    const bool enabled = IsWindowEnabled(wnd) != FALSE;
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // As wide as a scroll bar, but at least 8 and no wider than the inner height: in a box 20
    // high, a 25-pixel scroll bar width becomes 18.
    const int arrowWidth =
        std::min<int>(client.bottom - 2, std::max(8, GetSystemMetrics(SM_CXVSCROLL)));
    RECT arrow{client.right - 1 - arrowWidth, client.top + 1, client.right - 1, client.bottom - 1};
    DrawFrameControl(
        dc, &arrow, DFC_SCROLL,
        DFCS_SCROLLDOWN | (s.dropped ? DFCS_PUSHED : 0u) | (enabled ? 0u : DFCS_INACTIVE));
    RECT field{client.left + 2, client.top + 2, arrow.left - 1, client.bottom - 2};
    // A box without an edit field highlights the whole field; an editable one marks just its text,
    // in PaintField.
    if (s.focused && !s.dropped && !s.editable) {
        FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    if (s.editable) {
        PaintField(dc, field, s);
        return;
    }
    const int sel = s.items.Selection();
    if (sel < 0) return;
    RECT text = field;
    text.left += 1;
    const std::wstring& line = s.items.Text(sel);
    DrawText(dc, line.c_str(), static_cast<int>(line.size()), &text,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Messages that need only the item list. Each must also be a case in ComboBoxProc, or it never
// gets as far as this table.
constexpr ListBoxItems::QueryMessage kQueries[] = {
    {CB_GETCOUNT, ListBoxItems::Query::Count},
    {CB_GETCURSEL, ListBoxItems::Query::Selection},
    {CB_GETLBTEXT, ListBoxItems::Query::Text},
    {CB_GETLBTEXTLEN, ListBoxItems::Query::TextLength},
    {CB_FINDSTRINGEXACT, ListBoxItems::Query::FindExact},
    {CB_GETITEMDATA, ListBoxItems::Query::Data},
    {CB_SETITEMDATA, ListBoxItems::Query::SetData},
};

LRESULT ItemMessage(HWND wnd, ComboState& s, UINT msg, WPARAM wp, LPARAM lp) {
    const int index = static_cast<int>(wp);
    // An empty answer means the message is not in the table and is left to the switch below.
    if (auto answer = s.items.AnswerMessage(kQueries, msg, index, lp, kError))
        return static_cast<LRESULT>(*answer);
    switch (msg) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            // CBS_SORT applies to CB_ADDSTRING only; CB_INSERTSTRING keeps the caller's index.
            const int at = msg == CB_ADDSTRING ? s.items.Add(ListBoxItems::TextParam(lp),
                                                             (StyleOf(wnd) & CBS_SORT) != 0)
                                               : s.items.Insert(index, ListBoxItems::TextParam(lp));
            return at == ListBoxItems::kNone ? kError : at;
        }
        case CB_DELETESTRING: {
            // Remove can change the selection, and the text shown is refreshed only if it did.
            const int before = s.items.Selection();
            const int left = s.items.Remove(index);
            if (before != s.items.Selection()) SelectionChanged(wnd, s);
            return left == ListBoxItems::kNone ? kError : left;
        }
        case CB_RESETCONTENT:
            s.items.Clear();
            SelectionChanged(wnd, s);
            return 0;
        case CB_SETCURSEL: {
            const bool ok = s.items.Select(index);
            // Runs even when the index was refused, which puts the selected item's text back in an
            // edited field.
            SelectionChanged(wnd, s);
            // Clearing the selection also answers CB_ERR although it worked, as callers of
            // CB_SETCURSEL expect.
            return ok && index != ListBoxItems::kNone ? index : kError;
        }
        default:
            return kError;
    }
}

}  // namespace

LRESULT ComboBoxProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Handled before the lookup below, which would create the entry again.
    if (msg == WM_NCDESTROY) {
        States().Forget(wnd);
        return DefWindowProc(wnd, msg, wp, lp);
    }
    ComboState& s = States().Of(wnd);
    LRESULT common = 0;
    if (AnswerCommonMessage(wnd, s.font, msg, wp, lp, &common)) {
        // The shared helper has stored the new font by now, and the closed height follows from it.
        if (msg == WM_SETFONT) FitClosedHeight(wnd, s);
        return common;
    }
    switch (msg) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING:
        case CB_DELETESTRING:
        case CB_RESETCONTENT:
        case CB_GETCOUNT:
        case CB_GETCURSEL:
        case CB_SETCURSEL:
        case CB_GETLBTEXT:
        case CB_GETLBTEXTLEN:
        case CB_FINDSTRINGEXACT:
        case CB_GETITEMDATA:
        case CB_SETITEMDATA:
            return ItemMessage(wnd, s, msg, wp, lp);
        case CB_SETDROPPEDWIDTH:
            s.droppedWidth = static_cast<int>(wp);
            return s.droppedWidth;
        case CB_GETDROPPEDWIDTH: {
            RECT rc{};
            GetClientRect(wnd, &rc);
            return std::max(s.droppedWidth, static_cast<int>(rc.right));
        }
        case CB_GETDROPPEDSTATE:
            return s.dropped ? TRUE : FALSE;
        case CB_SHOWDROPDOWN:
            // Dropping runs until the list closes; closing from outside is a tap elsewhere or
            // Escape.
            if (wp) Drop(wnd);
            return TRUE;
        case WM_CREATE: {
            RECT rc{};
            GetClientRect(wnd, &rc);
            // Must be saved before FitClosedHeight shrinks the window, since ListPlacement takes
            // the list's room from it.
            s.dropHeight = rc.bottom;
            s.editable = (StyleOf(wnd) & 0x3) == CBS_DROPDOWN;
            FitClosedHeight(wnd, s);
            return DefWindowProc(wnd, msg, wp, lp);
        }
        case WM_GETDLGCODE:
            // Asking for the arrows stops the dialog manager from using them to move the focus;
            // DLGC_HASSETSEL makes it send EM_SETSEL on arrival.
            return s.editable ? DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL : DLGC_WANTARROWS;
        case WM_SETTEXT:
            if (s.editable) {
                // Only the field and the window text change; the selected item stays as it is.
                s.field.Set(lp ? reinterpret_cast<const wchar_t*>(lp) : L"");
                InvalidateRect(wnd, nullptr, TRUE);
            }
            return DefWindowProc(wnd, msg, wp, lp);
        case EM_SETSEL:
            // The dialog manager selects a field's whole text when it moves the focus there.
            if (s.editable && wp == 0 && lp == -1) {
                s.field.SelectAll();
                InvalidateRect(wnd, nullptr, FALSE);
            }
            return TRUE;
        case WM_CHAR:
            if (s.editable && s.field.Type(static_cast<wchar_t>(wp))) FieldEdited(wnd, s);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // The focus moves first, because Drop does not return until the list has closed.
            if (GetFocus() != wnd) SetFocus(wnd);
            Drop(wnd);
            return 0;
        case WM_KEYDOWN:
            if (wp == VK_UP) StepSelection(wnd, s, -1);
            if (wp == VK_DOWN) StepSelection(wnd, s, 1);
            if (s.editable) EditKey(wnd, s, static_cast<UINT>(wp));
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            s.focused = msg == WM_SETFOCUS;
            if (s.focused && s.editable) s.field.SelectAll();
            InvalidateRect(wnd, nullptr, FALSE);
            return 0;
        case WM_CTLCOLORLISTBOX:
            // The dropped list takes the colours the dialog gives the box.
            if (HWND parent = GetParent(wnd)) return SendMessage(parent, msg, wp, lp);
            return 0;
        case WM_PAINT:
            Paint(wnd, s);
            return 0;
        default:
            return DefWindowProc(wnd, msg, wp, lp);
    }
}

}  // namespace user::controls
