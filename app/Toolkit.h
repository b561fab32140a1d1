#pragma once
// The window toolkit, as the program's sources see it.
#include "platform/toolkit/Afx.h"
