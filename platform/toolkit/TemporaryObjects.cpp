/*
 * Keeps the list of release functions and the nesting depth of handlers; when the depth falls back
 * to zero, the registered functions run in order of registration.
 */
#include "platform/toolkit/TemporaryObjects.h"

#include <vector>

namespace toolkit {
namespace {

std::vector<void (*)()>& Releasers() {
    static std::vector<void (*)()> releasers;
    return releasers;
}

int g_handlerDepth = 0;

}  // namespace

void RegisterTemporaryRelease(void (*release)()) {
    Releasers().push_back(release);
}

void ReleaseTemporaryObjects() {
    for (auto release : Releasers()) release();
}

HandlerScope::HandlerScope() {
    ++g_handlerDepth;
}

HandlerScope::~HandlerScope() {
    if (--g_handlerDepth == 0) ReleaseTemporaryObjects();
}

}  // namespace toolkit
