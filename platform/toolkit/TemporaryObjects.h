#pragma once
// Wrappers that the toolkit makes for handles no toolkit object owns (FromHandle, the object a
// SelectObject returns, GetSubMenu). They are owned here and released once no toolkit message
// handler is running any more, or at idle: a temporary pointer is good for the rest of the
// handler that obtained it, not longer.
#include <memory>
#include <unordered_map>

namespace toolkit {

// Registers a function that releases one kind of temporary objects.
void RegisterTemporaryRelease(void (*release)());
void ReleaseTemporaryObjects();

// Counts the toolkit message handlers on the stack; the outermost one releases the temporaries
// when it returns.
class HandlerScope {
  public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
    static bool Active();
};

// One map per wrapper class: handle -> wrapper whose handle member is set while it is in here.
template <class Handle, class Object>
class TemporaryMap {
  public:
    template <class Base>
    explicit TemporaryMap(Handle Base::*member, void (*release)()) : m_member(member) {
        RegisterTemporaryRelease(release);
    }
    Object* Get(Handle handle) {
        if (!handle) return nullptr;
        auto& slot = m_objects[handle];
        if (!slot) {
            slot = std::make_unique<Object>();
            slot.get()->*m_member = handle;
        }
        return slot.get();
    }
    void Release() {
        for (auto& [handle, object] : m_objects) object.get()->*m_member = nullptr;
        m_objects.clear();
    }

  private:
    Handle Object::*m_member;
    std::unordered_map<Handle, std::unique_ptr<Object>> m_objects;
};

// Defines `static Class* FromHandle(Handle)` of a wrapper class in its source file.
#define TOOLKIT_TEMPORARY_FROM_HANDLE(Class, Handle, StoredHandle, member)     \
    namespace {                                                                \
    ::toolkit::TemporaryMap<StoredHandle, Class>& Temporary##Class##Map() {    \
        static ::toolkit::TemporaryMap<StoredHandle, Class> map(               \
            member, [] { Temporary##Class##Map().Release(); });                \
        return map;                                                            \
    }                                                                          \
    }                                                                          \
    Class* Class::FromHandle(Handle handle) {                                  \
        return Temporary##Class##Map().Get(static_cast<StoredHandle>(handle)); \
    }

}  // namespace toolkit
