// Strings and tuples of strings that are made at first use and kept for the life of the process.
// They are immutable and refer to no module, so all instances of the module can share them.
#pragma once

#include "py/object.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

namespace py {

// A string literal as a template argument.
template <std::size_t Size>
struct Literal {
  consteval Literal(const char (&text)[Size]) { std::ranges::copy(text, chars); }
  constexpr operator std::string_view() const { return {chars, Size - 1}; }

  char chars[Size]{};
};

Object intern(std::string_view text);

Ref constant_tuple(std::span<const std::string_view> texts);

// "name"_s is the interned Python string.
template <Literal Text>
Ref operator""_s() {
  static PyObject* const text = intern(Text).release();
  return borrow(text);
}

}  // namespace py
