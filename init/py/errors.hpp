// `raise` and `except`, with the interpreter's meaning.
#pragma once

#include "py/object.hpp"

#include <type_traits>

namespace py {

// `raise error`
[[noreturn]] void raise(Ref error);

// `raise error from cause`
[[noreturn]] void raise_from(Ref error, Ref cause);

// `raise SystemExit(status)`
[[noreturn]] void raise_system_exit(int status);

// Takes the error that has been raised and, while it lives, makes it the handled one: what
// `sys.exception()` shows, and the context of any error raised meanwhile.
class Handling {
 public:
  Handling();
  ~Handling();
  Handling(const Handling&) = delete;
  Handling& operator=(const Handling&) = delete;

  // The error, if it is an instance of `classes`; any other goes on its way.
  Ref caught_as(Ref classes) const;

 private:
  Object error_;
  Object earlier_;
};

// try: return body()
// except classes() as error: return handler(error)
template <typename Body>
std::invoke_result_t<Body> try_except(Body body, auto classes, auto handler) {
  try {
    return body();
  } catch (const Raised&) {  // NOLINT(bugprone-empty-catch)
    // No Python code may run in here: inside a catch block, `guarded` could not catch.
  }
  const Handling handling;
  return handler(handling.caught_as(classes()));
}

}  // namespace py
