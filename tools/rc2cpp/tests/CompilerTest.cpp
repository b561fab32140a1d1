// The compiler on scripts held in memory: style semantics, the preprocessor, and the faults that
// must stop the build with the right file and line.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/user/Messages.h"
#include "tools/rc2cpp/Parser.h"

namespace rc2cpp {
namespace {

// A 62-byte image that passes the BMP check. The zeros are appended by count, because a string
// built from a plain literal would end at the first zero byte.
const std::string kBmp = std::string("BM") + std::string(60, '\0');

// Files by path; "main.rc" is the script.
ResourceModel Compile(std::map<std::string, std::string> files) {
    // emplace leaves an existing entry alone, so a test may supply its own image.bmp.
    files.emplace("image.bmp", kBmp);
    // The loader answers from its own copy of the map. A path that isn't in it yields nullopt, the
    // same answer as for an unreadable file, which is how the missing header and missing image
    // cases are produced.
    FileLoader load = [files](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    return CompileScript("main.rc", load);
}

ResourceModel CompileText(const std::string& script) {
    return Compile({{"main.rc", script}});
}

// Wraps one control statement in a minimal dialog and returns the style it ends up with. If no
// item was produced, at(0) throws, so the test fails instead of reading past the end.
DWORD OnlyItemStyle(const std::string& control) {
    ResourceModel m = CompileText("1 DIALOG 0, 0, 10, 10\nBEGIN\n" + control + "\nEND\n");
    EXPECT_EQ(m.dialogs.at(0).items.size(), 1u);
    return m.dialogs.at(0).items.at(0).style;
}

// Checks that a style expression edits the statement's default style instead of replacing it: a
// plain value sets bits, NOT clears them, and the terms act in the order written.
TEST(Compiler, StyleExpressionsApplyLeftToRightOverTheDefaults) {
    const DWORD child = WS_CHILD | WS_VISIBLE;
    struct Case {
        const char* control;
        DWORD style;
    };
    // PUSHBUTTON starts with WS_TABSTOP besides the child styles, CONTROL with the child styles
    // alone. In "NOT WS_VISIBLE | WS_VISIBLE" the bit is cleared and then set again, so the
    // default survives. In the LTEXT case the parentheses and the mask are worked out first: 0x100
    // is added and removed, which leaves SS_CENTER to join the defaults.
    const Case cases[] = {
        {"PUSHBUTTON \"a\", 5, 0, 0, 9, 9", child | WS_TABSTOP},
        {"PUSHBUTTON \"a\", 5, 0, 0, 9, 9, NOT WS_TABSTOP", child},
        {"PUSHBUTTON \"a\", 5, 0, 0, 9, 9, NOT WS_VISIBLE | WS_DISABLED",
         WS_CHILD | WS_TABSTOP | WS_DISABLED},
        {"PUSHBUTTON \"a\", 5, 0, 0, 9, 9, NOT WS_VISIBLE | WS_VISIBLE", child | WS_TABSTOP},
        {"CONTROL \"a\", 5, \"Button\", BS_AUTORADIOBUTTON | WS_GROUP, 0, 0, 9, 9",
         child | WS_GROUP | BS_AUTORADIOBUTTON},
        {"CONTROL \"\", 5, STATIC, NOT WS_VISIBLE, 0, 0, 9, 9", WS_CHILD},
        {"LTEXT \"a\", -1, 0, 0, 9, 9, (SS_CENTER | 0x100L) & ~0x100",
         child | WS_GROUP | SS_CENTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(OnlyItemStyle(c.control), c.style);
    }
}

// A known class is stored in capitals however it was written, so "combobox" becomes "COMBOBOX",
// while an unknown one such as "MyClock" keeps its spelling. Keyword statements map to the class
// behind them, so RADIOBUTTON and GROUPBOX are both "BUTTON".
TEST(Compiler, ClassNamesOfControlStatements) {
    ResourceModel m = CompileText(
        "1 DIALOG 0, 0, 10, 10\nBEGIN\n"
        "CONTROL \"\", 1, \"combobox\", CBS_DROPDOWN, 0, 0, 9, 9\n"
        "CONTROL \"\", 2, \"MyClock\", 0, 0, 0, 9, 9\n"
        "RADIOBUTTON \"r\", 3, 0, 0, 9, 9\nGROUPBOX \"g\", 4, 0, 0, 9, 9\n"
        "CTEXT \"c\", 5, 0, 0, 9, 9\nLISTBOX 6, 0, 0, 9, 9\nEND\n");
    const char* expected[] = {"COMBOBOX", "MyClock", "BUTTON", "BUTTON", "STATIC", "LISTBOX"};
    // Must stop the test on a mismatch, because the loop indexes the items by the length of the
    // expected list.
    ASSERT_EQ(m.dialogs[0].items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(m.dialogs[0].items[i].className, expected[i]);
    }
}

TEST(Compiler, PreprocessorDefinesIncludesAndConditionals) {
    // IDS_A expands through BASE to 100, and IDS_B through IDS_A to (100 + 1), with the trailing
    // comment dropped. HIDDEN is undefined, so the #error is skipped and TEXT is defined. The
    // bitmap under #if 0 names a file the loader lacks, so the compile would fail if skipped lines
    // were still parsed.
    ResourceModel m = Compile({
        {"main.rc",
         "#include \"ids.h\"\n#ifdef HIDDEN\n#error never\n#else\n#define TEXT \"Shown\"\n"
         "#endif\n#if 0\n9 BITMAP \"missing.bmp\"\n#endif\n"
         "stringtable { IDS_A, TEXT\n IDS_B \"two\" }\n"},
        {"ids.h",
         "#ifndef IDS_H\n#define IDS_H\n#define BASE 100\n#define IDS_A BASE\n"
         "#define IDS_B (IDS_A + 1) /* next */\n#endif\n"},
    });
    ASSERT_EQ(m.strings.size(), 2u);
    EXPECT_EQ(m.strings[0].id, 100);
    EXPECT_EQ(m.strings[0].text, "Shown");
    EXPECT_EQ(m.strings[1].id, 101);
    EXPECT_TRUE(m.bitmaps.empty());
    // Files are listed in the order they were read, and a header seen only in a skipped block
    // would not belong here.
    EXPECT_EQ(m.filesRead, (std::vector<std::string>{"main.rc", "ids.h"}));
}

TEST(Compiler, ImagesAreDependencies) {
    ResourceModel m = CompileText("7 ICON \"image.bmp\"\n8 BITMAP MOVEABLE PURE \"image.bmp\"\n");
    EXPECT_EQ(m.icons.at(0).bytes.size(), kBmp.size());
    EXPECT_EQ(m.bitmaps.at(0).id, 8);
    // A file used by two resources is listed twice; the list isn't reduced to unique names.
    EXPECT_EQ(m.filesRead, (std::vector<std::string>{"main.rc", "image.bmp", "image.bmp"}));
}

// One script that must be rejected, with the position and message expected of the error.
struct Fault {
    const char* script;
    const char* where;    // "file:line"
    const char* message;  // part of the message
};

// Compiles the script and requires a CompileError. The position must match exactly, but the
// message only has to contain the given part, so its wording around that can change. Accepting the
// script counts as a failure, yet the remaining cases still run.
void ExpectFault(const std::string& script, const Fault& f) {
    SCOPED_TRACE(script);
    try {
        CompileText(script);
        ADD_FAILURE() << "accepted";
    } catch (const CompileError& e) {
        EXPECT_EQ(e.Pos().file + ":" + std::to_string(e.Pos().line), f.where) << e.what();
        EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << e.what();
    }
}

// Every fault names the file and line where the author has to look.
TEST(Compiler, FaultsStopWithFileAndLine) {
    const Fault faults[] = {
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\nPUSHBUTTON \"a\", 5, 0, 0, 9, 9, WS_SHINY\nEND\n",
         "main.rc:3", "unknown name 'WS_SHINY'"},
        {"STRINGTABLE\nBEGIN\n1 \"open\nEND\n", "main.rc:3", "unterminated string"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\nLTEXT \"a\", 1, 0, 0, 9, 9\n", "main.rc:4",
         "expected a control or END, found end of file"},
        {"\nIDD_MISSING DIALOG 0, 0, 10, 10\nBEGIN\nEND\n", "main.rc:2",
         "resource id 'IDD_MISSING' is not a defined number"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\nEDITTEXT 5, NOT 3, 0, 9, 9\nEND\n", "main.rc:3",
         "NOT is allowed only in a style"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n\n2 DIALOG 0, 0, 1, 1 BEGIN END\n1 DIALOG 0, 0, 1, 1\n"
         "BEGIN END\n",
         "main.rc:6", "dialog 1 is defined twice (first at line 1)"},
        {"\n7 DIALOG 0, 0, 10, 10\nBEGIN\nLTEXT \"\", -1, 0, 0, 1, 1\nLTEXT \"\", -1, 0, 0, 1, 1\n"
         "PUSHBUTTON \"a\", 5, 0, 0, 1, 1\nCHECKBOX \"b\", 5, 0, 0, 1, 1\nEND\n",
         "main.rc:2", "dialog 7: control id 5 is used twice"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP\nFONT 8 \"System\"\nBEGIN\nEND\n", "main.rc:3",
         "expected ','"},
        {"1 MENU\nBEGIN\nPOPUP \"F\"\nBEGIN\nMENUITEM \"a\", 5, SHINY\nEND\nEND\n", "main.rc:5",
         "unknown menu option 'SHINY'"},
        {"1 VERSIONINFO\nBEGIN\nEND\n", "main.rc:1", "unsupported resource type 'VERSIONINFO'"},
        {"\n\n#include \"nowhere.h\"\n", "main.rc:3", "cannot find included file"},
        {"#define e(x) x\n", "main.rc:1", "function-like macro 'e'"},
        {"#if 1\n1 BITMAP \"image.bmp\"\n", "main.rc:1", "#if without #endif"},
        {"\n1 BITMAP \"main.rc\"\n", "main.rc:2", "is not a BMP file"},
        {"\n1 BITMAP \"gone.bmp\"\n", "main.rc:2", "cannot read image file \"gone.bmp\""},
    };
    for (const Fault& f : faults) ExpectFault(f.script, f);
}

TEST(Compiler, DialogInitialDataGivesTheBoxesTheirStrings) {
    const std::string dialog =
        "5 DIALOG 0, 0, 10, 10\nBEGIN\nCOMBOBOX 7, 0, 0, 9, 9\nLISTBOX 8, 0, 0, 9, 9\nEND\n";
    // Words as a script generator writes them, a string, and the list box's own message.
    const ResourceModel m =
        CompileText(dialog +
                    "5 DLGINIT\nBEGIN\n7, 0x403, 3, 0\n0x3231, \"\\000\",\n"
                    "7, 0x403, 2, 0, \"b\\000\"\n8, 0x401, 1, 0, \"c\", 0\nEND\n");
    ASSERT_EQ(m.dialogInits.size(), 1u);
    const auto& items = m.dialogInits[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "12");
    EXPECT_EQ(items[0].message, unsigned{CB_ADDSTRING});
    EXPECT_EQ(items[1].text, "b");
    EXPECT_EQ(items[2].control, 8);
    EXPECT_EQ(items[2].message, unsigned{LB_ADDSTRING});

    const Fault faults[] = {
        {"\n5 DLGINIT\nBEGIN\n7, 0x403, 2, 0, 0x0031\nEND\n", "main.rc:7",
         "the closing zero is missing"},
        {"\n5 DLGINIT\nBEGIN\n7, 0x403, 9, 0, 0x0031, 0\nEND\n", "main.rc:7",
         "a text is cut short"},
        {"\n5 DLGINIT\nBEGIN\n7, 0x111, 2, 0, 0x0031, 0\nEND\n", "main.rc:7",
         "is not a list or combo"},
        {"\n5 DLGINIT\nBEGIN\n9, 0x403, 2, 0, 0x0031, 0\nEND\n", "main.rc:7", "has no control 9"},
        {"\n6 DLGINIT\nBEGIN\n0\nEND\n", "main.rc:7", "initial data of dialog 6: no such dialog"},
    };
    for (const Fault& f : faults) ExpectFault(dialog + f.script, f);
}

TEST(Compiler, MenuBarFaults) {
    const std::string common =
        "10 MENU BEGIN POPUP \"F\" BEGIN MENUITEM \"x\", 5 END\n"
        "MENUITEM \"y\", 6 END\nSTRINGTABLE BEGIN 1 \"File\" END\n";
    // After the menu id and the button count come seven values per button, so two buttons would
    // need 14. The fourth value marks a drop-down with 0x80, the fifth is the string id and the
    // seventh the popup's index. Index 1 fails because the item there is a command, not because
    // the menu is too short.
    const Fault faults[] = {
        {"20 SHMENUBAR BEGIN 10, 2, -2, 5, 4, 0x80, 1, 0, 0 END\n", "main.rc:4",
         "declares 2 buttons but gives 7 values"},
        {"20 SHMENUBAR BEGIN 10, 1, -2, 5, 4, 0, 9, 0, 0 END\n", "main.rc:4",
         "menu bar 20: string 9 is not in the string table"},
        {"20 SHMENUBAR BEGIN 11, 1, -2, 5, 4, 0x80, 1, 0, 0 END\n", "main.rc:4",
         "menu 11 for its drop-down button is not defined"},
        {"20 SHMENUBAR BEGIN 10, 1, -2, 5, 4, 0x80, 1, 0, 1 END\n", "main.rc:4",
         "menu 10 has no popup at index 1"},
    };
    for (const Fault& f : faults) ExpectFault(common + f.script, f);
    // A command-only bar needs no menu.
    EXPECT_EQ(CompileText(common + "20 SHMENUBAR BEGIN 0, 1, -2, 5, 4, 0x10, 1, 0, 0xFFFF END\n")
                  .menuBars.at(0)
                  .buttons.at(0)
                  .subMenu,
              -1);
}

TEST(Compiler, FaultInAnIncludedHeaderNamesTheHeader) {
    try {
        Compile({{"main.rc", "#include \"ids.h\"\n"}, {"ids.h", "#define A 1\n#bogus\n"}});
        FAIL() << "accepted";
    } catch (const CompileError& e) {
        EXPECT_EQ(e.Pos().file, "ids.h");
        EXPECT_EQ(e.Pos().line, 2);
    }
}

}  // namespace
}  // namespace rc2cpp
