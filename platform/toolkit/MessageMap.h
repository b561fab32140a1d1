#pragma once
// Message maps: a static table per class, chained to the base class's table. Each entry names a
// message (or a command with its notification code and id range) and a thunk that casts the
// target to the class that declared the entry and calls its handler with unpacked parameters.
//
// Handlers are named bare, as in ON_COMMAND(IDC_START, OnStart); the thunk calls them on the
// declaring class, so a derived class's handler hides the base class's one of the same name.
#include "platform/kernel/Types.h"
#include "platform/toolkit/AfxDebug.h"
#include "platform/user/Messages.h"

class CCmdTarget;

namespace toolkit {

// Called with the message as received; returns false when the entry leaves the message to
// others (a reflected colour handler that returned no brush).
using MessageThunk = bool (*)(CCmdTarget* target, UINT message, WPARAM wp, LPARAM lp,
                              LRESULT* result);

struct MessageMapEntry {
    UINT message;  // the message, or a toolkit key (WM_COMMAND, WM_CTLCOLOR, reflected keys)
    UINT code;     // notification code of commands
    UINT firstId;  // id range of commands
    UINT lastId;
    MessageThunk thunk;
};

struct MessageMap {
    const MessageMap* (*base)();     // nullptr at the root
    const MessageMapEntry* entries;  // ends with an entry whose thunk is nullptr
};

}  // namespace toolkit

// Every WM_CTLCOLOR* message is looked up under this key; handlers receive the CTLCOLOR_* code.
constexpr UINT WM_CTLCOLOR = 0x0019;
enum : UINT {
    CTLCOLOR_MSGBOX = 0,
    CTLCOLOR_EDIT = 1,
    CTLCOLOR_LISTBOX = 2,
    CTLCOLOR_BTN = 3,
    CTLCOLOR_DLG = 4,
    CTLCOLOR_SCROLLBAR = 5,
    CTLCOLOR_STATIC = 6,
};
constexpr bool IsCtlColorMessage(UINT msg) {
    return msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC;
}

#define DECLARE_MESSAGE_MAP()                                \
  protected:                                                 \
    static const ::toolkit::MessageMap* GetThisMessageMap(); \
    const ::toolkit::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                     \
    const ::toolkit::MessageMap* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                                \
    }                                                              \
    const ::toolkit::MessageMap* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;               \
        using TheBaseClass = baseClass;                            \
        static const ::toolkit::MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                                 \
    { 0, 0, 0, 0, nullptr }                                                               \
    }                                                                                     \
    ;                                                                                     \
    static const ::toolkit::MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                                          \
    }

// One entry; `body` sees `self` (the target as ThisClass*), `message`, `wp`, `lp` and `result`.
#define TOOLKIT_MAP_ENTRY(msg, code, first, last, body)                                 \
    {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(first),         \
     static_cast<UINT>(last),                                                           \
     [](CCmdTarget* target_, [[maybe_unused]] UINT message, [[maybe_unused]] WPARAM wp, \
        [[maybe_unused]] LPARAM lp, [[maybe_unused]] LRESULT* result) -> bool {         \
         [[maybe_unused]] auto* self = static_cast<ThisClass*>(target_);                \
         body                                                                           \
     }},

#define TOOLKIT_ON_MSG(msg, call) TOOLKIT_MAP_ENTRY(msg, 0, 0, 0, call; return true;)
#define TOOLKIT_POINT_LP CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))

// Window messages
#define ON_WM_PAINT() TOOLKIT_ON_MSG(WM_PAINT, self->OnPaint())
#define ON_WM_TIMER() TOOLKIT_ON_MSG(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(wp)))
#define ON_WM_LBUTTONDOWN() \
    TOOLKIT_ON_MSG(WM_LBUTTONDOWN, self->OnLButtonDown(static_cast<UINT>(wp), TOOLKIT_POINT_LP))
#define ON_WM_LBUTTONUP() \
    TOOLKIT_ON_MSG(WM_LBUTTONUP, self->OnLButtonUp(static_cast<UINT>(wp), TOOLKIT_POINT_LP))
#define ON_WM_LBUTTONDBLCLK() \
    TOOLKIT_ON_MSG(WM_LBUTTONDBLCLK, self->OnLButtonDblClk(static_cast<UINT>(wp), TOOLKIT_POINT_LP))
#define ON_WM_MOUSEMOVE() \
    TOOLKIT_ON_MSG(WM_MOUSEMOVE, self->OnMouseMove(static_cast<UINT>(wp), TOOLKIT_POINT_LP))
#define ON_WM_ERASEBKGND()        \
    TOOLKIT_ON_MSG(WM_ERASEBKGND, \
                   *result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wp))))
#define ON_WM_CTLCOLOR()                                                                           \
    TOOLKIT_ON_MSG(WM_CTLCOLOR, *result = reinterpret_cast<LRESULT>(                               \
                                    self->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wp)),   \
                                                     CWnd::FromHandle(reinterpret_cast<HWND>(lp)), \
                                                     message - WM_CTLCOLORMSGBOX)))
// The control answers its own colour request; no brush leaves the request to the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                                                 \
    TOOLKIT_MAP_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                    \
                      HBRUSH brush_ = self->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wp)), \
                                                     message - WM_CTLCOLORMSGBOX);               \
                      *result = reinterpret_cast<LRESULT>(brush_); return brush_ != nullptr;)
#define ON_WM_ACTIVATE() \
    TOOLKIT_ON_MSG(      \
        WM_ACTIVATE,     \
        self->OnActivate(LOWORD(wp), CWnd::FromHandle(reinterpret_cast<HWND>(lp)), HIWORD(wp)))
#define ON_WM_SETTINGCHANGE()        \
    TOOLKIT_ON_MSG(WM_SETTINGCHANGE, \
                   self->OnSettingChange(static_cast<UINT>(wp), reinterpret_cast<LPCTSTR>(lp)))
#define ON_WM_SIZE() \
    TOOLKIT_ON_MSG(WM_SIZE, self->OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)))
#define ON_WM_DESTROY() TOOLKIT_ON_MSG(WM_DESTROY, self->OnDestroy())
#define ON_WM_CLOSE() TOOLKIT_ON_MSG(WM_CLOSE, self->OnClose())
#define ON_WM_ENABLE() TOOLKIT_ON_MSG(WM_ENABLE, self->OnEnable(static_cast<BOOL>(wp)))
#define ON_WM_KILLFOCUS() \
    TOOLKIT_ON_MSG(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wp))))
#define ON_WM_SETFOCUS() \
    TOOLKIT_ON_MSG(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wp))))
#define ON_WM_CANCELMODE() TOOLKIT_ON_MSG(WM_CANCELMODE, self->OnCancelMode())
#define ON_WM_GETDLGCODE() TOOLKIT_ON_MSG(WM_GETDLGCODE, *result = self->OnGetDlgCode())
#define ON_WM_KEYDOWN() \
    TOOLKIT_ON_MSG(WM_KEYDOWN, self->OnKeyDown(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)))
#define ON_WM_KEYUP() \
    TOOLKIT_ON_MSG(WM_KEYUP, self->OnKeyUp(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)))
#define ON_WM_CHAR() \
    TOOLKIT_ON_MSG(WM_CHAR, self->OnChar(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)))
#define ON_WM_SHOWWINDOW() \
    TOOLKIT_ON_MSG(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(wp), static_cast<UINT>(lp)))
#define ON_WM_HOTKEY() \
    TOOLKIT_ON_MSG(WM_HOTKEY, self->OnHotKey(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)))
#define ON_WM_DRAWITEM()        \
    TOOLKIT_ON_MSG(WM_DRAWITEM, \
                   self->OnDrawItem(static_cast<int>(wp), reinterpret_cast<DRAWITEMSTRUCT*>(lp)))
// LRESULT OnX(WPARAM, LPARAM)
#define ON_MESSAGE(msg, memberFxn) TOOLKIT_ON_MSG(msg, *result = self->memberFxn(wp, lp))

// Commands and control notifications (BN_CLICKED is code 0, as are menu commands).
#define ON_COMMAND(id, memberFxn) \
    TOOLKIT_MAP_ENTRY(WM_COMMAND, 0, id, id, self->memberFxn(); return true;)
#define ON_COMMAND_RANGE(firstId, lastId, memberFxn)                  \
    TOOLKIT_MAP_ENTRY(WM_COMMAND, 0, firstId, lastId,                 \
                      self->memberFxn(static_cast<UINT>(LOWORD(wp))); \
                      return true;)
#define ON_CONTROL(code, id, memberFxn) \
    TOOLKIT_MAP_ENTRY(WM_COMMAND, code, id, id, self->memberFxn(); return true;)
#define ON_CONTROL_RANGE(code, firstId, lastId, memberFxn)            \
    TOOLKIT_MAP_ENTRY(WM_COMMAND, code, firstId, lastId,              \
                      self->memberFxn(static_cast<UINT>(LOWORD(wp))); \
                      return true;)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// A notification the control handles itself; the parent still receives it afterwards.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    TOOLKIT_MAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, self->memberFxn(); return true;)
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
