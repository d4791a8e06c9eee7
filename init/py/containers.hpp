// Making, reading and walking containers. Whatever comes out of one is owned: the next call into
// Python code may empty the container.
#pragma once

#include "py/call.hpp"

#include <array>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

namespace py {

inline bool is_list(Ref value) { return PyList_Check(value.raw()); }
inline bool is_dict(Ref value) { return PyDict_Check(value.raw()); }

inline Py_ssize_t len(Ref container) { return checked<PyObject_Size>(container); }

// `container[index]`
inline Object item(Ref container, Py_ssize_t index) {
  return steal(checked<PyObject_GetItem>(container, integer(index)));
}

class List : public Object {
 public:
  List() : Object(steal(checked<PyList_New>(0))) {}

  void append(Ref value) const { checked<PyList_Append>(*this, value); }
};

Object tuple(std::initializer_list<Ref> values);
Object dict(std::initializer_list<std::pair<Ref, Ref>> entries);

// The value under `key` in a real dictionary, whatever its class overrides.
inline std::optional<Object> lookup(Ref dictionary, Ref key) {
  if (PyObject* value = guarded<PyDict_GetItemWithError>(dictionary, key)) {
    return borrow(value);
  }
  throw_if_raised();
  return std::nullopt;
}

// `mapping.get(key)` or `mapping.get(key, fallback)`
Object get(Ref mapping, Ref key, const auto&... fallback) {
  if (!PyDict_CheckExact(mapping.raw())) {
    return mapping.call_method("get"_s, key, fallback...);
  }
  std::optional<Object> value = lookup(mapping, key);
  return value ? *std::move(value) : Object(fallback...);
}

// One pass over an iterable, for a range-based loop. Leaving the loop leaves the rest unread.
class Iteration {
 public:
  explicit Iteration(Ref iterable) : iterator_(steal(checked<PyObject_GetIter>(iterable))) {}

  std::optional<Object> next() const {
    if (PyObject* value = guarded<PyIter_Next>(iterator_)) {
      return steal(value);
    }
    throw_if_raised();
    return std::nullopt;
  }

  class Cursor {
   public:
    explicit Cursor(const Iteration& iteration) : iteration_(iteration), value_(iteration.next()) {}

    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the loop has compared with end()
    Object operator*() { return *std::move(value_); }
    void operator++() { value_ = iteration_.next(); }
    bool operator==(std::default_sentinel_t) const { return !value_; }

   private:
    const Iteration& iteration_;
    std::optional<Object> value_;
  };

  Cursor begin() const { return Cursor(*this); }
  static std::default_sentinel_t end() { return {}; }

 private:
  Object iterator_;
};

inline Iteration iterate(Ref iterable) { return Iteration(iterable); }

// `[value for value in iterable if test(value)]`
List filter(Ref iterable, auto test) {
  List kept;
  for (Object value : iterate(iterable)) {
    if (test(value)) {
      kept.append(value);
    }
  }
  return kept;
}

// The first value that passes `test`; those after it are not read.
std::optional<Object> find(Ref iterable, auto test) {
  for (Object value : iterate(iterable)) {
    if (test(value)) {
      return value;
    }
  }
  return std::nullopt;
}

void unpack_into(std::span<Object> values, Ref iterable);

// `auto [a, b] = unpack<2>(iterable)` is `a, b = iterable`.
template <std::size_t Count>
std::array<Object, Count> unpack(Ref iterable) {
  std::array<Object, Count> values;
  unpack_into(values, iterable);
  return values;
}

}  // namespace py
