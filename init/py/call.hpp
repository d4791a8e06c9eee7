// Calls: `function(a, "name"_kw = b)` and `object.call_method("name"_s, a)`.
#pragma once

#include "py/constant.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace py {

template <Literal Name>
struct Keyword : Ref {};

template <Literal Name>
struct KeywordName {
  // NOLINTNEXTLINE(misc-unconventional-assign-operator): it spells Python's `name=value`
  Keyword<Name> operator=(Ref value) const { return {value}; }
};

template <Literal Name>
KeywordName<Name> operator""_kw() {
  return {};
}

// The keyword that an argument of this type is passed by; empty for a positional one.
template <typename Argument>
constexpr std::string_view kKeywordOf;
template <Literal Name>
constexpr std::string_view kKeywordOf<Keyword<Name>> = Name;

// The arguments of one call. C++ evaluates a call's arguments in any order, but braces from left
// to right, as Python does: write `function(InOrder{a(), b()})` where the order can be seen.
template <typename... Arguments>
class InOrder {
 public:
  explicit InOrder(const Arguments&... arguments) : slots_{nullptr, arguments.raw()...} {}

  Object call(Ref function) && {
    return steal(checked<PyObject_Vectorcall>(function, slots_.data() + 1,
                                              kPositional | PY_VECTORCALL_ARGUMENTS_OFFSET,
                                              keyword_names()));
  }

  Object call_method(Ref self, Ref name) && {
    slots_[0] = self.raw();
    return steal(checked<PyObject_VectorcallMethod>(
        name, slots_.data(), (1 + kPositional) | PY_VECTORCALL_ARGUMENTS_OFFSET, keyword_names()));
  }

 private:
  static constexpr std::array<std::string_view, sizeof...(Arguments)> kKeywords{
      kKeywordOf<Arguments>...};
  static constexpr std::size_t kPositional = std::ranges::count(kKeywords, "");
  static_assert(std::ranges::is_partitioned(kKeywords, &std::string_view::empty),
                "a positional argument follows a keyword argument");

  static PyObject* keyword_names() {
    if constexpr (kPositional == kKeywords.size()) {
      return nullptr;
    } else {
      static const Ref names = constant_tuple(std::span(kKeywords).subspan(kPositional));
      return names.raw();
    }
  }

  // The first slot is for `self`, ours or that of a bound method.
  std::array<PyObject*, 1 + sizeof...(Arguments)> slots_;
};

// `InOrder(x)` of a single InOrder is a copy of it, so these take both spellings of a call.
Object Ref::operator()(const auto&... arguments) const { return InOrder(arguments...).call(*this); }

Object Ref::call_method(Ref name, const auto&... arguments) const {
  return InOrder(arguments...).call_method(*this, name);
}

}  // namespace py
