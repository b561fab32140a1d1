#pragma once
// Owner of a menu: the destructor destroys the menu the object holds.
#include "platform/toolkit/CObject.h"
#include "platform/user/User.h"

class CWnd;

class CMenu : public CObject {
  public:
    CMenu() = default;
    ~CMenu() override;

    HMENU m_hMenu = nullptr;

    static CMenu* FromHandle(HMENU menu);
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }  // NOLINT
    BOOL Attach(HMENU menu);
    HMENU Detach();

    // From the installed resource table.
    BOOL LoadMenu(UINT id);
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL AppendMenu(UINT flags, UINT_PTR idOrSubmenu = 0, LPCTSTR text = nullptr);
    // The submenu stays owned by this menu; the object returned is temporary.
    CMenu* GetSubMenu(int position) const;
    int GetMenuItemCount() const;
    UINT EnableMenuItem(UINT id, UINT flags);
    UINT CheckMenuItem(UINT id, UINT flags);
    // Runs until the menu closes; the command goes to `owner` (or is returned with
    // TPM_RETURNCMD).
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rc = nullptr);
};
