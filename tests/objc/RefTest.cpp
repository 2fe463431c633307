#include <gtest/gtest.h>

#include <thread>
#include <type_traits>
#include <vector>

#include "Fixtures.h"
#include "objc/Ref.h"

namespace {

// What must not compile, checked when this file compiles.

// A raw pointer borrows from a handle that lives on, never from a temporary one, whose object
// may go with it: `NSObject* p = make<TestDog>();` does not compile.
static_assert(std::is_convertible_v<Ref<TestDog>&, TestAnimal*>);
static_assert(std::is_convertible_v<const Ref<TestDog>&, TestAnimal*>);
static_assert(std::is_convertible_v<const RefPtr<TestDog>&, TestAnimal*>);
static_assert(!std::is_convertible_v<Ref<TestDog>, TestAnimal*>);
static_assert(!std::is_convertible_v<Ref<TestDog>&&, NSObject*>);
static_assert(!std::is_convertible_v<RefPtr<TestDog>, TestAnimal*>);
static_assert(!std::is_convertible_v<RefPtr<TestDog>&&, NSObject*>);
// Handing a temporary on to another handle still works.
static_assert(std::is_convertible_v<Ref<TestDog>, RefPtr<TestAnimal>>);
static_assert(std::is_convertible_v<RefPtr<TestDog>, RefPtr<NSObject>>);

// make<T> takes a type that declares its own runtime class, or one that says it shares its
// superclass's; a subclass that silently takes its parent's does not compile.
template <class T>
concept Makeable = requires {
  make<T>();
};

struct Undeclared : TestDog {};
struct SharesOnPurpose : TestDog {
  OBJC_SHARES_SUPERCLASS_CLASS
};
// The marker is not inherited: a subclass of a sharing type says so again or declares a class.
struct BelowSharing : SharesOnPurpose {};

static_assert(Makeable<NSObject>);
static_assert(Makeable<TestDog>);
static_assert(Makeable<TestShowPuppy>);  // declares a class that adds no method
static_assert(Makeable<SharesOnPurpose>);
static_assert(!Makeable<Undeclared>);
static_assert(!Makeable<BelowSharing>);

TEST(Ref, ATypeSharingItsSuperclassClassIsMadeOfThatClass) {
  EXPECT_EQ(object_getClass(make<SharesOnPurpose>().get()), TestDog::class_());
}

class Counted : public NSObject {
  OBJC_SHARES_SUPERCLASS_CLASS
  explicit Counted(int* destroyed) : destroyed_(destroyed) {}
  ~Counted() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

TEST(Ref, LastStrongReferenceDestroysAndZeroesWeakOnes) {
  int destroyed = 0;
  WeakRef<NSObject> weak;
  {
    Ref<Counted> strong = make<Counted>(&destroyed);
    weak = strong;
    RefPtr<Counted> second = strong;
    EXPECT_EQ(strong->retainCount(), 2);
    EXPECT_EQ(weak.lock().get(), strong.get());
  }
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(weak.lock(), nullptr);
}

TEST(Ref, MadeObjectsKnowTheirClassFromTheConstructorOn) {
  struct Probe : TestAnimal {
    OBJC_SHARES_SUPERCLASS_CLASS
    Probe() { seen = object_getClass(this); }
    Class seen;
  };
  EXPECT_EQ(make<Probe>()->seen, TestAnimal::class_());
}

TEST(Ref, AWeakReferenceTakenDuringDestructionIsAlreadyCleared) {
  // As a view's destructor does when it asks for layout on its way out.
  struct HandsOutItself : NSObject {
    OBJC_SHARES_SUPERCLASS_CLASS
    explicit HandsOutItself(WeakRef<NSObject>* out) : out(out) {}
    ~HandsOutItself() override { *out = WeakRef<NSObject>(this); }
    WeakRef<NSObject>* out;
  };
  WeakRef<NSObject> taken;
  make<HandsOutItself>(&taken);
  EXPECT_EQ(taken.lock(), nullptr);
}

TEST(Ref, WeakLockRacesWithLastReleaseSafely) {
  for (int round = 0; round < 200; ++round) {
    RefPtr<NSObject> strong = make<NSObject>();
    WeakRef<NSObject> weak = strong;
    std::thread reader([&] {
      for (int i = 0; i < 100; ++i) {
        if (RefPtr<NSObject> got = weak.lock()) {
          EXPECT_GT(got->retainCount(), 0);
        }
      }
    });
    strong.reset();
    reader.join();
    EXPECT_EQ(weak.lock(), nullptr);
  }
}

}  // namespace
