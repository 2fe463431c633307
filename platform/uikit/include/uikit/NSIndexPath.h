#pragma once
// Index paths into a table: a section and a row within it. Immutable; safe to share.

#include <compare>

#include "objc/NSObject.h"

class NSIndexPath : public NSObject {
  OBJC_CLASS_DECL
  // indexPathForRow:inSection:
  static Ref<NSIndexPath> indexPathForRow(long long row, long long section);

  long long section() const { return section_; }
  long long row() const { return row_; }
  bool isEqual(const NSIndexPath* other) const {
    return other && section_ == other->section_ && row_ == other->row_;
  }

  NSIndexPath(long long section = 0, long long row = 0) : section_(section), row_(row) {}

 private:
  long long section_;
  long long row_;
};
