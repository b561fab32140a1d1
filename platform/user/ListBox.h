#pragma once
// The "LISTBOX" class: a single-selection list of text lines with an optional sorted order and a
// vertical scroll bar worked by the stylus.
#include "platform/user/ListBoxItems.h"
#include "platform/user/User.h"

namespace user::controls {

LRESULT ListBoxProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

// Where the parts of a list box lie in its client area.
struct ListBoxLayout {
    RECT items{};  // the rows
    bool hasBar = false;
    RECT upArrow{};
    RECT downArrow{};
    RECT track{};  // between the arrows
    RECT thumb{};  // empty when everything fits
    int itemHeight = 1;
    int fullRows = 1;
    int maxTop = 0;
};

ListBoxLayout LayoutListBox(HWND wnd, int count, int top, int itemHeight);
// Index of the top row for a thumb whose top edge is at `thumbTop`.
int TopForThumb(const ListBoxLayout& layout, int thumbTop);
void PaintListBox(HWND wnd, HDC dc, const ListBoxItems& items, int top, const ListBoxLayout& layout,
                  HFONT font, bool focused);

}  // namespace user::controls
