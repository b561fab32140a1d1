/*
 * Resolves the names a script may use without defining them to signed 64-bit numbers. The lookup
 * goes through a single table that is built at the first call and not changed afterwards. A name
 * that is not in it gives no value, which keeps it apart from a name whose value is 0, such as
 * TBSTYLE_BUTTON.
 */
#include "tools/rc2cpp/Constants.h"

#include <unordered_map>

#include "platform/user/Messages.h"

namespace rc2cpp {
namespace {

// Names the window system defines come from its header, so the two cannot drift apart; the
// rest exist only in scripts (styles the window system ignores, soft-key bar fields).
#define RC2CPP_NAME(n) \
    { #n, static_cast < int64_t>(n) }

// The map is a local static, so it is built when first asked for and does not depend on the order
// in which other files' globals are set up. The macro turns the name as written into the key and
// casts its value, so constants of different types fit in one map. A name listed twice compiles
// without complaint, but only one entry is kept.
const std::unordered_map<std::string, int64_t>& Table() {
    static const std::unordered_map<std::string, int64_t> table{
        // Window styles
        RC2CPP_NAME(WS_OVERLAPPED),
        RC2CPP_NAME(WS_POPUP),
        RC2CPP_NAME(WS_CHILD),
        RC2CPP_NAME(WS_VISIBLE),
        RC2CPP_NAME(WS_DISABLED),
        RC2CPP_NAME(WS_CLIPSIBLINGS),
        RC2CPP_NAME(WS_CLIPCHILDREN),
        RC2CPP_NAME(WS_CAPTION),
        RC2CPP_NAME(WS_BORDER),
        RC2CPP_NAME(WS_DLGFRAME),
        RC2CPP_NAME(WS_VSCROLL),
        RC2CPP_NAME(WS_HSCROLL),
        RC2CPP_NAME(WS_SYSMENU),
        RC2CPP_NAME(WS_GROUP),
        RC2CPP_NAME(WS_TABSTOP),
        {"WS_NONAVDONEBUTTON", 0x00010000},
        RC2CPP_NAME(WS_EX_TOPMOST),
        RC2CPP_NAME(WS_EX_CAPTIONOKBTN),
        RC2CPP_NAME(WS_EX_NODRAG),
        {"WS_EX_DLGMODALFRAME", 0x1},
        {"WS_EX_WINDOWEDGE", 0x100},
        {"WS_EX_CLIENTEDGE", 0x200},
        {"WS_EX_STATICEDGE", 0x20000},
        {"WS_EX_CONTROLPARENT", 0x10000},
        // Dialog styles
        RC2CPP_NAME(DS_SETFONT),
        RC2CPP_NAME(DS_MODALFRAME),
        RC2CPP_NAME(DS_CENTER),
        {"DS_ABSALIGN", 0x1},
        {"DS_3DLOOK", 0x4},
        {"DS_CONTROL", 0x400},
        {"DS_SETFOREGROUND", 0x200},
        // Buttons
        RC2CPP_NAME(BS_PUSHBUTTON),
        RC2CPP_NAME(BS_DEFPUSHBUTTON),
        RC2CPP_NAME(BS_CHECKBOX),
        RC2CPP_NAME(BS_AUTOCHECKBOX),
        RC2CPP_NAME(BS_RADIOBUTTON),
        RC2CPP_NAME(BS_3STATE),
        RC2CPP_NAME(BS_AUTO3STATE),
        RC2CPP_NAME(BS_GROUPBOX),
        RC2CPP_NAME(BS_AUTORADIOBUTTON),
        RC2CPP_NAME(BS_OWNERDRAW),
        RC2CPP_NAME(BS_LEFTTEXT),
        RC2CPP_NAME(BS_CENTER),
        RC2CPP_NAME(BS_MULTILINE),
        RC2CPP_NAME(BS_NOTIFY),
        RC2CPP_NAME(BS_FLAT),
        // Statics
        RC2CPP_NAME(SS_LEFT),
        RC2CPP_NAME(SS_CENTER),
        RC2CPP_NAME(SS_RIGHT),
        RC2CPP_NAME(SS_ICON),
        RC2CPP_NAME(SS_BITMAP),
        RC2CPP_NAME(SS_NOTIFY),
        RC2CPP_NAME(SS_CENTERIMAGE),
        {"SS_NOPREFIX", 0x80},
        // Edits
        RC2CPP_NAME(ES_LEFT),
        RC2CPP_NAME(ES_CENTER),
        RC2CPP_NAME(ES_RIGHT),
        RC2CPP_NAME(ES_MULTILINE),
        RC2CPP_NAME(ES_AUTOHSCROLL),
        RC2CPP_NAME(ES_READONLY),
        RC2CPP_NAME(ES_NUMBER),
        {"ES_AUTOVSCROLL", 0x40},
        {"ES_NOHIDESEL", 0x100},
        {"ES_WANTRETURN", 0x1000},
        // List and combo boxes
        RC2CPP_NAME(LBS_NOTIFY),
        RC2CPP_NAME(LBS_SORT),
        RC2CPP_NAME(LBS_NOINTEGRALHEIGHT),
        RC2CPP_NAME(LBS_STANDARD),
        {"LBS_HASSTRINGS", 0x40},
        {"CBS_SIMPLE", 0x1},
        RC2CPP_NAME(CBS_DROPDOWN),
        RC2CPP_NAME(CBS_DROPDOWNLIST),
        RC2CPP_NAME(CBS_SORT),
        {"CBS_AUTOHSCROLL", 0x40},
        {"CBS_NOINTEGRALHEIGHT", 0x400},
        // Ids
        RC2CPP_NAME(IDOK),
        RC2CPP_NAME(IDCANCEL),
        {"IDC_STATIC", -1},
        // Soft-key bar buttons
        {"I_IMAGENONE", -2},
        {"NOMENU", 0xFFFF},
        {"TBSTATE_ENABLED", 0x4},
        {"TBSTYLE_BUTTON", 0x0},
        {"TBSTYLE_AUTOSIZE", 0x10},
        {"TBSTYLE_DROPDOWN", kDropDownButtonStyle},
    };
    // The reference stays good for the rest of the run, since nothing modifies the map.
    return table;
}

#undef RC2CPP_NAME

}  // namespace

// Only the name is looked at, not where it is used: DS_ABSALIGN and CBS_SIMPLE both give 1, and a
// style meant for another kind of control is not refused here. Values can be negative, as
// IDC_STATIC is.
std::optional<int64_t> FindConstant(const std::string& name) {
    // The spelling must match exactly, case included, unlike the statement keywords, which are
    // compared without regard to case.
    auto it = Table().find(name);
    // Both calls return the same map, so the iterator may be compared with this end.
    if (it == Table().end()) return std::nullopt;
    return it->second;
}

}  // namespace rc2cpp
