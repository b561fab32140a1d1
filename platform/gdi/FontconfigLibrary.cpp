/*
 * Loads fontconfig at run time and fills a table of its functions, all or nothing: callers get a
 * complete table or null.
 */
#include "platform/gdi/FontconfigLibrary.h"

#include <cstdio>
#include <utility>

namespace gdi {

FontconfigLibrary::FontconfigLibrary(const std::string& soname) : m_library(soname) {
    auto functions = std::make_unique<FontconfigFunctions>();
    bool resolved = m_library.IsOpen();
// Expanded for each listed name; after the first miss, the && skips the remaining lookups.
#define VORLIX_FONTCONFIG_RESOLVE(name) \
    resolved = resolved && m_library.Resolve(#name, &functions->name);
    VORLIX_FONTCONFIG_FUNCTIONS(VORLIX_FONTCONFIG_RESOLVE)
#undef VORLIX_FONTCONFIG_RESOLVE
    if (!resolved) {
        std::fprintf(stderr,
                     "vorlix: cannot load the font library %s (%s); only fonts at known places\n",
                     soname.c_str(), m_library.Error().c_str());
        return;
    }
    m_functions = std::move(functions);
}

FontconfigLibrary::~FontconfigLibrary() = default;

// The static is set up once, even with several threads calling, and a failed load is not retried.
const FontconfigFunctions* FontconfigLibrary::Process() {
    // Never closed: FcFini at exit still calls into it.
    static const FontconfigLibrary* const library = new FontconfigLibrary("libfontconfig.so.1");
    return library->Functions();
}

}  // namespace gdi
