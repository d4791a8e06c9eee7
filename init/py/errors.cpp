#include "py/errors.hpp"

#include "py/containers.hpp"

namespace py {
namespace {

// What `raise` makes of its operand: a class stands for a new instance of it.
Object as_exception(Ref operand) {
  Object error = PyExceptionClass_Check(operand.raw()) ? operand() : Object(operand);
  if (!PyExceptionInstance_Check(error.raw())) {
    fail(PyExc_TypeError, "exceptions must derive from BaseException");
  }
  return error;
}

void check_catchable(Ref classes) {
  for (Object each : iterate(PyTuple_Check(classes.raw()) ? Object(classes) : tuple({classes}))) {
    if (!PyExceptionClass_Check(each.raw())) {
      fail(PyExc_TypeError,
           "catching classes that do not inherit from BaseException is not allowed");
    }
  }
}

Object handled_error() {
  PyObject* error = PyErr_GetHandledException();
  return error != nullptr ? steal(error) : Object();
}

// Inside a generator the getter also sees the error that the generator's caller handles, but the
// setter writes the generator's own: putting the caller's back there would keep it handled for
// good. An error that both handle cannot be told from the caller's alone, and is left to the
// caller.
Object take_own_handled_error() {
  Object visible = handled_error();
  PyErr_SetHandledException(Py_None);
  return Py_Is(handled_error().raw(), visible.raw()) ? Object() : visible;
}

}  // namespace

void raise(Ref error) {
  const Object instance = as_exception(error);
  guarded<PyErr_SetObject>(PyExceptionInstance_Class(instance.raw()), instance);
  throw Raised{};
}

void raise_from(Ref error, Ref cause) {
  const Object instance = as_exception(error);
  guarded<PyException_SetCause>(instance, Object(cause).release());
  raise(instance);
}

void raise_system_exit(int status) { raise(borrow(PyExc_SystemExit)(integer(status))); }

Handling::Handling()
    : error_(steal(PyErr_GetRaisedException())), earlier_(take_own_handled_error()) {
  PyErr_SetHandledException(error_.raw());
}

Handling::~Handling() { guarded<PyErr_SetHandledException>(earlier_); }

Ref Handling::caught_as(Ref classes) const {
  check_catchable(classes);
  if (PyErr_GivenExceptionMatches(error_.raw(), classes.raw()) == 0) {
    PyErr_SetRaisedException(Object(error_).release());
    throw Raised{};
  }
  return error_;
}

}  // namespace py
