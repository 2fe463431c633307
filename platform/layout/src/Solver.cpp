#include "layout/Solver.h"

#include "Tableau.h"

namespace layout {

Solver::Solver() : tableau_(std::make_unique<Tableau>()) {}
Solver::~Solver() = default;

void Solver::addConstraint(const Constraint& constraint) {
  tableau_->add(constraint);
}

void Solver::removeConstraint(const Constraint& constraint) {
  tableau_->remove(constraint);
}

bool Solver::hasConstraint(const Constraint& constraint) const {
  return tableau_->has(constraint);
}

double Solver::value(const Variable& variable) const {
  return tableau_->value(variable);
}

void Solver::reset() {
  tableau_ = std::make_unique<Tableau>();
}

std::string Solver::dump() const {
  return tableau_->dump();
}

}  // namespace layout
