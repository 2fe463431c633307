#pragma once
// A move-only callable, the stand-in for a block: completion handlers, queued work, alert actions.
// Unlike std::function it may capture move-only state. An empty Closure is false and must not be
// called.

#include <memory>
#include <type_traits>
#include <utility>

template <class Signature>
class Closure;

template <class R, class... A>
class Closure<R(A...)> {
 public:
  Closure() = default;
  Closure(std::nullptr_t) {}
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Closure> && std::is_invocable_r_v<R, F&, A...>)
      Closure(F&& f)
      : callable_(std::make_unique<Holder<std::decay_t<F>>>(std::forward<F>(f))) {}

  Closure(Closure&&) noexcept = default;
  Closure& operator=(Closure&&) noexcept = default;

  explicit operator bool() const { return callable_ != nullptr; }
  R operator()(A... args) const { return callable_->call(std::forward<A>(args)...); }

 private:
  struct Base {
    virtual ~Base() = default;
    virtual R call(A... args) = 0;
  };
  template <class F>
  struct Holder final : Base {
    explicit Holder(F&& f) : f(std::move(f)) {}
    explicit Holder(const F& f) : f(f) {}
    R call(A... args) override { return f(std::forward<A>(args)...); }
    F f;
  };
  std::unique_ptr<Base> callable_;
};
