#include "ConstraintText.h"

#include <gtest/gtest.h>

#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIView.h"

std::vector<std::string> constraintsOf(UIView* view,
                                       const std::map<const NSObject*, std::string>& names) {
  static const std::map<NSLayoutAttribute, std::string> attributes = {
      {NSLayoutAttribute::left, "left"},       {NSLayoutAttribute::right, "right"},
      {NSLayoutAttribute::top, "top"},         {NSLayoutAttribute::bottom, "bottom"},
      {NSLayoutAttribute::leading, "leading"}, {NSLayoutAttribute::trailing, "trailing"},
      {NSLayoutAttribute::width, "width"},     {NSLayoutAttribute::height, "height"},
      {NSLayoutAttribute::centerX, "centerX"}, {NSLayoutAttribute::centerY, "centerY"},
  };
  std::vector<std::string> result;
  for (const Ref<NSLayoutConstraint>& c : NSLayoutConstraint::activeConstraintsOf(view)) {
    std::string text = attributes.at(c->firstAnchor()->attribute()) + " = ";
    if (NSLayoutAnchor* second = c->secondAnchor()) {
      auto name = names.find(second->item().get());
      text += (name == names.end() ? "?" : name->second) + "." +
              attributes.at(second->attribute()) + " + ";
    }
    text += testing::PrintToString(c->constant() + 0.0);  // -0 reads as 0
    result.push_back(text);
  }
  return result;
}
