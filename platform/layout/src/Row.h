#pragma once
// A row of the solver's tableau: a constant plus a sum of coefficients times symbols, kept as a
// short vector sorted by symbol. As a basic row it reads `basic = constant + Σ cᵢ·sᵢ`; as a row
// being built, `0 = constant + Σ cᵢ·sᵢ`.
//
// Coefficients that come within `epsilon` of zero are dropped, so that rounding leaves no dust.
// Threading: used by one solver on one thread.

#include <cstdint>
#include <vector>

namespace layout {

using Symbol = std::uint32_t;

// Below this, a coefficient or a value counts as zero.
inline constexpr double epsilon = 1e-8;
inline bool nearZero(double value) {
  return value < epsilon && value > -epsilon;
}

struct Cell {
  Symbol symbol;
  double coefficient;
};

class Row {
 public:
  Row() = default;
  explicit Row(double constant) : constant_(constant) {}

  double constant() const { return constant_; }
  const std::vector<Cell>& cells() const { return cells_; }
  bool empty() const { return cells_.empty(); }
  // Makes room for `size` symbols.
  void reserve(std::size_t size) { cells_.reserve(size); }

  // The coefficient of `symbol`, 0 where the row does not have it.
  double coefficientOf(Symbol symbol) const {
    return mayHave(symbol) ? findCoefficient(symbol) : 0;
  }
  // Adds `value` to the constant.
  void addConstant(double value) { constant_ += value; }
  // Adds `coefficient` to that of `symbol` (dropping it if the sum is near zero).
  void add(Symbol symbol, double coefficient);
  // this += factor × other (another row).
  void add(const Row& other, double factor);
  // Takes `symbol` out of the row.
  void erase(Symbol symbol);
  // Multiplies the row by -1.
  void negate();
  // Read as `0 = row`: solves for `symbol` (which the row must have), leaving `symbol = row`.
  void solveFor(Symbol symbol);
  // Replaces `symbol`, where the row has it, by `row`; returns whether it had it.
  bool substitute(Symbol symbol, const Row& row) {
    return mayHave(symbol) && substituteFound(symbol, row);
  }

 private:
  bool mayHave(Symbol symbol) const { return (mask_ >> (symbol & 63)) & 1; }
  double findCoefficient(Symbol symbol) const;
  bool substituteFound(Symbol symbol, const Row& row);

  double constant_ = 0;
  std::vector<Cell> cells_;
  // Bit (s mod 64) set for every symbol s of the row (and maybe for some it had), so that most
  // lookups of a symbol that the row lacks stop at one test.
  std::uint64_t mask_ = 0;
};

}  // namespace layout
