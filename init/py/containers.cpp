#include "py/containers.hpp"

namespace py {

Object tuple(std::initializer_list<Ref> values) {
  Object result = steal(checked<PyTuple_New>(std::ssize(values)));
  for (Py_ssize_t index = 0; Object value : values) {
    PyTuple_SET_ITEM(result.raw(), index++, value.release());
  }
  return result;
}

Object dict(std::initializer_list<std::pair<Ref, Ref>> entries) {
  Object result = steal(checked<PyDict_New>());
  for (const auto& [key, value] : entries) {
    checked<PyDict_SetItem>(result, key, value);
  }
  return result;
}

void unpack_into(std::span<Object> values, Ref iterable) {
  const PyTypeObject* type = Py_TYPE(iterable.raw());
  if (type->tp_iter == nullptr && PySequence_Check(iterable.raw()) == 0) {
    fail(PyExc_TypeError, "cannot unpack non-iterable %.200s object", type->tp_name);
  }
  std::size_t count = 0;
  for (Object value : iterate(iterable)) {
    if (count == values.size()) {
      fail(PyExc_ValueError, "too many values to unpack (expected %zu)", count);
    }
    values[count++] = std::move(value);
  }
  if (count < values.size()) {
    fail(PyExc_ValueError, "not enough values to unpack (expected %zu, got %zu)", values.size(),
         count);
  }
}

}  // namespace py
