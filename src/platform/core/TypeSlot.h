#pragma once

#include <concepts>

namespace sb {

// A small number for each C++ type asked about, fixed for the whole run: the world keys its
// lists of shown components and its lookups of systems by it, so neither needs a cast.
int newTypeSlot();
template <class T>
int typeSlot() {
  static const int slot = newTypeSlot();
  return slot;
}

// A component kind that systems serve declares `using ListKind = ItsClass;` and the world keeps
// its shown components in a list (World::shown). Its subclasses share the list of the kind.
template <class T>
concept Listed = requires {
  typename T::ListKind;
};

}  // namespace sb
