#include "py/scope.hpp"

#include "py/containers.hpp"
#include "py/errors.hpp"
#include "py/text.hpp"

namespace py {
namespace {

std::optional<Object> find_attr(Ref object, Ref name) {
  return try_except([&] { return std::optional(object.attr(name)); },
                    [] { return borrow(PyExc_AttributeError); }, [](Ref) { return std::nullopt; });
}

// One name of a from-import. What the module lacks may still be a submodule that is being loaded.
Object take_from(Ref module, Ref name) {
  if (std::optional<Object> value = find_attr(module, name)) {
    return *value;
  }
  const Object module_name = find_attr(module, "__name__"_s).value_or("<unknown module name>"_s);
  if (PyObject* submodule = guarded<PyImport_GetModule>("{}.{}"_f({module_name, name}))) {
    return steal(submodule);
  }
  throw_if_raised();

  const Object path = find_attr(module, "__file__"_s).value_or(None);
  const Object message = "cannot import name {name} from {module} ({path})"_f(
      {repr(name), repr(module_name), is_none(path) ? "unknown location"_s : Ref(path)});
  raise(borrow(PyExc_ImportError)(message, "name"_kw = module_name, "path"_kw = path,
                                  "name_from"_kw = name));
}

}  // namespace

Scope Scope::open(Ref module) {
  const Scope scope(borrow(checked<PyModule_GetDict>(module)), borrow(PyEval_GetBuiltins()));
  // The import system does this only for modules written in Python.
  scope.bind("__builtins__"_s, scope.builtins());
  return scope;
}

Object Scope::operator[](Ref name) const {
  for (const Ref names : {globals_, builtins_}) {
    if (std::optional<Object> value = lookup(names, name)) {
      return *std::move(value);
    }
  }
  raise(borrow(PyExc_NameError)("name '{name}' is not defined"_f({name}), "name"_kw = name));
}

void Scope::bind(Ref name, Ref value) const { checked<PyDict_SetItem>(globals_, name, value); }

void Scope::import_module(Ref module) const { bind(module, load(0, module, None)); }

void Scope::import_from(int level, Ref module, std::initializer_list<Ref> names) const {
  const Object source = load(level, module, tuple(names));
  for (const Ref name : names) {
    bind(name, take_from(source, name));
  }
}

// Through `__import__`, like the statement, so that a host's import hook is honoured.
Object Scope::load(int level, Ref module, Ref from_list) const {
  return (*this)["__import__"_s](module, globals_, globals_, from_list, integer(level));
}

}  // namespace py
