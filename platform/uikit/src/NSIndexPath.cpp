/*
 * Builds index paths; the factory takes row first, the constructor section first.
 */
#include "uikit/NSIndexPath.h"

OBJC_DEFINE_CLASS(NSIndexPath, "NSIndexPath", NSObject)

Ref<NSIndexPath> NSIndexPath::indexPathForRow(long long row, long long section) {
  return make<NSIndexPath>(section, row);
}
