/*
 * Keeps a dynamically loaded library open for the lifetime of its object, so a function address
 * taken from it must not be called after the destructor has run.
 */
#include "platform/kernel/SharedLibrary.h"

#include <dlfcn.h>

namespace kernel {

SharedLibrary::SharedLibrary(const std::string& soname)
    : m_handle(dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (m_handle != nullptr) return;
    const char* why = dlerror();
    m_error = why != nullptr ? why : "not found";
}

SharedLibrary::~SharedLibrary() {
    if (m_handle != nullptr) dlclose(m_handle);
}

void* SharedLibrary::Symbol(const char* name) {
    if (m_handle == nullptr) return nullptr;
    // Clears any older error, so the text read after a failed lookup belongs to this one.
    dlerror();
    void* address = dlsym(m_handle, name);
    if (address == nullptr) {
        const char* why = dlerror();
        m_error = why != nullptr ? why : std::string("no ") + name;
    }
    return address;
}

}  // namespace kernel
