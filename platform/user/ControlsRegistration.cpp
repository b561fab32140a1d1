/*
 * Binds each standard window class name to its procedure, so that windows can be created by name.
 * One loop walks a constant table and registers the classes; a second then turns on double-clicks
 * for some of them.
 */
#include "platform/user/ControlsRegistration.h"

#include "platform/user/Button.h"
#include "platform/user/ComboBox.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Edit.h"
#include "platform/user/ListBox.h"
#include "platform/user/MenuPopup.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Static.h"

namespace user {

void RegisterStandardControls() {
    struct ClassEntry {
        const wchar_t* name;
        WNDPROC proc;
    };
    static constexpr ClassEntry kClasses[] = {
        {kButtonClass, controls::ButtonProc},
        {kStaticClass, controls::StaticProc},
        {kEditClass, controls::EditProc},
        {kListBoxClass, controls::ListBoxProc},
        {kComboBoxClass, controls::ComboBoxProc},
        {kPopupMenuClass, controls::PopupMenuProc},
        {kMessageBoxClass, controls::MessageBoxProc},
    };
    for (const ClassEntry& entry : kClasses) RegisterClass(entry.name, entry.proc);
    // Runs after the registration loop, so the classes it names already exist. The static, popup
    // menu and message box classes are left out.
    for (const wchar_t* name : {kButtonClass, kEditClass, kListBoxClass, kComboBoxClass})
        SetClassDoubleClicks(name, TRUE);
}

}  // namespace user
