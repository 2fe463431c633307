#pragma once
// How much a constraint matters, on UIKit's scale: 1 to 1000, where 1000 (`required`) must hold and
// anything lower is optional, kept as nearly as the required ones and the higher priorities allow.
//
// The solver minimises the sum, over the optional constraints, of each one's error (how far its two
// sides are apart, or for an inequality how far it falls short) times its weight. The weight of a
// priority comes from three tiers, so that one number compares in one step:
//   weak    1 to below 334     weight p                    (1 ... 334)
//   medium  334 to below 667   weight (p − 333) × 1 000    (1 000 ... 334 000)
//   strong  667 to below 1000  weight (p − 666) × 1 000 000  (1 000 000 ... 334 000 000)
// A constraint of a higher tier outweighs any one of a lower tier when both would be off by about
// as much (as a content size of compression resistance 750 against one of hugging 250); within a
// tier the weights are in proportion to the priorities.

namespace layout {

using Priority = float;

// Must hold; a required constraint that conflicts with other required ones is refused.
inline constexpr Priority required = 1000;

// Whether `priority` counts as required: 1000, or above (above is taken as 1000).
constexpr bool isRequired(Priority priority) {
  return priority >= required;
}

// The weight of an optional priority in the solver's objective (see above); priorities below 1
// (and NaN) count as 1.
double weightOf(Priority priority);

}  // namespace layout
