/*
 * Holds the table that tells the dialog parser how a control statement is written, which window
 * class it creates and which style it starts from. Lookups return pointers into this constant
 * table, so they stay valid for the whole run. Class names are brought to one spelling separately,
 * for CONTROL, whose class comes from the script.
 */
#include "tools/rc2cpp/ControlForms.h"

#include <strings.h>

#include "platform/user/Messages.h"

namespace rc2cpp {
namespace {

// The style constants come from separate enums, so they are joined as plain numbers.
constexpr uint32_t Bits(uint32_t a, uint32_t b) {
    return a | b;
}

// Combo boxes take their kind (CBS_DROPDOWN ...) from the script alone, so a script that
// names one gets exactly that kind.
constexpr ControlForm kForms[] = {
    {"CONTROL", ControlSyntax::Generic, "", 0},
    {"PUSHBUTTON", ControlSyntax::Text, "BUTTON", Bits(BS_PUSHBUTTON, WS_TABSTOP)},
    {"DEFPUSHBUTTON", ControlSyntax::Text, "BUTTON", Bits(BS_DEFPUSHBUTTON, WS_TABSTOP)},
    {"CHECKBOX", ControlSyntax::Text, "BUTTON", Bits(BS_CHECKBOX, WS_TABSTOP)},
    {"AUTOCHECKBOX", ControlSyntax::Text, "BUTTON", Bits(BS_AUTOCHECKBOX, WS_TABSTOP)},
    {"STATE3", ControlSyntax::Text, "BUTTON", Bits(BS_3STATE, WS_TABSTOP)},
    {"AUTO3STATE", ControlSyntax::Text, "BUTTON", Bits(BS_AUTO3STATE, WS_TABSTOP)},
    {"RADIOBUTTON", ControlSyntax::Text, "BUTTON", BS_RADIOBUTTON},
    {"AUTORADIOBUTTON", ControlSyntax::Text, "BUTTON", BS_AUTORADIOBUTTON},
    {"GROUPBOX", ControlSyntax::Text, "BUTTON", BS_GROUPBOX},
    {"LTEXT", ControlSyntax::Text, "STATIC", Bits(SS_LEFT, WS_GROUP)},
    {"CTEXT", ControlSyntax::Text, "STATIC", Bits(SS_CENTER, WS_GROUP)},
    {"RTEXT", ControlSyntax::Text, "STATIC", Bits(SS_RIGHT, WS_GROUP)},
    {"EDITTEXT", ControlSyntax::NoText, "EDIT", Bits(ES_LEFT, Bits(WS_BORDER, WS_TABSTOP))},
    {"LISTBOX", ControlSyntax::NoText, "LISTBOX", Bits(LBS_NOTIFY, WS_BORDER)},
    {"COMBOBOX", ControlSyntax::NoText, "COMBOBOX", WS_TABSTOP},
    {"ICON", ControlSyntax::Icon, "STATIC", SS_ICON},
};

// These spellings match the class names in the table above, so a CONTROL of class "button" and a
// PUSHBUTTON end up with the same class.
constexpr const char* kBuiltInClasses[] = {"BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX"};

}  // namespace

const ControlForm* FindControlForm(const char* keyword) {
    for (const ControlForm& form : kForms) {
        // Whole words are compared, so CHECKBOX cannot match AUTOCHECKBOX and the order of the
        // table does not matter.
        if (strcasecmp(form.keyword, keyword) == 0) return &form;
    }
    return nullptr;
}

const char* CanonicalClassName(const char* name) {
    for (const char* builtIn : kBuiltInClasses) {
        if (strcasecmp(builtIn, name) == 0) return builtIn;
    }
    // This is the caller's own pointer, valid only as long as the caller's string.
    return name;
}

}  // namespace rc2cpp
