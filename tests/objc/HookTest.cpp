#include <gtest/gtest.h>

#include "Fixtures.h"
#include "objc/message.h"
#include "substrate/substrate.h"

namespace {

using LegsFn = int (*)(id, SEL);
LegsFn originalLegs = nullptr;
LegsFn originalLegsSecond = nullptr;

int doubledLegs(id self, SEL cmd) {
  return 2 * originalLegs(self, cmd);
}
int plusOneLegs(id self, SEL cmd) {
  return originalLegsSecond(self, cmd) + 1;
}

TEST(Hook, ReplacesOwnMethodAndHandsBackTheOriginal) {
  MSHookMessageEx(TestAnimal::class_(), sel<"legs">(), objc::imp(&doubledLegs),
                  reinterpret_cast<IMP*>(&originalLegs));
  ASSERT_NE(originalLegs, nullptr);
  EXPECT_EQ(msgSend<int>(make<TestAnimal>(), sel<"legs">()), 8);
  EXPECT_EQ(msgSend<int>(make<TestDog>(), sel<"legs">()), 8);  // inherits the hooked method
}

TEST(Hook, HookingAnInheritedMethodLeavesTheSuperclassAlone) {
  MSHookMessageEx(TestDog::class_(), sel<"legs">(), objc::imp(&doubledLegs),
                  reinterpret_cast<IMP*>(&originalLegs));
  EXPECT_EQ(msgSend<int>(make<TestDog>(), sel<"legs">()), 8);
  EXPECT_EQ(msgSend<int>(make<TestAnimal>(), sel<"legs">()), 4);
  EXPECT_EQ(reinterpret_cast<IMP>(originalLegs),
            class_getMethodImplementation(TestAnimal::class_(), sel<"legs">()));
}

TEST(Hook, SecondHookChainsToTheFirst) {
  MSHookMessageEx(TestAnimal::class_(), sel<"legs">(), objc::imp(&doubledLegs),
                  reinterpret_cast<IMP*>(&originalLegs));
  MSHookMessageEx(TestAnimal::class_(), sel<"legs">(), objc::imp(&plusOneLegs),
                  reinterpret_cast<IMP*>(&originalLegsSecond));
  EXPECT_EQ(reinterpret_cast<IMP>(originalLegsSecond), objc::imp(&doubledLegs));
  EXPECT_EQ(msgSend<int>(make<TestAnimal>(), sel<"legs">()), 9);
}

TEST(Hook, MissingClassOrSelectorInstallsNothingAndLeavesTheSlotEmpty) {
  IMP slot = nullptr;
  MSHookMessageEx(objc_getClass("NoSuchClass"), sel<"legs">(), objc::imp(&doubledLegs), &slot);
  EXPECT_EQ(slot, nullptr);
  MSHookMessageEx(TestAnimal::class_(), sel<"fly">(), objc::imp(&doubledLegs), &slot);
  EXPECT_EQ(slot, nullptr);
  EXPECT_FALSE(class_respondsToSelector(TestAnimal::class_(), sel<"fly">()));
  EXPECT_EQ(msgSend<int>(make<TestAnimal>(), sel<"legs">()), 4);
}

TEST(Hook, KeepsTheMethodEncoding) {
  MSHookMessageEx(TestDog::class_(), sel<"legs">(), objc::imp(&doubledLegs),
                  reinterpret_cast<IMP*>(&originalLegs));
  EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(TestDog::class_(), sel<"legs">())),
               "i@:");
}

}  // namespace
