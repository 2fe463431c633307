// Cases that change a class's methods. The changes stay for the process (nothing removes a
// method), so these cases run one per process.

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "objc/message.h"

namespace {

TEST(Runtime, AddMethodKeepsAnExistingOwnMethodButMayOverrideAnInheritedOne) {
  SEL legs = sel_registerName("legs");
  IMP three = objc::imp(+[](id, SEL) -> int { return 3; });
  EXPECT_FALSE(class_addMethod(TestAnimal::class_(), legs, three, "i@:"));
  EXPECT_EQ(msgSend<int>(make<TestAnimal>(), legs), 4);
  EXPECT_TRUE(class_addMethod(TestDog::class_(), legs, three, "i@:"));
  EXPECT_EQ(msgSend<int>(make<TestDog>(), legs), 3);
  EXPECT_EQ(msgSend<int>(make<TestAnimal>(), legs), 4);
}

TEST(Runtime, CachedSendSeesALaterReplacement) {
  Ref<TestAnimal> animal = make<TestAnimal>();
  SEL legs = sel_registerName("legs");
  EXPECT_EQ(msgSend<int>(animal, legs), 4);  // now cached
  Method m = class_getInstanceMethod(TestAnimal::class_(), legs);
  method_setImplementation(m, objc::imp(+[](id, SEL) -> int { return 6; }));
  EXPECT_EQ(msgSend<int>(animal, legs), 6);
  EXPECT_EQ(msgSend<int>(make<TestDog>(), legs), 6);
}

}  // namespace
