/*
 * Checks that layout priorities turn into weights that keep their order, within a tier and across
 * the tier edges at 334 and 667.
 */
#include <gtest/gtest.h>

#include "layout/Priority.h"

namespace {

TEST(Priority, WeightsRiseWithThePriorityAcrossTheTiers) {
  double previous = 0;
  // A step of 0.125 is exact in binary, so p gathers no rounding error on its way to required.
  for (float p = 1; p < layout::required; p += 0.125f) {
    const double weight = layout::weightOf(p);
    ASSERT_GT(weight, previous) << "at priority " << p;
    previous = weight;
  }
}

TEST(Priority, AHigherTierOutweighsTheWholeTierBelow) {
  EXPECT_GT(layout::weightOf(334), layout::weightOf(333.99f));
  EXPECT_GT(layout::weightOf(667), layout::weightOf(666.99f));
  EXPECT_GT(layout::weightOf(750), 100 * layout::weightOf(250));
}

TEST(Priority, RequiredIsAThousandAndAbove) {
  EXPECT_TRUE(layout::isRequired(1000));
  EXPECT_TRUE(layout::isRequired(1200));
  EXPECT_FALSE(layout::isRequired(999.5f));
  EXPECT_EQ(layout::weightOf(0), layout::weightOf(1)) << "below the scale counts as 1";
}

}  // namespace
