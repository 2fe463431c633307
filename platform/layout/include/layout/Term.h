#pragma once
// One term of a linear expression: a variable times a coefficient.

#include <utility>

#include "layout/Variable.h"

namespace layout {

struct Term {
  // `coefficient` × `variable`; a bare variable converts to a term of coefficient 1.
  Term(Variable variable, double coefficient = 1)
      : variable(std::move(variable)), coefficient(coefficient) {}

  Variable variable;
  double coefficient;
};

}  // namespace layout
