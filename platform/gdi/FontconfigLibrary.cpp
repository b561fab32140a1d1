#include "platform/gdi/FontconfigLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <utility>

namespace gdi {
namespace {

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

void FontconfigLibrary::Closer::operator()(void* handle) const {
    dlclose(handle);
}

FontconfigLibrary::FontconfigLibrary(const std::string& soname) {
    std::string error;
    auto functions = std::make_unique<FontconfigFunctions>();
    m_handle.reset(dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL));
    bool resolved = m_handle != nullptr;
    if (!resolved) error = LastDlError();
#define VORLIX_FONTCONFIG_RESOLVE(name) \
    resolved = resolved && Resolve(m_handle.get(), #name, &functions->name, &error);
    VORLIX_FONTCONFIG_FUNCTIONS(VORLIX_FONTCONFIG_RESOLVE)
#undef VORLIX_FONTCONFIG_RESOLVE
    if (!resolved) {
        std::fprintf(stderr,
                     "vorlix: cannot load the font library %s (%s); only fonts at known places\n",
                     soname.c_str(), error.c_str());
        return;
    }
    m_functions = std::move(functions);
}

FontconfigLibrary::~FontconfigLibrary() = default;

const FontconfigFunctions* FontconfigLibrary::Process() {
    // Never closed: FcFini at exit still calls into it.
    static const FontconfigLibrary* const library = new FontconfigLibrary("libfontconfig.so.1");
    return library->Functions();
}

}  // namespace gdi
