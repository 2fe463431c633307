#include "FeaturesPageByName.h"

#include <gtest/gtest.h>

#include "objc/message.h"

Ref<vextor::FeaturesViewController> pageByName() {
  RefPtr<NSObject> made = class_createInstance(objc_getClass("FeaturesViewController"));
  RefPtr<NSObject> page = msgSend<RefPtr<NSObject>>(made, sel<"init">());
  auto* typed = dynamic_cast<vextor::FeaturesViewController*>(page.get());
  EXPECT_NE(typed, nullptr);
  return Ref<vextor::FeaturesViewController>(*typed);
}
