#pragma once
// A shared library opened by its soname, where the dynamic loader finds it (nothing of ours picks
// a path), and its functions looked up by name. What the program uses only sometimes (SDL,
// fontconfig, libical) is opened this way rather than linked, so a start that needs none of it
// maps none of it.
#include <string>

namespace kernel {

class SharedLibrary {
  public:
    // RTLD_NOW | RTLD_LOCAL. When the library cannot be opened, IsOpen() is false and Error()
    // says why.
    explicit SharedLibrary(const std::string& soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }

    // Sets `*slot` to the function `name`. False, and Error() says why, when the library is not
    // open or lacks the function.
    template <typename Function>
    bool Resolve(const char* name, Function* slot) {
        void* address = Symbol(name);
        if (address == nullptr) return false;
        *slot = reinterpret_cast<Function>(address);
        return true;
    }

    // Why opening, or the last failed Resolve, failed.
    const std::string& Error() const { return m_error; }

  private:
    void* Symbol(const char* name);

    void* m_handle = nullptr;
    std::string m_error;
};

}  // namespace kernel
