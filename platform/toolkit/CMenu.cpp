/*
 * Owns a menu handle and forwards menu operations to the system. LoadMenu and CreatePopupMenu fill
 * an empty object through Attach, and DestroyMenu or the destructor ends the menu.
 */
#include "platform/toolkit/CMenu.h"

#include "platform/toolkit/AfxDebug.h"
#include "platform/toolkit/AfxGlobals.h"
#include "platform/toolkit/CWnd.h"
#include "platform/toolkit/TemporaryObjects.h"

TOOLKIT_TEMPORARY_FROM_HANDLE(CMenu, HMENU, HMENU, &CMenu::m_hMenu)

CMenu::~CMenu() {
    DestroyMenu();
}

BOOL CMenu::Attach(HMENU menu) {
    // An object that already holds a menu must destroy or detach it before loading another.
    ASSERT(m_hMenu == nullptr);
    m_hMenu = menu;
    return menu != nullptr;
}

HMENU CMenu::Detach() {
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::LoadMenu(UINT id) {
    return Attach(::LoadMenu(AfxGetResourceHandle(), static_cast<int>(id)));
}

BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    // The member is cleared before the menu goes, so the destructor cannot destroy it twice.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrSubmenu, LPCTSTR text) {
    // With MF_POPUP, idOrSubmenu is a menu handle, and destroying this menu then destroys the
    // submenu too. A CMenu that holds the submenu must therefore Detach it.
    return ::AppendMenu(m_hMenu, flags, idOrSubmenu, text);
}

CMenu* CMenu::GetSubMenu(int position) const {
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

int CMenu::GetMenuItemCount() const {
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::EnableMenuItem(UINT id, UINT flags) {
    return ::EnableMenuItem(m_hMenu, id, flags);
}

UINT CMenu::CheckMenuItem(UINT id, UINT flags) {
    // Returns the previous check state; an unknown item gives -1, which is 0xFFFFFFFF as a UINT.
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, id, flags));
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rc) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rc);
}
