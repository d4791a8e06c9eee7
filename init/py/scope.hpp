// A module's namespace: looking names up, binding them, importing into it.
#pragma once

#include "py/object.hpp"

#include <initializer_list>

namespace py {

// Borrows both dictionaries, from the module while it loads and from a function while it runs.
class Scope {
 public:
  Scope(Ref globals, Ref builtins) : globals_(globals), builtins_(builtins) {}

  // The scope of a module that is about to run its body.
  static Scope open(Ref module);

  Ref globals() const { return globals_; }
  Ref builtins() const { return builtins_; }

  // What a global name means at this moment, or NameError.
  Object operator[](Ref name) const;

  void bind(Ref name, Ref value) const;

  // `import module`
  void import_module(Ref module) const;

  // `from module import names`, with `level` dots before the module's name
  void import_from(int level, Ref module, std::initializer_list<Ref> names) const;

 private:
  Object load(int level, Ref module, Ref from_list) const;

  Ref globals_;
  Ref builtins_;
};

}  // namespace py
