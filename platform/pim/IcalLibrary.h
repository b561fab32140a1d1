#pragma once
// libical, opened when the calendar is first read rather than linked: a program that never shows
// appointments then never maps it or the ICU libraries it pulls in.
#include <memory>
#include <string>

#include "platform/kernel/SharedLibrary.h"

namespace pim {

struct IcalFunctions;  // platform/pim/IcalFunctions.h

class IcalLibrary {
  public:
    // Opens `soname` (RTLD_NOW | RTLD_LOCAL, found as the dynamic loader finds it) and resolves
    // every function. When that fails, Functions() is null and one line on stderr says why.
    explicit IcalLibrary(const std::string& soname);
    ~IcalLibrary();
    IcalLibrary(const IcalLibrary&) = delete;
    IcalLibrary& operator=(const IcalLibrary&) = delete;

    const IcalFunctions* Functions() const { return m_functions.get(); }

    // The process's libical, opened at the first call and kept to the end; null when it cannot
    // be loaded, and then the calendar reads as empty.
    static const IcalFunctions* Process();
    // For tests: the soname that the first call of Process() opens instead of libical's.
    static void UseSonameForTests(std::string soname);

  private:
    kernel::SharedLibrary m_library;
    std::unique_ptr<IcalFunctions> m_functions;  // null unless every function was found
};

}  // namespace pim
