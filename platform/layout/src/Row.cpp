#include "Row.h"

#include <algorithm>

namespace layout {

namespace {

std::vector<Cell>::const_iterator find(const std::vector<Cell>& cells, Symbol symbol) {
  return std::lower_bound(cells.begin(), cells.end(), symbol,
                          [](const Cell& cell, Symbol s) { return cell.symbol < s; });
}

std::uint64_t bit(Symbol symbol) {
  return std::uint64_t{1} << (symbol & 63);
}

}  // namespace

double Row::coefficientOf(Symbol symbol) const {
  if (!mayHave(symbol)) return 0;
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
  // One merge of the two sorted vectors into a buffer that then trades places with the row's own,
  // so that after the first few calls no merge allocates.
  thread_local std::vector<Cell> merged;
  merged.clear();
  merged.reserve(cells_.size() + other.cells_.size());
  std::uint64_t mask = 0;
  auto a = cells_.begin();
  auto b = other.cells_.begin();
  const auto push = [&](Symbol symbol, double coefficient) {
    if (nearZero(coefficient)) return;
    merged.push_back({symbol, coefficient});
    mask |= bit(symbol);
  };
  while (a != cells_.end() && b != other.cells_.end()) {
    if (a->symbol < b->symbol) {
      push(a->symbol, a->coefficient);
      ++a;
    } else if (b->symbol < a->symbol) {
      push(b->symbol, b->coefficient * factor);
      ++b;
    } else {
      push(a->symbol, a->coefficient + b->coefficient * factor);
      ++a;
      ++b;
    }
  }
  for (; a != cells_.end(); ++a) push(a->symbol, a->coefficient);
  for (; b != other.cells_.end(); ++b) push(b->symbol, b->coefficient * factor);
  cells_.swap(merged);
  mask_ = mask;
  constant_ += other.constant_ * factor;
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

bool Row::substitute(Symbol symbol, const Row& row) {
  if (!mayHave(symbol)) return false;
  auto it = cells_.begin() + (find(cells_, symbol) - cells_.cbegin());
  if (it == cells_.end() || it->symbol != symbol) return false;
  const double coefficient = it->coefficient;
  cells_.erase(it);
  add(row, coefficient);
  return true;
}

}  // namespace layout
