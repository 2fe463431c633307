/*
 * Builds each constraint as a new shared, immutable record of lhs − rhs, relation and priority.
 * The comparison operators go through the same constructor, so writing one comparison twice gives
 * two constraints that compare unequal; keep the first, or a copy, to remove it from a solver
 * later.
 */
#include "layout/Constraint.h"

namespace layout {

namespace {

// lhs − rhs in one allocation: constraints are made by the hundred on a page's first layout.
Expression difference(const Expression& lhs, const Expression& rhs) {
  Expression result;
  result.terms.reserve(lhs.terms.size() + rhs.terms.size());
  result.terms.insert(result.terms.end(), lhs.terms.begin(), lhs.terms.end());
  // Variables on both sides are not merged: x + 16 == y + x keeps x, −y, −x and constant 16.
  for (const Term& term : rhs.terms) result.terms.emplace_back(term.variable, -term.coefficient);
  result.constant = lhs.constant - rhs.constant;
  return result;
}

}  // namespace

Constraint::Constraint(const Expression& lhs, Relation relation, const Expression& rhs,
                       Priority priority)
    : data_(std::make_shared<const Data>(Data{difference(lhs, rhs), relation, priority})) {}

Constraint Constraint::ofDifference(Expression expression, Relation relation, Priority priority) {
  return Constraint(std::make_shared<const Data>(Data{std::move(expression), relation, priority}));
}

// Copies the expression into a record of its own, leaving `other` unchanged.
Constraint::Constraint(const Constraint& other, Priority priority)
    : data_(std::make_shared<const Data>(
          Data{other.data_->expression, other.data_->relation, priority})) {}

Constraint operator==(const Expression& lhs, const Expression& rhs) {
  return Constraint(lhs, Relation::equal, rhs);
}

Constraint operator<=(const Expression& lhs, const Expression& rhs) {
  return Constraint(lhs, Relation::lessOrEqual, rhs);
}

Constraint operator>=(const Expression& lhs, const Expression& rhs) {
  return Constraint(lhs, Relation::greaterOrEqual, rhs);
}

}  // namespace layout
