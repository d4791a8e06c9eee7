// Texts. They stay Python strings from end to end, so NULs and lone surrogates survive.
#pragma once

#include "py/call.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

namespace py {

inline bool starts_with(Ref text, Ref prefix) {
  return truthy(text.call_method("startswith"_s, prefix));
}

inline Object join(Ref separator, Ref texts) {
  return steal(checked<PyUnicode_Join>(separator, texts));
}

// `text.rstrip(characters)`
Object rstrip(Ref text, Ref characters);

// `left.lower() == right.lower()`
bool equal_ignoring_case(Ref left, Ref right);

constexpr std::size_t count_holes(std::string_view pattern) {
  return std::ranges::count(pattern, '{');
}

// "a{x}b" becomes the constant tuple ("a", "x", "b"), in which every second piece is a hole.
Ref split_at_braces(std::string_view pattern);

Object fill_holes(Ref pieces, std::span<const Ref> values);

template <Literal Pattern>
struct FormatString {
  Object operator()(const Ref (&values)[count_holes(Pattern)]) const {
    static const Ref pieces = split_at_braces(Pattern);
    return fill_holes(pieces, values);
  }
};

// An f-string: `"{group}/{repo}"_f({a, b})`. The values fill the holes from left to right, and the
// compiler checks their number; the names in the holes are for the reader.
template <Literal Pattern>
FormatString<Pattern> operator""_f() {
  return {};
}

}  // namespace py
