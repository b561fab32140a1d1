/*
 * Passes selection requests to the bound edit control as window messages.
 */
#include "platform/toolkit/CEdit.h"

#include "platform/user/ControlMessages.h"

void CEdit::SetSel(int start, int end, BOOL) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}
