#pragma once
// The errors the solver raises. Each leaves the solver as it was before the call.

#include <stdexcept>

#include "layout/Constraint.h"

namespace layout {

// A solver error that names the constraint it is about.
class ConstraintError : public std::logic_error {
 public:
  ConstraintError(const char* what, Constraint constraint)
      : std::logic_error(what), constraint_(std::move(constraint)) {}
  const Constraint& constraint() const { return constraint_; }

 private:
  Constraint constraint_;
};

// addConstraint of a constraint the solver already has.
class DuplicateConstraint : public ConstraintError {
 public:
  explicit DuplicateConstraint(Constraint c)
      : ConstraintError("the solver already has this constraint", std::move(c)) {}
};

// removeConstraint of a constraint the solver does not have.
class UnknownConstraint : public ConstraintError {
 public:
  explicit UnknownConstraint(Constraint c)
      : ConstraintError("the solver does not have this constraint", std::move(c)) {}
};

// addConstraint of a required constraint that cannot hold together with the required ones the
// solver has.
class UnsatisfiableConstraint : public ConstraintError {
 public:
  explicit UnsatisfiableConstraint(Constraint c)
      : ConstraintError("the constraint conflicts with the required ones", std::move(c)) {}
};

}  // namespace layout
