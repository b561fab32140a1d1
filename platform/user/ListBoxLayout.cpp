/*
 * Works out where rows, arrows, track and thumb lie for a given item count and top row, paints
 * from that result, and turns a dragged thumb position back into a top row. LayoutListBox and
 * TopForThumb apply the same proportion in opposite directions, so a change to how the thumb is
 * placed must be matched in both. Nothing is kept between calls.
 */
#include <algorithm>

#include "platform/user/ControlPaint.h"
#include "platform/user/ListBox.h"

namespace user::controls {

namespace {
constexpr int kMinThumb = 8;
}

ListBoxLayout LayoutListBox(HWND wnd, int count, int top, int itemHeight) {
    ListBoxLayout layout;
    RECT client{};
    GetClientRect(wnd, &client);
    // PaintListBox draws the border on the client's outermost pixels, so the rows and the bar stay
    // one pixel inside.
    if (StyleOf(wnd) & WS_BORDER) InflateRect(&client, -1, -1);
    layout.itemHeight = std::max(1, itemHeight);
    layout.items = client;
    // A partly visible row does not count, and at least one is reported so that paging still
    // advances in a very low window.
    layout.fullRows = std::max(1, static_cast<int>(client.bottom - client.top) / layout.itemHeight);
    layout.maxTop = std::max(0, count - layout.fullRows);
    layout.hasBar = (StyleOf(wnd) & WS_VSCROLL) || count > layout.fullRows;
    if (!layout.hasBar) return layout;

    const int barWidth = std::max(8, GetSystemMetrics(SM_CXVSCROLL));
    const int height = client.bottom - client.top;
    const int arrow = std::min(barWidth, height / 2);
    layout.items.right = client.right - barWidth;
    layout.upArrow = RECT{layout.items.right, client.top, client.right, client.top + arrow};
    layout.downArrow = RECT{layout.items.right, client.bottom - arrow, client.right, client.bottom};
    layout.track =
        RECT{layout.items.right, layout.upArrow.bottom, client.right, layout.downArrow.top};
    const int trackLength = layout.track.bottom - layout.track.top;
    // Past this point maxTop is at least 1 and the track holds the smallest thumb, which the
    // division and the clamp below depend on.
    if (count <= layout.fullRows || trackLength < kMinThumb) return layout;
    // With a track of 100 and 5 of 20 rows shown the thumb is 25 long; maxTop is 15, so top 6 puts
    // it 75 * 6 / 15 = 30 below the track's start.
    const int thumbLength =
        std::clamp(trackLength * layout.fullRows / count, kMinThumb, trackLength);
    const int clampedTop = std::clamp(top, 0, layout.maxTop);
    const int offset = (trackLength - thumbLength) * clampedTop / layout.maxTop;
    layout.thumb = RECT{layout.track.left, layout.track.top + offset, layout.track.right,
                        layout.track.top + offset + thumbLength};
    return layout;
}

int TopForThumb(const ListBoxLayout& layout, int thumbTop) {
    const int travel =
        (layout.track.bottom - layout.track.top) - (layout.thumb.bottom - layout.thumb.top);
    if (travel <= 0 || layout.maxTop == 0) return 0;
    const int offset = std::clamp(thumbTop - static_cast<int>(layout.track.top), 0, travel);
    // Adding half the travel rounds to the nearest row: with travel 75 and maxTop 15, offset 32
    // gives (480 + 37) / 75 = 6.
    return (offset * layout.maxTop + travel / 2) / travel;
}

namespace {

void PaintScrollBar(HDC dc, const ListBoxLayout& layout, int top) {
    FillRect(dc, &layout.track, GetSysColorBrush(COLOR_SCROLLBAR));
    RECT up = layout.upArrow;
    RECT down = layout.downArrow;
    DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | (top > 0 ? 0u : DFCS_INACTIVE));
    DrawFrameControl(dc, &down, DFC_SCROLL,
                     DFCS_SCROLLDOWN | (top < layout.maxTop ? 0u : DFCS_INACTIVE));
    if (IsRectEmpty(&layout.thumb)) return;
    FillRect(dc, &layout.thumb, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &layout.thumb, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace

void PaintListBox(HWND wnd, HDC dc, const ListBoxItems& items, int top, const ListBoxLayout& layout,
                  HFONT font, bool focused) {
    RECT client{};
    GetClientRect(wnd, &client);
    Selected selectedFont(dc, FontOrDefault(font));
    FillBackground(dc, client,
                   RequestColors(wnd, dc, {WM_CTLCOLORLISTBOX, COLOR_WINDOWTEXT, COLOR_WINDOW}));
    // Comes after the colours have been requested, so that a disabled list is grey whatever the
    // answer was.
    if (!IsWindowEnabled(wnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    if (StyleOf(wnd) & WS_BORDER)
        FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (layout.hasBar) PaintScrollBar(dc, layout, top);

    const COLORREF normalText = GetTextColor(dc);
    // The clip keeps a partly visible last row and long text off the border and the scroll bar;
    // RestoreDC lifts it again and undoes the rows' text colours.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, layout.items.left, layout.items.top, layout.items.right,
                      layout.items.bottom);
    for (int i = top, y = layout.items.top; i < items.Count() && y < layout.items.bottom;
         ++i, y += layout.itemHeight) {
        RECT row{layout.items.left, y, layout.items.right, y + layout.itemHeight};
        const bool selected = i == items.Selection();
        if (selected) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : normalText);
        RECT text = row;
        text.left += 2;
        const std::wstring& line = items.Text(i);
        DrawText(dc, line.c_str(), static_cast<int>(line.size()), &text,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (selected && focused) DrawFocusRect(dc, &row);
    }
    RestoreDC(dc, saved);
    // A focused list without a selection frames its rows, so the keys' target shows.
    if (focused && items.Selection() < 0) {
        RECT rows = layout.items;
        InflateRect(&rows, -1, -1);
        DrawFocusRect(dc, &rows);
    }
}

}  // namespace user::controls
