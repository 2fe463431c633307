#pragma once
// The settings screen's colours. The five dynamic colours follow the appearance on iOS 13 and
// later (dark for a trait collection whose style is dark, light otherwise) and are fixed before
// iOS 13. Every call makes its colour anew; nothing is cached. Colours are immutable: safe to
// share, made on any thread.

#include "objc/Ref.h"
#include "uikit/Geometry.h"

class UIColor;

namespace vextor {

// Rows, section header and footer: RGB (0, 0, 0) in dark, system white in light.
Ref<UIColor> dynamicBackgroundColor();
// Titles and row texts: system white in dark, system black in light.
Ref<UIColor> dynamicTextColor();
// The thin bands between sections: RGB (0.14, 0.15, 0.15) in dark, (0.85, 0.86, 0.86) in light.
Ref<UIColor> dynamicFooterColor();
// RGB (25, 28, 30)/255 in dark, system white in light.
Ref<UIColor> dynamicCellBackgroundColor();
// System black in dark, RGB (242, 242, 247)/255 in light.
Ref<UIColor> dynamicTableBackgroundColor();

// An opaque colour from components on a 0 to 255 scale, neither clamped nor rounded.
Ref<UIColor> rgb(CGFloat red, CGFloat green, CGFloat blue);
// Fixed blues: RGB (28, 74, 119)/255, (63, 148, 238)/255 and the product's own blue.
Ref<UIColor> disabledBlue();
Ref<UIColor> activeBlue();
Ref<UIColor> mainBlue();

}  // namespace vextor
