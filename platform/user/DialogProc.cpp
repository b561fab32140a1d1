// The dialog window's procedure: the program's DLGPROC first, then the dialog defaults.
#include "platform/user/DialogInternals.h"
#include "platform/user/WindowTable.h"

using namespace user::detail;

namespace {

// Messages whose answer is the DLGPROC's return value rather than DWL_MSGRESULT.
bool AnswersDirectly(UINT msg) {
    return msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
}

DialogState* StateOf(HWND dialog) {
    Window* w = Find(dialog);
    return w ? w->dialog.get() : nullptr;
}

void EraseBackground(HWND dialog, HDC dc) {
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(
        dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
    RECT rc;
    GetClientRect(dialog, &rc);
    FillRect(dc, &rc, brush);
}

// Where the focus goes when the dialog itself gets it: back to the control that had it, else
// the first tab stop.
void RestoreFocus(HWND dialog) {
    DialogState* state = StateOf(dialog);
    HWND target = state ? state->savedFocus : nullptr;
    if (!target || !IsChild(dialog, target)) target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target) SetFocus(target);
}

// The button that the last DM_SETDEFID made the default, while it still is one; else the first
// that says so. A dialog may start with several default-style buttons, and moving the default
// back must take it from the one it was moved to.
HWND CurrentDefaultButton(HWND dialog) {
    const DialogState* state = StateOf(dialog);
    if (HWND stored = state && state->defId ? GetDlgItem(dialog, state->defId) : nullptr;
        stored && (SendMessage(stored, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        return stored;
    return FindDefaultButton(dialog);
}

void SetDefaultButton(HWND dialog, int id) {
    HWND old = CurrentDefaultButton(dialog);
    HWND button = GetDlgItem(dialog, id);
    if (old && old != button) SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (button &&
        (SendMessage(button, WM_GETDLGCODE, 0, 0) & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON))) {
        SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    if (DialogState* state = StateOf(dialog)) state->defId = id;
}

LRESULT DefaultAnswer(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    DialogState* state = StateOf(dialog);
    switch (msg) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_ERASEBKGND:
            EraseBackground(dialog, reinterpret_cast<HDC>(wp));
            return TRUE;
        case WM_CLOSE:
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return 0;
        case WM_SETTINGCHANGE:
            // A rotation: a full-screen dialog takes the new screen, as the screens behind it do.
            if (state && state->fullScreen && (wp & SETTINGCHANGE_RESET))
                state->fullScreen->FollowScreen(dialog);
            break;
        case WM_GETFONT:
            if (state && state->font) return reinterpret_cast<LRESULT>(state->font.get());
            break;
        case DM_GETDEFID: {
            int id = state ? state->defId : 0;
            if (!id)
                id = FindDefaultButton(dialog) ? GetDlgCtrlID(FindDefaultButton(dialog)) : IDOK;
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(id), DC_HASDEFID));
        }
        case DM_SETDEFID:
            SetDefaultButton(dialog, static_cast<int>(wp));
            return TRUE;
        case WM_ACTIVATE:
            if (LOWORD(wp) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (state && focus && IsChild(dialog, focus)) state->savedFocus = focus;
            } else {
                RestoreFocus(dialog);
                if (!GetFocus()) SetFocus(dialog);
            }
            return 0;
        case WM_SETFOCUS:
            RestoreFocus(dialog);
            return 0;
        case WM_NEXTDLGCTL: {
            HWND target = lp ? reinterpret_cast<HWND>(wp)
                             : GetNextDlgTabItem(dialog, GetFocus(), wp ? TRUE : FALSE);
            if (target) FocusDialogControl(target);
            return 0;
        }
    }
    return DefWindowProc(dialog, msg, wp, lp);
}

}  // namespace

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    DialogState* state = StateOf(dialog);
    if (state && state->proc) {
        intptr_t outerResult = state->msgResult;
        state->msgResult = 0;
        INT_PTR handled = state->proc(dialog, msg, wp, lp);
        state = StateOf(dialog);
        if (msg == WM_INITDIALOG) return handled;
        if (handled) {
            if (AnswersDirectly(msg)) return handled;
            if (!state) return 0;
            intptr_t result = state->msgResult;
            state->msgResult = outerResult;
            return result;
        }
        if (!state) return 0;
        state->msgResult = outerResult;
    }
    if (!Find(dialog)) return 0;
    return DefaultAnswer(dialog, msg, wp, lp);
}
