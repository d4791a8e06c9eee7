// References to Python objects, and what can be asked of any object.
#pragma once

#include "py/api.hpp"

#include <type_traits>
#include <utility>

namespace py {

class Object;

// A borrowed reference: the type of parameters, whose objects the caller keeps alive. A local made
// from a call's result must be an Object, or it would outlive the only owner.
class Ref {
 public:
  Ref(const Ref&) = default;
  Ref& operator=(const Ref&) = delete;  // it could overwrite an Object's pointer unnoticed

  PyObject* raw() const { return raw_; }

  Object attr(Ref name) const;

  // Both are defined in call.hpp.
  Object operator()(const auto&... arguments) const;
  Object call_method(Ref name, const auto&... arguments) const;

 private:
  friend class Object;
  friend Ref borrow(PyObject* raw) noexcept;

  explicit Ref(PyObject* raw) noexcept : raw_(raw) {}

  PyObject* raw_;
};

inline Ref borrow(PyObject* raw) noexcept { return Ref(raw); }

inline const Ref None = borrow(Py_None);
inline const Ref True = borrow(Py_True);
inline const Ref False = borrow(Py_False);

// An owned reference: the type of results and locals. It starts as None.
class Object : public Ref {
 public:
  Object() : Object(None) {}
  Object(const Ref& other) : Ref(Py_NewRef(other.raw_)) {}
  Object(const Object& other) : Object(Ref(other)) {}
  Object(Object&& other) noexcept : Ref(other.release()) {}
  ~Object() { guarded<Py_XDECREF>(raw_); }

  Object& operator=(Object other) noexcept {
    std::swap(raw_, other.raw_);
    return *this;
  }

  // Hands the reference over to the C API.
  PyObject* release() { return std::exchange(raw_, nullptr); }

 private:
  friend Object steal(PyObject* raw);

  explicit Object(PyObject* raw) : Ref(raw) {}
};

inline Object steal(PyObject* raw) { return Object(raw); }

inline Object Ref::attr(Ref name) const { return steal(checked<PyObject_GetAttr>(*this, name)); }

inline Object integer(Py_ssize_t value) { return steal(checked<PyLong_FromSsize_t>(value)); }
inline Object str(Ref value) { return steal(checked<PyObject_Str>(value)); }
inline Object repr(Ref value) { return steal(checked<PyObject_Repr>(value)); }

inline bool is_none(Ref value) { return Py_IsNone(value.raw()); }
inline bool truthy(Ref value) { return checked<PyObject_IsTrue>(value) != 0; }

// `left == right`. PyObject_RichCompareBool is not that: it takes identity for equality.
inline bool equal(Ref left, Ref right) {
  return truthy(steal(checked<PyObject_RichCompare>(left, right, Py_EQ)));
}

// `first or second`
inline Object either(Object first, Ref second) {
  if (truthy(first)) {
    return first;
  }
  return second;
}

// `first or second()`, for a second value that must not be read in vain.
Object either(Object first, const auto& second)
  requires(!std::is_convertible_v<decltype(second), Ref>)
{
  return truthy(first) ? std::move(first) : second();
}

}  // namespace py
