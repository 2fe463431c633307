#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Fixtures.h"
#include "objc/message.h"
#include "objc/runtime.h"

namespace {

TEST(Runtime, FindsClassesByExactAndModuleQualifiedName) {
  struct Case {
    const char* name;
    Class expected;
  } cases[] = {
      {"TestAnimal", TestAnimal::class_()},
      {"_TtC4test9SwiftCell", TestSwiftCell::class_()},
      {"test.SwiftCell", TestSwiftCell::class_()},
      {"SwiftCell", nullptr},
      {"other.SwiftCell", nullptr},
      {"NoSuchClass", nullptr},
      {"", nullptr},
      {nullptr, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(objc_getClass(c.name), c.expected) << (c.name ? c.name : "null");
  EXPECT_EQ(objc::mangledClassName("byte.FeedCell"), "_TtC4byte8FeedCell");
  EXPECT_EQ(objc::mangledClassName("byte.PostsViewController"), "_TtC4byte19PostsViewController");
}

TEST(Runtime, EncodingsComeFromTheCppSignature) {
  struct Case {
    const char* selector;
    const char* types;
  } cases[] = {{"legs", "i@:"},   {"setName:", "v@:@"}, {"tag", "@@:"},
               {"isLoud", "B@:"}, {"speak", "v@:"},     {"init", "@@:"}};
  for (const Case& c : cases)
    EXPECT_STREQ(method_getTypeEncoding(
                     class_getInstanceMethod(TestAnimal::class_(), sel_registerName(c.selector))),
                 c.types)
        << c.selector;
  EXPECT_STREQ(method_getTypeEncoding(
                   class_getInstanceMethod(TestDog::class_(), sel_registerName("weight:"))),
               "q@:d");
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
  // Methods stay for the process: a case run again adds under new names.
  static int run = 0;
  ++run;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    SEL s = sel_registerName((std::to_string(run) + c.selector).c_str());
    EXPECT_TRUE(c.add(TestSwiftCell::class_(), s));
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(TestSwiftCell::class_(), s)),
                 c.types);
    EXPECT_FALSE(c.add(TestSwiftCell::class_(), s)) << "a method of its own stays";
  }
}

TEST(Runtime, NullClassOrSelectorDoesNothing) {
  SEL legs = sel_registerName("legs");
  EXPECT_EQ(class_getSuperclass(nullptr), nullptr);
  EXPECT_STREQ(class_getName(nullptr), "nil");
  EXPECT_EQ(class_getInstanceMethod(nullptr, legs), nullptr);
  EXPECT_EQ(class_getInstanceMethod(TestAnimal::class_(), nullptr), nullptr);
  EXPECT_EQ(class_getMethodImplementation(nullptr, legs), nullptr);
  EXPECT_FALSE(class_respondsToSelector(nullptr, legs));
  EXPECT_FALSE(class_addMethod(nullptr, legs, objc::imp(+[](id, SEL) {}), "v@:"));
  EXPECT_EQ(class_createInstance(nullptr), nullptr);
  EXPECT_EQ(object_getClass(nullptr), nullptr);
}

TEST(Runtime, SubclassOverridesAndInheritsBySelector) {
  Ref<TestDog> dog = make<TestDog>();
  EXPECT_TRUE(msgSend<bool>(dog, sel<"isLoud">()));
  EXPECT_FALSE(msgSend<bool>(make<TestAnimal>(), sel<"isLoud">()));
  EXPECT_EQ(msgSend<int>(dog, sel<"legs">()), 4);
  EXPECT_EQ(msgSend<long long>(dog, sel<"weight:">(), 2.5), 25);
  EXPECT_EQ(object_getClass(dog), TestDog::class_());
  EXPECT_EQ(class_getSuperclass(TestDog::class_()), TestAnimal::class_());
  EXPECT_TRUE(dog->isKindOfClass(TestAnimal::class_()));
  EXPECT_FALSE(dog->isMemberOfClass(TestAnimal::class_()));
  EXPECT_TRUE(msgSend<bool>(dog, sel<"isMemberOfClass:">(), TestDog::class_()));
  EXPECT_FALSE(dog->isKindOfClass(nullptr));
}

TEST(Runtime, ObjectArgumentsAndResultsKeepOwnership) {
  Ref<TestAnimal> animal = make<TestAnimal>();
  Ref<NSObject> tag = make<NSObject>();
  msgSend(animal, sel<"setName:">(), tag);
  EXPECT_EQ(tag->retainCount(), 2);
  RefPtr<NSObject> back = msgSend<RefPtr<NSObject>>(animal, sel<"tag">());
  EXPECT_EQ(back.get(), tag.get());
  EXPECT_EQ(tag->retainCount(), 3);
}

TEST(Runtime, MessagingNullAnswersZero) {
  TestAnimal* none = nullptr;
  EXPECT_EQ(msgSend<int>(none, sel<"legs">()), 0);
  EXPECT_EQ(msgSend<RefPtr<NSObject>>(none, sel<"tag">()), nullptr);
  msgSend(none, sel<"speak">());
}

TEST(Runtime, CreatesAnInstanceOfAClassFoundByNameAndInitsIt) {
  RefPtr<NSObject> object = class_createInstance(objc_getClass("TestDog"));
  ASSERT_TRUE(object);
  RefPtr<NSObject> initialised = msgSend<RefPtr<NSObject>>(object, sel<"init">());
  EXPECT_EQ(initialised.get(), object.get());
  EXPECT_TRUE(msgSend<bool>(initialised, sel<"isLoud">()));
}

TEST(RuntimeDeathTest, MismatchedSignatureIsReportedInDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "checked in debug builds only";
#else
  Ref<TestAnimal> animal = make<TestAnimal>();
  EXPECT_DEATH(msgSend<long long>(animal, sel<"legs">()),
               "signature \"q@:\" to a method encoded \"i@:\"");
  EXPECT_DEATH(msgSend(animal, sel<"setName:">(), 5), "\"v@:i\" to a method encoded \"v@:@\"");
#endif
}

TEST(RuntimeDeathTest, UnrecognizedSelectorStops) {
  EXPECT_DEATH(msgSend(make<TestAnimal>(), sel<"fly">()),
               "-\\[TestAnimal fly\\]: unrecognized selector");
}

TEST(Runtime, SendsFromManyThreadsWhileCachesFill) {
  std::vector<Ref<TestDog>> dogs;
  for (int i = 0; i < 8; ++i) dogs.push_back(make<TestDog>());
  std::atomic<int> total{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        total += msgSend<int>(dogs[(t + i) % 8], sel<"legs">());
        msgSend(dogs[t], sel<"speak">());
        if (i % 500 == 0) msgSend<bool>(dogs[t], sel<"respondsToSelector:">(), sel<"tag">());
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(total.load(), 8 * 2000 * 4);
  for (int t = 0; t < 8; ++t) EXPECT_EQ(dogs[t]->spoken, 2000);
}

}  // namespace
