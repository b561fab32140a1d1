#include "platform/toolkit/CComboBox.h"

#include "platform/user/ControlMessages.h"

namespace {

// Messages carry text as an LPARAM, so the pointer itself is sent and must stay valid during the
// call.
LPARAM Text(LPCTSTR text) {
    return reinterpret_cast<LPARAM>(text);
}

}  // namespace

int CComboBox::AddString(LPCTSTR text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, Text(text)));
}

void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}

// An index of -1 clears the selection; CB_ERR is then the normal answer and not a failure.
int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}

int CComboBox::SetDroppedWidth(UINT width) {
    return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width));
}
