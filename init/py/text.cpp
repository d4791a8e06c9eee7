#include "py/text.hpp"

#include "py/containers.hpp"

namespace py {
namespace {

bool is_plain_ascii(Ref text) {
  return PyUnicode_CheckExact(text.raw()) && PyUnicode_IS_ASCII(text.raw()) != 0;
}

std::span<const Py_UCS1> ascii_of(Ref text) {
  return {PyUnicode_1BYTE_DATA(text.raw()),
          static_cast<std::size_t>(PyUnicode_GET_LENGTH(text.raw()))};
}

}  // namespace

bool lowers_to(Ref text, Ref word) {
  if (!is_plain_ascii(text) || !is_plain_ascii(word)) {
    return equal(lower(text), word);
  }
  return std::ranges::equal(ascii_of(text), ascii_of(word), {},
                            [](Py_UCS1 letter) { return Py_TOLOWER(letter); });
}

Object interleave(Ref pieces, std::span<const Ref> values) {
  List parts;
  Py_ssize_t index = 0;
  for (const Ref value : values) {
    parts.append(borrow(PyTuple_GET_ITEM(pieces.raw(), index++)));
    parts.append(steal(checked<PyObject_Format>(value, nullptr)));
  }
  parts.append(borrow(PyTuple_GET_ITEM(pieces.raw(), index)));
  return join(""_s, parts);
}

}  // namespace py
