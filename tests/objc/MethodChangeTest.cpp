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

void noArgument(id, SEL) {}
void oneObject(id, SEL, id) {}
bool flagAndNumber(id, SEL, bool, long long) {
  return false;
}
RefPtr<NSObject> objectFromSelector(id, SEL, SEL) {
  return nullptr;
}

// Methods added with objc::addMethod carry the encoding of their implementation's signature.
TEST(Runtime, AddedMethodsTakeTheirEncodingFromTheImplementation) {
  struct Case {
    const char* selector;
    bool (*add)(Class, SEL);
    const char* types;
  } cases[] = {
      {"addedNothing", [](Class c, SEL s) { return objc::addMethod(c, s, &noArgument); }, "v@:"},
      {"addedObject:", [](Class c, SEL s) { return objc::addMethod(c, s, &oneObject); }, "v@:@"},
      {"addedFlag:number:", [](Class c, SEL s) { return objc::addMethod(c, s, &flagAndNumber); },
       "B@:Bq"},
      {"addedFor:", [](Class c, SEL s) { return objc::addMethod(c, s, &objectFromSelector); },
       "@@::"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    SEL s = sel_registerName(c.selector);
    EXPECT_TRUE(c.add(TestSwiftCell::class_(), s));
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(TestSwiftCell::class_(), s)),
                 c.types);
    EXPECT_FALSE(c.add(TestSwiftCell::class_(), s)) << "a method of its own stays";
  }
}

}  // namespace
