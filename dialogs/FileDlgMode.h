#pragma once
// What the sequence and lap file chooser does when it runs: 0 load a sequence, 1 save one,
// 2 save the lap times.
extern int g_nFileDlgMode;

// The lap file's path, chosen by the chooser and read by the stopwatch screen when it writes.
constexpr int kLapFileChars = 1024;
extern wchar_t szLapFileName[kLapFileChars];
