#pragma once
// A list of views that can travel through a message, as the platform's arrays do. Immutable;
// holds its views.

#include <vector>

#include "objc/NSObject.h"
#include "objc/Ref.h"
#include "uikit/UIView.h"

namespace vextor {

class ViewList : public NSObject {
  OBJC_CLASS_DECL
  explicit ViewList(std::vector<Ref<UIView>> views = {}) : views_(std::move(views)) {}

  const std::vector<Ref<UIView>>& views() const { return views_; }

 private:
  const std::vector<Ref<UIView>> views_;
};

}  // namespace vextor
