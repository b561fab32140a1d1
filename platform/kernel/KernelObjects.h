#pragma once
// The table behind every kernel handle.
#include <memory>

#include "platform/kernel/Types.h"

namespace kernel::detail {

class Object {
  public:
    virtual ~Object() = default;
    // Both are called with WaitMutex() held.
    virtual bool IsSignaled() const { return false; }
    virtual void OnWaitSatisfied() {}
};

HANDLE AddObject(std::shared_ptr<Object> object);
std::shared_ptr<Object> FindObject(HANDLE handle);
bool RemoveObject(HANDLE handle);

template <typename T>
std::shared_ptr<T> Find(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(FindObject(handle));
}

}  // namespace kernel::detail
