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

// A library's table of functions, loaded and filled by `fill(library, table)` when made; what
// `get` gives is null while the library or one of its functions is missing (why is then in `why`).
template <class Table>
class LoadedTable {
 public:
  template <class Fill>
  LoadedTable(const char* file, Fill fill) {
    LoadedLibrary library(file);
    fill(library, functions_);
    why_ = library.why();
  }
  const Table* get(const char** why) const {
    if (why) *why = why_.c_str();
    return why_.empty() ? &functions_ : nullptr;
  }

 private:
  Table functions_{};
  std::string why_;
};

}  // namespace sb
