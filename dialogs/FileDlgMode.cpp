#include "dialogs/FileDlgMode.h"
#include "app/ProcessValues.h"

int g_nFileDlgMode = kFileDlgLoadSequence;
wchar_t szLapFileName[kLapFileChars] = L"";

// Each run of the application starts from these.
static const bool kProcessValuesKept = process_values::Keep(g_nFileDlgMode, szLapFileName);
