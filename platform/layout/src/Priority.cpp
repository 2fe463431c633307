/*
 * Turns a priority into its tier's weight: 500 gives 167 × 1000 = 167000.
 */
#include "layout/Priority.h"

namespace layout {

double weightOf(Priority priority) {
  if (!(priority >= 1)) priority = 1;  // also NaN
  if (priority < 334) return priority;
  if (priority < 667) return (priority - 333.0) * 1e3;
  return (priority - 666.0) * 1e6;
}

}  // namespace layout
