#include "py/constant.hpp"

namespace py {

Object intern(std::string_view text) {
  PyObject* string = checked<PyUnicode_FromStringAndSize>(text.data(), std::ssize(text));
  PyUnicode_InternInPlace(&string);
  return steal(string);
}

Ref constant_tuple(std::span<const std::string_view> texts) {
  Object tuple = steal(checked<PyTuple_New>(std::ssize(texts)));
  for (Py_ssize_t index = 0; const std::string_view text : texts) {
    PyTuple_SET_ITEM(tuple.raw(), index++, intern(text).release());
  }
  // It may outlive the interpreter that made it, so it must not be on that one's collector's list.
  PyObject_GC_UnTrack(tuple.raw());
  return borrow(tuple.release());
}

}  // namespace py
