#pragma once
// The program's resource tables, compiled from res/vorlix.rc at build time.
#include "platform/kernel/Resources.h"

namespace vorlix {
const res::ResourceTable* ProgramResources();
}
