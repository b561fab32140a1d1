#include "platform/pim/IcalLibrary.h"

#include <dlfcn.h>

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

// dlerror() of the last call, cleared, or a stand-in when the loader gave none.
std::string LastDlError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

template <typename Function>
bool Resolve(void* handle, const char* name, Function* slot, std::string* error) {
    dlerror();
    void* address = dlsym(handle, name);
    if (!address) {
        *error = LastDlError();
        return false;
    }
    *slot = reinterpret_cast<Function>(address);
    return true;
}

}  // namespace

void IcalLibrary::Closer::operator()(void* handle) const {
    dlclose(handle);
}

IcalLibrary::IcalLibrary(const std::string& soname) {
    std::string error;
    auto functions = std::make_unique<IcalFunctions>();
    m_handle.reset(dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL));
    bool resolved = m_handle != nullptr;
    if (!resolved) error = LastDlError();
#define VORLIX_ICAL_RESOLVE(name) \
    resolved = resolved && Resolve(m_handle.get(), #name, &functions->name, &error);
    VORLIX_ICAL_FUNCTIONS(VORLIX_ICAL_RESOLVE)
#undef VORLIX_ICAL_RESOLVE
    if (!resolved) {
        std::fprintf(stderr, "vorlix: cannot load the calendar library %s (%s); no appointments\n",
                     soname.c_str(), error.c_str());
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
