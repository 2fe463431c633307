/*
 * Checks the constraint solver in two ways. A table lists constraints to add in order and the four
 * values they must give, and each row is solved in a new Solver. The SolverTest cases then change
 * a solver after it has solved: they remove, repeat, refuse or reset constraints and read the
 * values again. Values are compared within 1e-9, while a variable that no constraint holds must
 * read exactly 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "layout/Solver.h"

namespace {

using layout::Constraint;
using layout::Solver;
using layout::Variable;

// Four variables to write cases with.
struct Vars {
  // The strings are labels only; two variables with the same label are still different variables.
  Variable a{"a"}, b{"b"}, c{"c"}, d{"d"};
};

// Constraints added in order, and the values they must give.
struct SolveCase {
  const char* name;
  // A function rather than a finished list, because the constraints must name the very variables
  // whose values the test reads afterwards.
  std::function<std::vector<Constraint>(const Vars&)> constraints;
  double a, b, c, d;
};

const std::vector<SolveCase>& solveCases() {
  // Built on the first call, which comes from the suite's registration during static
  // initialisation; a namespace-scope table in another file might not exist by then.
  static const std::vector<SolveCase> cases = {
      {"chain of equalities",
       [](const Vars& v) -> std::vector<Constraint> {
         return {v.a == 10, v.b == v.a + 16, v.c == v.b + 8, v.d == v.c - 30};
       },
       10, 26, 34, 4},
      {"the same chain added from its far end",
       [](const Vars& v) -> std::vector<Constraint> {
         return {v.d == v.c - 30, v.c == v.b + 8, v.b == v.a + 16, v.a == 10};
       },
       10, 26, 34, 4},
      {"scaled and summed terms",
       [](const Vars& v) -> std::vector<Constraint> {
         // a = 30 / 2 = 15, b = 40 - 15 = 25, c = 0.5 * 40 - 15 = 5 and d = -5.
         return {2.0 * v.a == 30, v.a + v.b == 40, v.c == 0.5 * (v.a + v.b) - v.a, v.d == -v.c};
       },
       15, 25, 5, -5},
      {"a centre between two edges",
       [](const Vars& v) -> std::vector<Constraint> {
         // 2c = 20 + 120, so c = 70; d is named nowhere and reads 0.
         return {v.a == 20, v.b == v.a + 100, 2.0 * v.c == v.a + v.b};
       },
       20, 120, 70, 0},
      {"a variable named twice in one side",
       [](const Vars& v) -> std::vector<Constraint> {
         // The two mentions of a must add up to 2a: 2a + 2 = 12 gives 5. Keeping only one of them
         // would give 10.
         return {v.a + v.a + v.b == 12, v.b == 2};
       },
       5, 2, 0, 0},
      {"an optional value holds where nothing else speaks",
       [](const Vars& v) -> std::vector<Constraint> { return {Constraint(v.a == 7, 1)}; }, 7, 0, 0,
       0},
      {"a weak value overridden by a required one",
       [](const Vars& v) -> std::vector<Constraint> {
         return {Constraint(v.a == 5, 250), v.a == 20};
       },
       20, 0, 0, 0},
      {"a required value added before a weak one",
       [](const Vars& v) -> std::vector<Constraint> {
         return {v.a == 20, Constraint(v.a == 5, 250)};
       },
       20, 0, 0, 0},
      {"a weak value overridden through a chain of required ones",
       [](const Vars& v) -> std::vector<Constraint> {
         // The required chain fixes c at 10 + 4 + 1 = 15, so the earlier weak wish for 3 has to
         // yield although it never names a or b.
         return {Constraint(v.c == 3, 250), v.a == 10, v.b == v.a + 4, v.c == v.b + 1};
       },
       10, 14, 15, 0},
      {"750 beats 250",
       [](const Vars& v) -> std::vector<Constraint> {
         return {Constraint(v.a == 100, 250), Constraint(v.a == 40, 750)};
       },
       40, 0, 0, 0},
      {"750 beats 250, added the other way round",
       [](const Vars& v) -> std::vector<Constraint> {
         return {Constraint(v.a == 40, 750), Constraint(v.a == 100, 250)};
       },
       40, 0, 0, 0},
      {"a higher weak priority beats a lower one",
       [](const Vars& v) -> std::vector<Constraint> {
         return {Constraint(v.a == 1, 251), Constraint(v.a == 2, 300), Constraint(v.a == 3, 250)};
       },
       2, 0, 0, 0},
      {"compression resistance holds a width that a weak one would shrink",
       // width b = right a − left c: the content asks for 80 at 750, a weak pin for 50 at 250.
       [](const Vars& v) -> std::vector<Constraint> {
         // b = 80 needs a = 90, while a = 60 would make b 50. The two can't both hold, so the one
         // at 750 wins.
         return {v.c == 10, v.b == v.a - v.c, Constraint(v.b == 80, 750),
                 Constraint(v.a == 60, 250)};
       },
       90, 80, 10, 0},
      {"a variable the constraints leave free reads 0",
       // right a = left c + width b; nothing places the left edge.
       [](const Vars& v) -> std::vector<Constraint> {
         return {v.b == 100, v.a == v.c + v.b};
       },
       100, 100, 0, 0},
      {"a required lower bound lifts a weak value",
       [](const Vars& v) -> std::vector<Constraint> {
         // a is lifted from 5 to 10, which limits b to 10 - 4 = 6, so its weak wish for 9 is met
         // only as far as 6.
         return {Constraint(v.a == 5, 250), v.a >= 10, v.b <= v.a - 4, Constraint(v.b == 9, 250)};
       },
       10, 6, 0, 0},
      {"a bound that holds changes nothing",
       [](const Vars& v) -> std::vector<Constraint> {
         return {Constraint(v.a == 5, 250), v.a <= 10, v.a >= -3};
       },
       5, 0, 0, 0},
      {"a variable held only by a bound sits on it",
       [](const Vars& v) -> std::vector<Constraint> {
         return {v.a >= 12, v.b <= -2};
       },
       12, -2, 0, 0},
      {"a label beside a switch grows to its height: hugging 250 gives way to compression 750",
       // a: the label's height, its text 18 tall; b: the switch's, 31; required equal.
       [](const Vars& v) -> std::vector<Constraint> {
         // With a == b, a height of 31 breaks only the label's upper bound, by 13 at 250; a height
         // of 18 would break the switch's lower bound by the same 13 at 750.
         return {Constraint(v.a <= 18, 250), Constraint(v.a >= 18, 750), Constraint(v.b <= 31, 250),
                 Constraint(v.b >= 31, 750), v.a == v.b};
       },
       31, 31, 0, 0},
      {"a stronger constraint squeezes a content below its size",
       [](const Vars& v) -> std::vector<Constraint> {
         // At 50 the upper bound of 80 already holds, so the contest is between the lower bound at
         // 750 and the pin at 800.
         return {Constraint(v.a <= 80, 250), Constraint(v.a >= 80, 750),
                 Constraint(v.a == 50, 800)};
       },
       50, 0, 0, 0},
      {"an optional bound falls short only as far as a stronger one pulls",
       [](const Vars& v) -> std::vector<Constraint> {
         // Above 30 the bound at 500 outweighs the pull of 400 towards 40; below 30 that pull
         // outweighs the 300 towards 10. The value settles at 30, with two of the three
         // constraints unmet.
         return {Constraint(v.a >= 40, 400), Constraint(v.a == 10, 300),
                 Constraint(v.a <= 30, 500)};
       },
       30, 0, 0, 0},
      {"a required constraint that repeats others is kept",
       [](const Vars& v) -> std::vector<Constraint> {
         // The last two follow from the first two (10 + 5 = 15 and 15 - 10 = 5). A required
         // constraint that adds nothing new must be accepted, not taken for a conflict.
         return {v.a == 10, v.b == v.a + 5, v.b == 15, v.b - v.a == 5};
       },
       10, 15, 0, 0},
      {"differences handed over as they are, of each relation and priority",
       // c ≥ b leaves c where its weak pin asks; d ≥ 40 at 250 gives way to d = 30 at 750.
       [](const Vars& v) -> std::vector<Constraint> {
         using layout::Relation;
         // ofDifference compares its expression with zero, so b - a - 16 equal to 0 gives b = 26.
         // Without a priority argument it must hold as a required one.
         return {v.a == 10,
                 Constraint::ofDifference(v.b - v.a - 16, Relation::equal),
                 Constraint::ofDifference(v.c - v.b, Relation::greaterOrEqual),
                 Constraint(v.c == 30, 250),
                 Constraint::ofDifference(v.d - 40, Relation::greaterOrEqual, 250),
                 Constraint(v.d == 30, 750)};
       },
       10, 26, 30, 30},
  };
  return cases;
}

class SolveTable : public testing::TestWithParam<SolveCase> {};

TEST_P(SolveTable, GivesTheValues) {
  const Vars v;
  Solver solver;
  for (const Constraint& c : GetParam().constraints(v)) solver.addConstraint(c);
  EXPECT_NEAR(solver.value(v.a), GetParam().a, 1e-9);
  EXPECT_NEAR(solver.value(v.b), GetParam().b, 1e-9);
  EXPECT_NEAR(solver.value(v.c), GetParam().c, 1e-9);
  EXPECT_NEAR(solver.value(v.d), GetParam().d, 1e-9);
}

// GoogleTest allows only letters, digits and underscores in a parameterised test's name and wants
// each name unique, so the sentences are converted and must differ from one another.
INSTANTIATE_TEST_SUITE_P(Solver, SolveTable, testing::ValuesIn(solveCases()),
                         testing_support::NameFromSentence());

// A solver with some constraints, for the cases that change it afterwards.
class SolverTest : public testing::Test {
 protected:
  Vars v;
  Solver solver;
};

TEST_F(SolverTest, AVariableItHasNeverSeenReadsZero) {
  solver.addConstraint(v.a == 3);
  EXPECT_EQ(solver.value(v.b), 0);
  EXPECT_EQ(solver.value(Variable("a")), 0) << "a variable of the same name is another one";
}

TEST_F(SolverTest, ARequiredConflictThrowsAndLeavesTheValues) {
  solver.addConstraint(Constraint(v.a == 0, 250));
  solver.addConstraint(Constraint(v.b == 0, 300));
  // Either a or b has to leave 0. Moving a breaks the wish at 250 and moving b the one at 300, so
  // a takes the whole 10.
  solver.addConstraint(v.a + v.b == 10);
  solver.addConstraint(v.c == v.a + 1);
  ASSERT_NEAR(solver.value(v.a), 10, 1e-9) << "the cheaper weak constraint gives way";

  // The first case also needs -d + d to cancel, which leaves 10 against 12. The two that compare d
  // with d + 1 lose their variable altogether and come down to 0 == 1 and 0 >= 1, which no value
  // can satisfy.
  const std::vector<std::pair<const char*, Constraint>> conflicts = {
      {"against the sum", v.a + v.b == 12 - v.d + v.d},
      {"against the chain", v.c == v.a + 2},
      {"a contradiction in itself", v.d == v.d + 1},
      {"a lower bound against the chain", v.c >= v.a + 2},
      {"an upper bound against the sum", v.a + v.b <= 9},
      {"bounds that leave no room", v.d >= v.d + 1},
  };
  // All conflicts go to the same solver in turn, so anything a refused one leaves behind would
  // show up in the rounds that follow.
  for (const auto& [name, conflict] : conflicts) {
    SCOPED_TRACE(name);
    try {
      solver.addConstraint(conflict);
      ADD_FAILURE() << "added a conflicting required constraint";
    } catch (const layout::UnsatisfiableConstraint& error) {
      // Constraints compare by identity, so the exception has to carry the refused constraint
      // itself and not one rebuilt from the same terms.
      EXPECT_TRUE(error.constraint() == conflict);
    }
    EXPECT_FALSE(solver.hasConstraint(conflict));
    EXPECT_NEAR(solver.value(v.a), 10, 1e-9);
    EXPECT_NEAR(solver.value(v.b), 0, 1e-9);
    EXPECT_NEAR(solver.value(v.c), 11, 1e-9);
    EXPECT_EQ(solver.value(v.d), 0);
  }
  // Still in working order: a required value that the weak ones give way to.
  solver.addConstraint(v.b == 4);
  // a = 10 - 4 = 6 and c = 6 + 1 = 7: both weak wishes are now broken, since the required sum and
  // the required b leave no choice.
  EXPECT_NEAR(solver.value(v.a), 6, 1e-9);
  EXPECT_NEAR(solver.value(v.c), 7, 1e-9);
}

TEST_F(SolverTest, RemovingAConstraintReSolves) {
  solver.addConstraint(Constraint(v.a == 5, 250));
  const Constraint pin = v.a == 20;
  solver.addConstraint(pin);
  const Constraint gap = v.b == v.a + 8;
  solver.addConstraint(gap);
  ASSERT_NEAR(solver.value(v.b), 28, 1e-9);

  // The weak a == 5 was overruled but never dropped, so it takes effect again, and b follows
  // through the gap: 5 + 8 = 13.
  solver.removeConstraint(pin);
  EXPECT_FALSE(solver.hasConstraint(pin));
  EXPECT_NEAR(solver.value(v.a), 5, 1e-9) << "the weak value holds again";
  EXPECT_NEAR(solver.value(v.b), 13, 1e-9);

  solver.removeConstraint(gap);
  // Were the old gap still in force, b == a + 8 and b == a + 30 would conflict and this would
  // throw.
  solver.addConstraint(v.b == v.a + 30);
  EXPECT_NEAR(solver.value(v.b), 35, 1e-9);
}

TEST_F(SolverTest, RemovingTheStrongerOptionalLetsTheWeakerHold) {
  solver.addConstraint(Constraint(v.a == 100, 250));
  const Constraint strong(v.a == 40, 750);
  solver.addConstraint(strong);
  ASSERT_NEAR(solver.value(v.a), 40, 1e-9);
  solver.removeConstraint(strong);
  EXPECT_NEAR(solver.value(v.a), 100, 1e-9);
}

TEST_F(SolverTest, AVariableNoConstraintNamesAnyMoreReadsZero) {
  const Constraint pin = v.a == 10;
  solver.addConstraint(pin);
  solver.addConstraint(v.b == 3);
  solver.removeConstraint(pin);
  // With its last constraint gone, a must fall back to 0 and not keep the 10 it was last given.
  EXPECT_EQ(solver.value(v.a), 0);
  EXPECT_NEAR(solver.value(v.b), 3, 1e-9);
}

TEST_F(SolverTest, ConstraintsAreKnownByIdentity) {
  const Constraint pin = v.a == 10;
  const Constraint twin = v.a == 10;  // reads alike, another constraint
  solver.addConstraint(pin);
  // A copy keeps the identity of its source, so a caller may hold or pass constraints by value and
  // still remove them later.
  EXPECT_TRUE(solver.hasConstraint(Constraint(pin)));
  EXPECT_FALSE(solver.hasConstraint(twin));
  EXPECT_THROW(solver.addConstraint(Constraint(pin)), layout::DuplicateConstraint);
  EXPECT_THROW(solver.removeConstraint(twin), layout::UnknownConstraint);

  solver.addConstraint(twin);
  // pin and twin are held separately even though they say the same thing; removing one must not
  // take the other's effect with it.
  solver.removeConstraint(pin);
  EXPECT_NEAR(solver.value(v.a), 10, 1e-9) << "the twin still holds it";
  EXPECT_THROW(solver.removeConstraint(pin), layout::UnknownConstraint);
}

TEST_F(SolverTest, AConstraintWithAnotherPriorityIsAnotherConstraint) {
  const Constraint required = v.a == 10;
  // Building from an existing constraint with a new priority creates a new identity and leaves the
  // source required.
  const Constraint weak(required, 250);
  EXPECT_FALSE(weak == required);
  EXPECT_FLOAT_EQ(weak.priority(), 250);
  EXPECT_TRUE(required.isRequired());
  solver.addConstraint(weak);
  // 30 at 260 beats 10 at 250; had weak kept the required priority of its source, a would stay at
  // 10.
  solver.addConstraint(Constraint(v.a == 30, 260));
  EXPECT_NEAR(solver.value(v.a), 30, 1e-9);
}

TEST_F(SolverTest, ResetForgetsEverything) {
  const Constraint pin = v.a == 10;
  solver.addConstraint(pin);
  solver.reset();
  EXPECT_FALSE(solver.hasConstraint(pin));
  EXPECT_EQ(solver.value(v.a), 0);
  // Adding pin again throws DuplicateConstraint if reset leaves it registered.
  solver.addConstraint(pin);
  EXPECT_NEAR(solver.value(v.a), 10, 1e-9);
}

TEST_F(SolverTest, DumpNamesTheVariables) {
  solver.addConstraint(v.b == v.a + 16);
  solver.addConstraint(Constraint(v.a == 4, 250));
  const std::string text = solver.dump();
  EXPECT_NE(text.find("objective"), std::string::npos) << text;
  // The dump must show solved values under the variables' labels: a is 4, so b is 4 + 16 = 20.
  EXPECT_NE(text.find("b = 20"), std::string::npos) << text;
  EXPECT_NE(text.find("a = 4"), std::string::npos) << text;
}

}  // namespace
