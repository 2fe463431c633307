#pragma once
// The solver's state: a simplex tableau in the manner of Cassowary.
//
// Every variable the constraints name is an external symbol, free in sign. Each constraint adds a
// row `0 = expression + markers`: a required equality one dummy symbol (held at 0, it marks the row
// so that it can be found again on removal), an optional equality two error symbols, ≥ 0, for
// how far its sides are apart either way, which the objective weighs by the constraint's priority;
// an inequality a slack symbol ≥ 0 for how far it holds with room to spare, and if optional one
// error symbol for how far it falls short.
// The tableau keeps every row solved for one basic symbol in terms of the others (the parametric
// ones, which are 0), with every restricted basic symbol ≥ 0, and the objective, a row of error
// symbols, at its least. Externals that no row can be solved for stay parametric and so read 0.
//
// Adding a constraint substitutes the basic symbols into its new row, solves it for a symbol that
// keeps the tableau feasible (an external, else one of its own error symbols, else through an
// artificial symbol that the simplex drives to 0) and re-optimises; removing one pivots its marker
// into the basis, drops that row and re-optimises. Entering and leaving symbols are picked by the
// lowest symbol (Bland's rule), so the simplex cannot cycle.
//
// Threading: one owner, one thread.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "IdentityMap.h"
#include "Row.h"
#include "layout/Constraint.h"
#include "layout/Variable.h"

namespace layout {

class Tableau {
 public:
  Tableau();
  // See layout::Solver for the meaning and the errors of each.
  void add(const Constraint& constraint);
  void remove(const Constraint& constraint);
  bool has(const Constraint& constraint) const;
  double value(const Variable& variable) const;
  std::string dump() const;

 private:
  enum class Kind : std::uint8_t {
    external,    // a variable; any sign
    error,       // how far an optional constraint is off, one way; ≥ 0
    slack,       // how much room an inequality leaves; ≥ 0
    dummy,       // the marker of a required equality; always 0, never enters the basis
    artificial,  // the stand-in subject of a row that has no other, while it is being added
  };
  static bool isRestricted(Kind kind) { return kind != Kind::external; }
  static bool isPivotable(Kind kind) {
    return kind == Kind::error || kind == Kind::slack || kind == Kind::artificial;
  }

  static constexpr Symbol none = ~Symbol{0};

  struct VariableEntry {
    Variable variable;  // held so that the identity key stays unique while the entry lives
    Symbol symbol;
    std::size_t uses;  // constraints of the tableau that name it
  };
  struct ConstraintEntry {
    Constraint constraint;
    Symbol marker;  // equality: dummy (required) or the positive error; inequality: the slack
    Symbol other;   // the negative error, or the inequality's error; none if required
  };
  struct Basic {
    Symbol symbol;
    Row row;
  };

  Symbol newSymbol(Kind kind);
  void freeSymbol(Symbol symbol);
  Kind kindOf(Symbol symbol) const { return kinds_[symbol]; }
  const Row* rowOf(Symbol symbol) const;
  bool isBasic(Symbol symbol) const { return basicIndex_[symbol] >= 0; }

  // The constraint's row with basic symbols substituted; adds externals for new variables, and
  // fills termSymbols_ and newExternals_.
  Row makeRow(const Constraint& constraint);
  bool isNewExternal(Symbol symbol) const;
  bool onlyDummies(const Row& row) const;
  // A symbol to solve a new row for without breaking feasibility, or none.
  Symbol chooseSubject(const Row& row, Symbol marker, Symbol other) const;
  // Adds `row` through an artificial subject; false, with the tableau as before, if no solution
  // of the present required rows lets it hold.
  bool addWithArtificial(const Row& row, Symbol marker);
  // Makes `symbol` basic on the row `row` (which must contain it; a new row has subject none).
  void insertRow(Symbol symbol, Row row);
  // Drops the row of basic `symbol`, returning it.
  Row takeRow(Symbol symbol);
  // Makes `entering` basic in place of the basic symbol of row `index`.
  void pivot(Symbol entering, std::size_t index);
  // Replaces parametric `symbol` by `row` in every row and the objectives.
  void substitute(Symbol symbol, const Row& row);
  // Takes `symbol` out of every row and the objectives (a parametric symbol now fixed at 0).
  void eraseColumn(Symbol symbol);
  // Runs the primal simplex on `objective` until no symbol can lower it.
  void optimise(Row& objective);
  // The row to pivot a parametric marker into on removal; its index or -1.
  std::ptrdiff_t leavingRowForRemoval(Symbol marker) const;
  // Forgets variables no constraint names any more.
  void releaseVariables(const Expression& expression);
  std::string nameOf(Symbol symbol) const;

  std::vector<Kind> kinds_;                 // by symbol
  std::vector<std::ptrdiff_t> basicIndex_;  // by symbol: index in rows_, or -1 if parametric
  std::vector<Symbol> freeSymbols_;         // to hand out again
  std::vector<Basic> rows_;
  Row objective_;
  Row* artificialObjective_ = nullptr;  // while a row is added through an artificial symbol
  std::vector<std::pair<Symbol, Symbol>>* pivotLog_ = nullptr;  // entering, leaving; same time
  IdentityMap<VariableEntry> variables_;                        // by Variable::identity
  IdentityMap<ConstraintEntry> constraints_;                    // by Constraint::identity
  // Of the constraint being added: the symbol of each term, the externals made for it.
  std::vector<Symbol> termSymbols_;
  std::vector<std::pair<Symbol, std::size_t>> newExternals_;  // with the variable's identity
  // Kept from one artificial row to the next, so that their buffers are reused.
  Row artificialRow_;
  std::vector<std::pair<Symbol, Symbol>> artificialPivots_;
};

}  // namespace layout
