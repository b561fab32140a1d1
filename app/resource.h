/*
 * Names the numbers that tie the code to its dialogs, menus and commands. Some control ids repeat
 * between dialogs, such as 1003 for IDC_ALARM1 and IDC_FOLDERLIST, which works because a control
 * is looked up within its own dialog.
 */
#pragma once
// Identifiers the program's code uses; the resource script defines the same numbers.

// Dialogs, icons, menus, menu bars, strings
constexpr int IDD_VORLIXVC4_DIALOG = 102;
constexpr int IDD_STOPWATCH = 129;
constexpr int IDD_SOUNDFILE = 130;
constexpr int IDD_ABOUTBOX = 137;
constexpr int IDD_CLOCK = 144;
constexpr int IDR_MAINFRAME = 128;
constexpr int IDI_PLAYSTOP = 157;
constexpr int IDR_TIMERS_BAR = 60000;
constexpr int IDR_TIMERS_MENU = 60002;
constexpr int IDR_STOPWATCH_BAR = 60008;
constexpr int IDR_CLOCK_BAR = 60009;
constexpr int IDR_SETMENU_TIMER1 = 4473;
constexpr int IDS_ABOUT_FORMAT = 57671;

// Timers screen controls
constexpr int IDC_START1 = 1018, IDC_START2 = 1019, IDC_START3 = 1014;
// The ids of a row's controls are not evenly spaced, here 1006, 1007 and 1015, so they cannot be
// computed from the row index.
constexpr int IDC_SET1 = 1006, IDC_SET2 = 1007, IDC_SET3 = 1015;
constexpr int IDC_ALARMCHECK1 = 1005, IDC_ALARMCHECK2 = 1009, IDC_ALARMCHECK3 = 1017;
constexpr int IDC_ALARM1 = 1003, IDC_ALARM2 = 1008, IDC_ALARM3 = 1016;
constexpr int IDC_PLAY1 = 1072, IDC_PLAY2 = 1073, IDC_PLAY3 = 1074;

// Set menu items
constexpr UINT ID_PREVIOUS1 = 4467, ID_PREVIOUS3 = 4469;
constexpr UINT ID_ZERO1 = 4464, ID_ZERO3 = 4466;
// Both ends belong to the range, which holds 32878 - 32831 + 1 = 48 ids.
constexpr UINT ID_PRESET_FIRST = 32831, ID_PRESET_LAST = 32878;

// Commands
constexpr UINT ID_SHOW_CLOCK = 310;
constexpr UINT ID_SHOW_TIMERS = 311;
constexpr UINT ID_SHOW_STOPWATCH = 312;
constexpr UINT ID_ABOUT = 32775;
constexpr UINT ID_EXIT = 32778;
constexpr UINT ID_HELP = 32795;
constexpr UINT ID_SETTINGS_TIMERS = 32800;
constexpr UINT ID_SETTINGS_STOPWATCHES = 32794;
constexpr UINT ID_SETTINGS_CLOCK = 32799;
constexpr UINT ID_SETTINGS_BUTTONS = 32810;
constexpr UINT ID_SAVE_SEQUENCE = 32802;
constexpr UINT ID_LOAD_SEQUENCE = 32803;
constexpr UINT ID_SAVE_LAPS = 32801;

// About dialog
constexpr int IDC_ABOUT_TEXT = 1005;

// Sound file chooser
constexpr int IDC_FOLDER = 1013;
constexpr int IDC_FOLDERLIST = 1003;
constexpr int IDC_FILELIST = 1004;
constexpr int IDC_PLAYSOUND = 1009;
constexpr int IDC_CURRENT = 1067;
