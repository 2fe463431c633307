#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Fixtures.h"
#include "objc/Ref.h"

namespace {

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
