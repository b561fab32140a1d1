#pragma once
// Wrappers that the toolkit makes for handles no toolkit object owns (FromHandle, the object a
// SelectObject returns, GetSubMenu). They are owned here and released once no toolkit message
// handler is running any more, or at idle: a temporary pointer is good for the rest of the
// handler that obtained it, not longer.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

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
};

// One map per wrapper class: handle -> wrapper whose handle member is set while it is in here.
// A handler makes only a few temporaries, so they are found by a linear search, and the storage
// of released wrappers is kept for the next ones: a handler's temporaries cost no allocation.
template <class Handle, class Object>
class TemporaryMap {
  public:
    template <class Base>
    explicit TemporaryMap(Handle Base::*member, void (*release)()) : m_member(member) {
        RegisterTemporaryRelease(release);
    }
    ~TemporaryMap() { Release(); }
    TemporaryMap(const TemporaryMap&) = delete;
    TemporaryMap& operator=(const TemporaryMap&) = delete;

    Object* Get(Handle handle) {
        if (!handle) return nullptr;
        for (const auto& [held, object] : m_objects) {
            if (held == handle) return object;
        }
        if (m_objects.size() == m_storage.size()) m_storage.push_back(std::make_unique<Storage>());
        Object* object =
            std::construct_at(reinterpret_cast<Object*>(m_storage[m_objects.size()]->bytes));
        object->*m_member = handle;
        m_objects.emplace_back(handle, object);
        return object;
    }
    void Release() {
        for (auto& [handle, object] : m_objects) {
            object->*m_member = nullptr;
            std::destroy_at(object);
        }
        m_objects.clear();
    }

  private:
    struct Storage {
        alignas(Object) std::byte bytes[sizeof(Object)];
    };

    Handle Object::*m_member;
    std::vector<std::pair<Handle, Object*>> m_objects;  // in m_storage's first slots, in order
    std::vector<std::unique_ptr<Storage>> m_storage;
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
