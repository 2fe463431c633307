#pragma once
// A variable of the layout solver: a handle that copies cheaply and keeps its identity, so two
// copies are the same variable and two variables made apart never are, whatever their names.
// Its value is read through the solver that holds constraints on it (layout::Solver::value).
//
// Threading: a variable may be copied on any thread; each solver is used by one thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace layout {

class Variable {
 public:
  // A new variable, distinct from every other; the name only shows in Solver::dump.
  explicit Variable(std::string name = {});

  // The name it was made with.
  const std::string& name() const { return data_->name; }
  // Whether this and `other` are copies of one variable (`==` builds a constraint instead).
  bool sameAs(const Variable& other) const { return data_ == other.data_; }
  // A number that tells variables apart while they live, for hashing and ordering.
  std::size_t identity() const { return reinterpret_cast<std::size_t>(data_.get()); }

 private:
  struct Data {
    std::string name;
  };
  std::shared_ptr<const Data> data_;
};

}  // namespace layout

// Hashes by identity, so that maps keyed by variables tell copies of one variable as one key.
template <>
struct std::hash<layout::Variable> {
  std::size_t operator()(const layout::Variable& v) const noexcept {
    return std::hash<std::size_t>{}(v.identity());
  }
};
