/*
 * Draws a button in a given state, choosing one of four painters by the type bits of the style.
 * PaintButton selects the font first, since the painters measure and draw text in the same device
 * context. The painters that draw here ask for their colours before they set a text colour for
 * pressed or disabled faces, and pass the caption to a shared routine. An owner-drawn button is
 * instead handed to its parent.
 */
#include <algorithm>

#include "platform/user/Button.h"
#include "platform/user/ControlPaint.h"

namespace user::controls {
namespace {

constexpr int kBoxSize = 13;
constexpr int kBoxGap = 4;

constexpr ColorRequest kPushColors{WM_CTLCOLORBTN, COLOR_BTNTEXT, COLOR_BTNFACE};
constexpr ColorRequest kLabelColors{WM_CTLCOLORSTATIC, COLOR_STATICTEXT, COLOR_STATIC};

HBRUSH Stock(int id) {
    return static_cast<HBRUSH>(GetStockObject(id));
}

// DT_VCENTER works for single lines only, so wrapped text is measured first and centred by hand:
// 26 high in a rectangle of 40 starts 7 down. Text higher than the rectangle would start above it
// and is moved to the top edge, so that its beginning stays visible.
void DrawCaption(HDC dc, const std::wstring& text, RECT rc, UINT format, bool multiline) {
    if (text.empty()) return;
    if (multiline) {
        RECT measured = rc;
        const int height = DrawText(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                                    (format & ~DT_VCENTER) | DT_WORDBREAK | DT_CALCRECT);
        const int top = rc.top + ((rc.bottom - rc.top) - height) / 2;
        rc.top = top > rc.top ? top : rc.top;
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rc,
                 (format & ~DT_VCENTER) | DT_WORDBREAK);
        return;
    }
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_SINGLELINE);
}

// The dotted frame around the caption of the focused check box or radio button (inside its box
// when it has no caption: such a control is often no larger than its box).
void DrawCaptionFocus(HDC dc, const std::wstring& caption, const RECT& text, const RECT& box,
                      bool multiline) {
    RECT focus = text;
    if (caption.empty()) {
        focus = box;
        InflateRect(&focus, -2, -2);
    } else if (multiline) {
        InflateRect(&focus, 0, -1);
    } else {
        const int width = TextWidth(dc, caption, caption.size());
        const int height = LineHeight(dc);
        // The frame hugs the caption, one pixel out on the left and two on the right, but stops at
        // the right edge of the text area: a left of 17 and a width of 40 give 16 to 59.
        focus.left = text.left - 1;
        focus.right = std::min<LONG>(text.left + width + 2, text.right);
        focus.top = text.top + ((text.bottom - text.top) - height) / 2;
        focus.bottom = focus.top + height;
    }
    DrawFocusRect(dc, &focus);
}

void PaintPush(HWND wnd, HDC dc, const ButtonLook& look, const RECT& client) {
    HBRUSH back = RequestColors(wnd, dc, kPushColors);
    // Pressed faces are inverted: black fill, white caption.
    if (look.pressed) {
        FillRect(dc, &client, Stock(BLACK_BRUSH));
        SetTextColor(dc, RGB(255, 255, 255));
    } else {
        FillBackground(dc, client, back);
    }
    // This comes after the pressed case, so a disabled button has a grey caption even on a black
    // face.
    if (!look.enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT frame = client;
    FrameRect(dc, &frame, Stock(BLACK_BRUSH));
    if ((look.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        InflateRect(&frame, -1, -1);
        FrameRect(dc, &frame, Stock(BLACK_BRUSH));
    }
    RECT text = client;
    InflateRect(&text, -3, -2);
    DrawCaption(dc, TextOf(wnd), text, DT_CENTER | DT_VCENTER, (look.style & BS_MULTILINE) != 0);
}

void PaintCheckable(HWND wnd, HDC dc, const ButtonLook& look, const RECT& client, UINT kind) {
    FillBackground(dc, client, RequestColors(wnd, dc, kLabelColors));
    if (!look.enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const bool leftText = (look.style & BS_LEFTTEXT) != 0;
    // Centres the box: a client height of 20 gives a top of 3 and a bottom of 16.
    const int top = (client.bottom - client.top - kBoxSize) / 2;
    RECT box{leftText ? client.right - kBoxSize : client.left, top, 0, top + kBoxSize};
    box.right = box.left + kBoxSize;
    UINT state = kind;
    if (look.check == BST_CHECKED) state |= DFCS_CHECKED;
    if (look.check == BST_INDETERMINATE) state |= DFCS_CHECKED | DFCS_INACTIVE;
    if (look.pressed) state |= DFCS_PUSHED;
    if (!look.enabled) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    RECT text = client;
    // In a client 100 wide, a box on the right starts at 87 and the text ends at 83; with the box
    // on the left, the text starts at 17.
    if (leftText) {
        text.right = box.left - kBoxGap;
    } else {
        text.left = box.right + kBoxGap;
    }
    const std::wstring caption = TextOf(wnd);
    DrawCaption(dc, caption, text, DT_LEFT | DT_VCENTER, (look.style & BS_MULTILINE) != 0);
    if (look.focused) DrawCaptionFocus(dc, caption, text, box, (look.style & BS_MULTILINE) != 0);
}

void PaintGroupBox(HWND wnd, HDC dc, const ButtonLook& look, const RECT& client) {
    HBRUSH back = RequestColors(wnd, dc, kLabelColors);
    if (!look.enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const std::wstring caption = TextOf(wnd);
    const int lineHeight = LineHeight(dc);
    // The label leaves two pixels on either side of the caption: a caption 50 wide gives a label
    // from 6 to 60, with the text starting at 8.
    RECT label{client.left + 6, client.top,
               client.left + 6 + TextWidth(dc, caption, caption.size()) + (caption.empty() ? 0 : 4),
               client.top + lineHeight};
    // The frame line runs through the middle of the caption and stops at its sides.
    const int saved = SaveDC(dc);
    if (!caption.empty()) ExcludeClipRect(dc, label.left, label.top, label.right, label.bottom);
    RECT frame{client.left, client.top + lineHeight / 2, client.right, client.bottom};
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
    // Lifts the clipping again, or the caption could not be drawn; the text colour was set before
    // SaveDC and so survives.
    RestoreDC(dc, saved);
    if (caption.empty()) return;
    FillBackground(dc, label, back);
    RECT text{label.left + 2, label.top, label.right, label.bottom};
    DrawCaption(dc, caption, text, DT_LEFT | DT_VCENTER, false);
}

void PaintOwnerDrawn(HWND wnd, HDC dc, const ButtonLook& look, const RECT& client) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(wnd));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (look.pressed ? ODS_SELECTED : 0u) | (look.focused ? ODS_FOCUS : 0u) |
                     (look.enabled ? 0u : ODS_DISABLED);
    item.hwndItem = wnd;
    item.hDC = dc;
    item.rcItem = client;
    // The message must be sent, not posted, because item lives on this stack frame. Without a
    // parent nothing is drawn.
    if (HWND parent = GetParent(wnd)) {
        SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    }
}

}  // namespace

void PaintButton(HWND wnd, HDC dc, const ButtonLook& look) {
    RECT client{};
    GetClientRect(wnd, &client);
    Selected font(dc, FontOrDefault(look.font));
    // The type is a number within the mask, not a set of separate flags, so it is compared whole;
    // the default covers push buttons and types not listed.
    switch (look.style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            PaintCheckable(wnd, dc, look, client, DFCS_BUTTONCHECK);
            break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            PaintCheckable(wnd, dc, look, client, DFCS_BUTTONRADIO);
            break;
        case BS_GROUPBOX:
            PaintGroupBox(wnd, dc, look, client);
            break;
        case BS_OWNERDRAW:
            PaintOwnerDrawn(wnd, dc, look, client);
            break;
        default:
            PaintPush(wnd, dc, look, client);
            break;
    }
}

}  // namespace user::controls
