#include "layout/Constraint.h"

namespace layout {

Constraint::Constraint(const Expression& lhs, Relation relation, const Expression& rhs,
                       Priority priority)
    : data_(std::make_shared<const Data>(Data{lhs - rhs, relation, priority})) {}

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
