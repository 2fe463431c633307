/*
 * Does arithmetic on expressions by appending and scaling terms, never merging those of one
 * variable; subtraction adds the negation, which is a scaling by −1.
 */
#include "layout/Expression.h"

namespace layout {

Expression operator+(Expression a, const Expression& b) {
  a.terms.insert(a.terms.end(), b.terms.begin(), b.terms.end());
  a.constant += b.constant;
  return a;
}

Expression operator-(Expression a, const Expression& b) {
  return std::move(a) + -b;
}

Expression operator-(Expression a) {
  return -1.0 * std::move(a);
}

Expression operator*(double factor, Expression a) {
  // A factor of 0 keeps the terms, with zero coefficients.
  for (Term& term : a.terms) term.coefficient *= factor;
  a.constant *= factor;
  return a;
}

Expression operator*(Expression a, double factor) {
  return factor * std::move(a);
}

}  // namespace layout
