#pragma once
// A constraint: a relation between two linear expressions, with a priority. A handle with identity:
// copies are one constraint (the solver knows it by any of them), while two constraints made apart
// are two, even when they read alike. Immutable once made.
//
// Threading: a constraint may be copied on any thread; each solver is used by one thread.

#include <cstddef>
#include <functional>
#include <memory>

#include "layout/Expression.h"
#include "layout/Priority.h"

namespace layout {

// The relation between the two sides.
enum class Relation {
  equal,
  lessOrEqual,
  greaterOrEqual,
};

class Constraint {
 public:
  // `lhs` `relation` `rhs`, kept as the one expression lhs − rhs related to 0.
  Constraint(const Expression& lhs, Relation relation, const Expression& rhs,
             Priority priority = required);
  // `expression` `relation` 0, the expression taken as it is: for callers that build the
  // difference of the two sides themselves and would otherwise pay for copying it.
  static Constraint ofDifference(Expression expression, Relation relation,
                                 Priority priority = required);
  // A new constraint with the same relation as `other` and the given priority:
  // `Constraint(width == 100, 250)`.
  Constraint(const Constraint& other, Priority priority);
  Constraint(const Constraint&) = default;
  Constraint& operator=(const Constraint&) = default;

  // lhs − rhs, which the relation compares with 0.
  const Expression& expression() const { return data_->expression; }
  Relation relation() const { return data_->relation; }
  Priority priority() const { return data_->priority; }
  bool isRequired() const { return layout::isRequired(data_->priority); }

  // Identity: whether the two are copies of one constraint.
  bool operator==(const Constraint& other) const { return data_ == other.data_; }
  // A number that tells constraints apart while they live, for hashing.
  std::size_t identity() const { return reinterpret_cast<std::size_t>(data_.get()); }

 private:
  struct Data {
    Expression expression;
    Relation relation;
    Priority priority;
  };
  explicit Constraint(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
  std::shared_ptr<const Data> data_;
};

// `lhs == rhs`, `lhs <= rhs`, `lhs >= rhs`, required: `left + 16 == guide.left`,
// `Constraint(width <= 80, 250)`.
Constraint operator==(const Expression& lhs, const Expression& rhs);
Constraint operator<=(const Expression& lhs, const Expression& rhs);
Constraint operator>=(const Expression& lhs, const Expression& rhs);

}  // namespace layout

// Hashes by identity.
template <>
struct std::hash<layout::Constraint> {
  std::size_t operator()(const layout::Constraint& c) const noexcept {
    return std::hash<std::size_t>{}(c.identity());
  }
};
