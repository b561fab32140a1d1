#pragma once
// fontconfig, opened when a face is first asked of it rather than linked: the faces the program
// names are usually found where their packages put them (KnownFaces.h), and a program that needs
// no other face maps neither fontconfig nor the XML parser it pulls in.
#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

#include "platform/kernel/SharedLibrary.h"

namespace gdi {

// Every fontconfig function the program calls.
// clang-format off
#define VORLIX_FONTCONFIG_FUNCTIONS(X) \
    X(FcInitLoadConfigAndFonts) \
    X(FcConfigDestroy) \
    X(FcFini) \
    X(FcPatternCreate) \
    X(FcPatternDestroy) \
    X(FcPatternAddString) \
    X(FcPatternAddInteger) \
    X(FcPatternAddBool) \
    X(FcConfigSubstitute) \
    X(FcDefaultSubstitute) \
    X(FcFontMatch) \
    X(FcPatternGetString) \
    X(FcPatternGetInteger)
// clang-format on

struct FontconfigFunctions {
#define VORLIX_FONTCONFIG_SLOT(name) decltype(&::name) name = nullptr;
    VORLIX_FONTCONFIG_FUNCTIONS(VORLIX_FONTCONFIG_SLOT)
#undef VORLIX_FONTCONFIG_SLOT
};

class FontconfigLibrary {
  public:
    // Opens `soname` (RTLD_NOW | RTLD_LOCAL, found as the dynamic loader finds it) and resolves
    // every function. When that fails, Functions() is null and one line on stderr says why.
    explicit FontconfigLibrary(const std::string& soname);
    ~FontconfigLibrary();
    FontconfigLibrary(const FontconfigLibrary&) = delete;
    FontconfigLibrary& operator=(const FontconfigLibrary&) = delete;

    const FontconfigFunctions* Functions() const { return m_functions.get(); }

    // The process's fontconfig, opened at the first call and kept to the end; null when it cannot
    // be loaded, and then only the faces found where their packages put them are found.
    static const FontconfigFunctions* Process();

  private:
    kernel::SharedLibrary m_library;
    std::unique_ptr<FontconfigFunctions> m_functions;  // null unless every function was found
};

}  // namespace gdi
