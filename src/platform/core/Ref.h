#pragma once

#include <cassert>
#include <memory>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace sb {

// A reference that tests false once its object is destroyed, or once the world that held the
// object is gone. Keep these across frames, never raw pointers.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object);
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : table_(other.table_), handle_(other.handle_) {}

  T* get() const {
    if (!table_) return nullptr;
    return static_cast<T*>(table_->get(handle_));
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* object = get();
    assert(object && "dereferencing a dead Ref");
    return object;
  }
  T& operator*() const { return *operator->(); }
  Handle handle() const { return handle_; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<const HandleTable> table_;
  Handle handle_;
};

template <class T>
Ref<T>::Ref(T* object) {
  if (object && object->handle()) {
    table_ = handleTableOf(object->world());
    handle_ = object->handle();
  }
}

}  // namespace sb
