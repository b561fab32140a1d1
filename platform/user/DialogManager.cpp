// Dialogs from templates: creation, the modal loop and its end.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>

#include "platform/user/ControlPaint.h"
#include "platform/user/DialogFit.h"
#include "platform/user/DialogInternals.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowLifetime.h"
#include "platform/user/WindowTable.h"

namespace user::detail {

int DialogUnitsToPixelsX(int du) {
    return static_cast<int>(std::lround(du * 240.0 / 145.0));
}
int DialogUnitsToPixelsY(int du) {
    return static_cast<int>(std::lround(du * 268.0 / 162.0));
}

bool IsDialogWindow(HWND wnd) {
    Window* w = Find(wnd);
    return w && w->dialog;
}

}  // namespace user::detail

using namespace user::detail;

namespace {

// Edges are converted, not sizes, so that controls whose edges meet in the template still meet.
RECT PixelRect(int x, int y, int cx, int cy) {
    return RECT{DialogUnitsToPixelsX(x), DialogUnitsToPixelsY(y), DialogUnitsToPixelsX(x + cx),
                DialogUnitsToPixelsY(y + cy)};
}

HFONT TemplateFont(const res::DialogTemplate& tmpl) {
    if (!tmpl.fontFace || !*tmpl.fontFace) return nullptr;
    LOGFONT lf{};
    lf.lfHeight = -(96 * tmpl.fontPoints / 72);
    lf.lfWeight = FW_NORMAL;
    std::wcsncpy(lf.lfFaceName, tmpl.fontFace, std::size(lf.lfFaceName) - 1);
    return CreateFontIndirect(&lf);
}

WNDPROC DialogClassProc() {
    auto& classes = Table().classes;
    auto it = classes.find(kDialogClass);
    return it == classes.end() ? DefDlgProc : it->second;
}

HWND CreateItem(HWND dialog, const res::DialogItem& item, HFONT font, const RECT& rc) {
    DWORD style = item.style | WS_CHILD;
    const wchar_t* className = item.className ? item.className : L"";
    HWND ctl = CreateWindowEx(item.exStyle, className, item.text, style, rc.left, rc.top,
                              rc.right - rc.left, rc.bottom - rc.top, dialog, item.id, nullptr);
    if (!ctl && !Table().classes.contains(className)) {
        // A class nobody registered still takes its place in the layout.
        ctl = CreateWindowWithProc(item.exStyle, className, DefWindowProc, item.text, style,
                                   rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, dialog,
                                   item.id, nullptr);
    }
    if (ctl && font) SendMessage(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return ctl;
}

// The height of a line in the dialog's font, which a group box's caption takes.
int LineHeight(HFONT font) {
    const user::controls::WindowDc screen(nullptr);
    const user::controls::Selected selected(screen.Dc(), font);
    TEXTMETRIC tm{};
    GetTextMetrics(screen.Dc(), &tm);
    return tm.tmHeight;
}

// The strings the template's initial data gives its list and combo boxes.
void AddInitialData(HWND dialog, int templateId) {
    const res::DialogInit* init = res::FindDialogInit(templateId);
    if (!init) return;
    for (const res::DialogInitItem& item : init->items) {
        if (HWND ctl = GetDlgItem(dialog, item.control))
            SendMessage(ctl, item.message, 0, reinterpret_cast<LPARAM>(item.text));
    }
}

HWND CreateDialogWindow(const res::DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param,
                        bool modal) {
    if (!tmpl) return nullptr;
    HWND ownerTop = TopLevelOf(owner);
    RECT rc = PixelRect(tmpl->x, tmpl->y, tmpl->cx, tmpl->cy);
    if (Window* o = Find(ownerTop)) OffsetRect(&rc, o->rect.left, o->rect.top);
    if (tmpl->style & DS_CENTER) {
        OffsetRect(&rc, (user::ScreenWidth() - (rc.right - rc.left)) / 2 - rc.left,
                   (user::ScreenHeight() - (rc.bottom - rc.top)) / 2 - rc.top);
    }
    OwnedFont font(TemplateFont(*tmpl));
    auto layout = std::make_unique<FullScreenLayout>(FitTemplateOf(*tmpl, LineHeight(font.get())));
    // A modal dialog that a window opened is full-screen. The screens lay out and place
    // themselves: the main one runs modally without an owner, the others are modeless.
    const bool fullScreen = modal && ownerTop;
    if (fullScreen) rc = FullScreenLayout::WindowRect(rc.top);
    const VerticalFit fit = layout->Fit(fullScreen ? rc.bottom - rc.top : INT_MAX);
    if (!fullScreen) rc.bottom = rc.top + fit.DialogHeight();
    HWND dialog = CreateWindowWithProc(
        tmpl->exStyle, kDialogClass, DialogClassProc(), tmpl->caption, tmpl->style & ~WS_VISIBLE,
        rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, ownerTop, 0, nullptr);
    Window* w = Find(dialog);
    if (!w) return nullptr;
    w->dialog = std::make_unique<DialogState>();
    w->dialog->proc = proc;
    w->dialog->modal = modal;
    HFONT dialogFont = font.get();
    w->dialog->font = std::move(font);
    if (dialogFont) SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont), FALSE);
    for (size_t i = 0; i < tmpl->items.size(); ++i) {
        if (!IsWindow(dialog)) return nullptr;
        const RECT itemRect = fit.ItemRect(layout->Items()[i]);
        layout->Placed(CreateItem(dialog, tmpl->items[i], dialogFont, itemRect), itemRect);
    }
    if (!(w = Find(dialog))) return nullptr;
    if (fullScreen) w->dialog->fullScreen = std::move(layout);
    AddInitialData(dialog, tmpl->id);
    if (!IsWindow(dialog)) return nullptr;
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!(w = Find(dialog))) return nullptr;
    bool shows = modal || (tmpl->style & WS_VISIBLE);
    if (focusFirst) {
        first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        // A dialog that stays hidden must not take activation: keep the choice for later.
        if (first && shows && !w->dialog->end->ended) {
            FocusDialogControl(first);
        } else {
            w->dialog->savedFocus = first;
        }
    }
    if (!modal && (tmpl->style & WS_VISIBLE) && IsWindow(dialog)) ShowWindow(dialog, SW_SHOW);
    return IsWindow(dialog) ? dialog : nullptr;
}

// The dialog whose keys IsDialogMessage handles: the active one, else the modal dialog itself.
HWND KeyboardDialog(HWND modal) {
    HWND active = GetActiveWindow();
    return IsDialogWindow(active) ? active : modal;
}

}  // namespace

HWND CreateDialogIndirectParam(HINSTANCE, const res::DialogTemplate* tmpl, HWND owner, DLGPROC proc,
                               LPARAM param) {
    return CreateDialogWindow(tmpl, owner, proc, param, false);
}

HWND CreateDialogParam(HINSTANCE inst, int templateId, HWND owner, DLGPROC proc, LPARAM param) {
    return CreateDialogIndirectParam(inst, res::FindDialog(templateId), owner, proc, param);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE, const res::DialogTemplate* tmpl, HWND owner, DLGPROC proc,
                               LPARAM param) {
    HWND ownerTop = TopLevelOf(owner);
    HWND dialog = CreateDialogWindow(tmpl, ownerTop, proc, param, true);
    if (!dialog) return -1;
    std::shared_ptr<ModalEnd> end = Find(dialog)->dialog->end;
    bool reenableOwner = ownerTop && IsWindowEnabled(ownerTop);
    if (reenableOwner) EnableWindow(ownerTop, FALSE);
    if (!end->ended) ShowWindow(dialog, SW_SHOW);

    MSG msg;
    while (!end->ended && IsWindow(dialog)) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // Every loop down to the outermost must see the quit.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessage(KeyboardDialog(dialog), &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // The owner is enabled before the dialog goes, so that activation can return to it.
    if (reenableOwner && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (IsWindow(dialog)) {
        ShowWindow(dialog, SW_HIDE);
        DestroyWindow(dialog);
    }
    if (ownerTop && IsWindow(ownerTop)) SetActiveWindow(ownerTop);
    return end->ended ? end->result : -1;
}

INT_PTR DialogBoxParam(HINSTANCE inst, int templateId, HWND owner, DLGPROC proc, LPARAM param) {
    const res::DialogTemplate* tmpl = res::FindDialog(templateId);
    if (!tmpl) return -1;
    return DialogBoxIndirectParam(inst, tmpl, owner, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    Window* w = Find(dialog);
    if (!w || !w->dialog) return FALSE;
    w->dialog->end->ended = true;
    w->dialog->end->result = result;
    if (w->dialog->modal) {
        PostMessage(dialog, WM_NULL, 0, 0);  // lets a loop blocked in a wait look again
    } else {
        ShowWindow(dialog, SW_HIDE);
    }
    return TRUE;
}
