#pragma once

#include <cstddef>
#include <vector>

namespace sb {

class Component;

// The shown components of one kind, in creation order, as the world keeps them: a component
// joins when it is created or its object becomes shown in the hierarchy, and leaves when its
// object is hidden or it is destroyed. Disabled components stay listed; walkers check enabled().
// Showing, hiding or destroying objects while walking the list changes it: walk by index and
// read size() each time, or copy what is walked first.
template <class T>
class ShownList {
 public:
  explicit ShownList(const std::vector<Component*>* items) : items_(items) {}

  std::size_t size() const { return items_ ? items_->size() : 0; }
  bool empty() const { return size() == 0; }
  T& operator[](std::size_t i) const { return static_cast<T&>(*(*items_)[i]); }

  class Iterator {
   public:
    explicit Iterator(Component* const* at) : at_(at) {}
    T& operator*() const { return static_cast<T&>(**at_); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return at_ != o.at_; }

   private:
    Component* const* at_;
  };
  Iterator begin() const { return Iterator(items_ ? items_->data() : nullptr); }
  Iterator end() const { return Iterator(items_ ? items_->data() + items_->size() : nullptr); }

 private:
  const std::vector<Component*>* items_;
};

}  // namespace sb
