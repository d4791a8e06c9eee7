// C++ functions as functions of a Python module.
#pragma once

#include "py/scope.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <utility>

namespace py {

constexpr std::size_t kMaxParameters = 8;

struct Parameter {
  // Not an aggregate, or a list that is too short would be filled up with empty parameters.
  Parameter(const char* name, const char* annotation, std::optional<Ref> default_value = {})
      : name(name), annotation(annotation), default_value(std::move(default_value)) {}

  const char* name;
  const char* annotation;
  std::optional<Ref> default_value;
};

// A function's code. It gets one argument for each parameter, in their order.
using Body = Object (*)(Scope scope, PyObject* const* arguments);

struct Declaration {
  const char* name;
  std::span<const Parameter> parameters;
  const char* returns;
  const char* doc;
  Body body;
};

void define(Scope scope, const Declaration& declaration);

template <typename... Parameters>
consteval std::size_t arity_of(Object (*)(Scope, Parameters...)) {
  static_assert(sizeof...(Parameters) <= kMaxParameters);
  return sizeof...(Parameters);
}

// `def name(parameters) -> returns`, for a C++ function that takes the scope and then one Ref, or
// a view made of a Ref, for each parameter. A list of another length does not compile.
template <auto Function>
void def(Scope scope, const char* name, const Parameter (&parameters)[arity_of(Function)],
         const char* returns, const char* doc = nullptr) {
  const Body body = [](Scope own_scope, PyObject* const* arguments) {
    return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
      return Function(own_scope, {borrow(arguments[Index])}...);
    }(std::make_index_sequence<arity_of(Function)>());
  };
  define(scope, {name, parameters, returns, doc, body});
}

}  // namespace py
