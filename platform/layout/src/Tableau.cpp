#include "Tableau.h"

#include <algorithm>
#include <sstream>

#include "layout/Errors.h"

namespace layout {

// Room for a page's worth of symbols and rows, so that a first solve seldom grows the arrays.
Tableau::Tableau() {
  constexpr std::size_t kSymbols = 256;
  kinds_.reserve(kSymbols);
  basicIndex_.reserve(kSymbols);
  rows_.reserve(kSymbols / 2);
  // A page with its settings rows names some 50 variables in some 80 constraints.
  variables_.reserve(kSymbols / 3);
  constraints_.reserve(kSymbols / 3);
}

void Tableau::add(const Constraint& constraint) {
  if (constraints_.find(constraint.identity())) throw DuplicateConstraint(constraint);
  Row row = makeRow(constraint);

  // An equality: a required one carries a dummy marker, which stays 0; an optional one reads
  // `expression = e⁺ − e⁻`, both errors weighed in the objective.
  // An inequality `expression ≥ 0` reads `expression = s` with a slack s ≥ 0 as its marker
  // (`expression ≤ 0`, `expression = −s`); an optional one adds an error e that lets the
  // expression fall short by e, weighed in the objective.
  Symbol marker;
  Symbol other = none;
  const double weight = weightOf(constraint.priority());
  if (constraint.relation() == Relation::equal) {
    if (constraint.isRequired()) {
      marker = newSymbol(Kind::dummy);
      row.add(marker, 1);
    } else {
      marker = newSymbol(Kind::error);
      other = newSymbol(Kind::error);
      row.add(marker, -1);
      row.add(other, 1);
      objective_.add(marker, weight);
      objective_.add(other, weight);
    }
  } else {
    const double slackSign = constraint.relation() == Relation::greaterOrEqual ? -1 : 1;
    marker = newSymbol(Kind::slack);
    row.add(marker, slackSign);
    if (!constraint.isRequired()) {
      other = newSymbol(Kind::error);
      row.add(other, -slackSign);
      objective_.add(other, weight);
    }
  }
  if (row.constant() < 0) row.negate();  // a restricted subject of negative coefficient is ≥ 0

  bool satisfiable = true;
  Symbol subject = chooseSubject(row, marker, other);
  if (subject == none && onlyDummies(row)) {
    // Only markers of required rows: the constraint repeats required ones, or contradicts them.
    satisfiable = nearZero(row.constant());
    if (satisfiable) subject = marker;
  }
  if (subject != none) {
    row.solveFor(subject);
    // A symbol new with this row stands in no other row; errors stand in the objective.
    if (subject == marker || subject == other || isNewExternal(subject))
      objective_.substitute(subject, row);
    else
      substitute(subject, row);
    insertRow(subject, std::move(row));
  } else if (satisfiable) {
    satisfiable = addWithArtificial(row, marker);
  }
  if (!satisfiable) {  // only a required row gets here, which touched neither objective nor rows
    freeSymbol(marker);
    for (const auto& [symbol, identity] : newExternals_) {
      variables_.erase(identity);
      freeSymbol(symbol);
    }
    throw UnsatisfiableConstraint(constraint);
  }
  // An external subject leaves the objective as it was (it has no externals), and so optimal.
  if (subject == none || kindOf(subject) != Kind::external) optimise(objective_);
  constraints_.insert(constraint.identity(), ConstraintEntry{constraint, marker, other});
  for (const Term& term : constraint.expression().terms)
    ++variables_.find(term.variable.identity())->uses;
}

void Tableau::remove(const Constraint& constraint) {
  ConstraintEntry* found = constraints_.find(constraint.identity());
  if (!found) throw UnknownConstraint(constraint);
  const ConstraintEntry entry = std::move(*found);
  constraints_.erase(constraint.identity());

  const double weight = weightOf(constraint.priority());
  for (Symbol error : {entry.marker, entry.other}) {  // the errors leave the objective
    if (error == none || kindOf(error) != Kind::error) continue;
    if (const Row* row = rowOf(error))
      objective_.add(*row, -weight);
    else
      objective_.add(error, -weight);
  }
  // The marker stands only in this constraint's equation: once it is basic, its row is that
  // equation (combined with others), and dropping the row drops the constraint.
  if (!isBasic(entry.marker)) {
    const std::ptrdiff_t index = leavingRowForRemoval(entry.marker);
    if (index >= 0) pivot(entry.marker, static_cast<std::size_t>(index));
  }
  if (isBasic(entry.marker)) takeRow(entry.marker);
  eraseColumn(entry.marker);
  freeSymbol(entry.marker);
  if (entry.other != none) {
    // With the marker's row gone the other symbol stands nowhere, but for rounding dust.
    if (isBasic(entry.other)) takeRow(entry.other);
    eraseColumn(entry.other);
    freeSymbol(entry.other);
  }
  releaseVariables(constraint.expression());
  optimise(objective_);
}

bool Tableau::has(const Constraint& constraint) const {
  return constraints_.find(constraint.identity()) != nullptr;
}

double Tableau::value(const Variable& variable) const {
  const VariableEntry* found = variables_.find(variable.identity());
  if (!found) return 0;
  const Row* row = rowOf(found->symbol);
  return row ? row->constant() : 0;
}

Symbol Tableau::newSymbol(Kind kind) {
  if (!freeSymbols_.empty()) {
    const Symbol symbol = freeSymbols_.back();
    freeSymbols_.pop_back();
    kinds_[symbol] = kind;
    return symbol;
  }
  kinds_.push_back(kind);
  basicIndex_.push_back(-1);
  return static_cast<Symbol>(kinds_.size() - 1);
}

void Tableau::freeSymbol(Symbol symbol) {
  freeSymbols_.push_back(symbol);
}

const Row* Tableau::rowOf(Symbol symbol) const {
  const std::ptrdiff_t index = basicIndex_[symbol];
  return index >= 0 ? &rows_[static_cast<std::size_t>(index)].row : nullptr;
}

Row Tableau::makeRow(const Constraint& constraint) {
  const Expression& expression = constraint.expression();
  termSymbols_.clear();
  newExternals_.clear();
  std::size_t size = 2;  // room for the markers
  for (const Term& term : expression.terms) {
    const VariableEntry* entry = variables_.find(term.variable.identity());
    if (!entry) {
      const Symbol symbol = newSymbol(Kind::external);
      entry = &variables_.insert(term.variable.identity(), VariableEntry{term.variable, symbol, 0});
      newExternals_.emplace_back(symbol, term.variable.identity());
    }
    termSymbols_.push_back(entry->symbol);
    const Row* basic = rowOf(entry->symbol);
    size += basic ? basic->cells().size() : 1;
  }
  Row row(expression.constant);
  row.reserve(size);
  for (std::size_t i = 0; i < termSymbols_.size(); ++i) {
    const Symbol symbol = termSymbols_[i];
    const double coefficient = expression.terms[i].coefficient;
    if (const Row* basic = rowOf(symbol))
      row.add(*basic, coefficient);
    else
      row.add(symbol, coefficient);
  }
  return row;
}

bool Tableau::onlyDummies(const Row& row) const {
  return std::all_of(row.cells().begin(), row.cells().end(),
                     [&](const Cell& cell) { return kindOf(cell.symbol) == Kind::dummy; });
}

bool Tableau::isNewExternal(Symbol symbol) const {
  return std::any_of(newExternals_.begin(), newExternals_.end(),
                     [&](const auto& made) { return made.first == symbol; });
}

Symbol Tableau::chooseSubject(const Row& row, Symbol marker, Symbol other) const {
  // An external: no restricted row has a parametric external (every row that had one was solved
  // for an external), so substituting it keeps them all as they are.
  for (const Cell& cell : row.cells())
    if (kindOf(cell.symbol) == Kind::external) return cell.symbol;
  // One of the row's own errors, which stand in no other row; of negative coefficient, so that
  // it comes out ≥ 0.
  if (isPivotable(kindOf(marker)) && row.coefficientOf(marker) < 0) return marker;
  if (other != none && row.coefficientOf(other) < 0) return other;
  return none;
}

bool Tableau::addWithArtificial(const Row& row, Symbol marker) {
  // `artificial = row` is feasible (the constant is ≥ 0); the row holds where the simplex brings
  // the artificial symbol to 0. If it cannot, the pivots on the way are undone in reverse order,
  // which gives the tableau back the basis, and so the values, it had.
  const Symbol artificial = newSymbol(Kind::artificial);
  Row& objective = artificialRow_;
  objective = row;
  insertRow(artificial, row);
  std::vector<std::pair<Symbol, Symbol>>& pivots = artificialPivots_;
  pivots.clear();
  artificialObjective_ = &objective;
  pivotLog_ = &pivots;
  optimise(objective);
  artificialObjective_ = nullptr;
  pivotLog_ = nullptr;

  if (!isBasic(artificial)) {  // it left the basis, so it is 0: the row holds
    eraseColumn(artificial);
    freeSymbol(artificial);
    return true;
  }
  Row rest = takeRow(artificial);
  freeSymbol(artificial);
  if (!nearZero(objective.constant())) {
    for (auto it = pivots.rbegin(); it != pivots.rend(); ++it)
      pivot(it->second, static_cast<std::size_t>(basicIndex_[it->first]));
    return false;
  }
  // `0 = rest`, without the rounding dust in its constant: solve it for a symbol of its own.
  rest.addConstant(-rest.constant());
  if (rest.empty()) return true;
  Symbol subject = rest.coefficientOf(marker) != 0 ? marker : rest.cells().front().symbol;
  for (const Cell& cell : rest.cells())
    if (isPivotable(kindOf(cell.symbol))) {
      subject = cell.symbol;
      break;
    }
  rest.solveFor(subject);
  substitute(subject, rest);
  insertRow(subject, std::move(rest));
  return true;
}

void Tableau::insertRow(Symbol symbol, Row row) {
  basicIndex_[symbol] = static_cast<std::ptrdiff_t>(rows_.size());
  rows_.push_back({symbol, std::move(row)});
}

Row Tableau::takeRow(Symbol symbol) {
  const auto index = static_cast<std::size_t>(basicIndex_[symbol]);
  Row row = std::move(rows_[index].row);
  if (index + 1 != rows_.size()) {
    rows_[index] = std::move(rows_.back());
    basicIndex_[rows_[index].symbol] = static_cast<std::ptrdiff_t>(index);
  }
  rows_.pop_back();
  basicIndex_[symbol] = -1;
  return row;
}

void Tableau::pivot(Symbol entering, std::size_t index) {
  Basic& basic = rows_[index];
  const Symbol leaving = basic.symbol;
  basic.row.add(leaving, -1);  // 0 = row − leaving
  basic.row.solveFor(entering);
  basic.symbol = entering;
  basicIndex_[leaving] = -1;
  basicIndex_[entering] = static_cast<std::ptrdiff_t>(index);
  if (pivotLog_) pivotLog_->emplace_back(entering, leaving);
  substitute(entering, basic.row);  // that row no longer has `entering`, so it stays as it is
}

void Tableau::substitute(Symbol symbol, const Row& row) {
  for (Basic& basic : rows_) basic.row.substitute(symbol, row);
  objective_.substitute(symbol, row);
  if (artificialObjective_) artificialObjective_->substitute(symbol, row);
}

void Tableau::eraseColumn(Symbol symbol) {
  for (Basic& basic : rows_) basic.row.erase(symbol);
  objective_.erase(symbol);
  if (artificialObjective_) artificialObjective_->erase(symbol);
}

void Tableau::optimise(Row& objective) {
  for (;;) {
    // Entering: the lowest symbol whose increase lowers the objective.
    Symbol entering = none;
    for (const Cell& cell : objective.cells())
      if (cell.coefficient < 0 && isPivotable(kindOf(cell.symbol))) {
        entering = cell.symbol;
        break;
      }
    if (entering == none) return;
    // Leaving: the restricted row that reaches 0 first as `entering` grows; on a tie the lowest.
    std::ptrdiff_t leaving = -1;
    double least = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const Basic& basic = rows_[i];
      if (!isRestricted(kindOf(basic.symbol))) continue;
      const double coefficient = basic.row.coefficientOf(entering);
      if (coefficient >= 0) continue;
      const double ratio = -basic.row.constant() / coefficient;
      if (leaving < 0 || ratio < least ||
          (ratio == least && basic.symbol < rows_[static_cast<std::size_t>(leaving)].symbol)) {
        leaving = static_cast<std::ptrdiff_t>(i);
        least = ratio;
      }
    }
    // The objective is a weighted sum of symbols ≥ 0, so it is bounded and a row always limits
    // `entering`; should rounding say otherwise, stop with the solution as it stands.
    if (leaving < 0) return;
    pivot(entering, static_cast<std::size_t>(leaving));
  }
}

std::ptrdiff_t Tableau::leavingRowForRemoval(Symbol marker) const {
  // Prefer a restricted row that the marker drives down as it grows, the one that reaches 0
  // first; then one it drives up, the one that reaches 0 first the other way; then any external
  // row. Each keeps the restricted rows ≥ 0 once the marker's row is dropped.
  std::ptrdiff_t down = -1, up = -1, external = -1;
  double leastDown = 0, leastUp = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Basic& basic = rows_[i];
    const double coefficient = basic.row.coefficientOf(marker);
    if (coefficient == 0) continue;
    const auto index = static_cast<std::ptrdiff_t>(i);
    if (!isRestricted(kindOf(basic.symbol))) {
      if (external < 0) external = index;
    } else if (coefficient < 0) {
      const double ratio = -basic.row.constant() / coefficient;
      if (down < 0 || ratio < leastDown) down = index, leastDown = ratio;
    } else {
      const double ratio = basic.row.constant() / coefficient;
      if (up < 0 || ratio < leastUp) up = index, leastUp = ratio;
    }
  }
  return down >= 0 ? down : up >= 0 ? up : external;
}

void Tableau::releaseVariables(const Expression& expression) {
  for (const Term& term : expression.terms) {
    VariableEntry* found = variables_.find(term.variable.identity());
    if (!found || --found->uses > 0) continue;
    const Symbol symbol = found->symbol;
    if (isBasic(symbol)) takeRow(symbol);  // not in exact arithmetic: no equation names it
    eraseColumn(symbol);
    freeSymbol(symbol);
    variables_.erase(term.variable.identity());
  }
}

std::string Tableau::nameOf(Symbol symbol) const {
  switch (kindOf(symbol)) {
    case Kind::external: {
      std::string name = "v" + std::to_string(symbol);
      variables_.forEach([&](std::size_t, const VariableEntry& entry) {
        if (entry.symbol == symbol && !entry.variable.name().empty()) name = entry.variable.name();
      });
      return name;
    }
    case Kind::error:
      return "e" + std::to_string(symbol);
    case Kind::dummy:
      return "d" + std::to_string(symbol);
    case Kind::slack:
      return "s" + std::to_string(symbol);
    case Kind::artificial:
      return "a" + std::to_string(symbol);
  }
  return "?";
}

std::string Tableau::dump() const {
  const auto write = [&](std::ostringstream& out, const Row& row) {
    out << row.constant();
    for (const Cell& cell : row.cells())
      out << (cell.coefficient < 0 ? " - " : " + ")
          << (cell.coefficient < 0 ? -cell.coefficient : cell.coefficient) << " "
          << nameOf(cell.symbol);
    out << "\n";
  };
  std::ostringstream out;
  out << "objective = ";
  write(out, objective_);
  std::vector<const Basic*> sorted;
  for (const Basic& basic : rows_) sorted.push_back(&basic);
  std::sort(sorted.begin(), sorted.end(),
            [](const Basic* a, const Basic* b) { return a->symbol < b->symbol; });
  for (const Basic* basic : sorted) {
    out << nameOf(basic->symbol) << " = ";
    write(out, basic->row);
  }
  return out.str();
}

}  // namespace layout
