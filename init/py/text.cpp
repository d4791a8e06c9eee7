#include "py/text.hpp"

#include <optional>
#include <vector>

namespace py {
namespace {

// The bytes of an ASCII `str`, for a short cut. Not of a subclass, whose own methods must run.
std::optional<std::string_view> plain_ascii(Ref text) {
  if (!PyUnicode_CheckExact(text.raw()) || PyUnicode_IS_ASCII(text.raw()) == 0) {
    return std::nullopt;
  }
  return std::string_view(static_cast<const char*>(PyUnicode_DATA(text.raw())),
                          PyUnicode_GET_LENGTH(text.raw()));
}

int ascii_lower(char letter) {
  return 'A' <= letter && letter <= 'Z' ? letter - 'A' + 'a' : letter;
}

}  // namespace

Object rstrip(Ref text, Ref characters) {
  if (const std::optional bytes = plain_ascii(text), unwanted = plain_ascii(characters);
      bytes && unwanted) {
    const std::size_t kept = bytes->find_last_not_of(*unwanted) + 1;  // npos + 1 is 0
    return steal(checked<PyUnicode_Substring>(text, 0, kept));
  }
  return text.call_method("rstrip"_s, characters);
}

bool equal_ignoring_case(Ref left, Ref right) {
  if (const std::optional a = plain_ascii(left), b = plain_ascii(right); a && b) {
    return std::ranges::equal(*a, *b, {}, ascii_lower, ascii_lower);
  }
  const Object lowered = left.call_method("lower"_s);
  return equal(lowered, right.call_method("lower"_s));
}

Ref split_at_braces(std::string_view pattern) {
  std::vector<std::string_view> pieces((2 * count_holes(pattern)) + 1);
  for (std::string_view& piece : pieces) {
    piece = pattern.substr(0, pattern.find_first_of("{}"));
    pattern.remove_prefix(std::min(piece.size() + 1, pattern.size()));
  }
  return constant_tuple(pieces);
}

Object fill_holes(Ref pieces, std::span<const Ref> values) {
  const Object parts = steal(checked<PySequence_List>(pieces));
  for (Py_ssize_t hole = 1; const Ref value : values) {
    checked<PyList_SetItem>(parts, hole, checked<PyObject_Format>(value, nullptr));
    hole += 2;
  }
  return join(""_s, parts);
}

}  // namespace py
