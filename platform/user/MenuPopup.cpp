/*
 * Measures and paints one level of a popup menu. MeasureMenu yields the window size and one
 * rectangle for each entry, separators included; PaintMenuLevel pairs rectangles and entries by
 * index, so their order has to match. Both split an entry's text through MenuLabel and share the
 * column constants, which keeps the painted text in step with the measured width. PopupMenuProc
 * paints the level open in its window and leaves other messages, except background erasing, to
 * DefWindowProc.
 */
#include "platform/user/MenuPopup.h"

#include <algorithm>

#include "platform/user/ControlPaint.h"
#include "platform/user/Screen.h"

namespace user::controls {
namespace {

constexpr int kBorder = 1;
constexpr int kCheckColumn = 14;
constexpr int kArrowColumn = 14;
constexpr int kRowPadding = 6;
constexpr int kMinRowPadding = 2;
constexpr int kSeparatorHeight = 7;
constexpr int kAcceleratorGap = 12;
constexpr int kMinWidth = 48;

void DrawCheckMark(HDC dc, const RECT& row, COLORREF color) {
    Owned<HPEN> pen(CreatePen(PS_SOLID, 1, color));
    // Declared after the pen so that it is destroyed first: a GDI object must be out of the device
    // context before it is deleted.
    Selected selected(dc, pen.Get());
    const int x = row.left + 3;
    const int y = (row.top + row.bottom) / 2;
    // Two strokes one pixel apart make the mark two pixels thick.
    for (int thickness = 0; thickness < 2; ++thickness) {
        const POINT mark[] = {
            {x, y - 1 + thickness}, {x + 2, y + 1 + thickness}, {x + 7, y - 4 + thickness}};
        Polyline(dc, mark, 3);
    }
}

void DrawSubmenuArrow(HDC dc, const RECT& row, COLORREF color) {
    Owned<HPEN> pen(CreatePen(PS_SOLID, 1, color));
    Owned<HBRUSH> brush(CreateSolidBrush(color));
    Selected selectedPen(dc, pen.Get());
    Selected selectedBrush(dc, brush.Get());
    const int x = row.right - kArrowColumn + 5;
    const int y = (row.top + row.bottom) / 2;
    const POINT arrow[] = {{x, y - 4}, {x + 4, y}, {x, y + 4}};
    Polygon(dc, arrow, 3);
}

}  // namespace

// Text after the first tab is the accelerator, and a single & is dropped while && gives one:
// "&Save\tCtrl+S" becomes "Save" and "Ctrl+S", and "A && B" becomes "A & B". Without a tab,
// substr(0, npos) takes the whole text.
std::wstring MenuLabel(const std::wstring& text, std::wstring* accelerator) {
    std::wstring label;
    const size_t tab = text.find(L'\t');
    const std::wstring shown = text.substr(0, tab);
    if (accelerator) *accelerator = tab == std::wstring::npos ? L"" : text.substr(tab + 1);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != L'&') {
            label += shown[i];
        } else if (i + 1 < shown.size() && shown[i + 1] == L'&') {
            label += L'&';
            ++i;
        }
    }
    return label;
}

namespace {

// Rows keep their padding while the menu fits the screen's height; a longer menu (sixteen
// presets on a 240-high screen) packs its rows tighter, down to a pixel above and below the
// text, so that its last items stay on the screen.
int RowHeight(const std::vector<MenuEntry>& entries, int lineHeight) {
    int items = 0;
    int separators = 0;
    for (const MenuEntry& entry : entries) ++(entry.Separator() ? separators : items);
    if (items == 0) return lineHeight + kRowPadding;
    const int room = user::ScreenHeight() - 2 * kBorder - separators * kSeparatorHeight;
    // On a 240-high screen, 14 items without separators have 238 pixels of room, 17 each; with a
    // line height of 13 that leaves 4 of padding. Ten items would have 10 to spare and are held at
    // 6.
    return lineHeight + std::clamp(room / items - lineHeight, kMinRowPadding, kRowPadding);
}

}  // namespace

SIZE MeasureMenu(HMENU menu, std::vector<RECT>& rows) {
    rows.clear();
    const auto* entries = MenuEntries(menu);
    // A stale handle gives an empty menu of minimum size, with no rows to paint.
    if (!entries) return SIZE{kMinWidth, 2 * kBorder};
    WindowDc screen(nullptr);
    HDC dc = screen.Dc();
    Selected font(dc, ShellFont());
    const int rowHeight = RowHeight(*entries, dc ? LineHeight(dc) : 13);
    int labelWidth = 0;
    int acceleratorWidth = 0;
    int y = kBorder;
    for (const MenuEntry& entry : *entries) {
        const int height = entry.Separator() ? kSeparatorHeight : rowHeight;
        rows.push_back(RECT{kBorder, y, 0, y + height});
        y += height;
        if (entry.Separator() || !dc) continue;
        std::wstring accelerator;
        const std::wstring label = MenuLabel(entry.text, &accelerator);
        labelWidth = std::max(labelWidth, TextWidth(dc, label, label.size()));
        acceleratorWidth =
            std::max(acceleratorWidth, TextWidth(dc, accelerator, accelerator.size()));
    }
    // A label of 60 and an accelerator of 30 need 14 + 60 + 12 + 30 + 14 = 130, and the borders
    // make it 132; the gap is added only when some entry has an accelerator.
    const int inner = kCheckColumn + labelWidth +
                      (acceleratorWidth ? kAcceleratorGap + acceleratorWidth : 0) + kArrowColumn;
    const int width = std::max(kMinWidth, inner + 2 * kBorder);
    for (RECT& row : rows) row.right = width - kBorder;
    return SIZE{width, y + kBorder};
}

void PaintMenuLevel(HDC dc, const MenuLevel& level) {
    const auto* entries = MenuEntries(level.menu);
    RECT client{};
    GetClientRect(level.wnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!entries) return;
    Selected font(dc, ShellFont());
    SetBkMode(dc, TRANSPARENT);
    // The entries are looked up now but the rows come with the level, so the smaller count keeps
    // the index valid for both if they differ.
    const size_t count = std::min(entries->size(), level.rows.size());
    for (size_t i = 0; i < count; ++i) {
        const MenuEntry& entry = (*entries)[i];
        const RECT& row = level.rows[i];
        if (entry.Separator()) {
            const int y = (row.top + row.bottom) / 2;
            RECT line{row.left + 2, y, row.right - 2, y + 1};
            FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
            continue;
        }
        const bool hot = static_cast<int>(i) == level.hot;
        if (hot) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        // A greyed row can be hot: it gets the highlight behind it but keeps its grey text.
        const COLORREF color = !entry.Selectable() ? GetSysColor(COLOR_GRAYTEXT)
                               : hot               ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                   : GetSysColor(COLOR_MENUTEXT);
        SetTextColor(dc, color);
        std::wstring accelerator;
        const std::wstring label = MenuLabel(entry.text, &accelerator);
        RECT text{row.left + kCheckColumn, row.top, row.right - kArrowColumn, row.bottom};
        const UINT format = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        DrawText(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_LEFT | format);
        if (!accelerator.empty()) {
            DrawText(dc, accelerator.c_str(), static_cast<int>(accelerator.size()), &text,
                     DT_RIGHT | format);
        }
        if (entry.flags & MF_CHECKED) DrawCheckMark(dc, row, color);
        if (entry.Popup()) DrawSubmenuArrow(dc, row, color);
    }
}

LRESULT PopupMenuProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            // Painting fills the whole client area, so erasing first would only cause flicker.
            return 1;
        case WM_PAINT: {
            PaintScope paint(wnd);
            const MenuLevel* level = OpenLevelOf(wnd);
            if (paint.Dc() && level) PaintMenuLevel(paint.Dc(), *level);
            return 0;
        }
        default:
            return DefWindowProc(wnd, msg, wp, lp);
    }
}

}  // namespace user::controls
