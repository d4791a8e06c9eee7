#include "py/function.hpp"

#include "py/containers.hpp"
#include "py/text.hpp"

#include <algorithm>
#include <array>
#include <memory>

namespace py {
namespace {

// Never changed once made, so a running call can borrow from it.
struct Function {
  PyObject header;
  vectorcallfunc vectorcall;
  Body body;
  Object globals;
  Object builtins;
  Object name;
  Object module;
  Object doc;
  Object parameters;  // a tuple of names
  Object defaults;    // a tuple of values for the last parameters, or None
  Object annotations;
};

Function& as_function(PyObject* self) { return *reinterpret_cast<Function*>(self); }

// The items of a tuple; none for None or null.
std::span<PyObject* const> items_of(PyObject* tuple) {
  if (tuple == nullptr || Py_IsNone(tuple)) {
    return {};
  }
  return {PySequence_Fast_ITEMS(tuple), static_cast<std::size_t>(PyTuple_GET_SIZE(tuple))};
}

std::optional<Ref> default_of(const Function& function, std::size_t index) {
  const std::span defaults = items_of(function.defaults.raw());
  const std::size_t required = items_of(function.parameters.raw()).size() - defaults.size();
  if (index < required) {
    return std::nullopt;
  }
  return borrow(defaults[index - required]);
}

// ---- Calling

using Slots = std::array<PyObject*, kMaxParameters>;

std::size_t index_of(const Function& function, PyObject* keyword) {
  const std::span names = items_of(function.parameters.raw());
  auto found = std::ranges::find(names, keyword);
  if (found == names.end()) {  // perhaps a name that is not interned
    found = std::ranges::find_if(
        names, [&](PyObject* name) { return PyUnicode_Compare(name, keyword) == 0; });
  }
  if (found == names.end()) {
    fail(PyExc_TypeError, "%U() got an unexpected keyword argument '%U'", function.name, keyword);
  }
  return found - names.begin();
}

[[noreturn]] void fail_for_missing(const Function& function, const Slots& slots) {
  List missing;
  for (std::size_t index = 0; PyObject* name : items_of(function.parameters.raw())) {
    if (slots[index] == nullptr && !default_of(function, index)) {
      missing.append(repr(borrow(name)));
    }
    ++index;
  }
  const Py_ssize_t count = len(missing);
  fail(PyExc_TypeError, "%U() missing %zd required positional argument%s: %U", function.name, count,
       count == 1 ? "" : "s", join(", "_s, missing));
}

// Gives each parameter its value: by position, by name or by default.
Slots bind(const Function& function, PyObject* const* arguments, std::size_t positional,
           PyObject* keywords) {
  const std::size_t arity = items_of(function.parameters.raw()).size();
  if (positional > arity) {
    fail(PyExc_TypeError, "%U() takes at most %zu positional argument%s but %zu were given",
         function.name, arity, arity == 1 ? "" : "s", positional);
  }
  Slots slots{};
  std::copy_n(arguments, positional, slots.begin());

  for (std::size_t next = positional; PyObject* keyword : items_of(keywords)) {
    PyObject*& slot = slots[index_of(function, keyword)];
    if (slot != nullptr) {
      fail(PyExc_TypeError, "%U() got multiple values for argument '%U'", function.name, keyword);
    }
    slot = arguments[next++];
  }

  for (std::size_t index = positional; index < arity; ++index) {
    if (slots[index] == nullptr) {
      const std::optional<Ref> value = default_of(function, index);
      if (!value) {
        fail_for_missing(function, slots);
      }
      slots[index] = value->raw();
    }
  }
  return slots;
}

PyObject* call(PyObject* self, PyObject* const* arguments, std::size_t count, PyObject* keywords) {
  // Functions can be rebound to call each other with no Python frame in between to count them.
  if (guarded<Py_EnterRecursiveCall>(" while calling a Python object") != 0) {
    return nullptr;
  }
  PyObject* result = boundary([&] {
    const Function& function = as_function(self);
    const Slots slots = bind(function, arguments, PyVectorcall_NARGS(count), keywords);
    return function.body(Scope(function.globals, function.builtins), slots.data()).release();
  });
  Py_LeaveRecursiveCall();
  return result;
}

// ---- Introspection

// Made on demand, so that loading the module does not import `inspect`.
Object signature_of(const Function& function) {
  const Object inspect = steal(checked<PyImport_ImportModule>("inspect"));
  const Object parameter = inspect.attr("Parameter"_s);
  const Object kind = parameter.attr("POSITIONAL_OR_KEYWORD"_s);
  const Object empty = parameter.attr("empty"_s);

  List parameters;
  for (std::size_t index = 0; Object name : iterate(function.parameters)) {
    parameters.append(parameter(name, kind,
                                "default"_kw = default_of(function, index++).value_or(empty),
                                "annotation"_kw = get(function.annotations, name, empty)));
  }
  return inspect.call_method("Signature"_s, parameters,
                             "return_annotation"_kw = get(function.annotations, "return"_s, empty));
}

PyObject* get_signature(PyObject* self, void*) {
  return boundary([&] { return signature_of(as_function(self)).release(); });
}

PyObject* represent(PyObject* self) {
  return PyUnicode_FromFormat("<function %U at %p>", as_function(self).name.raw(), self);
}

// Binding like a Python function is also what makes `inspect` and `help` take this for one.
PyObject* bind_as_method(PyObject* self, PyObject* instance, PyObject*) {
  return instance == nullptr ? Py_NewRef(self) : PyMethod_New(self, instance);
}

// A name tells `pickle` and `copy` to refer to the function in its module.
PyObject* reduce(PyObject* self, PyObject*) { return Object(as_function(self).name).release(); }

// ---- The type

// There is no tp_clear: every cycle through a function passes a dictionary, which has one.
int traverse(PyObject* self, visitproc visit, void* arg) {
  const Function& function = as_function(self);
  for (const Object* member : {&function.globals, &function.builtins, &function.module,
                               &function.defaults, &function.annotations}) {
    Py_VISIT(member->raw());
  }
  return 0;
}

void deallocate(PyObject* self) {
  PyObject_GC_UnTrack(self);
  std::destroy_at(&as_function(self));
  PyObject_GC_Del(self);
}

PyTypeObject describe_type() {
  static_assert(sizeof(Object) == sizeof(PyObject*), "the interpreter reads members as pointers");
  static PyMemberDef members[] = {
      {"__name__", Py_T_OBJECT_EX, offsetof(Function, name), Py_READONLY, nullptr},
      {"__qualname__", Py_T_OBJECT_EX, offsetof(Function, name), Py_READONLY, nullptr},
      {"__module__", Py_T_OBJECT_EX, offsetof(Function, module), Py_READONLY, nullptr},
      {"__doc__", Py_T_OBJECT_EX, offsetof(Function, doc), Py_READONLY, nullptr},
      {"__defaults__", Py_T_OBJECT_EX, offsetof(Function, defaults), Py_READONLY, nullptr},
      {"__annotations__", Py_T_OBJECT_EX, offsetof(Function, annotations), Py_READONLY, nullptr},
      {},
  };
  static PyMethodDef methods[] = {
      {"__reduce__", reduce, METH_NOARGS, nullptr},
      {},
  };
  static PyGetSetDef properties[] = {
      {"__signature__", get_signature, nullptr, nullptr, nullptr},
      {},
  };

  PyTypeObject type{};
  type.ob_base.ob_base.ob_refcnt = 1;
  type.tp_name = "init.function";
  type.tp_basicsize = sizeof(Function);
  type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_HAVE_VECTORCALL;
  type.tp_vectorcall_offset = offsetof(Function, vectorcall);
  type.tp_call = PyVectorcall_Call;
  type.tp_repr = represent;
  type.tp_descr_get = bind_as_method;
  type.tp_members = members;
  type.tp_methods = methods;
  type.tp_getset = properties;
  type.tp_traverse = traverse;
  type.tp_dealloc = deallocate;
  return type;
}

Object to_object(Function function) {
  static PyTypeObject type = describe_type();
  checked<PyType_Ready>(&type);
  PyObject* self = checked<PyType_GenericAlloc>(&type, 0);
  function.header = *self;
  std::construct_at(&as_function(self), std::move(function));
  return steal(self);
}

Object to_tuple(Ref list) { return steal(checked<PyList_AsTuple>(list)); }

}  // namespace

void define(Scope scope, const Declaration& declaration) {
  List names;
  List defaults;
  const Object annotations = dict({});
  for (const Parameter& parameter : declaration.parameters) {
    const Object name = intern(parameter.name);
    names.append(name);
    checked<PyDict_SetItem>(annotations, name, intern(parameter.annotation));
    if (parameter.default_value) {
      defaults.append(*parameter.default_value);
    }
  }
  checked<PyDict_SetItem>(annotations, "return"_s, intern(declaration.returns));

  const Object name = intern(declaration.name);
  scope.bind(name, to_object({
                       .header = {},
                       .vectorcall = call,
                       .body = declaration.body,
                       .globals = scope.globals(),
                       .builtins = scope.builtins(),
                       .name = name,
                       .module = get(scope.globals(), "__name__"_s),
                       .doc = declaration.doc != nullptr ? intern(declaration.doc) : Object(),
                       .parameters = to_tuple(names),
                       .defaults = truthy(defaults) ? to_tuple(defaults) : Object(),
                       .annotations = annotations,
                   }));
}

}  // namespace py
