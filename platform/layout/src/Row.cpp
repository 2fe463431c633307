#include "Row.h"

#include <algorithm>

namespace layout {

namespace {

// The first cell whose symbol is not below `symbol`: a plain scan for the short rows that are the
// rule, a binary search for long ones.
std::vector<Cell>::const_iterator find(const std::vector<Cell>& cells, Symbol symbol) {
  if (cells.size() <= 16) {
    auto it = cells.begin();
    while (it != cells.end() && it->symbol < symbol) ++it;
    return it;
  }
  return std::lower_bound(cells.begin(), cells.end(), symbol,
                          [](const Cell& cell, Symbol s) { return cell.symbol < s; });
}

std::uint64_t bit(Symbol symbol) {
  return std::uint64_t{1} << (symbol & 63);
}

}  // namespace

double Row::findCoefficient(Symbol symbol) const {
  auto it = find(cells_, symbol);
  return it != cells_.end() && it->symbol == symbol ? it->coefficient : 0;
}

void Row::add(Symbol symbol, double coefficient) {
  auto it = cells_.begin() + (find(cells_, symbol) - cells_.cbegin());
  if (it != cells_.end() && it->symbol == symbol) {
    it->coefficient += coefficient;
    if (nearZero(it->coefficient)) cells_.erase(it);
    return;
  }
  if (nearZero(coefficient)) return;
  cells_.insert(it, {symbol, coefficient});
  mask_ |= bit(symbol);
}

void Row::add(const Row& other, double factor) {
  constant_ += other.constant_ * factor;
  const std::size_t own = cells_.size();
  const std::size_t added = other.cells_.size();
  if (added == 0) return;
  // Merged in place from the back: the row grows by the other's length, and the two sorted runs
  // meet from their ends at the far end of the row. Writing stays ahead of the row's cells still
  // to be read, since it moves one place down for each cell read, and two read together (one
  // symbol in both) leave a gap, which the pass after closes along with cells that cancelled.
  cells_.resize(own + added);
  Cell* const begin = cells_.data();
  Cell* out = begin + own + added;
  Cell* a = begin + own;
  const Cell* const otherBegin = other.cells_.data();
  const Cell* b = otherBegin + added;
  while (b != otherBegin) {
    if (a != begin && (a - 1)->symbol > (b - 1)->symbol) {
      *--out = *--a;
    } else if (a != begin && (a - 1)->symbol == (b - 1)->symbol) {
      --a;
      --b;
      *--out = {a->symbol, a->coefficient + b->coefficient * factor};
    } else {
      --b;
      *--out = {b->symbol, b->coefficient * factor};
    }
  }
  Cell* write = a;
  for (const Cell* read = out; read != begin + own + added; ++read) {
    if (nearZero(read->coefficient)) continue;
    mask_ |= bit(read->symbol);
    *write++ = *read;
  }
  cells_.resize(static_cast<std::size_t>(write - begin));
}

void Row::erase(Symbol symbol) {
  if (!mayHave(symbol)) return;
  auto it = cells_.begin() + (find(cells_, symbol) - cells_.cbegin());
  if (it != cells_.end() && it->symbol == symbol) cells_.erase(it);
}

void Row::negate() {
  constant_ = -constant_;
  for (Cell& cell : cells_) cell.coefficient = -cell.coefficient;
}

void Row::solveFor(Symbol symbol) {
  auto it = cells_.begin() + (find(cells_, symbol) - cells_.cbegin());
  const double factor = -1.0 / it->coefficient;
  cells_.erase(it);
  constant_ *= factor;
  for (Cell& cell : cells_) cell.coefficient *= factor;
}

bool Row::substituteFound(Symbol symbol, const Row& row) {
  auto it = cells_.begin() + (find(cells_, symbol) - cells_.cbegin());
  if (it == cells_.end() || it->symbol != symbol) return false;
  const double coefficient = it->coefficient;
  cells_.erase(it);
  add(row, coefficient);
  return true;
}

}  // namespace layout
