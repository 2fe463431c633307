#pragma once
// Constraints read back as text, for comparing a view's placement with a table of expectations.

#include <map>
#include <string>
#include <vector>

#include "objc/NSObject.h"

class UIView;

// Each active constraint of `view`, oldest first, as "left = band.left + 16" or "height = 44",
// naming the second item by `names` ("?" for one not named).
std::vector<std::string> constraintsOf(UIView* view,
                                       const std::map<const NSObject*, std::string>& names);
