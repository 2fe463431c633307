// Random sequences of additions and removals, checked after every step against a solver that
// adds the constraints it holds afresh: incremental solving must end where solving from scratch
// does, and a refused constraint must leave the values as they were.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "layout/Solver.h"

namespace {

using layout::Constraint;
using layout::Solver;
using layout::Variable;

constexpr int variableCount = 6;

class RandomConstraints {
 public:
  explicit RandomConstraints(unsigned seed) : random_(seed) {
    // Every variable weakly anchored, with priorities whose sums and differences never cancel
    // (square roots of primes), so that the solution is unique and two solvers must agree on it.
    const float primes[variableCount] = {2, 3, 5, 7, 11, 13};
    for (int i = 0; i < variableCount; ++i) {
      variables_.emplace_back("x" + std::to_string(i));
      anchors_.emplace_back(variables_[i] == 10.0 * i, std::sqrt(primes[i]));
    }
  }

  const std::vector<Variable>& variables() const { return variables_; }
  const std::vector<Constraint>& anchors() const { return anchors_; }

  // x_i == x_j + k or x_i == k, or <= or >= in place of ==; required a third of the time, else
  // of a random priority.
  Constraint next() {
    const Variable& x = pick();
    const double k = std::uniform_int_distribution<int>(-50, 50)(random_);
    const bool toConstant = std::uniform_int_distribution<int>(0, 4)(random_) == 0;
    const layout::Expression rhs = toConstant ? layout::Expression(k) : pick() + k;
    const int relation = std::uniform_int_distribution<int>(0, 3)(random_);
    const Constraint equation = relation == 0   ? (x <= rhs)
                                : relation == 1 ? (x >= rhs)
                                                : (x == rhs);
    if (std::uniform_int_distribution<int>(0, 2)(random_) == 0) return equation;
    return Constraint(equation, std::uniform_real_distribution<float>(1, 999)(random_));
  }

  std::mt19937& random() { return random_; }

 private:
  const Variable& pick() {
    return variables_[std::uniform_int_distribution<std::size_t>(0, variableCount - 1)(random_)];
  }

  std::mt19937 random_;
  std::vector<Variable> variables_;
  std::vector<Constraint> anchors_;
};

std::vector<double> valuesOf(const Solver& solver, const std::vector<Variable>& variables) {
  std::vector<double> values;
  for (const Variable& v : variables) values.push_back(solver.value(v));
  return values;
}

void expectSameValues(const std::vector<double>& actual, const std::vector<double>& expected,
                      const char* what) {
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-6) << what << ", x" << i;
}

double residual(const Solver& solver, const Constraint& c) {
  double sum = c.expression().constant;
  for (const layout::Term& term : c.expression().terms)
    sum += term.coefficient * solver.value(term.variable);
  return sum;
}

TEST(SolverProperty, IncrementalChangesMatchAFreshSolve) {
  int refused = 0;
  int removed = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomConstraints source(seed);
    Solver solver;
    std::vector<Constraint> held = source.anchors();
    for (const Constraint& c : held) solver.addConstraint(c);

    for (int step = 0; step < 150 && !testing::Test::HasFailure(); ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      const std::vector<double> before = valuesOf(solver, source.variables());
      const bool remove = held.size() > source.anchors().size() + 3 &&
                          std::uniform_int_distribution<int>(0, 2)(source.random()) == 0;
      if (remove) {
        const std::size_t index = std::uniform_int_distribution<std::size_t>(
            source.anchors().size(), held.size() - 1)(source.random());
        solver.removeConstraint(held[index]);
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(index));
        ++removed;
      } else {
        const Constraint c = source.next();
        try {
          solver.addConstraint(c);
          held.push_back(c);
        } catch (const layout::UnsatisfiableConstraint&) {
          ASSERT_TRUE(c.isRequired());
          ++refused;
          expectSameValues(valuesOf(solver, source.variables()), before, "after a refusal");
        }
      }

      for (const Constraint& c : held) {
        if (!c.isRequired()) continue;
        const double r = residual(solver, c);
        switch (c.relation()) {
          case layout::Relation::equal:
            ASSERT_NEAR(r, 0, 1e-6);
            break;
          case layout::Relation::lessOrEqual:
            ASSERT_LE(r, 1e-6);
            break;
          case layout::Relation::greaterOrEqual:
            ASSERT_GE(r, -1e-6);
            break;
        }
      }
      for (bool reversed : {false, true}) {
        Solver fresh;
        if (reversed)
          for (auto it = held.rbegin(); it != held.rend(); ++it) fresh.addConstraint(*it);
        else
          for (const Constraint& c : held) fresh.addConstraint(c);
        expectSameValues(valuesOf(solver, source.variables()), valuesOf(fresh, source.variables()),
                         reversed ? "against a fresh solve in reverse" : "against a fresh solve");
      }
    }
  }
  // The sequences went through the paths that matter.
  EXPECT_GT(refused, 0);
  EXPECT_GT(removed, 0);
}

}  // namespace
