#pragma once
// A hash map from identities (the non-zero addresses that Variable::identity and
// Constraint::identity give) to values, kept in one flat array: open addressing with linear
// probing, and erasure that shifts the rest of a probe run back so that no tombstones build up.
// Cheaper than a node-based map for the solver, which looks an identity up for every term.
//
// Pointers to values stay valid until the next insertion or erasure.
// Threading: one owner, one thread.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace layout {

template <typename Value>
class IdentityMap {
 public:
  std::size_t size() const { return size_; }

  // The value of `key`, or null.
  Value* find(std::size_t key) {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = home(key);; i = next(i)) {
      Slot& slot = slots_[i];
      if (slot.key == key) return &*slot.value;
      if (slot.key == 0) return nullptr;
    }
  }
  const Value* find(std::size_t key) const { return const_cast<IdentityMap*>(this)->find(key); }

  // Inserts `value` under `key`, which the map must not have; returns the stored value.
  Value& insert(std::size_t key, Value value) {
    if ((size_ + 1) * 4 > slots_.size() * 3) grow();  // at most three quarters full
    std::size_t i = home(key);
    while (slots_[i].key != 0) i = next(i);
    slots_[i].key = key;
    slots_[i].value.emplace(std::move(value));
    ++size_;
    return *slots_[i].value;
  }

  // Makes room for `count` entries before the first insertion, so that filling it never rehashes.
  void reserve(std::size_t count) {
    if (!slots_.empty()) return;
    std::size_t slots = 64;
    while (count * 4 > slots * 3) slots *= 2;
    slots_.resize(slots);
  }

  // Removes `key` if the map has it.
  void erase(std::size_t key) {
    if (slots_.empty()) return;
    std::size_t hole = home(key);
    while (slots_[hole].key != key) {
      if (slots_[hole].key == 0) return;
      hole = next(hole);
    }
    // Moves back each later entry of the run whose home does not lie between the hole and it.
    for (std::size_t i = next(hole); slots_[i].key != 0; i = next(i)) {
      const std::size_t want = home(slots_[i].key);
      const bool staysAfterHole =
          hole <= i ? (hole < want && want <= i) : (hole < want || want <= i);
      if (staysAfterHole) continue;
      slots_[hole] = std::move(slots_[i]);
      hole = i;
    }
    slots_[hole].key = 0;
    slots_[hole].value.reset();
    --size_;
  }

  // Calls `f(key, value)` for each entry, in no particular order.
  template <typename F>
  void forEach(F&& f) const {
    for (const Slot& slot : slots_)
      if (slot.key != 0) f(slot.key, *slot.value);
  }

 private:
  struct Slot {
    std::size_t key = 0;
    std::optional<Value> value;
  };

  std::size_t home(std::size_t key) const {
    // Addresses are multiples of the allocation's alignment: mix the bits before masking.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return key & (slots_.size() - 1);
  }
  std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? 64 : old.size() * 2);
    size_ = 0;
    for (Slot& slot : old)
      if (slot.key != 0) insert(slot.key, std::move(*slot.value));
  }

  std::vector<Slot> slots_;  // a power of two in size
  std::size_t size_ = 0;
};

}  // namespace layout
