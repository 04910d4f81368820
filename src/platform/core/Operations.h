#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace sb {

class Component;

// The operations a component class lets the scheduler call by name.
class Operations {
 public:
  using Call = std::function<void(Component&)>;

  Operations() = default;
  template <class T>
  static Operations of(std::initializer_list<std::pair<std::string_view, void (T::*)()>> entries) {
    Operations ops;
    // Named pair members: a lambda may not capture a structured binding before C++20's fix,
    // which clang 14 does not have yet.
    for (const auto& entry : entries) {
      auto member = entry.second;
      ops.entries_.push_back(
          {entry.first, [member](Component& c) { (static_cast<T&>(c).*member)(); }});
    }
    return ops;
  }

  const Call* find(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.name == name) return &e.call;
    return nullptr;
  }
  // The table's own copy of the name, which lives as long as the string it was built from (a
  // literal), so the scheduler can keep it without copying; empty when the class has no such
  // operation.
  std::string_view nameOf(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.name == name) return e.name;
    return {};
  }

 private:
  struct Entry {
    std::string_view name;
    Call call;
  };
  std::vector<Entry> entries_;
};

}  // namespace sb
