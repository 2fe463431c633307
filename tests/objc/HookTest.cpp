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

using SpeakFn = void (*)(id, SEL);
SpeakFn originalSpeak = nullptr;
int hookedSpeaks = 0;

void countedSpeak(id self, SEL cmd) {
  ++hookedSpeaks;
  originalSpeak(self, cmd);
}

// A subclass's call of its superclass's method is a send to the superclass, so a hook there runs:
// whether the hook replaced the root's own method or gave the middle class an override, and
// whether the receiver is the calling class or a subclass that inherits the calling method.
TEST(Hook, SuperCallsReachAHookOnTheSuperclass) {
  struct Case {
    const char* name;
    Class hooked;
    Class receiver;
  } cases[] = {
      {"the root's own method", TestAnimal::class_(), TestPuppy::class_()},
      {"an override given to the middle class", TestDog::class_(), TestPuppy::class_()},
      {"a receiver inheriting the calling method", TestAnimal::class_(), TestShowPuppy::class_()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          MSHookMessageEx(c.hooked, sel<"speak">(), objc::imp(&countedSpeak),
                          reinterpret_cast<IMP*>(&originalSpeak));
          RefPtr<NSObject> made = class_createInstance(c.receiver);
          auto* puppy = static_cast<TestPuppy*>(made.get());
          msgSend(puppy, sel<"speak">());
          const bool right = hookedSpeaks == 1 && puppy->puppySpoken == 1 && puppy->spoken == 1;
          std::exit(right ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

TEST(Hook, RespondsToSelectorFollowsMethodChangesAfterAnAnswer) {
  using Change = void (*)();
  struct Case {
    const char* name;
    Change change;
    bool before, after;
  } cases[] = {
      {"a method added to the class",
       [] { class_addMethod(TestDog::class_(), sel<"fly">(), objc::imp(+[](id, SEL) {}), "v@:"); },
       false, true},
      {"a method added to its superclass",
       [] {
         class_addMethod(TestAnimal::class_(), sel<"fly">(), objc::imp(+[](id, SEL) {}), "v@:");
       },
       false, true},
      {"a hook on respondsToSelector: itself",
       [] {
         MSHookMessageEx(NSObject::class_(), sel<"respondsToSelector:">(),
                         objc::imp(+[](id, SEL, SEL) { return true; }), nullptr);
       },
       false, true},
      {"a hook on an inherited method",
       [] {
         MSHookMessageEx(TestDog::class_(), sel<"legs">(), objc::imp(&doubledLegs),
                         reinterpret_cast<IMP*>(&originalLegs));
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          Ref<TestDog> dog = make<TestDog>();
          SEL asked = c.before ? sel<"legs">() : sel<"fly">();
          // Asked twice before the change, so that the answer comes from the cache.
          bool right = msgSend<bool>(dog, sel<"respondsToSelector:">(), asked) == c.before &&
                       dog->respondsToSelector(asked) == c.before;
          c.change();
          right = right && msgSend<bool>(dog, sel<"respondsToSelector:">(), asked) == c.after;
          std::exit(right ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

TEST(Hook, KeepsTheMethodEncoding) {
  MSHookMessageEx(TestDog::class_(), sel<"legs">(), objc::imp(&doubledLegs),
                  reinterpret_cast<IMP*>(&originalLegs));
  EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(TestDog::class_(), sel<"legs">())),
               "i@:");
}

}  // namespace
