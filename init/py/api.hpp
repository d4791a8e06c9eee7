// The two doors between C++ and the interpreter: `checked` leads out, `boundary` leads in.
#pragma once

#include <Python.h>
#include <cxxabi.h>
#include <unistd.h>

#include <exception>
#include <new>
#include <type_traits>

namespace py {

// A Python exception on its way up. The exception itself waits in the interpreter's error
// indicator.
struct Raised : std::exception {};

// What the C API takes for an argument: a reference's pointer, anything else as it is.
template <typename Argument>
auto unwrap(const Argument& argument) {
  if constexpr (requires { argument.raw(); }) {
    return argument.raw();
  } else {
    return argument;
  }
}

// Calls a C API function. Every call that can run Python code, if only by releasing an object, must
// come through here.
//
// At exit the interpreter ends a daemon thread by unwinding its stack without the GIL, when no
// destructor of ours may touch an object and any noexcept frame would abort the process. So the
// unwinding stops at the first of our frames, and the thread sleeps until the process is gone.
template <auto Function>
[[gnu::no_sanitize("undefined")]]  // a forced unwinding has no object for the handler to refer to
auto guarded(const auto&... arguments) {
  try {
    return Function(unwrap(arguments)...);
  } catch (const abi::__forced_unwind&) {
    while (true) {
      pause();
    }
  }
}

// Calls a C API function that reports failure as null or as a negative number.
template <auto Function>
auto checked(const auto&... arguments) {
  const auto result = guarded<Function>(arguments...);
  if constexpr (std::is_pointer_v<decltype(result)>) {
    if (result == nullptr) {
      throw Raised{};
    }
  } else if (result < 0) {
    throw Raised{};
  }
  return result;
}

// For the C API functions whose null may also mean "there is none".
inline void throw_if_raised() {
  if (PyErr_Occurred() != nullptr) {
    throw Raised{};
  }
}

// Raises a built-in exception, with a message in the notation of PyErr_Format.
[[noreturn]] void fail(PyObject* type, const char* message, const auto&... values) {
  guarded<PyErr_Format>(type, message, values...);
  throw Raised{};
}

// Runs `body` for the interpreter: an exception becomes the C API's null or -1.
template <typename Body, typename Result = std::invoke_result_t<Body>>
Result boundary(Body body) {
  try {
    return body();
  } catch (const Raised&) {  // NOLINT(bugprone-empty-catch): the error is set already
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_RuntimeError, error.what());
  }
  if constexpr (std::is_pointer_v<Result>) {
    return nullptr;
  } else {
    return -1;
  }
}

}  // namespace py
