#include "platform/pim/IcalLibrary.h"

#include <cstdio>
#include <utility>

#include "platform/pim/IcalFunctions.h"

#ifndef VORLIX_LIBICAL_SONAME
#define VORLIX_LIBICAL_SONAME "libical.so.3"
#endif

namespace pim {
namespace {

std::string& ProcessSoname() {
    static std::string soname = VORLIX_LIBICAL_SONAME;
    return soname;
}

}  // namespace

IcalLibrary::IcalLibrary(const std::string& soname) : m_library(soname) {
    auto functions = std::make_unique<IcalFunctions>();
    bool resolved = m_library.IsOpen();
#define VORLIX_ICAL_RESOLVE(name) resolved = resolved && m_library.Resolve(#name, &functions->name);
    VORLIX_ICAL_FUNCTIONS(VORLIX_ICAL_RESOLVE)
#undef VORLIX_ICAL_RESOLVE
    if (!resolved) {
        std::fprintf(stderr, "vorlix: cannot load the calendar library %s (%s); no appointments\n",
                     soname.c_str(), m_library.Error().c_str());
        return;
    }
    // libical aborts on some errors unless told otherwise; a bad file must never end the program.
    functions->icalerror_set_errors_are_fatal(0);
    m_functions = std::move(functions);
}

IcalLibrary::~IcalLibrary() = default;

const IcalFunctions* IcalLibrary::Process() {
    // Never closed: zones and parsed files made by it may outlive any owner we could give it.
    static const IcalLibrary* const library = new IcalLibrary(ProcessSoname());
    return library->Functions();
}

void IcalLibrary::UseSonameForTests(std::string soname) {
    ProcessSoname() = std::move(soname);
}

}  // namespace pim
