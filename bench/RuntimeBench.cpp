// The cost of calling through the runtime, against a plain C++ virtual call: a cached message send
// should cost at most twice a virtual call, and a send to a hooked method whose replacement passes
// through to the original at most twice a cached send. A cached respondsToSelector: answer should
// cost at most 1.5 times a cached send.

#include <benchmark/benchmark.h>

#include "objc/NSObject.h"
#include "objc/message.h"
#include "substrate/substrate.h"

namespace {

struct Shape {
  virtual ~Shape() = default;
  virtual int sides() const;
};

struct Square : Shape {
  int sides() const override;
};

int Shape::sides() const {
  return 0;
}
// noipa: the compiler may neither inline the call nor learn its result.
__attribute__((noipa)) int Square::sides() const {
  return 4;
}

}  // namespace

// One class for the plain send, one for the hooked one: hooks are process-wide.
class BenchPlain : public NSObject {
  OBJC_CLASS_DECL
  int sides() { return 4; }
};

class BenchHooked : public NSObject {
  OBJC_CLASS_DECL
  int sides() { return 4; }
};

OBJC_DEFINE_CLASS(BenchPlain, "BenchPlain", NSObject, objc::method<&BenchPlain::sides>("sides"))
OBJC_DEFINE_CLASS(BenchHooked, "BenchHooked", NSObject, objc::method<&BenchHooked::sides>("sides"))

namespace {

using SidesFn = int (*)(id, SEL);
SidesFn originalSides = nullptr;

int passThroughSides(id self, SEL cmd) {
  return originalSides(self, cmd);
}

void BM_VirtualCall(benchmark::State& state) {
  Square square;
  const Shape* shape = &square;
  for (auto _ : state) {
    benchmark::DoNotOptimize(shape);  // the compiler may not assume which class it is
    benchmark::DoNotOptimize(shape->sides());
  }
}
BENCHMARK(BM_VirtualCall);

void BM_MsgSendCached(benchmark::State& state) {
  const Ref<BenchPlain> object = make<BenchPlain>();
  NSObject* receiver = object.get();
  msgSend<int>(receiver, sel<"sides">());  // fills the cache
  for (auto _ : state) {
    benchmark::DoNotOptimize(receiver);
    benchmark::DoNotOptimize(msgSend<int>(receiver, sel<"sides">()));
  }
}
BENCHMARK(BM_MsgSendCached);

void BM_MsgSendHookedPassThrough(benchmark::State& state) {
  if (!originalSides)
    MSHookMessageEx(BenchHooked::class_(), sel<"sides">(), objc::imp(&passThroughSides),
                    reinterpret_cast<IMP*>(&originalSides));
  const Ref<BenchHooked> object = make<BenchHooked>();
  NSObject* receiver = object.get();
  if (msgSend<int>(receiver, sel<"sides">()) != 4)
    state.SkipWithError("the hook does not pass through");
  for (auto _ : state) {
    benchmark::DoNotOptimize(receiver);
    benchmark::DoNotOptimize(msgSend<int>(receiver, sel<"sides">()));
  }
}
BENCHMARK(BM_MsgSendHookedPassThrough);

// As UITableView asks its data source and delegate on every reload and layout, for a method the
// class has and for one it lacks; the answer is cached after the first ask.
void BM_RespondsToSelector(benchmark::State& state, const char* selector, bool answers) {
  const Ref<BenchPlain> object = make<BenchPlain>();
  NSObject* receiver = object.get();
  const SEL asked = sel_registerName(selector);
  if (receiver->respondsToSelector(asked) != answers) state.SkipWithError("the wrong answer");
  for (auto _ : state) {
    benchmark::DoNotOptimize(receiver);
    benchmark::DoNotOptimize(receiver->respondsToSelector(asked));
  }
}
BENCHMARK_CAPTURE(BM_RespondsToSelector, answered, "sides", true);
BENCHMARK_CAPTURE(BM_RespondsToSelector, missing, "tableView:heightForHeaderInSection:", false);

}  // namespace
