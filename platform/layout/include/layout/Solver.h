#pragma once
// The layout solver: holds constraints on variables and keeps their values solved. Required
// constraints hold exactly; among the solutions that keep them, the values make the weighted sum
// of the optional constraints' errors least (see layout/Priority.h). A variable that the
// constraints leave free (ambiguous) reads 0.
//
// Incremental: adding or removing one constraint re-solves from the present state; nothing is
// rebuilt. A call that raises an error leaves the solver as it was.
//
// Threading: not thread-safe; one solver is owned and used by one caller on one thread.

#include <memory>
#include <string>

#include "layout/Constraint.h"
#include "layout/Errors.h"
#include "layout/Variable.h"

namespace layout {

class Tableau;

class Solver {
 public:
  // A solver with no constraints.
  Solver();
  ~Solver();
  // Neither copied nor moved: keep it where it is used (or behind a unique_ptr).
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Adds `constraint` and re-solves. Throws DuplicateConstraint if the solver has it already, and
  // UnsatisfiableConstraint if it is required and cannot hold with the required ones present.
  void addConstraint(const Constraint& constraint);
  // Removes `constraint` and re-solves. Throws UnknownConstraint if the solver does not have it.
  void removeConstraint(const Constraint& constraint);
  // Whether the solver has `constraint` (this one, not one that reads alike).
  bool hasConstraint(const Constraint& constraint) const;
  // The value of `variable` in the present solution: 0 where no constraint of the solver names it,
  // and where the constraints leave it free.
  double value(const Variable& variable) const;
  // Drops every constraint and variable.
  void reset();
  // The tableau as text, for debugging: the objective and one line a row.
  std::string dump() const;

 private:
  std::unique_ptr<Tableau> tableau_;
};

}  // namespace layout
