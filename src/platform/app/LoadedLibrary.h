#pragma once

#include <string>

namespace sb {

// A library loaded while the program runs, when it is first needed, instead of by the dynamic
// linker before main. It stays loaded for the rest of the program, as a linked one would.
class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* file);

  // Points `into` at the library's function `name`; a missing one makes the library unusable.
  template <class Function>
  void find(Function& into, const char* name) {
    into = reinterpret_cast<Function>(lookup(name));
  }
  // Empty while the library and every function looked for are there; else what is missing.
  const std::string& why() const { return why_; }

 private:
  void* lookup(const char* name);

  std::string file_;
  void* object_ = nullptr;
  std::string why_;
};

}  // namespace sb
