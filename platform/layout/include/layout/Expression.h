#pragma once
// A linear expression: a sum of terms plus a constant. Variables, terms and numbers convert to
// expressions, so that sums read as they are written: `left + 16`, `right - left`, `0.5 * width`.
// The same variable may stand in several terms; the solver adds their coefficients up.

#include <vector>

#include "layout/Term.h"

namespace layout {

struct Expression {
  // The expression 0.
  Expression() = default;
  // A constant, a single term, or a single variable (coefficient 1).
  Expression(double constant) : constant(constant) {}
  Expression(Term term) : terms{std::move(term)} {}
  Expression(Variable variable) : terms{Term(std::move(variable))} {}
  // Terms and a constant.
  Expression(std::vector<Term> terms, double constant)
      : terms(std::move(terms)), constant(constant) {}

  std::vector<Term> terms;
  double constant = 0;
};

// Sums, differences and scaling of expressions (and of anything that converts to one). There is no
// product of two expressions: the solver handles linear relations only.
Expression operator+(Expression a, const Expression& b);
Expression operator-(Expression a, const Expression& b);
Expression operator-(Expression a);
Expression operator*(double factor, Expression a);
Expression operator*(Expression a, double factor);

}  // namespace layout
