#pragma once
// What the sequence and lap file chooser does when it runs.
enum : int { kFileDlgLoadSequence = 0, kFileDlgSaveSequence = 1, kFileDlgSaveLaps = 2 };
extern int g_nFileDlgMode;

// The lap file's path, chosen by the chooser and read by the stopwatch screen when it writes.
constexpr int kLapFileChars = 1024;
extern wchar_t szLapFileName[kLapFileChars];
