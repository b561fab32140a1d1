#include "dialogs/FileDlgMode.h"

int g_nFileDlgMode = 0;
wchar_t szLapFileName[kLapFileChars] = L"";
