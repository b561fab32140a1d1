#pragma once
// What the sequence and lap file chooser does when it runs: 0 load a sequence, 1 save one,
// 2 save the lap times.
extern int g_nFileDlgMode;
