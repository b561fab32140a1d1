/*
 * Supplies the drawing helpers and the soft-key row that the shell's windows share. Fonts and
 * brushes are made for each drawing call and freed right after it. SoftKeyRow derives its key
 * rectangles from the row passed in, so painting and hit testing agree as long as callers pass the
 * same row to Paint, Down and Up.
 */
#include "platform/shell/ShellLook.h"

#include <cwchar>

namespace shell {

OwnedGdi<gdi::Font> MakeFont(int pixelHeight, bool bold) {
    LOGFONT lf;
    // A negative height asks for the character height, without the internal leading of the cell.
    lf.lfHeight = -pixelHeight;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    // wcsncpy fills the rest of the 31 characters with nulls, so the short name is terminated.
    std::wcsncpy(lf.lfFaceName, L"Tahoma", 31);
    return OwnedGdi<gdi::Font>(CreateFontIndirect(&lf));
}

OwnedGdi<gdi::Brush> MakeBrush(COLORREF color) {
    return OwnedGdi<gdi::Brush>(CreateSolidBrush(color));
}

void FillSolid(HDC dc, const RECT& rc, COLORREF color) {
    // The temporary brush lives until the end of the statement, long enough for FillRect.
    FillRect(dc, &rc, MakeBrush(color).get());
}

void DrawLabel(HDC dc, const std::wstring& text, RECT rc, UINT format, COLORREF color, int height,
               bool bold) {
    auto font = MakeFont(height, bold);  // outlives the selection that SavedDC undoes
    SavedDC saved(dc);
    SelectObject(dc, font.get());
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_NOPREFIX);
}

std::vector<RECT> SoftKeyRow::Layout(const RECT& row) const {
    std::vector<RECT> rects;
    const int count = static_cast<int>(m_labels.size());
    const int width = row.right - row.left;
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing leaves no gaps or spare pixels: three keys over 320 pixels
        // end at 106, 213 and 320. With no labels the loop does not run, so count is never a zero
        // divisor.
        rects.push_back({row.left + width * i / count, row.top, row.left + width * (i + 1) / count,
                         row.bottom});
    }
    return rects;
}

void SoftKeyRow::Paint(HDC dc, const RECT& row, COLORREF background,
                       const std::vector<bool>& dropDown) const {
    FillSolid(dc, row, background);
    const std::vector<RECT> keys = Layout(row);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (static_cast<int>(i) == m_pressed) FillSolid(dc, keys[i], kBarPressedColor);
        if (i > 0) {
            FillSolid(dc, {keys[i].left, keys[i].top + 4, keys[i].left + 1, keys[i].bottom - 4},
                      kBarLineColor);
        }
        std::wstring label = m_labels[i];
        if (i < dropDown.size() && dropDown[i]) label += L" \u25B4";
        DrawLabel(dc, label, keys[i], DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS,
                  kBarTextColor, 12, true);
    }
    // Drawn last so that the highlight of a pressed key does not cover it.
    FillSolid(dc, {row.left, row.top, row.right, row.top + 1}, kBarLineColor);
}

int SoftKeyRow::HitTest(const RECT& row, POINT pt) const {
    const std::vector<RECT> keys = Layout(row);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (PtInRect(&keys[i], pt)) return static_cast<int>(i);
    }
    return -1;
}

bool SoftKeyRow::Down(const RECT& row, POINT pt) {
    // A miss stores -1, which also clears an earlier press.
    m_pressed = HitTest(row, pt);
    return m_pressed >= 0;
}

int SoftKeyRow::Up(const RECT& row, POINT pt) {
    // Worked out before the reset: down on key 1 and up on key 0 gives -1.
    const int taken = (m_pressed >= 0 && HitTest(row, pt) == m_pressed) ? m_pressed : -1;
    m_pressed = -1;
    return taken;
}

}  // namespace shell
