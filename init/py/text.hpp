// Texts. They stay Python strings from end to end, so NULs and lone surrogates survive.
#pragma once

#include "py/call.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace py {

inline Object lower(Ref text) { return text.call_method("lower"_s); }
inline Object rstrip(Ref text, Ref characters) { return text.call_method("rstrip"_s, characters); }

inline bool starts_with(Ref text, Ref prefix) {
  return truthy(text.call_method("startswith"_s, prefix));
}

inline Object join(Ref separator, Ref texts) {
  return steal(checked<PyUnicode_Join>(separator, texts));
}

// `text.lower() == word`
bool lowers_to(Ref text, Ref word);

constexpr std::size_t count_holes(std::string_view pattern) {
  return std::ranges::count(pattern, '{');
}

// The pieces of "a{x}b{y}" are "a", "b" and "".
template <Literal Pattern>
consteval auto split_at_holes() {
  std::array<std::string_view, count_holes(Pattern) + 1> pieces;
  std::string_view rest = Pattern;
  for (std::string_view& piece : pieces) {
    piece = rest.substr(0, rest.find('{'));
    rest.remove_prefix(rest.find('}') + 1);
  }
  return pieces;
}

Object interleave(Ref pieces, std::span<const Ref> values);

template <Literal Pattern>
struct FormatString {
  Object operator()(const Ref (&values)[count_holes(Pattern)]) const {
    static const Ref pieces = constant_tuple(split_at_holes<Pattern>());
    return interleave(pieces, values);
  }
};

// An f-string: `"{group}/{repo}"_f({a, b})`. The values fill the holes from left to right, and the
// compiler checks their number; the names in the holes are for the reader.
template <Literal Pattern>
FormatString<Pattern> operator""_f() {
  return {};
}

}  // namespace py
