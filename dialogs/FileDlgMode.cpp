#include "dialogs/FileDlgMode.h"

int g_nFileDlgMode = 0;
